// Editing the selected object from the view: the text entry of text objects
// and the title, the property dialogs of each kind, and the layout that
// follows them; after each, the page, the undo stack and the modified flag.
#include "editview/dialogs/linkdlg.h"
#include "editview/dialogs/objectdlg.h"
#include "editview/dialogs/rowlistctrl.h"
#include "editview/dialogs/textentrydlg.h"
#include "model/docache.h"
#include "tests/editview/layoutfixture.h"
#include "tests/editview/linkfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Shared ground for the editing tests. A test puts objects straight onto the page, selects one,
// stores in answerDialog what the coming dialog shall do, and then routes the command. The answer
// has to be set first, since the dialog opens and ends inside that call. Coordinates are cells of
// 8 by 8 pixels, and the display is 30 cells wide.
class ObjectEdit : public detest::LayoutFixture
{
  protected:
    // Each test starts from a saved document, so Modified() turning true later comes from what the
    // test itself did.
    ObjectEdit() { fixture.Pages().MarkSaved(); }

    // An object of a kind at a cell with its text, as wide as the text and
    // two rows high; a text object draws its text.
    CQuObject& Put(std::uint16_t kind, int column, int row, const std::string& text)
    {
        // The length in characters is also the width in cells: "ab" at column 5, row 3 gives the
        // rectangle {40, 24, 56, 40}.
        const int n = static_cast<int>(text.size());
        auto object = std::make_unique<CQuObject>(
            kind, plat::Rect{column * 8, row * 8, (column + n) * 8, (row + 2) * 8}, fixture.Context());
        object->SetText(text);
        object->SetLength(static_cast<std::uint16_t>(n));
        if (kind == OBJ_KIND_TEXT)
            object->SetCurrentBitmap(view().RenderText(text));
        // The reference is taken before the move, because the unique_ptr is empty afterwards. From
        // then on the page owns the object. The new object goes behind the two a fresh page
        // already holds, so the first one put is index 2. Adding it this way makes no undo step
        // and leaves the modified flag alone.
        CQuObject& placed = *object;
        Page().AddObject(std::move(object));
        return placed;
    }
    // Looks the object up afresh at each call. Tests use it after an edit or an undo, so they do
    // not depend on the page still holding the instance that Put returned.
    CQuObject& Object(int i) { return *Page().GetObjectAt(i); }
    void SelectOnly(int i) { view().SelectDisplayObject(i, false); }
    // The command as the menus and keys send it.
    void Edit() { ASSERT_TRUE(router.Route(ID_OBJECT_PROPERTIES)); }
    // The ids of the messages shown so far, in order. Comparing the whole list also proves that no
    // further message came up. It does not empty the list, so a loop over cases has to clear it
    // between rounds.
    std::vector<int> Messages() const
    {
        std::vector<int> ids;
        for (const plat::MessageRequest& m : fixture.messages->shown)
            ids.push_back(m.stringId);
        return ids;
    }

    // The text entry answered with text and OK; the room it offered is kept.
    void AnswerText(const QString& text)
    {
        // The text is captured by value because the lambda outlives this call and runs when the
        // dialog opens. Controls are found by object name, which is the control's number as
        // decimal text.
        answerDialog = [this, text](QDialog& dlg) {
            auto* edit = dlg.findChild<QLineEdit*>("1043");
            edit->clear();
            detest::TypeText(edit, text);
            // Read back from the control instead of copied from text: the line edit may take fewer
            // characters than were typed, and that cut is what the room test checks.
            entered = edit->text();
            dlg.accept();
            return dlg.result();
        };
    }
    // A property dialog with one of its check boxes ticked, then OK or Cancel.
    void AnswerCheck(int control, bool ok)
    {
        // Looking for QAbstractButton instead of QCheckBox lets the same helper tick whichever
        // button class carries the number. The box is ticked before Cancel as well, so a cancelled
        // dialog has a change to throw away.
        answerDialog = [control, ok](QDialog& dlg) {
            dlg.findChild<QAbstractButton*>(QString::number(control))->setChecked(true);
            if (ok)
                dlg.accept();
            else
                dlg.reject();
            return dlg.result();
        };
    }

    QString entered;
};

// The room runs from the text's own column to the next object in its first row, or to the
// display's edge. From column 5 to a neighbour at 8 that is 3 cells, so "abcdef" becomes "abc";
// from column 26 to the edge at 30 it is 4, giving "abcd".
TEST_F(ObjectEdit, TheRoomOfATextEndsAtItsNeighbourOrTheEdge)
{
    struct Case
    {
        const char* what;
        int column;
        int neighbour; // column of an object in the text's first row, -1 none
        QString typed;
        QString kept; // empty: refused before the dialog with 3093
    };
    const std::vector<Case> cases = {
        {"a neighbour 3 cells right", 5, 8, "abcdef", "abc"},
        {"the right edge", 26, -1, "abcdef", "abcd"},
        {"a neighbour from left of it in its first row", 5, 4, "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so pages, saved state, messages and the dialog count are
        // set back here. Without that, the counts of an earlier case would run into the next one.
        view().ResetPages();
        fixture.Pages().MarkSaved();
        fixture.messages->shown.clear();
        editorsOpened = 0;
        Put(OBJ_KIND_TEXT, c.column, 3, "ab");
        // A neighbour to the left goes one row higher. At column 4, row 2 it is two cells wide and
        // two rows high, so it covers column 5 in row 3, the text's first cell, and leaves no room
        // at all.
        if (c.neighbour >= 0)
            Put(OBJ_KIND_BITMAP, c.neighbour, c.neighbour < c.column ? 2 : 3, "xx");
        SelectOnly(2);
        AnswerText(c.typed);
        Edit();
        // With no room the command stops at the message: the editor count stays 0 and the prepared
        // answer is never used.
        if (c.kept.isEmpty()) {
            EXPECT_EQ(editorsOpened, 0);
            EXPECT_EQ(Messages(), std::vector<int>{IDS_PLACE_OVERLAP});
            EXPECT_EQ(Object(2).GetText(), "ab");
            EXPECT_FALSE(Modified());
            continue;
        }
        // The cut must already have happened in the entry field. The checks below then show that
        // text, rectangle and drawn bitmap follow the shortened text together.
        EXPECT_EQ(entered, c.kept);
        const int n = static_cast<int>(c.kept.size());
        EXPECT_EQ(Object(2).GetText(), c.kept.toStdString());
        EXPECT_EQ(Object(2).GetRect(), (plat::Rect{c.column * 8, 24, (c.column + n) * 8, 40}));
        EXPECT_EQ(fixture.ReadText(*Object(2).GetCurrentBitmap()), c.kept.toStdString());
        EXPECT_EQ(Undos(), 1);
        EXPECT_TRUE(Modified());
    }
}

// Three attempts that must leave no trace: a text the layout refuses after OK, a cancelled dialog,
// and an empty text confirmed with OK. The state is checked once at the end, so a leftover from
// whichever attempt shows there.
TEST_F(ObjectEdit, ATextThatWouldMeetAnObjectOrCancelLeavesThePageAlone)
{
    Put(OBJ_KIND_TEXT, 5, 3, "ab");
    // Only in the second row: the room does not see it, the layout does.
    Put(OBJ_KIND_BITMAP, 8, 4, "x");
    SelectOnly(2);
    // Six cells from column 5 reach column 10. The text covers rows 3 and 4 and the neighbour
    // starts at column 8 in row 4, so the entry takes the whole text and the overlap is found only
    // when it is laid out.
    AnswerText("abcdef");
    Edit();
    EXPECT_EQ(Messages(), std::vector<int>{IDS_PLACE_OVERLAP});

    // An empty answer stands for Cancel; the dialog still opens and is counted, hence the 2 below.
    answerDialog = {};
    Edit();
    EXPECT_EQ(editorsOpened, 2);
    AnswerText("");
    Edit();
    EXPECT_EQ(Object(2).GetText(), "ab");
    EXPECT_EQ(Object(2).GetRect(), (plat::Rect{40, 24, 56, 40}));
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(Modified());
}

// The title is object 0 of each page. Editing it on one page has to change the text, rectangle and
// bitmap on the three pages alike, and a single undo has to take them all back.
TEST_F(ObjectEdit, TheTitleIsUpperCasedPaddedAndTheSameOnEveryPage)
{
    ASSERT_TRUE(router.Route(ID_PAGE_INSERT_AFTER));
    ASSERT_TRUE(router.Route(ID_PAGE_INSERT_AFTER));
    ASSERT_EQ(view().GetPageCount(), 3);
    // Marked saved again after the pages were inserted, so the modified flag checked below speaks
    // for the title edit alone.
    fixture.Pages().MarkSaved();
    const std::string before = Object(0).GetText();
    const plat::Rect titleBefore = Object(0).GetRect();

    AnswerText("ab");
    Click(Cell(2, 0));
    EXPECT_EQ(editorsOpened, 1) << "a click on the title opens its editor";
    // Two letters and 12 blanks make 14 cells, which at 8 pixels each is the width of 112 expected
    // below.
    const std::string title = "AB" + std::string(12, ' ');
    for (int p = 0; p < 3; ++p) {
        const CQuObject& line = *view().GetPage(p)->GetObjectAt(0);
        EXPECT_EQ(line.GetText(), title) << p;
        EXPECT_EQ(line.GetRect(), (plat::Rect{0, 0, 112, 16})) << p;
        EXPECT_EQ(fixture.ReadText(*line.GetCurrentBitmap()), title) << p;
    }
    EXPECT_EQ(Undos(), 1);
    EXPECT_TRUE(Modified());

    Undo();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(view().GetPage(p)->GetObjectAt(0)->GetText(), before) << p;
        EXPECT_EQ(view().GetPage(p)->GetObjectAt(0)->GetRect(), titleBefore) << p;
    }
}

// Cancel is tried first and OK second on the same object, so the OK starts from a page that the
// cancelled dialog must have left untouched.
TEST_F(ObjectEdit, EachKindsDialogWritesOnOkAsOneUndoStepAndNothingOnCancel)
{
    struct Case
    {
        std::uint16_t kind;
        int start; // the start flag's check box
    };
    const std::vector<Case> cases = {
        {OBJ_KIND_SYMBOL, IDC_ANIM_START},
        {OBJ_KIND_SYMBOL2, IDC_ANIM_START},
        {OBJ_KIND_MDTEXT, 1054},
        {OBJ_KIND_TSWERT, 1058},
        {OBJ_KIND_WERT, 1063},
        {OBJ_KIND_ZEIT, 1069},
        {OBJ_KIND_BMWERT, 1075},
        {OBJ_KIND_STATUS, 1079},
        {OBJ_KIND_VERRIEGELUNG, 1082},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        view().ResetPages();
        fixture.Pages().MarkSaved();
        // This object, index 2, holds the start flag beforehand. The edited one at index 3 must
        // take it over, which makes the OK a change to two objects.
        CQuObject& other = Put(OBJ_KIND_MDTEXT, 20, 5, "CD");
        other.SetStartFlag(1);
        // A BM value's width is 8 cells for its second choice.
        CQuObject& object = Put(c.kind, 2, 3, "ABCDEFGH");
        // The link is needed for the value kind, whose property dialog does not open without one.
        object.SetLink(10);
        object.SetParam1(1);
        object.SetParam2(11);
        SelectOnly(3);

        AnswerCheck(c.start, false);
        Edit();
        EXPECT_EQ(Object(3).GetStartFlag(), 0);
        EXPECT_EQ(Undos(), 0);
        EXPECT_FALSE(Modified());

        AnswerCheck(c.start, true);
        Edit();
        // One opening for Cancel and one for OK. The counter is reset here because the start of
        // the loop does not do it.
        EXPECT_EQ(editorsOpened, 2);
        editorsOpened = 0;
        EXPECT_EQ(Object(3).GetStartFlag(), 1);
        EXPECT_EQ(Object(2).GetStartFlag(), 0) << "one start object on a page";
        EXPECT_EQ(Object(3).GetRect(), (plat::Rect{16, 24, 80, 40}));
        EXPECT_EQ(Undos(), 1);
        EXPECT_TRUE(Modified());
        // The single step has to hold both flags: undoing it clears the edited object's flag and
        // also gives the other object its flag back.
        Undo();
        EXPECT_EQ(Object(3).GetStartFlag(), 0);
        EXPECT_EQ(Object(2).GetStartFlag(), 1);
    }
}

// Modified means "differs from what was saved": an OK whose fields are
// those the object had is no edit, whether the document was saved or not.
TEST_F(ObjectEdit, AnOkThatChangesNothingIsNoEdit)
{
    const std::vector<std::uint16_t> kinds = {OBJ_KIND_SYMBOL, OBJ_KIND_MDTEXT,      OBJ_KIND_TSWERT,
                                              OBJ_KIND_WERT,   OBJ_KIND_ZEIT,        OBJ_KIND_BMWERT,
                                              OBJ_KIND_STATUS, OBJ_KIND_VERRIEGELUNG};
    for (const std::uint16_t kind : kinds) {
        // Both starting states are needed: from a saved document the OK must not set the modified
        // flag, and from a modified one it must not clear it.
        for (const bool modifiedBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << (modifiedBefore ? " modified" : " saved"));
            view().ResetPages();
            CQuObject& object = Put(kind, 2, 3, "ABCDEFGH");
            object.SetLink(10);
            // A value without display types to choose from shows format 2,
            // and its flag is 0 or 1.
            const bool value = kind == OBJ_KIND_WERT;
            // The stored values must be ones the dialog can show unchanged. Otherwise a plain OK
            // would write back something different and count as an edit.
            object.SetParam1(value ? 2 : 1);
            object.SetParam2(value ? 1 : 11);
            SelectOnly(2);
            if (modifiedBefore)
                fixture.Pages().SetDocModified();
            else
                fixture.Pages().MarkSaved();
            answerDialog = [](QDialog& dlg) {
                dlg.accept();
                return dlg.result();
            };
            Edit();
            EXPECT_EQ(editorsOpened, 1);
            editorsOpened = 0;
            EXPECT_EQ(Undos(), 0);
            EXPECT_EQ(Modified(), modifiedBefore);
            EXPECT_TRUE(Page().IsSelected(2));
        }
    }
}

// Put sets no link, so the command ends in a warning instead of a dialog, and neither undo nor the
// modified flag moves.
TEST_F(ObjectEdit, AnUnlinkedValueObjectOpensNoDialog)
{
    Put(OBJ_KIND_WERT, 2, 3, "1.5");
    SelectOnly(2);
    Edit();
    EXPECT_EQ(editorsOpened, 0);
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, IDS_VALUE_NOT_LINKED);
    EXPECT_EQ(fixture.messages->shown[0].icon, plat::MsgIcon::Warning);
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(Modified());
}

// The BM value's width follows its width choice and data object: a layout
// that does not fit puts back the whole page, the start flag the dialog took
// from another object included, without an undo step or the modified flag.
TEST_F(ObjectEdit, ABmValueTakesItsNewWidthOrThePageStaysAsItWas)
{
    struct Case
    {
        const char* what;
        int column;
        std::uint32_t infoKind;
        int neighbour; // column of an object in row 3, -1 none
        int cells;     // the new width; 0 refused
        int refusal;
    };
    // The cut to 30 applies to the width itself, not to the space left of the edge: 32 cells at
    // column 0 become 30, while 16 cells at column 20 would end at 36 and are refused. In the last
    // case 8 cells from column 0 run over the neighbour at column 6.
    const std::vector<Case> cases = {
        {"InfoArt 11: 32 cells, cut to the display's 30", 0, 11, -1, 30, 0},
        {"InfoArt 10: 16 cells", 2, 10, -1, 16, 0},
        {"past the right edge", 20, 10, -1, 0, IDS_PLACE_OFF_BAND},
        {"onto a neighbour", 0, 9, 6, 0, IDS_PLACE_OVERLAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view().ResetPages();
        fixture.Pages().MarkSaved();
        fixture.messages->shown.clear();
        // Rows 5 and 6 lie just below the edited object's rows 3 and 4, so even a 30-cell value
        // does not touch this one. It is there to lose its start flag to the dialog.
        CQuObject& other = Put(OBJ_KIND_MDTEXT, 10, 5, "CD");
        other.SetStartFlag(1);
        if (c.neighbour >= 0)
            Put(OBJ_KIND_BITMAP, c.neighbour, 3, "x");
        // The count before Put is the index the new object will get: 3 without a neighbour, 4 with
        // one.
        const int i = Page().GetObjectCount();
        CQuObject& object = Put(OBJ_KIND_BMWERT, c.column, 3, "12");
        object.SetLink(10);
        object.SetParam1(1);
        object.SetParam2(c.infoKind);
        SelectOnly(i);
        // Changes two things in one OK, the width choice and the start flag, so a refused width
        // shows whether the flag is put back too.
        answerDialog = [](QDialog& dlg) {
            dlg.findChild<QAbstractButton*>(QString::number(IDC_BMWERT_WIDTH_FIRST))->setChecked(true);
            dlg.findChild<QAbstractButton*>("1075")->setChecked(true);
            dlg.accept();
            return dlg.result();
        };
        Edit();
        const CQuObject& after = Object(i);
        if (c.refusal != 0) {
            EXPECT_EQ(Messages(), std::vector<int>{c.refusal});
            EXPECT_EQ(after.GetText(), "12");
            EXPECT_EQ(after.GetParam1(), 1u);
            EXPECT_EQ(after.GetStartFlag(), 0);
            EXPECT_EQ(Object(2).GetStartFlag(), 1);
            EXPECT_TRUE(Page().IsSelected(i));
            EXPECT_EQ(Undos(), 0);
            EXPECT_FALSE(Modified());
            continue;
        }
        EXPECT_EQ(after.GetLength(), c.cells);
        // The old text is filled up with blanks to the new width. Refused cases, whose cells value
        // is 0, have left the loop by now; the subtraction would wrap around for them.
        EXPECT_EQ(after.GetText(), "12" + std::string(static_cast<std::size_t>(c.cells) - 2, ' '));
        EXPECT_EQ(after.GetRect(), (plat::Rect{c.column * 8, 24, (c.column + c.cells) * 8, 40}));
        EXPECT_EQ(after.GetCurrentBitmap()->Width(), c.cells * 8);
        EXPECT_EQ(Undos(), 1);
        EXPECT_TRUE(Modified());
    }
}

// Indices 0 and 1 come with the page, 0 being the title; 2 to 4 are the objects put here. The
// title and the text have properties but no link, the data object has both, and the bitmap has
// neither. Two selected objects disable both commands, even though each of them alone would have
// properties.
TEST_F(ObjectEdit, TheCommandsAreEnabledForOneEditableObject)
{
    Put(OBJ_KIND_TEXT, 2, 3, "ab");
    Put(OBJ_KIND_BITMAP, 6, 3, "x");
    Put(OBJ_KIND_MDTEXT, 10, 3, "AB");
    struct Case
    {
        std::vector<int> selected;
        bool properties;
        bool link;
    };
    const std::vector<Case> cases = {
        {{}, false, false},  {{0}, true, false}, {{1}, false, false},    {{2}, true, false},
        {{3}, false, false}, {{4}, true, true},  {{2, 4}, false, false},
    };
    const auto enabled = [this](int id) { return router.Update(id).enabled; };
    for (const Case& c : cases) {
        // Index -1 clears the selection. That has to come first, as Select adds to what is already
        // selected.
        view().SelectDisplayObject(-1, false);
        for (const int i : c.selected)
            Page().Select(i);
        EXPECT_EQ(enabled(ID_OBJECT_PROPERTIES), c.properties) << ::testing::PrintToString(c.selected);
        EXPECT_EQ(enabled(ID_OBJECT_LINK), c.link) << ::testing::PrintToString(c.selected);
    }
    view().SelectDisplayObject(4, false);
    view().ReleaseActivePane();
    EXPECT_TRUE(enabled(ID_OBJECT_PROPERTIES));
    EXPECT_FALSE(enabled(ID_OBJECT_LINK)) << "linking needs the active pane";
}

// What the link dialog may do to the object before it ends, as the view
// sees it afterwards: a new link, a new text and parameter 2.
struct LinkEffect
{
    std::uint32_t link;
    std::string text;
    // AnswerLink writes this field too, so an effect that does not name it sets parameter 2 to 0.
    std::uint32_t param2 = 0;
};

// Replaces the work of the link dialog by writing the wanted result straight into the selected
// object. That leaves the view's part to be tested: fitting the object, putting it back, or asking
// for a format.
class ObjectLink : public ObjectEdit
{
  protected:
    void AnswerLink(const LinkEffect& effect, bool ok)
    {
        answerDialog = [this, effect, ok](QDialog& dlg) {
            // A new link can bring up a second dialog, the value object's format. It is cancelled
            // here, so the link is the only thing that changes.
            if (dlg.objectName() != kLinkDialog) {
                dlg.reject();
                return dlg.result();
            }
            // The effect goes into the object on the page even when the dialog is then cancelled.
            // The old link and text can therefore come back only from what was kept before the
            // dialog opened.
            CQuObject& object = *Page().GetFirstSelectedObject();
            object.SetLink(effect.link);
            object.SetText(effect.text);
            object.SetParam2(effect.param2);
            // As the dialog ends, whatever its own checks would say.
            dlg.done(ok ? QDialog::Accepted : QDialog::Rejected);
            return dlg.result();
        };
    }
    void Link() { ASSERT_TRUE(router.Route(ID_OBJECT_LINK)); }
};

TEST_F(ObjectLink, OkFitsTheObjectToItsNewTextAndCancelKeepsTheLink)
{
    struct Case
    {
        const char* what;
        std::uint16_t kind;
        bool ok;
        LinkEffect effect;
        plat::Rect rect;
        std::uint32_t link; // afterwards
        int refusal;
    };
    // The rectangle of "ABCD" at column 2, row 3, which a refused or cancelled link has to
    // restore. The neighbour at column 10 leaves 8 cells: 6 fit and end at pixel 64, while 10
    // would reach column 12. The 29 letters would end at 31, past both the neighbour and the edge,
    // and the edge is the one reported.
    const plat::Rect at{16, 24, 48, 40};
    const std::vector<Case> cases = {
        {"a data object takes its new text's width",
         OBJ_KIND_MDTEXT,
         true,
         {11, "ABCDEF"},
         {16, 24, 64, 40},
         11,
         0},
        {"a four-state object keeps its size", OBJ_KIND_SYMBOL, true, {11, "ABCDEF"}, at, 11, 0},
        {"a text past the edge puts the page back",
         OBJ_KIND_STATUS,
         true,
         {11, std::string(29, 'A')},
         at,
         10,
         IDS_PLACE_OFF_BAND},
        {"onto the neighbour", OBJ_KIND_STATUS, true, {11, "ABCDEFGHIJ"}, at, 10, IDS_PLACE_OVERLAP},
        {"cancel keeps the link the dialog cleared", OBJ_KIND_MDTEXT, false, {0, "ABCD"}, at, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view().ResetPages();
        fixture.Pages().MarkSaved();
        fixture.messages->shown.clear();
        CQuObject& object = Put(c.kind, 2, 3, "ABCD");
        object.SetLink(10);
        Put(OBJ_KIND_BITMAP, 10, 3, "x");
        SelectOnly(2);
        AnswerLink(c.effect, c.ok);
        Link();
        EXPECT_EQ(linkDialogs, 1);
        linkDialogs = 0;
        const CQuObject& after = Object(2);
        EXPECT_EQ(after.GetRect(), c.rect);
        EXPECT_EQ(after.GetLink(), c.link);
        const bool changed = c.ok && c.refusal == 0;
        EXPECT_EQ(after.GetText(), changed ? c.effect.text : "ABCD");
        // The four-state object is left out because its picture is not its text; the other kinds
        // must have been redrawn with the new text.
        if (changed && c.kind != OBJ_KIND_SYMBOL) {
            EXPECT_EQ(fixture.ReadText(*after.GetCurrentBitmap()), c.effect.text);
        }
        EXPECT_EQ(Messages(), c.refusal != 0 ? std::vector<int>{c.refusal} : std::vector<int>{});
        EXPECT_EQ(Modified(), changed);
        EXPECT_TRUE(Page().IsSelected(2));
    }
}

// The second half is the counter-check: with the same text but link 11 the same path does set the
// modified flag, so the first result is not merely a dialog without effect.
TEST_F(ObjectLink, AnOkOfTheLinkTheObjectHasIsNoEdit)
{
    CQuObject& object = Put(OBJ_KIND_MDTEXT, 2, 3, "ABCD");
    object.SetLink(10);
    SelectOnly(2);
    AnswerLink({10, "ABCD"}, true);
    Link();
    EXPECT_EQ(linkDialogs, 1);
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(Modified());

    AnswerLink({11, "ABCD"}, true);
    Link();
    EXPECT_TRUE(Modified());
}

// The format dialog follows only when the link has changed and parameter 2 is 7. The second and
// third cases each take away one of the two conditions.
TEST_F(ObjectLink, AValueObjectsNewDataObjectAsksForItsFormat)
{
    struct Case
    {
        const char* what;
        LinkEffect effect;
        int valueDialogs;
    };
    const std::vector<Case> cases = {
        {"a new link with parameter 2 equal to 7", {11, "1.5", 7}, 1},
        {"the same link", {10, "1.5", 7}, 0},
        {"another parameter 2", {11, "1.5", 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view().ResetPages();
        CQuObject& object = Put(OBJ_KIND_WERT, 2, 3, "1.5");
        object.SetLink(10);
        SelectOnly(2);
        AnswerLink(c.effect, true);
        // Counts the dialogs after the link dialog, which has a counter of its own, linkDialogs.
        editorsOpened = 0;
        Link();
        EXPECT_EQ(editorsOpened, c.valueDialogs);
    }
}

// The link dialog itself against a small data-object list: the row chosen
// by its text, then OK; what follows it in the view.
class ObjectLinkDialog : public ObjectEdit
{
  protected:
    // EXPECT is used because ASSERT returns from the function and so cannot stand in a
    // constructor; a failed fill still fails the test.
    ObjectLinkDialog()
    {
        EXPECT_TRUE(detest::FillCache(fixture.m_doCache));
        fixture.m_doCache.m_bDOListCurrent = true;
    }

    // Chooses the row of the data object named text, then OK; other
    // dialogs are answered by then.
    void Choose(const QString& text, const std::function<int(QDialog&)>& then = {})
    {
        answerDialog = [text, then](QDialog& dlg) {
            auto* link = qobject_cast<CDataObjectLinkDlg*>(&dlg);
            if (link == nullptr) {
                // An empty then counts as Cancel for the dialogs that follow the link dialog.
                if (then)
                    return then(dlg);
                dlg.reject();
                return dlg.result();
            }
            CRowListCtrl* list = link->GetList();
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                // Names are compared in column 1. If no row matches, OK is still pressed on
                // whatever selection the list has, so tests must check the resulting link.
                if (list->topLevelItem(row)->text(1) == text)
                    list->SelectRow(row);
            }
            dlg.accept();
            return dlg.result();
        };
    }
};

// The text starts as 8 cells and the new data object makes it 16, from column 2 to column 18. The
// width choice stays the same, so the change comes from the data object alone. A second, cancelled
// dialog must then add no undo step.
TEST_F(ObjectLinkDialog, ABmValueLinkedAnewTakesItsNewWidth)
{
    // Linked to a counter (InfoArt 9) with the first width choice: 8 cells.
    CQuObject& object = Put(OBJ_KIND_BMWERT, 2, 3, "12      ");
    object.SetLink(0x0302);
    object.SetParam1(0);
    object.SetParam2(9);
    SelectOnly(2);
    Choose("Energy");
    ASSERT_TRUE(router.Route(ID_OBJECT_LINK));
    const CQuObject& after = Object(2);
    EXPECT_EQ(after.GetLink(), 0x0301u);
    EXPECT_EQ(after.GetLength(), 16);
    EXPECT_EQ(after.GetRect(), (plat::Rect{16, 24, 16 + 16 * 8, 40}));
    EXPECT_EQ(after.GetCurrentBitmap()->Width(), 16 * 8);
    EXPECT_EQ(Undos(), 1);
    EXPECT_TRUE(Modified());

    answerDialog = {};
    ASSERT_TRUE(router.Route(ID_OBJECT_LINK));
    EXPECT_EQ(Object(2).GetLink(), 0x0301u) << "Cancel";
    EXPECT_EQ(Undos(), 1);
}

// The object starts unlinked, a state in which its property dialog would be refused, so this also
// shows that linking leads straight into the format choice.
TEST_F(ObjectLinkDialog, AValueObjectsFormatIsChosenRightAfterItsLink)
{
    Put(OBJ_KIND_WERT, 2, 3, "1.5  ");
    SelectOnly(2);
    // Starts at -1, so a lambda that never ran cannot pass for an empty list of formats.
    int formats = -1;
    std::uint32_t param2 = 0;
    // Captures by reference, which holds because the dialogs run inside the Route call below,
    // while these locals still exist.
    Choose("Current", [&](QDialog& dlg) {
        formats = dlg.findChild<QComboBox*>(QString::number(IDC_WERT_FORMAT))->count();
        param2 = Object(2).GetParam2();
        dlg.accept();
        return dlg.result();
    });
    ASSERT_TRUE(router.Route(ID_OBJECT_LINK));
    EXPECT_EQ(Object(2).GetLink(), 0x0201u);
    EXPECT_EQ(param2, 7u) << "what the link set when the value dialog opened";
    EXPECT_EQ(editorsOpened, 1);
    EXPECT_EQ(formats, 1) << "the formats of the new data object";
    EXPECT_EQ(Undos(), 2) << "the link and the format, each a step";
}

} // namespace
