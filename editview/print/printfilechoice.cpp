#include "editview/print/printfilechoice.h"

#include "editview/print/printfile.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>

#include <filesystem>

namespace {

// The file the dialog prints to, as the dialog completes a relative name;
// empty when it prints on paper.
QString ChosenFile(const QPrintDialog& dialog)
{
    const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (name == nullptr || !name->isEnabled())
        return {};
    const QString text = name->text();
    return QDir::isRelativePath(text) ? QDir::home().filePath(text) : text;
}

bool MayPrintTo(const QString& pdf)
{
    if (const plat::WriteResult refused = CheckPrintFile(pdf); !refused) {
        ReportPrintFailure(pdf, refused);
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(pdf.toStdString(), error)))
        return true;
    return plat::MessageBoxFormat(IDS_PRINT_FILE_REPLACE,
                                  plat::MsgStyle{plat::MsgButtons::YesNo, plat::MsgIcon::Question},
                                  QFileInfo(pdf).fileName().toStdString()) == plat::MsgAnswer::Yes;
}

} // namespace

void CheckPrintFileOnAccept(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons == nullptr)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
        const QString pdf = ChosenFile(dialog);
        if (!pdf.isEmpty()) {
            if (MayPrintTo(pdf))
                dialog.accept();
            return;
        }
        // On paper the dialog's own checks stay; they open no file.
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}
