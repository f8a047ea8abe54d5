// The text entry dialog: a limit in cells, its place on the screen, and the
// refusal of characters that the device cannot draw.
#include "editview/canvas/screenfit.h"
#include "editview/dialogs/textentrydlg.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/dialogscript.h"
#include "tests/support/modelfixture.h"
#include "tests/support/scopedcodepage.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the real dialog on the glyph table of a model fixture. Message boxes are recorded in
// model.messages instead of waiting for a click.
class TextEntry : public ::testing::Test
{
  protected:
    TextEntry()
    {
        plat::StringTable::Run().Set(IDS_UNDRAWABLE_CHARS, "The device cannot show these characters:");
    }

    // The dialog is shown and exposed before it is returned, because the tests read its place and
    // focus and send it mouse clicks. The caller owns it.
    std::unique_ptr<CTextEntryDlg> Open(int maxChars, const std::string& text = {})
    {
        auto dlg = std::make_unique<CTextEntryDlg>(120, 90, text, maxChars, model.m_env.m_pCharDefTable.get(),
                                                   CTextEntryDlg::ButtonPictures{});
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return dlg;
    }

    // Child widgets are found by object names that are numbers: "1043" is the edit field, "1"
    // accepts and "2" cancels.
    static QLineEdit* Edit(CTextEntryDlg& dlg) { return dlg.findChild<QLineEdit*>("1043"); }
    static void Type(CTextEntryDlg& dlg, const QString& text) { detest::TypeText(Edit(dlg), text); }
    static void Press(CTextEntryDlg& dlg, const char* button)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    detest::ModelFixture model;
};

TEST_F(TextEntry, LimitCountsCellsNotCharacters)
{
    struct Case
    {
        int codePage;
        int limit;
        QString typed;
        QString kept;
    };
    // In code page 932 "あ" takes two cells and "a" one, so "あa" fills a limit of 3 and "い" is
    // refused. With a limit of 2, "a" leaves one cell, which is too small for "あ", so that cell
    // stays empty.
    const std::vector<Case> cases = {
        {1252, 3, "ABCD", "ABC"},
        {1252, 0, "A", ""},
        {932, 3, QString::fromUtf8("あaい"), QString::fromUtf8("あa")},
        {932, 3, QString::fromUtf8("aあい"), QString::fromUtf8("aあ")},
        {932, 2, QString::fromUtf8("aあ"), "a"},
        // A character outside the code page would come back as '?'.
        {1252, 5, QString::fromUtf8("AЖB"), "AB"},
    };
    for (const Case& c : cases) {
        // The code page is set before the dialog opens and, being declared first, is restored only
        // after the dialog is destroyed.
        detest::ScopedCodePage codePage(c.codePage);
        auto dlg = Open(c.limit);
        Type(*dlg, c.typed);
        EXPECT_EQ(Edit(*dlg)->text(), c.kept) << c.typed.toStdString();
    }
}

// A paste past the limit is cut at it, wherever it goes in; a paste that
// finds no cell left changes nothing.
TEST_F(TextEntry, PasteIsCutAtTheLimit)
{
    struct Case
    {
        int codePage;
        int limit;
        QString text;
        int cursor;
        QString pasted;
        QString kept;
        int cursorAfter;
    };
    // Only the free cells are filled, and text after the cursor is never pushed out: "AE" has 3 of
    // 5 cells free, so "BCD" goes in between and the cursor ends at 4. In "a" with a limit of 4,
    // "あ" uses two of the three free cells and "い" no longer fits. The cursor counts characters,
    // not cells, so it stands at 2 there.
    const std::vector<Case> cases = {
        {1252, 5, "AB", 2, "CDEFG", "ABCDE", 5},
        {1252, 5, "AE", 1, "BCDXYZ", "ABCDE", 4},
        {1252, 3, "ABC", 1, "X", "ABC", 1},
        {932, 4, "a", 1, QString::fromUtf8("あいう"), QString::fromUtf8("aあ"), 2},
        {932, 4, "ab", 1, QString::fromUtf8("xあ"), "axb", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        detest::ScopedCodePage codePage(c.codePage);
        // The dialog takes its text as bytes of the current code page, so the conversion must
        // happen while the scoped page is set.
        auto dlg = Open(c.limit, plat::CodePage::Current().FromQString(c.text));
        QLineEdit* edit = Edit(*dlg);
        // This also drops any selection, which insert would otherwise replace instead of adding to
        // the text.
        edit->setCursorPosition(c.cursor);
        edit->insert(c.pasted);
        EXPECT_EQ(edit->text(), c.kept);
        EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
    }
}

TEST_F(TextEntry, OpensAtItsPointWithTheText)
{
    auto dlg = Open(10, "Ab");
    EXPECT_EQ(dlg->pos(), QPoint(120, 90));
    EXPECT_EQ(Edit(*dlg)->text(), "Ab");
    Press(*dlg, "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->m_strEntryText, "Ab");
}

// Each axis is moved separately and only as far as needed: 700 + 200 passes 800 by 100, so x
// becomes 600, and a window at y 560 that is 80 high moves up to 520. If it cannot fit, the top
// left corner wins.
TEST(KeepOnScreen, AWindowMovesTheLeastToBeSeenWhole)
{
    const QRect area(0, 0, 800, 600);
    struct Case
    {
        QRect wanted;
        QPoint placed;
    };
    const std::vector<Case> cases =
        {
            {{100, 100, 200, 80}, {100, 100}}, {{700, 100, 200, 80}, {600, 100}},
            {{-30, 560, 200, 80}, {0, 520}},   {{100, -10, 200, 80}, {100, 0}},
            {{500, 500, 900, 700}, {0, 0}}, // larger than the area: its top-left corner shows
        };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.wanted, area), c.placed) << c.wanted.x() << "," << c.wanted.y();
}

TEST_F(TextEntry, OpensOnTheScreenWhenItsPointIsNearTheEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The wanted point is a few pixels from the bottom right corner, so the dialog cannot fit
    // there and has to move.
    CTextEntryDlg dlg(screen.right() - 5, screen.bottom() - 5, "Ab", 10, nullptr, {}, nullptr);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The frame geometry is checked, not just the client area, so the title bar and borders must
    // be on the screen too.
    EXPECT_TRUE(screen.contains(dlg.frameGeometry()))
        << dlg.frameGeometry().x() << "," << dlg.frameGeometry().y();
}

TEST_F(TextEntry, UndrawableCharactersKeepItOpenAndAreListed)
{
    detest::ScopedCodePage codePage(1252);
    auto dlg = Open(10);
    // 0xE4 and 0xF6 have no glyph; the second is missing twice.
    Type(*dlg, QString::fromLatin1("A\xE4"
                                   "B\xF6"
                                   "C\xF6"));
    Press(*dlg, "1");
    EXPECT_TRUE(dlg->isVisible());
    // The focus returns to the field, so the user can correct the text at once.
    EXPECT_TRUE(Edit(*dlg)->hasFocus());
    ASSERT_EQ(model.messages->shown.size(), 1u);
    EXPECT_EQ(model.messages->shown[0].stringId, IDS_UNDRAWABLE_CHARS);
    // Each occurrence is listed in text order in its own brackets, so the repeated character
    // appears twice.
    EXPECT_EQ(model.messages->shown[0].text,
              "The device cannot show these characters: [\xE4] [\xF6] [\xF6]  ");
    EXPECT_EQ(model.messages->shown[0].buttons, plat::MsgButtons::Ok);

    model.AddGlyph(0xE4);
    model.AddGlyph(0xF6);
    // The glyphs are looked up anew on each press, so the same text now passes without being typed
    // again.
    Press(*dlg, "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The literal is split because B and C are hex digits: written in one piece, they would be
    // read as part of the escape before them.
    EXPECT_EQ(dlg->m_strEntryText, "A\xE4"
                                   "B\xF6"
                                   "C\xF6");
}

TEST_F(TextEntry, DoubleByteCharacterIsLookedUpByItsCode)
{
    detest::ScopedCodePage codePage(932);
    const CEVCharDefTable* table = model.m_env.m_pCharDefTable.get();
    // "あ" is 0x82 0xA0 in code page 932, U+3042 in UTF-16; a lone lead byte
    // at the end is asked for by its byte.
    const std::string text = "a\x82\xA0"
                             "b\x82";
    // Letters a and b have glyphs and are not reported. The two bytes of "あ" come back together as
    // one entry, and the lead byte without a partner as an entry of its own.
    EXPECT_EQ(CTextEntryDlg::FindUndrawableChars(table, text),
              (std::vector<std::string>{"\x82\xA0", "\x82"}));
    // The glyph is added under the UTF-16 code, not under 0x82A0, so the lookup must convert the
    // pair first. The lone byte is added under its plain value.
    model.AddGlyph(0x3042, 2);
    model.AddGlyph(0x82);
    EXPECT_TRUE(CTextEntryDlg::FindUndrawableChars(table, text).empty());
    EXPECT_EQ(CTextEntryDlg::FindUndrawableChars(nullptr, "ab").size(), 2u) << "no table draws nothing";
}

// The typed character has no glyph, so accepting would bring up the message. Cancel must neither
// show it nor store the text.
TEST_F(TextEntry, CancelChecksNothing)
{
    auto dlg = Open(10);
    Type(*dlg, QString::fromLatin1("\xE4"));
    Press(*dlg, "2");
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(dlg->m_strEntryText.empty());
    EXPECT_TRUE(model.messages->shown.empty());
}

} // namespace
