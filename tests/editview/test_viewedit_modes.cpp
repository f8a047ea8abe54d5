// The edit view's modes: switched by command and by double click, with the
// mode's bar and menu, and the gallery's selection taken over for them.
#include "editview/view/editcommands.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/editview/pictureart.h"
#include "tests/editview/viewfixture.h"

namespace {

using detest::ArtBitmap;

class ViewModes : public detest::ViewOnScreen
{
  protected:
    ViewModes()
    {
        view().ResetPages();
        symbol = ArtBitmap({"#...............", "................", "................", "................",
                            "................", "................", "................", "...............#"});
    }

    void SelectStaticSymbol()
    {
        gallery.dynamic = false;
        gallery.item = {.index = 3, .picture = &symbol, .fileName = "00000003", .text = "Pump"};
        view().LoadGalleryItem();
    }

    void SelectTemplate(std::uint16_t kind)
    {
        object = std::make_unique<CQuObject>(kind, plat::Rect{0, 16, 16, 32});
        object->SetStateBitmap(1, std::make_unique<plat::MonoBitmap>(ArtBitmap({"#.", ".#"})));
        object->SetState(1);
        gallery.dynamic = true;
        gallery.item = {.index = 5, .object = object.get(), .fileName = "00000005", .text = "Valve"};
        view().LoadGalleryItem();
    }

    plat::MonoBitmap symbol{1, 1};
    std::unique_ptr<CQuObject> object;
};

TEST_F(ViewModes, SwitchByCommand)
{
    EXPECT_FALSE(router.Update(ID_SWITCH_EDIT_MODE).enabled) << "nothing loaded";
    SelectStaticSymbol();
    EXPECT_TRUE(view().Symbol().IsLoaded());
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT) << "taking over a symbol does not switch";

    plat::CmdUI ui = router.Update(ID_SWITCH_EDIT_MODE);
    EXPECT_TRUE(ui.enabled);
    EXPECT_FALSE(ui.checked);
    EXPECT_TRUE(router.Route(ID_SWITCH_EDIT_MODE));
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_SYMBOL);
    EXPECT_EQ(ShownBar(), 1);
    EXPECT_EQ(ModeMenuId(), 103);
    EXPECT_TRUE(router.Update(ID_SWITCH_EDIT_MODE).checked);
    // Layout's commands are not offered here, and no other target takes them.
    EXPECT_FALSE(router.Route(ID_ZOOM_IN));
    EXPECT_FALSE(router.Route(ID_PAGE_NEXT));
    EXPECT_EQ(fixture.m_settings.m_nDisplayZoom, 2);

    EXPECT_TRUE(router.Route(ID_SWITCH_EDIT_MODE));
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
    EXPECT_EQ(ShownBar(), 0);
    EXPECT_EQ(ModeMenuId(), 102);
    EXPECT_EQ(gallery.saveQueries, 1) << "layout mode asks to save the edited symbol first";
    EXPECT_TRUE(view().Symbol().IsLoaded()) << "the symbol stays loaded across mode changes";
}

TEST_F(ViewModes, SwitchByDoubleClick)
{
    SelectStaticSymbol();
    // Inside the display a double click belongs to the page.
    DoubleClick({8 + 40, 8 + 30});
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
    // Beside the display it opens the symbol, and the click's release gives
    // the mouse back.
    DoubleClick({3, 3});
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_SYMBOL);
    EXPECT_EQ(ShownBar(), 1);
    EXPECT_TRUE(view().m_bMouseEnabled);
    // On the symbol's picture (16 x 8 at zoom 10 from (8, 8)) it stays.
    DoubleClick({8 + 155, 8 + 75});
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_SYMBOL);
    DoubleClick({8 + 160, 8 + 20});
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
    EXPECT_TRUE(view().m_bMouseEnabled);
    EXPECT_GE(gallery.dragEnds, 4) << "every release ends a gallery drag";
}

TEST_F(ViewModes, FourStateObjectAndStaleStates)
{
    SelectStaticSymbol();
    fixture.m_settings.m_strSelGallery = "bml\\Valves";
    SelectTemplate(OBJ_KIND_SYMBOL);
    const CStateEditor& states = view().States();
    EXPECT_TRUE(states.m_bStateObjectLoaded);
    EXPECT_EQ(states.m_strStateObjectPath, "bml\\Valves\\00000005");
    EXPECT_EQ(states.m_strStateObjectText, "Valve");
    EXPECT_EQ(states.m_nCurState, 1);
    ASSERT_NE(states.GetStateBitmap(1), nullptr);
    EXPECT_EQ(*states.GetStateBitmap(1), *object->GetStateBitmap(1));
    EXPECT_NE(states.GetStateBitmap(1), object->GetStateBitmap(1)) << "a copy";

    // With a symbol and a four-state object loaded the switch ends in state mode.
    EXPECT_TRUE(router.Route(ID_SWITCH_EDIT_MODE));
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_STATE);
    EXPECT_EQ(ShownBar(), 2);
    EXPECT_EQ(ModeMenuId(), 104);
    EXPECT_FALSE(router.Update(ID_GRID).enabled);
    EXPECT_FALSE(router.Update(ID_EDIT_UNDO).enabled);

    // The states were edited and the user kept them; a data-object template
    // selected now must not leave the old object loaded and modified.
    view().States().m_bStatesModified = true;
    SelectTemplate(OBJ_KIND_WERT);
    EXPECT_FALSE(states.m_bStateObjectLoaded);
    EXPECT_FALSE(states.m_bStatesModified);
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
    EXPECT_EQ(states.GetStateBitmap(1), nullptr);

    // Nor does a static symbol selected after it.
    SelectTemplate(OBJ_KIND_SYMBOL);
    view().States().m_bStatesModified = true;
    SelectStaticSymbol();
    EXPECT_FALSE(states.m_bStateObjectLoaded);
    EXPECT_FALSE(states.CanApply());

    gallery.item = {};
    view().LoadGalleryItem();
    EXPECT_FALSE(view().Symbol().IsLoaded());
    EXPECT_FALSE(router.Update(ID_SWITCH_EDIT_MODE).enabled);
}

TEST_F(ViewModes, SymbolThatCannotBeTakenOverIsNotLoaded)
{
    SelectStaticSymbol();
    view().Symbol().SetModified(true);
    gallery.item = {.index = 4, .picture = nullptr, .fileName = "00000004", .text = "Broken"};
    view().LoadGalleryItem();
    EXPECT_FALSE(view().Symbol().IsLoaded());
    EXPECT_FALSE(view().Symbol().IsModified());
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown.front().stringId, 3094);
}

TEST_F(ViewModes, NoSwitchBeforeTheFrameIsReady)
{
    SelectStaticSymbol();
    view().m_hooks.isFrameReady = [] { return false; };
    view().SetEditMode(EDIT_MODE_SYMBOL);
    view().SetEditMode(7);
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
    EXPECT_FALSE(router.Update(ID_SWITCH_EDIT_MODE).enabled);
    view().m_hooks.isFrameReady = [] { return true; };
    view().SetEditMode(7);
    EXPECT_EQ(view().GetEditMode(), EDIT_MODE_LAYOUT);
}

TEST_F(ViewModes, DropAreaOnlyInLayoutMode)
{
    // Smaller than the display at zoom 2, so that it scrolls.
    window.resize(300, 100);
    QCoreApplication::processEvents();
    ASSERT_LT(viewport()->width(), 240 * 2);
    const QRect area = view().GetDisplayScreenRect();
    const QPoint corner = viewport()->mapToGlobal(QPoint(8, 8));
    EXPECT_EQ(area.topLeft(), corner);
    EXPECT_EQ(area.width(), viewport()->width() - 8);
    view().ScrollToPosition({20, 4});
    EXPECT_EQ(view().GetDisplayScreenRect().topLeft(), viewport()->mapToGlobal(QPoint(0, 4)))
        << "clipped to the client area";

    SelectStaticSymbol();
    view().SetEditMode(EDIT_MODE_SYMBOL);
    EXPECT_EQ(view().GetDisplayScreenRect(), QRect(QPoint(-100, -100), QSize(0, 0)));
}

} // namespace
