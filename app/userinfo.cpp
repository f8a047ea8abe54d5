/*
 * Splits the key path csRegUserInfo at its backslashes and reads two texts from the settings it
 * names. Parts 1 and 2 open the store as organisation and application, and part 3 is the group
 * entered for reading, so ReadUserInfo needs a store from OpenUserInfo.
 */
#include "app/userinfo.h"

#include "platform/stringconstants.h"

#include <QStringList>

namespace {

// The key's parts: "SOFTWARE", the maker, the product and the section.
QStringList KeyParts()
{
    return QString::fromLatin1(csRegUserInfo).split(QLatin1Char('\\'));
}

std::optional<QString> ReadText(const QSettings& store, const char* name)
{
    const QVariant value = store.value(QLatin1String(name));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString().left(UserInfo::kMaxLength);
    // The cut counts UTF-16 units and can split a surrogate pair: if unit 127 is a pair's first
    // half, it goes too and 126 units remain.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace

std::unique_ptr<QSettings> OpenUserInfo()
{
    const QStringList parts = KeyParts();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, parts.value(1),
                                       parts.value(2));
}

UserInfo ReadUserInfo(QSettings& store)
{
    store.beginGroup(KeyParts().value(3));
    UserInfo info{ReadText(store, csRegUserName), ReadText(store, csRegUserCompany)};
    store.endGroup();
    return info;
}
