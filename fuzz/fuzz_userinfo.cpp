// The system's user information is written by other programs: whatever its
// store holds, the about box gets texts no longer than their field.
#include "app/userinfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("userinfo.ini"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    QSettings store(path, QSettings::IniFormat);
    const UserInfo info = ReadUserInfo(store);
    for (const std::optional<QString>& text : {info.name, info.company})
        if (text &&
            (text->size() > UserInfo::kMaxLength || (!text->isEmpty() && text->back().isHighSurrogate())))
            __builtin_trap();
    return 0;
}
