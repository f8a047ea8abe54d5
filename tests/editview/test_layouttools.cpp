// The layout tools on the screen: stamping by click, freehand, stroke and
// drop; typing a text; inserting bitmap and linked objects; erasing; the
// tool commands. Each change takes one undo step, and only a change does.
#include "tests/editview/layoutfixture.h"
#include "tests/support/failingallocation.h"
#include "tests/support/scopedcodepage.h"

#include <QPaintEvent>
#include <QRegion>

namespace {

using detest::LayoutFixture;

// Sends mouse events and commands to the view, then reads the result back as ink on the page's
// background, objects, messages and the count of undo steps. What the user would pick or answer
// comes from fixture members such as symbol, gallery and texts, which have to be set before the
// click that uses them. A page starts with two objects, the title and the bottom line, so the
// first one a test adds has index 2. Ink and object rectangles are in display pixels, 8 to a cell,
// while Cell gives a point in the viewport.
class LayoutTools : public LayoutFixture
{
  protected:
    // A framed 8 x 8 box has ink on its border, none inside.
    bool BoxAt(int x, int y) { return InkAt(x, y) && InkAt(x + 7, y + 7) && !InkAt(x + 3, y + 3); }
};

TEST_F(LayoutTools, StampByClickAndUndo)
{
    SelectTool(layouttool::kStamp);
    Click(Cell(5, 3));
    // Cell (5, 3) begins at display pixel (5 * 8, 3 * 8) = (40, 24). The symbol fills exactly one
    // cell, so its frame starts there without an offset.
    EXPECT_TRUE(BoxAt(40, 24));
    EXPECT_EQ(Undos(), 1);
    EXPECT_TRUE(Modified());
    Undo();
    EXPECT_FALSE(InkAt(40, 24));
}

TEST_F(LayoutTools, StampOutsideTheBandChangesNothing)
{
    SelectTool(layouttool::kStamp);
    for (const QPoint& at : {Cell(5, 0), Cell(5, 1), Cell(5, 7)})
        Click(at);
    // A refused click must take no undo step either, or Undo would seem to do nothing.
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(Modified());
    // A symbol two rows high clicked in the last row but one reaches the bottom line.
    symbol = plat::MonoBitmap(8, 16);
    // The box spans y 48 to 64 and the bottom line begins at 56. The whole box has to fit, not
    // just the clicked cell, and the stamp is refused rather than cut off.
    Click(Cell(5, 6));
    EXPECT_EQ(Undos(), 0);
}

TEST_F(LayoutTools, ShiftStampsEachCellTheMouseEnters)
{
    SelectTool(layouttool::kStamp);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(2, 3));
    Move(Cell(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    Move(Cell(3, 4), Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(3, 4));
    // Shift is still held but no button is, so this move must not stamp.
    Move(Cell(6, 4), {}, Qt::ShiftModifier);
    EXPECT_TRUE(BoxAt(16, 24));
    EXPECT_TRUE(BoxAt(24, 24));
    EXPECT_TRUE(BoxAt(24, 32));
    EXPECT_FALSE(InkAt(48, 32)) << "no stamp after the release";
    EXPECT_EQ(Undos(), 1) << "one press, one undo step";
    Undo();
    // The single step covers the press and both moves, so one Undo clears all three cells.
    EXPECT_FALSE(InkAt(16, 24) || InkAt(24, 24) || InkAt(24, 32));
}

TEST_F(LayoutTools, StrokeStampsAlongTheBand)
{
    SelectTool(layouttool::kStamp);
    symbol = detest::ArtBitmap({"############", "#..........#", "#..........#", "#..........#",
                                "#..........#", "#..........#", "#..........#", "############"});
    plat::Point from;
    // This callback takes the place of the drag's own loop. It fills rc with the band from start
    // to end in viewport pixels, and returning true accepts it.
    view().LayoutMode().Trackers().stroke = [&](plat::Rect& rc, plat::Point start) {
        from = start;
        const QPoint end = Cell(9, 3);
        rc = {start.x, start.y, end.x(), end.y()};
        return true;
    };
    // The stamps step from 16 to 28, 40, 52 and 64, which lie in the cells starting at 16, 24, 40,
    // 48 and 64. Adding the 2 pixels gives the columns checked below. Row 27 crosses the symbol's
    // hollow part, where only its side edges have ink.
    Click(Cell(2, 3));
    // A 12-pixel symbol steps 12 pixels; each box starts on the cell of its
    // step, so its symbol's left edge lies 2 pixels into the box.
    for (const int x : {18, 26, 42, 50, 66})
        EXPECT_TRUE(InkAt(x, 27)) << x;
    EXPECT_EQ(from, (plat::Point{Cell(2, 3).x(), Cell(2, 3).y()}));
    EXPECT_EQ(Undos(), 1);
    Undo();
    EXPECT_FALSE(InkAt(18, 24));

    // A cancelled band leaves the click's own stamp.
    view().LayoutMode().Trackers().stroke = [](plat::Rect&, plat::Point) { return false; };
    Click(Cell(2, 3));
    EXPECT_TRUE(InkAt(18, 24));
    // The first symbol's ink covers x 18 to 29. A second stamp would start at 26 and put its top
    // edge across 30, so this pixel tells one stamp from two.
    EXPECT_FALSE(InkAt(30, 24));
}

TEST_F(LayoutTools, DropFromTheGalleryFollowsTheTracker)
{
    SelectTool(layouttool::kStamp);
    int tracked = 0;
    // The rectangle is in viewport pixels, and at zoom 2 a cell is 16 wide. Moving it by (32, 16)
    // therefore takes the drop from cell (5, 3) to (7, 4), which is display pixel (56, 32).
    view().LayoutMode().Trackers().floating = [&](plat::Rect& rc, plat::Point, int) {
        ++tracked;
        rc.OffsetRect(2 * 16, 2 * 8); // two cells right, one down
        return true;
    };
    gallery.dragging = true;
    // No press comes first: a move with the left button down while the gallery is dragging is what
    // starts the drop.
    Move(Cell(5, 3), Qt::LeftButton);
    EXPECT_FALSE(gallery.dragging) << "the gallery's drag ends at the drop";
    EXPECT_EQ(tracked, 1);
    EXPECT_TRUE(BoxAt(56, 32));
    EXPECT_EQ(Undos(), 1);

    // A cancelled drop keeps the mouse off until the button is released.
    view().LayoutMode().Trackers().floating = [](plat::Rect&, plat::Point, int) { return false; };
    gallery.dragging = true;
    Move(Cell(10, 3), Qt::LeftButton);
    // The button is still down here, so further moves would otherwise be taken as part of a new
    // action.
    EXPECT_FALSE(view().m_bMouseEnabled);
    EXPECT_EQ(Undos(), 1);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, Cell(10, 3));
    EXPECT_TRUE(view().m_bMouseEnabled);
}

TEST_F(LayoutTools, CtrlInsertsTheSymbolAsABitmapObject)
{
    SelectTool(layouttool::kStamp);
    symbol = plat::MonoBitmap(12, 8);
    Click(Cell(5, 3), Qt::ControlModifier);
    ASSERT_EQ(Page().GetObjectCount(), 3);
    const CQuObject& object = *Page().GetObjectAt(2);
    EXPECT_EQ(object.GetKind(), OBJ_KIND_BITMAP);
    // The object takes the whole box and not the symbol's own width: 12 pixels round up to two
    // cells, 40 to 56.
    EXPECT_EQ(object.GetRect(), (plat::Rect{40, 24, 56, 32}));
    EXPECT_TRUE(Page().IsSelected(2));
    EXPECT_FALSE(InkAt(40, 24)) << "the background stays";
    Undo();
    EXPECT_EQ(Page().GetObjectCount(), 2);
}

TEST_F(LayoutTools, TextIsTypedAtTheClickedCell)
{
    SelectTool(layouttool::kText);
    texts.answers = {QString("AB")};
    Click(Cell(5, 3));
    EXPECT_EQ(texts.opened, 1);
    // The dialog opens at the cell's corner on the screen: zoom 2 and the 8-pixel margin turn (40,
    // 24) into (88, 56) in the viewport.
    EXPECT_EQ(texts.lastPos, viewport()->mapToGlobal(QPoint(40 * 2 + 8, 24 * 2 + 8)));
    ASSERT_EQ(Page().GetObjectCount(), 3);
    const CQuObject& object = *Page().GetObjectAt(2);
    EXPECT_EQ(object.GetKind(), OBJ_KIND_TEXT);
    EXPECT_EQ(object.GetText(), "AB");
    // Two characters of one cell each make 16 pixels, and a text is two rows high.
    EXPECT_EQ(object.GetRect(), (plat::Rect{40, 24, 56, 40}));
    // Reading the characters back from the bitmap checks that the text was drawn, not only stored.
    EXPECT_EQ(fixture.ReadText(*object.GetCurrentBitmap()), "AB");
    EXPECT_EQ(Undos(), 1);
    Undo();
    EXPECT_EQ(Page().GetObjectCount(), 2);
}

TEST_F(LayoutTools, CancelledOrRefusedTextChangesNothing)
{
    SelectTool(layouttool::kText);
    struct Case
    {
        const char* what;
        QPoint at;
        std::optional<QString> answer;
        int dialogs;
        std::vector<int> messages;
    };
    // The order of the checks shows in the dialog count. A cell without room is refused before the
    // user types anything, whereas Cell(20, 1) has room beside the title, so the band is checked
    // only once the text is known.
    const std::vector<Case> cases = {
        {"cancelled", Cell(5, 3), std::nullopt, 1, {}},
        {"empty", Cell(5, 3), QString(), 1, {}},
        {"first row: refused before the dialog", Cell(20, 0), QString("A"), 0, {IDS_PLACE_OVERLAP}},
        {"second row: refused after it", Cell(20, 1), QString("A"), 1, {IDS_PLACE_OFF_BAND}},
        {"title line in the way", Cell(3, 1), QString("A"), 0, {IDS_PLACE_OVERLAP}},
        {"last row", Cell(20, 7), QString("A"), 0, {IDS_PLACE_OVERLAP}},
    };
    for (const Case& c : cases) {
        // Messages, dialog count and answers carry over from one case to the next. Replacing the
        // answers also discards one that a case without a dialog never used.
        fixture.messages->shown.clear();
        texts.opened = 0;
        texts.answers = {c.answer};
        Click(c.at);
        std::vector<int> shown;
        for (const plat::MessageRequest& m : fixture.messages->shown)
            shown.push_back(m.stringId);
        EXPECT_EQ(texts.opened, c.dialogs) << c.what;
        EXPECT_EQ(shown, c.messages) << c.what;
        EXPECT_EQ(Page().GetObjectCount(), 2) << c.what;
        EXPECT_EQ(Undos(), 0) << c.what;
        EXPECT_FALSE(Modified()) << c.what;
    }
}

TEST_F(LayoutTools, DoubleByteTextTakesTwoCellsACharacter)
{
    // The code page has to be in force before the text is typed, because the object keeps its text
    // as bytes of that code page.
    detest::ScopedCodePage codePage(932);
    fixture.AddGlyph(0x3042, 2);
    // An object four cells right of the click leaves room for four cells.
    Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{72, 24, 80, 32}));
    SelectTool(layouttool::kText);
    // The widths are 2 + 1 + 2 = 5 cells, but from x 40 to the object at 72 there are only four.
    // The last character is dropped whole, which leaves three cells, 40 to 64.
    texts.answers = {QString::fromUtf8("あaあ")};
    Click(Cell(5, 3));
    ASSERT_EQ(Page().GetObjectCount(), 4);
    const CQuObject& object = *Page().GetObjectAt(3);
    // The literal is split because an "a" directly after \xA0 would be read as another hex digit.
    EXPECT_EQ(object.GetText(), "\x82\xA0"
                                "a")
        << "the fifth cell did not fit";
    EXPECT_EQ(object.GetRect(), (plat::Rect{40, 24, 64, 40}));
}

TEST_F(LayoutTools, LinkedObjectsOfEachKind)
{
    SelectTool(layouttool::kStamp);
    gallery.dynamic = true;
    struct Case
    {
        std::uint16_t kind;
        std::string text;
        plat::Rect templateRect;
        plat::Rect placed;
    };
    // A symbol takes its size from the template's rectangle; the other kinds have an empty one and
    // are measured by their text, 8 pixels a character and 16 high. The result is centred on the
    // clicked cell at x 40: "hh:mm" is five cells and starts two to the left, at 24, and "##.#" is
    // four and starts one to the left, at 32.
    const std::vector<Case> cases = {
        {OBJ_KIND_SYMBOL, "", {0, 0, 24, 16}, {32, 24, 56, 40}},
        {OBJ_KIND_MDTEXT, "ABC", {}, {32, 24, 56, 40}},
        {OBJ_KIND_TSWERT, "##", {}, {40, 24, 56, 40}},
        {OBJ_KIND_WERT, "##.#", {}, {32, 24, 64, 40}},
        {OBJ_KIND_ZEIT, "hh:mm", {}, {24, 24, 64, 40}},
        {OBJ_KIND_BMWERT, "#", {}, {40, 24, 48, 40}},
        {OBJ_KIND_STATUS, "ON", {}, {40, 24, 56, 40}},
    };
    for (const Case& c : cases) {
        auto model = std::make_unique<CQuObject>(c.kind, c.templateRect);
        model->SetText(c.text);
        if (c.kind == OBJ_KIND_SYMBOL)
            model->SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(24, 16));
        // The gallery item holds a plain pointer, and model keeps the ownership. It has to outlive
        // the click, and the next round sets a new pointer before it clicks again.
        gallery.item = {.index = 1, .object = model.get(), .fileName = "00000001", .text = "Object"};
        linkDialogs = 0;
        Click(Cell(5, 3));
        ASSERT_EQ(Page().GetObjectCount(), 3) << c.kind;
        const CQuObject& object = *Page().GetObjectAt(2);
        EXPECT_EQ(object.GetKind(), c.kind);
        EXPECT_EQ(object.GetRect(), c.placed) << c.kind;
        EXPECT_TRUE(Page().IsSelected(2));
        EXPECT_EQ(linkDialogs, 1) << "the link dialog follows the insertion";
        if (!c.text.empty()) {
            EXPECT_EQ(fixture.ReadText(*object.GetCurrentBitmap()), c.text);
        }
        // Opening the link dialog adds no step of its own. The Undo that follows brings the page
        // back to two objects, so each kind starts from the same state.
        EXPECT_EQ(Undos(), 1);
        Undo();
        EXPECT_EQ(Page().GetObjectCount(), 2);
    }
}

// A four-state object of more cells than the device takes is refused with
// its count before it is placed.
TEST_F(LayoutTools, AFourStateObjectTooLargeForTheDeviceIsNotPlaced)
{
    // Setting the format here makes the message's exact text known, so that both numbers can be
    // checked.
    plat::StringTable::Run().Set(IDS_SYMBOL_TOO_LARGE, "%d cells, at most %d");
    SelectTool(layouttool::kStamp);
    gallery.dynamic = true;
    auto model = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{0, 0, 21 * 8, 20 * 8});
    // The picture is 21 by 20 cells, which makes 420, just over the limit of 400.
    model->SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(21 * 8, 20 * 8));
    gallery.item = {.index = 1, .object = model.get(), .fileName = "00000001", .text = "Large"};
    Click(Cell(5, 3));
    EXPECT_EQ(Page().GetObjectCount(), 2);
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, IDS_SYMBOL_TOO_LARGE);
    EXPECT_EQ(fixture.messages->shown[0].text, "420 cells, at most 400");
    // The refusal ends the whole insertion, so no link dialog may follow for an object that is not
    // on the page.
    EXPECT_EQ(linkDialogs, 0);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(LayoutTools, NoFittingDataObjectAsksTheHostFirst)
{
    SelectTool(layouttool::kStamp);
    gallery.dynamic = true;
    auto model = std::make_unique<CQuObject>(OBJ_KIND_WERT, plat::Rect{});
    model->SetText("##");
    gallery.item = {.index = 1, .object = model.get(), .fileName = "00000001", .text = "Value"};
    // With this hook returning false, the view has to ask before it inserts the object.
    view().LayoutMode().Hooks().hasCompatibleDO = [](const CQuObject&) { return false; };

    // Yes leads to the popup in place of the insertion, so the page and the undo count stay as
    // they were.
    fixture.messages->answers = {plat::MsgAnswer::Yes};
    Click(Cell(5, 3));
    EXPECT_EQ(Page().GetObjectCount(), 2);
    EXPECT_EQ(popups, 1);
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, IDS_NO_FITTING_DO);
    EXPECT_EQ(Undos(), 0);

    // No inserts the object all the same, and the popup count stays at the one from the first
    // click.
    fixture.messages->answers = {plat::MsgAnswer::No};
    Click(Cell(5, 3));
    EXPECT_EQ(Page().GetObjectCount(), 3);
    EXPECT_EQ(popups, 1);
}

TEST_F(LayoutTools, LabelUnderTheLinkedObject)
{
    fixture.m_settings.m_bAutoInsertText = true;
    SelectTool(layouttool::kStamp);
    gallery.dynamic = true;
    auto model = std::make_unique<CQuObject>(OBJ_KIND_WERT, plat::Rect{});
    model->SetText("##");
    gallery.item = {.index = 1, .object = model.get(), .fileName = "00000001", .text = "Value"};
    // This answers the dialog for the label, which opens as part of the same click.
    texts.answers = {QString("kW")};
    Click(Cell(5, 2));
    ASSERT_EQ(Page().GetObjectCount(), 4);
    EXPECT_EQ(Page().GetObjectAt(3)->GetText(), "kW");
    // The value covers y 16 to 32 from the click in row 2, so the label starts right below it at
    // 32, with the same left edge.
    EXPECT_EQ(Page().GetObjectAt(3)->GetRect(), (plat::Rect{40, 32, 56, 48}));
    EXPECT_EQ(Undos(), 1) << "object and label are one step";
}

TEST_F(LayoutTools, EraseCellsAndObjects)
{
    Page().GetBackground()->Fill({32, 24, 48, 32}, plat::RasterOp::Blackness);
    Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{80, 24, 96, 40}));
    SelectTool(layouttool::kErase);
    // A press erases one cell; moving with the button down erases each new cell.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, Cell(4, 3));
    Move(Cell(5, 3), Qt::LeftButton);
    // Cell (11, 4) is display pixel (88, 32), inside the object at 80 to 96. Touching one of its
    // cells removes the whole object.
    Move(Cell(11, 4), Qt::LeftButton);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, Cell(11, 4));
    EXPECT_FALSE(InkAt(32, 24) || InkAt(40, 24));
    EXPECT_EQ(Page().GetObjectCount(), 2);
    // The press and both moves share one step, so a single Undo brings back the cells as well as
    // the object.
    EXPECT_EQ(Undos(), 1);
    Undo();
    EXPECT_TRUE(InkAt(32, 24) && InkAt(40, 24));
    EXPECT_EQ(Page().GetObjectCount(), 3);

    // The title and bottom lines and the two top rows stay.
    for (const QPoint& at : {Cell(2, 0), Cell(20, 1), Cell(2, 7)})
        Click(at);
    EXPECT_EQ(Page().GetObjectCount(), 3);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(LayoutTools, RightButtonErasesOnlyWithTheStampTool)
{
    // Three cells are filled, 4 to 6. The mouse enters only 4 and 5, so the ink at x 48 shows that
    // erasing stops where the mouse did.
    Page().GetBackground()->Fill({32, 24, 56, 32}, plat::RasterOp::Blackness);
    // The erase tool's right press takes no undo step, so its moves erase nothing.
    SelectTool(layouttool::kErase);
    QTest::mousePress(viewport(), Qt::RightButton, {}, Cell(4, 3));
    Move(Cell(5, 3), Qt::RightButton);
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, Cell(5, 3));
    EXPECT_TRUE(InkAt(32, 24) && InkAt(40, 24));
    EXPECT_EQ(Undos(), 0);

    SelectTool(layouttool::kStamp);
    QTest::mousePress(viewport(), Qt::RightButton, {}, Cell(4, 3));
    Move(Cell(5, 3), Qt::RightButton);
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, Cell(5, 3));
    EXPECT_FALSE(InkAt(32, 24) || InkAt(40, 24));
    EXPECT_TRUE(InkAt(48, 24));
    EXPECT_EQ(Undos(), 1);
}

TEST_F(LayoutTools, ToolCommands)
{
    Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{80, 24, 96, 40}));
    Page().Select(2);
    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {0, 16, 16, 32};
    SelectTool(layouttool::kStamp);
    EXPECT_FALSE(Page().IsSelected(2)) << "leaving the select tool drops the selection";
    EXPECT_FALSE(view().LayoutMode().Region().m_bRegion);
    // The four tool commands have consecutive ids in the order of the tool numbers, so the offset
    // from the first id is the tool. The radio mark must be on the current tool alone.
    for (int tool = 0; tool < 4; ++tool) {
        const plat::CmdUI ui = router.Update(ID_LAYOUT_TOOL_FIRST + tool);
        EXPECT_TRUE(ui.enabled);
        EXPECT_TRUE(ui.radio);
        EXPECT_EQ(ui.checked, tool == layouttool::kStamp);
    }
    Page().Select(2);
    SelectTool(layouttool::kErase);
    EXPECT_TRUE(Page().IsSelected(2)) << "between the other tools it stays";
    EXPECT_EQ(fixture.m_settings.m_nLayoutTool, layouttool::kErase);

    view().LoadGalleryItem();
    ASSERT_TRUE(router.Route(ID_SWITCH_EDIT_MODE));
    // Outside layout mode the tool commands are disabled and Route does not carry them out, yet
    // the mark stays on the tool that was last chosen.
    EXPECT_FALSE(router.Update(ID_LAYOUT_TOOL_FIRST).enabled);
    EXPECT_TRUE(router.Update(ID_LAYOUT_TOOL_FIRST + layouttool::kErase).checked);
    EXPECT_FALSE(router.Route(ID_LAYOUT_TOOL_FIRST));
}

} // namespace

namespace {

// The trackers themselves: the mouse goes along a path once the drag's loop
// runs, and the button goes up at its end.
class LayoutToolsTracked : public LayoutTools
{
  protected:
    // Emptying the callbacks leaves the view to run its own tracker loops, which need real mouse
    // events to end.
    LayoutToolsTracked()
    {
        view().LayoutMode().Trackers() = {};
        SelectTool(layouttool::kStamp);
    }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        // The move and the release are queued before the press, because the press may not return
        // until the tracker's loop has seen the button go up. Sent after it, they would come too
        // late to end that loop. The zero timer fires as soon as events are processed.
        QTimer::singleShot(0, [this, to, keys] {
            QTest::mouseMove(viewport(), to);
            QTest::mouseRelease(viewport(), Qt::LeftButton, keys, to);
        });
        QTest::mousePress(viewport(), Qt::LeftButton, keys, from);
        // If the press ran no loop of its own, the queued move and release are delivered here, so
        // nothing is left over when Drag returns.
        QApplication::processEvents();
    }
};

TEST_F(LayoutToolsTracked, StrokeAlongTheDrag)
{
    Drag(Cell(2, 3), Cell(6, 3));
    // The drag covers cells 2 to 6, both ends included, which makes five stamps of 8 pixels. The
    // cell at x 56 is the first beyond the end.
    for (const int x : {16, 24, 32, 40, 48})
        EXPECT_TRUE(BoxAt(x, 24)) << x;
    EXPECT_FALSE(InkAt(56, 24));
    EXPECT_EQ(Undos(), 1);
}

TEST_F(LayoutToolsTracked, BitmapObjectPlacedWhereItWasDropped)
{
    Drag(Cell(5, 3), Cell(8, 4), Qt::ControlModifier);
    ASSERT_EQ(Page().GetObjectCount(), 3);
    // The place comes from the release and not from the press: cell (8, 4) is (64, 32), and the 8
    // x 8 symbol takes one cell.
    EXPECT_EQ(Page().GetObjectAt(2)->GetRect(), (plat::Rect{64, 32, 72, 40}));
    EXPECT_EQ(Undos(), 1);
}

} // namespace

namespace {

TEST_F(LayoutTools, PastedSingleObjectGoesThroughItsInsertion)
{
    auto text = std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{40, 24, 56, 40});
    text->SetText("Hi");
    Page().AddObject(std::move(text));
    Page().Select(2);
    ASSERT_TRUE(router.Route(ID_EDIT_COPY));
    ASSERT_TRUE(router.Route(ID_EDIT_PASTE));
    // Paste only arms the view. The object is placed by the next click, which also ends this
    // state.
    EXPECT_EQ(view().GetInteraction(), Interaction::PasteArmed);
    Click(Cell(10, 4));
    EXPECT_EQ(view().GetInteraction(), Interaction::None);
    ASSERT_EQ(Page().GetObjectCount(), 4);
    const CQuObject& pasted = *Page().GetObjectAt(3);
    // The copied object is two cells wide, so its box starts at the clicked cell, (80, 32),
    // whatever its old position was.
    EXPECT_EQ(pasted.GetRect(), (plat::Rect{80, 32, 96, 48}));
    EXPECT_EQ(fixture.ReadText(*pasted.GetCurrentBitmap()), "Hi") << "drawn anew";
    EXPECT_EQ(Page().GetSelectedCount(), 1);
    EXPECT_EQ(Undos(), 1);

    // Where it cannot go, the paste is used up and nothing changes.
    ASSERT_TRUE(router.Route(ID_EDIT_PASTE));
    // The first pasted object now lies on this cell, so the second one finds no room.
    Click(Cell(10, 4));
    EXPECT_EQ(view().GetInteraction(), Interaction::None);
    EXPECT_EQ(Page().GetObjectCount(), 4);
    EXPECT_EQ(Undos(), 1);
}

// What the viewport repainted since the recorder was put on it.
class PaintRecorder : public QObject
{
  public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // Returning false passes each event on, so the widget still paints itself. The regions add up
    // over several paint events.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// The eraser ends the selection of the objects it leaves, and they are
// drawn again without their marks.
TEST_F(LayoutTools, ErasingRepaintsTheSelectionItEnds)
{
    SelectTool(layouttool::kErase);
    Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{80, 24, 96, 40}));
    Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{160, 24, 176, 40}));
    // Object 2 is selected, while the click below erases object 3 at cell (20, 3). The two are far
    // enough apart that repainting the erased one does not cover the other.
    view().SelectDisplayObject(2, false);
    // The focus that a press gives repaints the whole view: the view has it already.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view().hasFocus());
    // The recorder is put on only after the pending paints have run, since an earlier full repaint
    // would satisfy the check by itself.
    PaintRecorder recorder(viewport());
    Click(Cell(20, 3));
    // Repaints requested with update() wait for the event loop, so they have to be processed
    // before the region is read.
    QApplication::processEvents();
    ASSERT_EQ(Page().GetObjectCount(), 3);
    EXPECT_EQ(Page().GetSelectedCount(), 0);
    // Object 2 on the screen: display (80, 24) at zoom 2 after the 8-pixel margin.
    const QRect kept(80 * 2 + 8, 24 * 2 + 8, 16 * 2, 16 * 2);
    // Subtracting the painted region leaves nothing only if every pixel of the object was
    // repainted.
    EXPECT_TRUE((QRegion(kept) - recorder.painted).isEmpty()) << "its selection marks stay drawn";
}

// A paste whose undo snapshot cannot be made for lack of memory still
// lands, marked as a change, with no step to undo.
TEST_F(LayoutTools, PastePlacedWhenItsSnapshotRunsOutOfMemory)
{
    if (!detest::ScopedAllocationFailure::Supported())
        GTEST_SKIP() << "allocations cannot fail under the address sanitizer";
    Page().GetBackground()->Fill({32, 24, 48, 32}, plat::RasterOp::Blackness);
    ASSERT_TRUE(router.Route(ID_SELECT_ALL));
    ASSERT_TRUE(router.Route(ID_EDIT_COPY));
    ASSERT_TRUE(router.Route(ID_PAGE_INSERT_AFTER));
    ASSERT_EQ(view().GetPages().GetCurrentPageIndex(), 1);
    // Clears the modified state left by the steps so far, so that Modified() below can only come
    // from the paste.
    fixture.Pages().MarkSaved();
    ASSERT_TRUE(router.Route(ID_EDIT_PASTE));
    {
        // The page's background is its only block this large.
        const detest::ScopedAllocationFailure outOfMemory(1024);
        // The failure is limited to the press, which is when the paste lands; the release comes
        // after memory is available again.
        QTest::mousePress(viewport(), Qt::LeftButton, {}, Cell(10, 4));
        // Proves that a large block was really asked for and refused, so the case under test did
        // occur.
        EXPECT_GT(outOfMemory.Refused(), 0);
    }
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, Cell(10, 4));
    EXPECT_EQ(view().GetInteraction(), Interaction::None);
    // The copied page content lands at its old place, cells 4 and 5 of row 3, although the click
    // was on cell (10, 4).
    EXPECT_TRUE(InkAt(32, 24) && InkAt(40, 24));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Undos(), 0);
}

} // namespace
