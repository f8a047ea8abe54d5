// The link dialog driven as the user drives it: opened on objects of the
// current page against a small data-object list, rows chosen, OK and
// Cancel; after each, the object, the undo stack and the modified flag. Then
// where it opens beside the object, and how its list marks a row.
#include "editview/dialogs/dialogtext.h"
#include "editview/dialogs/linkdlg.h"
#include "editview/dialogs/rowlistctrl.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/linkfixture.h"
#include "tests/support/modelfixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives CDataObjectLinkDlg through its list and buttons, and watches the linked object, the undo
// count, the modified flag and the recorded messages. The fixture supplies cache and pages; Place
// puts an object on the current page, FromView describes the surroundings, and Show comes before
// ClickRow and Press, since the mouse events need widgets that are laid out. An OK that changes an
// object on a page adds one undo step, a Cancel adds none. The placement rule is tested apart, as
// plain arithmetic on rectangles.
constexpr int IDS_SELECT_DATA_OBJECT = 3113;

class LinkDialog : public ::testing::Test
{
  protected:
    LinkDialog()
    {
        EXPECT_TRUE(detest::FillCache(cache));
        // With a loaded display, as FromView reports, a list not marked current is read as soon as
        // the dialog is constructed.
        cache.m_bDOListCurrent = true;
        // Gives both strings a text of their own, so that the caption and the mark are not empty
        // and can be told apart.
        for (const int id : {IDS_LINK_DIALOG_TITLE, IDS_NOT_ROUTED_HERE})
            plat::StringTable::Run().Set(id, "text " + std::to_string(id));
        model.ResetPages();
        // Modified() has to start out false, so that a later true comes from the dialog.
        model.Pages().MarkSaved();
    }

    // The page owns the object once it is moved in; the move hands over the pointer while the
    // object stays where it is, so the reference returned remains good. Placing counts as no edit:
    // the Cancel test finds no undo step and an unmodified document after it.
    CQuObject& Place(std::uint16_t kind, std::uint32_t link, int cells = 5)
    {
        auto object =
            std::make_unique<CQuObject>(kind, plat::Rect{16, 24, 16 + 8 * cells, 32}, model.Context());
        object->SetLink(link);
        // Unlike any text that linking makes, such as "Bay, Voltage, Kind", so that a write shows
        // even when the address stays the same.
        object->SetLinkText("as before");
        CQuObject& placed = *object;
        model.Pages().GetCurrentPage()->AddObject(std::move(object));
        return placed;
    }

    // The context points at the fixture's pages and cache and copies neither. The anchor and the
    // work area keep their defaults unless a test sets them.
    LinkDialogContext FromView()
    {
        LinkDialogContext context;
        context.pages = &model.Pages();
        context.undoLevels = 10;
        context.cache = &cache;
        context.displayLoaded = true;
        context.operatingLevel = 1;
        context.geometry = detest::kTestGeometry;
        return context;
    }

    // Column 1 holds the display text; column 3, read by the routing test, holds the mark.
    static std::vector<std::string> Rows(const CDataObjectLinkDlg& dlg)
    {
        std::vector<std::string> rows;
        const CRowListCtrl* list = dlg.GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back(list->topLevelItem(i)->text(1).toStdString());
        return rows;
    }

    // The ASSERT leaves just this helper, because a fatal check returns from the function it
    // stands in; the calling test goes on.
    static void Show(QDialog& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    // Buttons are found by object name: "1" is OK and "2" is Cancel.
    static void Press(QDialog& dlg, const char* button)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list widget around it.
    static void ClickRow(CDataObjectLinkDlg& dlg, int row)
    {
        CRowListCtrl* list = dlg.GetList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
    }

    std::size_t UndoSteps() const { return static_cast<std::size_t>(model.Pages().GetUndoCount()); }
    bool Modified() const { return model.Pages().IsDocModified(); }

    detest::ModelFixture model;
    CDOCache cache;
};

TEST_F(LinkDialog, OpensWithTheRowsOfTheKindAndCancelChangesNothing)
{
    struct Case
    {
        std::uint16_t kind;
        std::uint32_t link;
        std::vector<std::string> rows;
        // The row chosen on opening. Address 0x0202 belongs to both Voltage and Shadow, and the
        // later of the two, row 2, is taken.
        int selected;
    };
    const std::vector<Case> cases = {
        {OBJ_KIND_WERT, 0x0202, {"Current", "Voltage", "Shadow"}, 2},
        {OBJ_KIND_BMWERT, 0x0301, {"Energy", "Counter"}, 0},
        {OBJ_KIND_TSWERT, 0x0402, {"Hidden", "Position"}, 1},
        // The link the list does not hold is kept: only no row is chosen.
        {OBJ_KIND_ANWTEXT, 0x7777, {"Breaker", "Isolator", "Tap", "Hidden", "Position"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CQuObject& object = Place(c.kind, c.link);
        const std::string text = object.GetText();
        CDataObjectLinkDlg dlg(&object, FromView());
        Show(dlg);
        EXPECT_EQ(Rows(dlg), c.rows);
        EXPECT_EQ(dlg.GetList()->GetSelectedRow(), c.selected);
        EXPECT_EQ(object.GetLink(), c.link);
        if (!c.rows.empty())
            ClickRow(dlg, 0);
        Press(dlg, "2");
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(object.GetLink(), c.link);
        EXPECT_EQ(object.GetLinkText(), "as before");
        EXPECT_EQ(object.GetText(), text);
        // Holds in each round although the objects gather on one page: neither placing nor
        // cancelling leaves a step.
        EXPECT_EQ(UndoSteps(), 0u);
        EXPECT_FALSE(Modified());
    }
}

TEST_F(LinkDialog, AnOkOfTheRowTheObjectIsLinkedToIsNoEdit)
{
    CQuObject& object = Place(OBJ_KIND_WERT, 0x0201);
    for (int run = 0; run < 2; ++run) {
        CDataObjectLinkDlg dlg(&object, FromView());
        Show(dlg);
        ASSERT_EQ(dlg.GetList()->GetSelectedRow(), 0);
        Press(dlg, "1");
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The first OK wrote the row's link text; the second found it there.
        EXPECT_EQ(UndoSteps(), 1u) << run;
        EXPECT_EQ(Modified(), run == 0);
        // Clears the modified flag but not the undo stack, so run 1 starts unmodified with its
        // count still at 1. Without this the flag left by run 0 would hide that run 1 changes
        // nothing.
        model.Pages().MarkSaved();
    }
}

TEST_F(LinkDialog, OkWithoutARowAsksForOneAndLeavesNoTrace)
{
    CQuObject& object = Place(OBJ_KIND_WERT, 0x7777);
    CDataObjectLinkDlg dlg(&object, FromView());
    Show(dlg);
    for (int press = 0; press < 2; ++press)
        Press(dlg, "1");
    EXPECT_TRUE(dlg.isVisible());
    // One message for each press, so a refused OK leaves the dialog usable. The size is asserted
    // because shown[0] is read next.
    ASSERT_EQ(model.messages->shown.size(), 2u);
    EXPECT_EQ(model.messages->shown[0].stringId, IDS_SELECT_DATA_OBJECT);
    EXPECT_EQ(object.GetLink(), 0x7777u);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(Modified());

    // A row chosen then: one undo step, which gives the old link back.
    ClickRow(dlg, 1);
    Press(dlg, "1");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(object.GetLink(), 0x0202u);
    // Voltage shares its address with Shadow, so it is the link text, not the link, that proves
    // which row was taken.
    EXPECT_EQ(object.GetLinkText(), "Bay, Voltage, Kind");
    EXPECT_EQ(object.GetParam2(), 7u);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(Modified());
    model.Pages().OnEditUndoLayout();
    const CDisplayPage& page = *model.Pages().GetCurrentPage();
    // Fetched from the page again, so that the check does not rely on the reference outliving the
    // undo.
    EXPECT_EQ(page.GetObjectAt(page.GetObjectCount() - 1)->GetLink(), 0x7777u);
}

TEST_F(LinkDialog, AnObjectOnNoPageIsLinkedWithoutAnUndoStep)
{
    // Declared before the dialog, which writes to it through the pointer, and therefore destroyed
    // after it.
    CQuObject object(OBJ_KIND_BMWERT, plat::Rect{0, 0, 16, 8}, model.Context());
    LinkDialogContext context = FromView();
    // Without pages there is no undo stack to record on, yet the link is still written.
    context.pages = nullptr;
    CDataObjectLinkDlg dlg(&object, context);
    Show(dlg);
    ClickRow(dlg, 0);
    Press(dlg, "1");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(object.GetLink(), 0x0301u);
    // Row 0 is Energy, 16 cells wide, so the link also widens an object whose rectangle began at 2
    // cells.
    EXPECT_EQ(object.GetLength(), 16);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(Modified());
}

TEST_F(LinkDialog, ReadsTheListOnlyWhenALoadedDisplaysListIsNotCurrent)
{
    struct Case
    {
        bool loaded;
        bool current;
        int reads;
    };
    // Being loaded and not current must come together: a current list is not read again, and
    // without a loaded display even an outdated one is left alone.
    const std::vector<Case> cases = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        CQuObject& object = Place(OBJ_KIND_WERT, 0);
        cache.m_bDOListCurrent = c.current;
        int reads = 0;
        LinkDialogContext context = FromView();
        context.displayLoaded = c.loaded;
        context.readDOList = [&] {
            ++reads;
            return true;
        };
        // Constructing the dialog is enough, as the read happens there and not when the window is
        // shown. The counter is captured by reference, so it must be declared before the context
        // that holds the callback.
        const CDataObjectLinkDlg dlg(&object, context);
        EXPECT_EQ(reads, c.reads) << c.loaded << c.current;
    }
}

// Has a suite name of its own because gtest does not allow TEST and TEST_F in one suite.
// PlaceBeside is static and needs no fixture.
TEST(LinkDialogPlacement, BesideTheObjectAndWhollyInTheWorkArea)
{
    // The middle is at y = 400. The last check uses an area from y = 100 to 900 with its middle at
    // 500: an object at 450 is then in the upper half, and the frame goes to 450 + 20 + 4 = 474.
    const QRect area(0, 0, 1000, 800);
    struct Case
    {
        const char* what;
        QRect anchor;
        QRect frame;
        QPoint placed;
    };
    // Rectangles are left, top, width, height, and the gap to the object is 4. Below: 100 + 20 + 4
    // = 124. Above: 500 - 4 - 200 = 296. The object's top edge decides the half. A frame that does
    // not fit is pushed back inside: 400 - 4 - 500 is negative and becomes 0, while 390 + 20 + 4 +
    // 500 passes 800, so the top becomes 800 - 500 = 300. The left edge moves only if needed: 1000
    // - 400 = 600. A frame larger than the area starts at its corner.
    const std::vector<Case> cases = {
        {"upper half: below", {100, 100, 50, 20}, {300, 300, 400, 200}, {300, 124}},
        {"lower half: above", {100, 500, 50, 20}, {300, 300, 400, 200}, {300, 296}},
        {"the middle counts as lower", {100, 400, 50, 20}, {300, 300, 400, 200}, {300, 196}},
        {"no room above", {100, 400, 50, 20}, {300, 300, 400, 500}, {300, 0}},
        {"no room below", {100, 390, 50, 20}, {300, 300, 400, 500}, {300, 300}},
        {"past the right edge", {100, 100, 50, 20}, {700, 300, 400, 200}, {600, 124}},
        {"larger than the area", {100, 100, 50, 20}, {-50, 300, 1200, 900}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDataObjectLinkDlg::PlaceBeside(c.anchor, c.frame, area), c.placed) << c.what;
    // A work area that does not start at the screen's corner.
    EXPECT_EQ(CDataObjectLinkDlg::PlaceBeside({100, 450, 50, 20}, {300, 300, 400, 200}, {0, 100, 1000, 800}),
              QPoint(300, 474));
}

TEST_F(LinkDialog, OpensAboveAnObjectInTheLowerHalf)
{
    CQuObject& object = Place(OBJ_KIND_WERT, 0x0201);
    LinkDialogContext context = FromView();
    const QRect area(0, 0, 1600, 1200);
    context.workArea = area;
    // The top, 900, lies below the area's middle of 600, so the dialog has to go above.
    context.anchor = QRect(200, 900, 40, 8);
    CDataObjectLinkDlg dlg(&object, context);
    Show(dlg);
    const QRect frame = dlg.frameGeometry();
    // QRect::bottom() is top + height - 1, hence the + 1: the outer frame, title bar included,
    // ends at 896, the gap of 4 above the object.
    EXPECT_EQ(frame.bottom() + 1, 900 - 4);
    EXPECT_TRUE(area.contains(frame));
}

TEST_F(LinkDialog, TheListMarksTheFocusedRowWithoutHighlight)
{
    CQuObject& object = Place(OBJ_KIND_WERT, 0x0201);
    CDataObjectLinkDlg dlg(&object, FromView());
    Show(dlg);
    dlg.activateWindow();
    // hasFocus() needs an active window, not merely an exposed one, so this wait comes before
    // setFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    CRowListCtrl* list = dlg.GetList();
    const QRect area = list->RowArea(0);
    const QColor base = list->palette().color(QPalette::Base);
    const QColor highlight = list->palette().color(QPalette::Highlight);
    auto rowPicture = [&] { return list->viewport()->grab(area).toImage(); };

    list->setFocus();
    // Lets the focus change and its repaint be handled before the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    const QImage focused = rowPicture();
    // Cancel hides the dialog and the same instance is shown again. Its selection has to last,
    // which the check on row 0 confirms; otherwise the two pictures could differ by the selection
    // and not by the focus.
    Press(dlg, "2");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QPushButton*>("2")->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(list->hasFocus());
    const QImage unfocused = rowPicture();
    ASSERT_EQ(list->GetSelectedRow(), 0);

    // The middle of the row, past the texts, keeps the window colour, focused or not.
    const QPoint inside(area.width() - 3, area.height() / 2);
    EXPECT_EQ(focused.pixelColor(inside), base);
    EXPECT_EQ(unfocused.pixelColor(inside), base);
    for (int y = 0; y < unfocused.height(); ++y)
        for (int x = 0; x < unfocused.width(); ++x)
            ASSERT_NE(unfocused.pixelColor(x, y), highlight) << x << "," << y;
    // Only the focus draws a frame around the whole row, out to its right end.
    EXPECT_NE(focused, unfocused);
    // True if a pixel in the last column differs from the background. The point tested above lies
    // in the third column from the right, inside the frame, so it keeps the window colour even
    // while the frame is drawn.
    auto marksRightEnd = [&](const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(picture.width() - 1, y) != base)
                return true;
        return false;
    };
    EXPECT_TRUE(marksRightEnd(focused));
    EXPECT_FALSE(marksRightEnd(unfocused));
}

// Rows the level does not route are marked; their link is made, with a note
// that it lasts only if the engineering tool routes the data object.
TEST_F(LinkDialog, TheRowsTheLevelDoesNotRouteAreMarkedAndTheirOkSaysSo)
{
    std::vector<hostsim::DoEntry> list = {detest::LinkDO("Breaker", 0x0101, 2),
                                          detest::LinkDO("Isolator", 0x0102, 3)};
    list[1].routed[0] = false; // routed at level 2 only
    // Replaces the fixture's list, so that the object is offered these two rows alone.
    ASSERT_TRUE(detest::FillCache(cache, list));
    const QString notRouted = ResText(IDS_NOT_ROUTED_HERE);
    // An empty mark would equal the "" expected for routed rows, and the cases could no longer
    // tell the two apart.
    ASSERT_FALSE(notRouted.isEmpty());
    struct Case
    {
        int operatingLevel;
        int row;
        std::vector<QString> marks;
        // Depends on the row taken, not on a mark being in the list: at level 1, row 0 is linked
        // in silence although row 1 is marked.
        std::vector<int> messages;
    };
    const std::vector<Case> cases = {
        {1, 1, {"", notRouted}, {IDS_LINK_NOT_ROUTED}},
        {1, 0, {"", notRouted}, {}},
        {3, 1, {"", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.operatingLevel << " row " << c.row);
        // The messages of the case before are still recorded and would be counted again.
        model.messages->shown.clear();
        CQuObject& object = Place(OBJ_KIND_ANWTEXT, 0);
        LinkDialogContext context = FromView();
        context.operatingLevel = c.operatingLevel;
        CDataObjectLinkDlg dlg(&object, context);
        Show(dlg);
        const CRowListCtrl* rows = dlg.GetList();
        ASSERT_EQ(rows->topLevelItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(rows->topLevelItem(row)->text(3), c.marks[static_cast<std::size_t>(row)]) << row;
        ClickRow(dlg, c.row);
        Press(dlg, "1");
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(object.GetLink(), c.row == 0 ? 0x0101u : 0x0102u) << "the link is made all the same";
        std::vector<int> shown;
        for (const plat::MessageRequest& m : model.messages->shown) {
            shown.push_back(m.stringId);
            EXPECT_EQ(m.icon, plat::MsgIcon::Information);
        }
        EXPECT_EQ(shown, c.messages);
    }
}

// The frame marks the row OK would take or none, so that Down from no row
// chooses the first; the dialog has its caption and its names whole.
TEST_F(LinkDialog, TheFrameMarksTheRowOkTakesAndTheColumnsFitTheirTexts)
{
    const std::string longText = "Feeder bay 12 outgoing circuit breaker position indication";
    std::vector<hostsim::DoEntry> list = detest::kLinkList;
    // Uses the information kind that Breaker has in the routing test, which a text object is
    // offered.
    list.push_back(detest::LinkDO(longText.c_str(), 0x0501, 2));
    ASSERT_TRUE(detest::FillCache(cache, list));
    for (const std::uint32_t link : {0x7777u, 0x0102u}) {
        SCOPED_TRACE(link);
        CQuObject& object = Place(OBJ_KIND_ANWTEXT, link);
        CDataObjectLinkDlg dlg(&object, FromView());
        EXPECT_EQ(dlg.windowTitle(), ResText(IDS_LINK_DIALOG_TITLE));
        EXPECT_FALSE(dlg.windowTitle().isEmpty());
        Show(dlg);
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        CRowListCtrl* rows = dlg.GetList();
        rows->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(rows->hasFocus());
        // 0x0102 is Isolator in row 1; 0x7777 is not in the list, so there is neither a choice nor
        // a frame. Down then moves from -1 to row 0, or from row 1 to row 2.
        const int preselected = link == 0x0102u ? 1 : -1;
        EXPECT_EQ(rows->GetSelectedRow(), preselected);
        EXPECT_EQ(rows->FramedRow(), preselected);
        QTest::keyClick(rows, Qt::Key_Down);
        EXPECT_EQ(rows->GetSelectedRow(), preselected + 1);
        EXPECT_EQ(rows->FramedRow(), preselected + 1);

        // Every text, the widest among them, is drawn whole.
        for (int row = 0; row < rows->topLevelItemCount(); ++row)
            for (int column = 0; column < rows->columnCount(); ++column)
                EXPECT_EQ(rows->DrawnText(row, column), rows->topLevelItem(row)->text(column));
        // The four columns fit side by side, so nothing has to be scrolled sideways to be read.
        EXPECT_GE(rows->width(),
                  rows->columnWidth(0) + rows->columnWidth(1) + rows->columnWidth(2) + rows->columnWidth(3));
        dlg.reject();
    }
}

} // namespace
