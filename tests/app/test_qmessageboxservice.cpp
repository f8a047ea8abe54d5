/*
 * Opens real message boxes through QMessageBoxService and checks what they show and which answer
 * comes back. Show does not return until its box is closed, so a test queues its action with
 * WhenBoxShows first, and the action then runs inside the box's event loop. In the
 * Headless::Answer mode no action is queued, since the answer has to come without a box.
 */
#include "app/qmessageboxservice.h"
#include "platform/stringtable.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// Acts on the box once it is up, from inside its own event loop.
void WhenBoxShows(const std::function<void(QMessageBox*)>& act)
{
    // The lambda copies act because the caller's temporary std::function is gone by the time the
    // timer fires.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

class QMessageBoxServiceTest : public ::testing::Test
{
  protected:
    QMessageBoxServiceTest() { plat::StringTable::Run().Set(57344, "Zurazer Arivir"); }
    // The string table outlives the test, so it is emptied to keep the caption from reaching later
    // tests.
    ~QMessageBoxServiceTest() override { plat::StringTable::Run().Clear(); }

    QMessageBoxService service;
    // Under code page 1252 the byte C4 in the message is a capital A umlaut, which the test
    // expects back as the UTF-8 bytes C3 84.
    detest::ScopedCodePage codePage{1252};
};

} // namespace

TEST_F(QMessageBoxServiceTest, ShowsTheTextAsPlainTextUnderTheProgramsName)
{
    QString text;
    QString caption;
    // Starts as a value other than the expected one, so PlainText can only have come from the box.
    Qt::TextFormat format = Qt::AutoText;
    WhenBoxShows([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        format = box->textFormat();
        box->button(QMessageBox::No)->click();
    });
    const plat::MsgAnswer answer = service.Show(
        {3090, "<b>\xC4nderungen</b> speichern?", plat::MsgButtons::YesNoCancel, plat::MsgIcon::Question});
    EXPECT_EQ(answer, plat::MsgAnswer::No);
    EXPECT_EQ(text, QString::fromUtf8("<b>\xC3\x84nderungen</b> speichern?"));
    EXPECT_EQ(caption, "Zurazer Arivir");
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(QMessageBoxServiceTest, EscapeGivesCancelOrTheOnlyButton)
{
    const std::pair<plat::MsgButtons, plat::MsgAnswer> cases[] = {
        {plat::MsgButtons::Ok, plat::MsgAnswer::Ok},
        {plat::MsgButtons::OkCancel, plat::MsgAnswer::Cancel},
        {plat::MsgButtons::YesNoCancel, plat::MsgAnswer::Cancel},
    };
    for (const auto& [buttons, expected] : cases) {
        // Rejecting the box is what QDialog does on Escape.
        WhenBoxShows([](QMessageBox* box) { box->reject(); });
        EXPECT_EQ(service.Show({1, "x", buttons, plat::MsgIcon::None}), expected);
    }
}

TEST_F(QMessageBoxServiceTest, WithoutAScreenABoxIsAnsweredAsEscapeWouldAnswerIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    QMessageBoxService headless(QMessageBoxService::Headless::Answer);
    // YesNo has no Cancel button, so No is expected there.
    const std::pair<plat::MsgButtons, plat::MsgAnswer> cases[] = {
        {plat::MsgButtons::Ok, plat::MsgAnswer::Ok},
        {plat::MsgButtons::YesNo, plat::MsgAnswer::No},
        {plat::MsgButtons::YesNoCancel, plat::MsgAnswer::Cancel},
    };
    for (const auto& [buttons, expected] : cases)
        EXPECT_EQ(headless.Show({1, "x", buttons, plat::MsgIcon::None}), expected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
