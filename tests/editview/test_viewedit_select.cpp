// The select tool through real mouse events on the view: selecting by
// click, Ctrl-click and rubber band, dragging a group with its feedback and
// dropping it, a refused drop, cut and paste into another page, combining,
// and undoing each. Display 240 x 64 of 8 x 8 cells at zoom 2; the band of
// rows 2 to 6 is what may change.
#include "tests/editview/selectfixture.h"

namespace {

using namespace detest;

TEST_F(SelectView, SelectByClickCtrlAndBand)
{
    Press(At({20, 30}), {});
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    Press(At({50, 30}), {});
    EXPECT_EQ(Selected(), (std::vector<int>{3})) << "a click makes the only selection";
    Press(At({20, 30}), {}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3})) << "Ctrl adds";
    Press(At({50, 30}), {}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2})) << "Ctrl takes away";
    Press(At({150, 45}), {}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2})) << "Ctrl on free space keeps the selection";
    Press(At({150, 45}), {});
    EXPECT_TRUE(Selected().empty());

    // From row 6 up and right, then into the title rows: the band stops at row 2.
    Band(At({9, 50}), {At({45, 20}), At({45, 4})});
    EXPECT_TRUE(view().LayoutMode().Region().m_bRegion);
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{8, 16, 48, 56}));
    EXPECT_EQ(Selected(), (std::vector<int>{2})) << "only what lies wholly inside";
    EXPECT_FALSE(CanUndo()) << "selecting changes no page";
    EXPECT_FALSE(fixture.Pages().IsDocModified());
}

TEST_F(SelectView, DragGroupWithFeedbackAndDrop)
{
    Band(At({9, 50}), At({70, 20}));
    ASSERT_EQ(Selected(), (std::vector<int>{2, 3}));
    ASSERT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{8, 16, 72, 56}));

    bool emptied = false;
    QRgb atNewPlace = 0;
    QRgb atOldPlace = 0;
    Press(At({20, 30}), {At({36, 30})}, {}, false, [&] {
        emptied = view().IsDragMoved();
        atNewPlace = ShownAt({kA.left + 16 + 4, 30});
        atOldPlace = ShownAt({kA.left + 4, 30});
    });
    EXPECT_TRUE(emptied);
    EXPECT_EQ(atNewPlace, kInverted) << "the dragged picture inverts the paper";
    EXPECT_EQ(atOldPlace, kPaper) << "the old place is empty while dragging";

    EXPECT_EQ(RectOf(2), (plat::Rect{32, 24, 48, 40}));
    EXPECT_EQ(RectOf(3), (plat::Rect{64, 24, 80, 40}));
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{24, 16, 88, 56}));
    EXPECT_TRUE(Ink({kInk.x + 16, kInk.y}));
    EXPECT_FALSE(Ink(kInk));
    EXPECT_FALSE(view().IsDragMoved());
    EXPECT_EQ(ShownAt({kA.left + 16 + 4, 30}), kSelectedInk);
    EXPECT_TRUE(fixture.Pages().IsDocModified());

    ASSERT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_EQ(RectOf(2), kA);
    EXPECT_EQ(RectOf(3), kB);
    EXPECT_TRUE(Ink(kInk));
    EXPECT_FALSE(CanUndo());
}

// Onto C the drop is refused: nothing moves, nothing is recorded, and what
// was dragged shows in its place again, the region's ink included.
TEST_F(SelectView, RefusedDropShowsTheSelectionAgain)
{
    Band(At({9, 50}), At({45, 20}));
    ASSERT_EQ(Selected(), (std::vector<int>{2}));
    Press(At({20, 30}), {At({60, 30}), At({100, 30})});
    EXPECT_EQ(RectOf(2), kA);
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{8, 16, 48, 56}));
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(fixture.Pages().IsDocModified());
    EXPECT_EQ(ShownAt({kA.left + 4, 30}), kSelectedInk);
    EXPECT_EQ(ShownAt(kInk), 0xFF000000U);
}

TEST_F(SelectView, EscapeCancelsTheDrag)
{
    Press(At({20, 30}), {At({60, 30})}, {}, true);
    EXPECT_EQ(RectOf(2), kA);
}

// The right button, another widget taking the mouse or a dialog opening
// cancels as Esc does.
TEST_F(SelectView, RightButtonOrLostMouseCancels)
{
    QTimer::singleShot(0, [this] {
        QTest::mouseMove(viewport(), At({60, 30}));
        QTest::mousePress(viewport(), Qt::RightButton, {}, At({60, 30}));
        QTest::mouseRelease(viewport(), Qt::RightButton, {}, At({60, 30}));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, At({60, 30}));
    });
    QTest::mousePress(viewport(), Qt::LeftButton, {}, At({20, 30}));
    QApplication::processEvents();
    EXPECT_EQ(RectOf(2), kA);

    Press(At({20, 30}), {At({60, 30})}, {}, false, [this] {
        gallery.grabMouse();
        QTest::mouseMove(viewport(), At({80, 30}));
        gallery.releaseMouse();
    });
    EXPECT_EQ(RectOf(2), kA);

    // A dialog opening meanwhile gets the input back.
    Press(At({20, 30}), {At({60, 30})}, {}, false, [this] {
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        QTest::mouseMove(viewport(), At({80, 30}));
    });
    EXPECT_EQ(RectOf(2), kA);
    EXPECT_FALSE(view().IsDragMoved());
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(ShownAt({kA.left + 4, 30}), kSelectedInk);
}

TEST_F(SelectView, CutAndPasteIntoAnotherPage)
{
    Band(At({9, 50}), At({45, 20}));
    ASSERT_TRUE(router.Route(ID_EDIT_CUT));
    EXPECT_EQ(Page().GetObjectCount(), 4);
    EXPECT_FALSE(Ink(kInk));
    EXPECT_FALSE(view().LayoutMode().Region().m_bRegion);
    ASSERT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_EQ(RectOf(2), kA);
    EXPECT_TRUE(Ink(kInk));

    Band(At({9, 50}), At({45, 20}));
    ASSERT_TRUE(router.Route(ID_EDIT_CUT));
    ASSERT_TRUE(router.Route(ID_PAGE_INSERT_AFTER));
    ASSERT_EQ(view().GetPageCount(), 2);
    ASSERT_EQ(Page().GetObjectCount(), 2);
    ASSERT_TRUE(router.Route(ID_EDIT_PASTE));
    EXPECT_EQ(view().GetInteraction(), Interaction::PasteArmed);

    // Centred on the clicked cell, then one cell right.
    Press(At({100, 18}), {At({108, 18})});
    EXPECT_EQ(view().GetInteraction(), Interaction::None);
    ASSERT_EQ(Page().GetObjectCount(), 3);
    EXPECT_EQ(RectOf(2), (plat::Rect{96, 24, 112, 40}));
    EXPECT_TRUE(Ink({kInk.x + 80, kInk.y}));
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{88, 16, 128, 56}));
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    EXPECT_TRUE(view().GetClipboard().IsFull()) << "the clipboard pastes again";

    ASSERT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_EQ(Page().GetObjectCount(), 2);
    EXPECT_FALSE(Ink({kInk.x + 80, kInk.y}));
}

TEST_F(SelectView, CombineTwoObjects)
{
    // D at (136, 24), 8 x 8, and E at (144, 32), 16 x 8: state s of D has
    // pixel (s, 0) black, of E pixel (0, s).
    const auto fourStates = [](const plat::Rect& rc, bool rows) {
        auto object = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, rc);
        for (unsigned s = 0; s < 4; ++s) {
            auto picture = std::make_unique<plat::MonoBitmap>(rc.Width(), rc.Height());
            picture->SetPixel(rows ? 0 : static_cast<int>(s), rows ? static_cast<int>(s) : 0, false);
            object->SetStateBitmap(s, std::move(picture));
        }
        return object;
    };
    Page().AddObject(fourStates({136, 24, 144, 32}, false));
    Page().AddObject(fourStates({144, 32, 160, 40}, true));
    // Only one four-state object in the region: the command is disabled.
    view().LayoutMode().Region().m_rcRegion = {136, 24, 144, 32};
    view().LayoutMode().Region().m_bRegion = true;
    EXPECT_FALSE(router.Update(ID_COMBINE_OBJECTS).enabled);
    ASSERT_TRUE(router.Route(ID_SELECT_ALL));
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{0, 16, 240, 56}));
    EXPECT_TRUE(router.Update(ID_COMBINE_OBJECTS).enabled);
    ASSERT_TRUE(router.Route(ID_COMBINE_OBJECTS));

    ASSERT_EQ(Page().GetObjectCount(), 6);
    const CQuObject& joint = *Page().GetObjectAt(5);
    EXPECT_EQ(joint.GetKind(), OBJ_KIND_SYMBOL);
    EXPECT_EQ(joint.GetRect(), (plat::Rect{136, 24, 160, 40}));
    for (unsigned s = 0; s < 4; ++s) {
        const plat::MonoBitmap& picture = *joint.GetStateBitmap(s);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool black =
                    (y == 0 && x == static_cast<int>(s)) || (x == 8 && y == 8 + static_cast<int>(s));
                EXPECT_EQ(picture.GetPixel(x, y), !black) << s << " " << x << "," << y;
            }
    }
    EXPECT_TRUE(view().LayoutMode().Region().m_bRegion);

    ASSERT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_EQ(Page().GetObjectCount(), 7);

    // A third object inside the joint rectangle: the command is disabled
    // and nothing happens.
    Page().AddObject(Black(OBJ_KIND_BITMAP, {136, 32, 144, 40}));
    fixture.Pages().MarkSaved();
    ASSERT_TRUE(router.Route(ID_SELECT_ALL));
    EXPECT_FALSE(router.Update(ID_COMBINE_OBJECTS).enabled);
    EXPECT_FALSE(router.Route(ID_COMBINE_OBJECTS));
    EXPECT_EQ(Page().GetObjectCount(), 8);
    EXPECT_FALSE(fixture.Pages().IsDocModified());
}

} // namespace
