// The layout on the screen: zoom and grid commands with their update
// handlers, the device picture at zoom 1, no remains after zooming out,
// the active-pane mark moving between the panes, and drag feedback
// inverted over the picture.
#include "editview/view/editcommands.h"
#include "hostapi/evchardeftable.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/pictureart.h"
#include "tests/editview/viewfixture.h"

namespace {

using detest::ArtBitmap;

constexpr QRgb kViewBackground = 0xFF0000FF; // BackgroundColor 0xFF0000 on the screen

class LayoutView : public detest::ViewOnScreen
{
  protected:
    LayoutView()
        : ViewOnScreen({.width = 8,
                        .height = 4,
                        .charWidth = 2,
                        .charHeight = 2,
                        .titleHeight = 16,
                        .footerHeight = 16})
    {
        fixture.m_settings.m_crBackgroundColor = 0xFF0000;
        view().m_crBackground = 0xFF0000;
        fixture.m_env.m_pCharDefTable.reset();
        plat::StringTable::Run().Set(IDS_PAGE_LABEL, "");
        view().ResetPages();
        CDisplayPage& page = *view().GetCurrentPage();
        page.RemoveAllObjects();
        page.SetLabel(1, 1);
        const plat::MonoBitmap background = ArtBitmap({"#......#", "........", "...##...", "#......#"});
        page.GetBackground()->BitBlt(0, 0, 8, 4, &background, 0, 0, plat::RasterOp::SrcCopy);
        auto object = std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{4, 0, 8, 4});
        object->SetCurrentBitmap(
            std::make_unique<plat::MonoBitmap>(ArtBitmap({"....", ".##.", ".##.", "...."})));
        page.AddObject(std::move(object));
    }

    // Every pixel of the view outside rc shows the view's background.
    bool OnlyBackgroundOutside(const QRect& rc)
    {
        const QImage shown = Shown();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!rc.contains(x, y) && shown.pixel(x, y) != kViewBackground)
                    return false;
        return true;
    }
};

struct ZoomState
{
    int zoom;
    bool in, out, normal, grid, gridChecked;
};

TEST_F(LayoutView, ZoomAndGridCommands)
{
    view().OnZoomNormalLayout();
    const std::vector<ZoomState> states = {
        {1, true, false, false, false, false},
        {2, true, true, true, true, true},
        {3, true, true, true, true, true},
        {4, false, true, true, true, true},
    };
    for (const ZoomState& s : states) {
        EXPECT_EQ(view().GetDisplayZoom(), s.zoom);
        EXPECT_EQ(router.Update(ID_ZOOM_IN).enabled, s.in) << s.zoom;
        EXPECT_EQ(router.Update(ID_ZOOM_OUT).enabled, s.out) << s.zoom;
        EXPECT_EQ(router.Update(ID_ZOOM_NORMAL).enabled, s.normal) << s.zoom;
        EXPECT_EQ(router.Update(ID_GRID).enabled, s.grid) << s.zoom;
        EXPECT_EQ(router.Update(ID_GRID).checked, s.gridChecked) << s.zoom;
        EXPECT_EQ(router.Update(ID_SHOW_OBJECTS).checked, s.gridChecked) << s.zoom;
        Shown();
        EXPECT_EQ(view().m_sizeScroll, (plat::Size{8 * s.zoom + 16, 4 * s.zoom + 16})) << s.zoom;
        router.Route(ID_ZOOM_IN);
    }
    EXPECT_EQ(view().GetDisplayZoom(), 4) << "the update handler keeps zoom 4 the last";

    // The grid at zoom 1 changes the setting, shows nothing and has no check mark.
    EXPECT_TRUE(router.Route(ID_ZOOM_NORMAL));
    EXPECT_FALSE(router.Route(ID_GRID));
    view().OnToggleGridLayout();
    EXPECT_FALSE(fixture.m_settings.m_bDisplayGrid);
    EXPECT_FALSE(router.Update(ID_GRID).checked);
    EXPECT_TRUE(router.Route(ID_ZOOM_IN));
    EXPECT_TRUE(router.Route(ID_GRID));
    EXPECT_TRUE(fixture.m_settings.m_bDisplayGrid);
    EXPECT_TRUE(router.Route(ID_ZOOM_OUT));
    EXPECT_EQ(view().GetDisplayZoom(), 1);
}

TEST_F(LayoutView, ZoomingOutLeavesNoRemains)
{
    fixture.m_settings.m_nDisplayZoom = 4;
    Shown();
    view().OnZoomNormalLayout();
    // At zoom 1 the frame spans (4, 4) to (20, 16), the display in it from (8, 8).
    EXPECT_TRUE(OnlyBackgroundOutside({4, 4, 16, 12}));
}

TEST_F(LayoutView, DevicePictureAtZoomOne)
{
    fixture.m_settings.m_nDisplayZoom = 1;
    fixture.m_settings.m_bShowDevBitmap = true;
    fixture.m_settings.m_ptDevBitmapOffset = {3, 2};
    fixture.m_settings.m_crDisplayColor = 0x00FFFF;
    const QImage picture = detest::ArtImage({
        "rrrrrrrrrrrrrr",
        "r............r",
        "r.gggggggggg.r",
        "r.gwwwwwwwwg.r",
        "r.gwwwwwwwwg.r",
        "r.gwwwwwwwwg.r",
        "r.gwwwwwwwwg.r",
        "r.gggggggggg.r",
        "rrrrrrrrrrrrrr",
    });
    view().SetDevicePicture(&picture);
    EXPECT_TRUE(detest::SameArt(Shown().copy(0, 0, 16, 11),
                                {
                                    "rrrrrrrrrrrrrrbb",
                                    "r............rbb",
                                    "r.gyyyyyyyyg.rbb",
                                    "r.gyyyyy##yg.rbb",
                                    "r.gyyy#y##yg.rbb",
                                    "r.g#yyyyyyyg.rbb",
                                    "r.gwwwwwwwwg.rbb",
                                    "r.gggggggggg.rbb",
                                    "rrrrrrrrrrrrrrbb",
                                    "bbbbbbbbbbbbbbbb",
                                    "bbbbbbbbbbbbbbbb",
                                },
                                "device-picture"));
    EXPECT_EQ(view().m_sizeScroll, (plat::Size{14, 9}));
    EXPECT_EQ(view().LayoutMode().DisplayOrigin(), (plat::Point{3, 2}));

    // At zoom 2 the frame takes the picture's place again.
    view().OnZoomInLayout();
    EXPECT_EQ(view().LayoutMode().DisplayOrigin(), (plat::Point{8, 8}));
    EXPECT_EQ(Shown().pixel(4 + 3, 4 + 3), qRgb(0xC0, 0xC0, 0xC0)) << "the frame's grey ring";
}

TEST_F(LayoutView, NothingButBackgroundWithoutDocument)
{
    CPageList none;
    fixture.Pages().Swap(none);
    view().ShowNewDocument();
    EXPECT_TRUE(OnlyBackgroundOutside({}));
    EXPECT_EQ(view().m_sizeScroll, (plat::Size{20, 20}));

    // Nor for a document made before the device's geometry was read.
    fixture.m_env.m_geometry.width = 0;
    fixture.m_env.m_geometry.height = 0;
    view().ResetPages();
    EXPECT_TRUE(OnlyBackgroundOutside({}));
}

// Selected objects are drawn in the background colour while the view holds
// the mark and in grey while the gallery does; with the active-pane
// colouring on, the whole pane changes colour.
TEST_F(LayoutView, ActivePaneMarkMovesBetweenPanes)
{
    fixture.m_settings.m_nDisplayZoom = 2;
    fixture.m_settings.m_bShowObj = false;
    fixture.m_settings.m_bDisplayGrid = false;
    view().GetCurrentPage()->Select(0);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QPoint ink(8 + 5 * 2, 8 + 1 * 2); // the object's ink at display (5, 1)

    view().setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view().m_bActivePane);
    EXPECT_EQ(Shown().pixel(ink), kViewBackground);

    gallery.setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view().m_bActivePane);
    EXPECT_TRUE(gallery.active);
    EXPECT_EQ(Shown().pixel(ink), qRgb(0x80, 0x80, 0x80));

    fixture.m_settings.m_bShowActivePane = true;
    fixture.m_settings.m_crActiveColor = 0x00FF00;
    view().setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view().m_bActivePane);
    EXPECT_FALSE(gallery.active);
    EXPECT_EQ(Shown().pixel(1, 1), qRgb(0, 0xFF, 0));
    gallery.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown().pixel(1, 1), kViewBackground);
}

// A figure toggled on shows inverted over the picture; toggled again it is
// gone, and a repaint in between changes nothing.
TEST_F(LayoutView, FeedbackIsInvertedOverThePicture)
{
    fixture.m_settings.m_nDisplayZoom = 2;
    const QImage before = Shown();
    const FeedbackFigure band = FeedbackFigure::Lines({{0, 10}, {30, 10}}, 1);
    view().ToggleFeedback(band);
    const QImage with = Shown();
    EXPECT_EQ(with.pixel(20, 10), before.pixel(20, 10) ^ 0x00FFFFFF);
    EXPECT_EQ(with.pixel(20, 11), before.pixel(20, 11));
    EXPECT_EQ(Shown(), with);
    view().ToggleFeedback(band);
    EXPECT_EQ(Shown(), before);
}

} // namespace
