/*
 * Turns a message request into a QMessageBox and the button pressed back into an answer. Show
 * takes one of two paths: a box that blocks in exec, or, with Headless::Answer on a platform
 * without a screen, a line on stderr and no wait. Both end in ToAnswer, so the result follows the
 * same rules either way.
 */
#include "app/qmessageboxservice.h"

#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// The program's own name, the caption of every box.

QMessageBox::StandardButtons ToButtons(plat::MsgButtons buttons)
{
    switch (buttons) {
    case plat::MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case plat::MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case plat::MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon ToIcon(plat::MsgIcon icon)
{
    switch (icon) {
    case plat::MsgIcon::Information:
        return QMessageBox::Information;
    case plat::MsgIcon::Warning:
        return QMessageBox::Warning;
    case plat::MsgIcon::Error:
        return QMessageBox::Critical;
    case plat::MsgIcon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box closed without a button gives what Escape would: Cancel where there
// is one, No for a Yes/No question.
plat::MsgAnswer ToAnswer(int result, plat::MsgButtons buttons)
{
    switch (result) {
    case QMessageBox::Ok:
        return plat::MsgAnswer::Ok;
    case QMessageBox::Yes:
        return plat::MsgAnswer::Yes;
    case QMessageBox::No:
        return plat::MsgAnswer::No;
    case QMessageBox::Cancel:
        return plat::MsgAnswer::Cancel;
    // Any other value, NoButton among them, falls through to the second switch, which decides by
    // the buttons offered.
    default:
        break;
    }
    switch (buttons) {
    case plat::MsgButtons::Ok:
        return plat::MsgAnswer::Ok;
    case plat::MsgButtons::YesNo:
        return plat::MsgAnswer::No;
    // Covers OkCancel and YesNoCancel, which both have a Cancel button.
    default:
        return plat::MsgAnswer::Cancel;
    }
}

bool IsHeadless()
{
    // This is the name of the Qt platform plugin in use, so the application object must exist
    // before the test means anything.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

plat::MsgAnswer QMessageBoxService::Show(const plat::MessageRequest& request)
{
    const plat::CodePage& cp = plat::CodePage::Current();
    if (m_headless == Headless::Answer && IsHeadless()) {
        std::fprintf(stderr, "displayeditor: %s\n", cp.ToQString(request.text).toUtf8().constData());
        // NoButton matches no case of the first switch: a YesNo request is answered No, a plain Ok
        // request Ok.
        return ToAnswer(QMessageBox::NoButton, request.buttons);
    }
    // With no active window the parent is null, and exec still makes the box modal.
    QMessageBox box(ToIcon(request.icon), cp.ToQString(plat::LoadResString(IDS_PROGRAM_NAME)),
                    cp.ToQString(request.text), ToButtons(request.buttons), QApplication::activeWindow());
    // File names and user texts reach the box; none of them may be read as markup.
    box.setTextFormat(Qt::PlainText);
    return ToAnswer(box.exec(), request.buttons);
}
