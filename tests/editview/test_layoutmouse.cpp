// Layout mode's mouse: the status pane, the select tool's clicks, double
// clicks on an object, and the context menus of the right button and the
// menu key. None of them changes the page, so none takes an undo step.
#include "tests/editview/layoutfixture.h"

#include <QContextMenuEvent>

namespace {

class LayoutMouse : public detest::LayoutFixture
{
  protected:
    LayoutMouse()
    {
        // A text, a bitmap and a data object in row 3, from column 5 on.
        const std::pair<std::uint16_t, plat::Rect> objects[] = {
            {OBJ_KIND_TEXT, {40, 24, 56, 40}},
            {OBJ_KIND_BITMAP, {80, 24, 96, 40}},
            {OBJ_KIND_WERT, {120, 24, 136, 40}},
        };
        for (const auto& [kind, rect] : objects)
            Page().AddObject(std::make_unique<CQuObject>(kind, rect));
    }

    void TearDown() override { EXPECT_EQ(Undos(), 0); }
};

TEST_F(LayoutMouse, StatusPaneShowsRowAndColumn)
{
    QTest::mouseMove(viewport(), Cell(6, 3));
    EXPECT_EQ(status, "Row 4, column 7");
    QTest::mouseMove(viewport(), Cell(29, 7));
    EXPECT_EQ(status, "Row 8, column 30");
    QTest::mouseMove(viewport(), QPoint(4, 60));
    EXPECT_EQ(status, "Ready") << "left of the display";
}

TEST_F(LayoutMouse, SelectToolClicks)
{
    Click(Cell(5, 3));
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    Click(Cell(10, 4), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3})) << "Ctrl adds";
    Click(Cell(5, 4), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{3})) << "and takes away";
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::ControlModifier, Cell(20, 5));
    EXPECT_EQ(Selected(), (std::vector<int>{3})) << "Ctrl on free space keeps the selection";
    EXPECT_EQ(view().LayoutMode().GetDragArm(), 3) << "and arms the rubber band";
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::ControlModifier, Cell(20, 5));
    EXPECT_EQ(view().LayoutMode().GetDragArm(), 0) << "until the button is up";

    // The bottom line is free space: it drops the selection and arms nothing.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, Cell(3, 7));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(view().LayoutMode().GetDragArm(), 0);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, Cell(3, 7));

    // The title opens its editor at once and is not left selected.
    Click(Cell(3, 0));
    EXPECT_EQ(editorsOpened, 1);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(LayoutMouse, DoubleClickOpensTheSelectedObjectsEditor)
{
    // Press and release select, the double click's second press is no press.
    const auto doubleClick = [this](QPoint at) {
        Click(at);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(Cell(5, 3));
    EXPECT_EQ(editorsOpened, 1);
    doubleClick(Cell(10, 3));
    EXPECT_EQ(editorsOpened, 1) << "a bitmap object has no editor";
    doubleClick(Cell(20, 3));
    EXPECT_EQ(editorsOpened, 1) << "not on free space";
}

TEST_F(LayoutMouse, RightButtonMenus)
{
    struct Case
    {
        const char* what;
        QPoint at;
        int menu;
        std::vector<int> selected;
    };
    const std::vector<Case> cases = {
        {"text object", Cell(5, 3), IDR_LAYOUT_TEXT, {2}},
        {"bitmap object", Cell(10, 3), IDR_LAYOUT_SELECTION, {3}},
        {"data object", Cell(15, 4), IDR_LAYOUT_OBJECT, {4}},
    };
    for (const Case& c : cases) {
        SelectTool(layouttool::kText);
        menus.clear();
        Click(c.at, {}, Qt::RightButton);
        EXPECT_EQ(menus, std::vector<int>{c.menu}) << c.what;
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_EQ(fixture.m_settings.m_nLayoutTool, layouttool::kSelect) << c.what;
    }

    // Several selected: the selection's menu for any of them; free space
    // drops the selection and, with nothing to paste, shows nothing.
    Page().Select(2);
    menus.clear();
    Click(Cell(15, 3), {}, Qt::RightButton);
    Click(Cell(20, 3), {}, Qt::RightButton);
    EXPECT_EQ(menus, std::vector<int>{IDR_LAYOUT_SELECTION});
    EXPECT_TRUE(Selected().empty());

    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {160, 16, 192, 40};
    menus.clear();
    Click(Cell(21, 3), {}, Qt::RightButton);
    EXPECT_EQ(menus, std::vector<int>{IDR_LAYOUT_SELECTION}) << "inside the region";
}

TEST_F(LayoutMouse, MenuKey)
{
    menus.clear();
    ASSERT_TRUE(router.Route(ID_CONTEXT_MENU));
    EXPECT_TRUE(menus.empty()) << "nothing selected, no region, nothing to paste";

    for (const int i : {2, 3, 4}) {
        Page().DeselectAll();
        Page().Select(i);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, {10, 10}, viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport(), &key);
    }
    EXPECT_EQ(menus, (std::vector<int>{IDR_LAYOUT_TEXT, IDR_LAYOUT_SELECTION, IDR_LAYOUT_OBJECT}));

    Page().Select(2);
    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {160, 16, 192, 40};
    menus.clear();
    ASSERT_TRUE(router.Route(ID_CONTEXT_MENU));
    EXPECT_EQ(menus, std::vector<int>{IDR_LAYOUT_FREE});
}

} // namespace
