// The layout picture of a page, pixel by pixel: frame, paper and ink at
// zoom 1 and 3, the grid, the marks of linked and unlinked objects, the
// selection, a drag that has moved, and what may never reach the frame.
#include "editview/layout/layoutcomposer.h"
#include "hostapi/evchardeftable.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/pictureart.h"
#include "tests/support/modelfixture.h"

#include <gtest/gtest.h>

namespace {

using detest::Art;
using detest::ArtBitmap;
using detest::SameArt;

// A display of 4 x 2 cells of 2 x 2 pixels: a linked object, an unlinked
// one and a selected one over a background with a few ink pixels. The page
// label is a single white pixel at the display's top-left.
class LayoutPicture : public ::testing::Test
{
  protected:
    LayoutPicture()
        : fixture(
              {.width = 8, .height = 4, .charWidth = 2, .charHeight = 2, .titleHeight = 2, .footerHeight = 2})
    {
        fixture.m_env.m_pCharDefTable.reset();
        plat::StringTable::Run().Set(IDS_PAGE_LABEL, "");
        fixture.ResetPages();
        page = fixture.Pages().GetCurrentPage();
        page->RemoveAllObjects();
        page->SetLabel(1, 1);
        page->GetBackground()->BitBlt(0, 0, 8, 4, &background, 0, 0, plat::RasterOp::SrcCopy);
        AddObject(OBJ_KIND_WERT, {2, 0, 4, 2}, 5, {"#.", ".#"});
        AddObject(OBJ_KIND_BITMAP, {4, 2, 8, 4}, 0, {"#..#", "####"});
        AddObject(OBJ_KIND_SYMBOL, {0, 2, 4, 4}, 0x80000001, {"#..#", ".##."});
        page->Select(2);
    }

    void AddObject(std::uint16_t kind, plat::Rect rect, std::uint32_t link, const Art& picture)
    {
        auto object = std::make_unique<CQuObject>(kind, rect);
        object->SetLink(link);
        object->SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(ArtBitmap(picture)));
        page->AddObject(std::move(object));
    }

    LayoutScene Scene(int zoom) const
    {
        LayoutScene scene;
        scene.page = page;
        scene.display = {8, 4};
        scene.cell = {2, 2};
        scene.zoom = zoom;
        scene.showObjects = true;
        return scene;
    }

    detest::ModelFixture fixture;
    CDisplayPage* page = nullptr;
    const plat::MonoBitmap background = ArtBitmap({"##......", "....##..", "........", ".#.....#"});
    CLayoutComposer composer;
};

struct PictureCase
{
    const char* name;
    int zoom;
    bool grid;
    Art expected;
};

// At zoom 1 neither the grid nor the object marks show, and the 2-pixel
// selection mark covers the small selected object.
TEST_F(LayoutPicture, PageAtZoomWithGridAndMarks)
{
    // clang-format off
    const std::vector<PictureCase> cases = {
        {"zoom1", 1, true,
         {
             "###############w",
             "#ggggggggggggglw",
             "#ggggggggggggllw",
             "#gg..........llw",
             "#gg..##......llw",
             "#gg....###...llw",
             "#gg.SSSS#..#.llw",
             "#gg.SSSS####.llw",
             "#gg..........llw",
             "#glllllllllllllw",
             "#llllllllllllllw",
             "wwwwwwwwwwwwwwww",
         }},
        {"zoom3", 3, false,
         {
             "###############################w",
             "#ggggggggggggggggggggggggggggglw",
             "#ggggggggggggggggggggggggggggllw",
             "#gg..........................llw",
             "#gg.ggg###LLLggg.............llw",
             "#gg.ggg###LLLggg.............llw",
             "#gg.ggg###LLLggg.............llw",
             "#gg.......gggLLL######.......llw",
             "#gg.......gggLLL######.......llw",
             "#gg.......gggLLL######.......llw",
             "#gg.SSSSSSSSSSSSUUUggggggUUU.llw",
             "#gg.SSSSSSSSSSSSUUUggggggUUU.llw",
             "#gg.SSS......SSSUUUggggggUUU.llw",
             "#gg.SS.SSSSSS.SSUUUUUUUUUUUU.llw",
             "#gg.SSSSSSSSSSSSUUUUUUUUUUUU.llw",
             "#gg.SSSSSSSSSSSSUUUUUUUUUUUU.llw",
             "#gg..........................llw",
             "#glllllllllllllllllllllllllllllw",
             "#llllllllllllllllllllllllllllllw",
             "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         }},
        {"zoom3-grid", 3, true,
         {
             "###############################w",
             "#ggggggggggggggggggggggggggggglw",
             "#ggggggggggggggggggggggggggggllw",
             "#gg..........................llw",
             "#gg.vvv...MMMvvv############.llw",
             "#gg.vgg###MLLggg#.....#....#.llw",
             "#gg.vgg###MLLggg#.....#....#.llw",
             "#gg.#.....vggLLL.######....#.llw",
             "#gg.#.....vggLLL.######....#.llw",
             "#gg.#.....vggLLL.######....#.llw",
             "#gg.SSSSSSSSSSSSYYYvvvvvvYYY.llw",
             "#gg.SSSSSSSSSSSSYUUgggvggUUY.llw",
             "#gg.SSS...#..SSSYUUgggvggUUY.llw",
             "#gg.SS.SSSRSS.SSYUUUUUYUUUUY.llw",
             "#gg.SSSSSSSSSSSSYUUUUUYUUUUY.llw",
             "#gg.SSSSSSSSSSSSYYYYYYYYYYYY.llw",
             "#gg..........................llw",
             "#glllllllllllllllllllllllllllllw",
             "#llllllllllllllllllllllllllllllw",
             "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         }},
    };
    // clang-format on
    for (const PictureCase& c : cases) {
        LayoutScene scene = Scene(c.zoom);
        scene.grid = c.grid;
        EXPECT_TRUE(SameArt(composer.Compose(scene), c.expected, c.name));
    }
}

// Any part of the picture, across the frame, inside the display or partly
// outside the picture, holds the whole picture's pixels at its place, also
// when a larger part was made before it.
TEST_F(LayoutPicture, PartHoldsTheWholePicturesPixels)
{
    for (const bool inDevicePicture : {false, true}) {
        LayoutScene scene = Scene(3);
        scene.grid = true;
        scene.region = plat::Rect{1, 1, 5, 3};
        scene.inDevicePicture = inDevicePicture;
        const QImage whole = composer.Compose(scene).copy();
        CLayoutComposer parts;
        for (const QRect& area : {QRect(-3, -2, 40, 30), QRect(0, 0, 6, 5), QRect(5, 4, 11, 7),
                                  QRect(20, 10, 40, 40), QRect(-3, 6, 9, 30)}) {
            const QImage& part = parts.Compose(scene, area);
            const QRect expected = area.intersected(whole.rect());
            ASSERT_EQ(QRect(parts.Origin(), part.size()), expected) << inDevicePicture;
            EXPECT_EQ(part.copy(), whole.copy(expected))
                << inDevicePicture << " at " << area.x() << ", " << area.y();
        }
        EXPECT_TRUE(parts.Compose(scene, QRect(100, 100, 5, 5)).size().isEmpty());
    }
}

// While a drag of the selection has moved, the tracker shows the selection:
// the selected object and its mark are left out and the region's old place
// is empty paper. Shown normally, the region gets a mark, grey like the
// selection while the gallery is the active pane.
TEST_F(LayoutPicture, DragAndInactiveSelection)
{
    LayoutScene scene = Scene(2);
    scene.showObjects = false;
    scene.region = plat::Rect{4, 0, 8, 2};
    scene.dragMoved = true;
    EXPECT_TRUE(SameArt(composer.Compose(scene),
                        {
                            "#######################w",
                            "#ggggggggggggggggggggglw",
                            "#ggggggggggggggggggggllw",
                            "#gg..................llw",
                            "#gg...####...........llw",
                            "#gg...####...........llw",
                            "#gg.......##.........llw",
                            "#gg.......##.........llw",
                            "#gg.........##....##.llw",
                            "#gg.........##....##.llw",
                            "#gg...##....########.llw",
                            "#gg...##....########.llw",
                            "#gg..................llw",
                            "#glllllllllllllllllllllw",
                            "#llllllllllllllllllllllw",
                            "wwwwwwwwwwwwwwwwwwwwwwww",
                        },
                        "drag-moved"));
    scene.dragMoved = false;
    scene.activePane = false;
    EXPECT_TRUE(SameArt(composer.Compose(scene),
                        {
                            "#######################w",
                            "#ggggggggggggggggggggglw",
                            "#ggggggggggggggggggggllw",
                            "#gg..................llw",
                            "#gg...####..gggggggg.llw",
                            "#gg...####..gggggggg.llw",
                            "#gg.......##gggggggg.llw",
                            "#gg.......##gggggggg.llw",
                            "#gg.gggggggg##....##.llw",
                            "#gg.gggggggg##....##.llw",
                            "#gg.gggggggg########.llw",
                            "#gg.gggggggg########.llw",
                            "#gg..................llw",
                            "#glllllllllllllllllllllw",
                            "#llllllllllllllllllllllw",
                            "wwwwwwwwwwwwwwwwwwwwwwww",
                        },
                        "inactive"));
}

// Grid lines cover whole cells only; the closing lines lie on the last
// pixel of the last whole cell.
TEST(LayoutGrid, OnlyOverWholeCells)
{
    detest::ModelFixture fixture(
        {.width = 9, .height = 5, .charWidth = 2, .charHeight = 2, .titleHeight = 16, .footerHeight = 16});
    fixture.ResetPages();
    CDisplayPage* page = fixture.Pages().GetCurrentPage();
    page->RemoveAllObjects();
    LayoutScene scene;
    scene.page = page;
    scene.display = {9, 5};
    scene.cell = {2, 2};
    scene.zoom = 2;
    scene.grid = true;
    CLayoutComposer composer;
    const QImage& picture = composer.Compose(scene);
    const QRgb line = qRgb(0, 0, 0);
    const QRgb paper = qRgb(0xC0, 0xC0, 0xC0);
    struct Probe
    {
        int x, y;
        QRgb colour;
    };
    // Display pixels at zoom 2 start at 4: whole cells end at 16 across and 8 down.
    for (const Probe& p : std::vector<Probe>{{4 + 4, 4 + 5, line},
                                             {4 + 5, 4 + 5, paper},
                                             {4 + 15, 4 + 5, line},
                                             {4 + 16, 4 + 5, paper},
                                             {4 + 17, 4 + 5, paper},
                                             {4 + 5, 4 + 7, line},
                                             {4 + 5, 4 + 8, paper},
                                             {4 + 5, 4 + 9, paper}})
        EXPECT_EQ(picture.pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;

    // Without a cell size there are no cells to draw lines around.
    scene.cell = {0, 2};
    CLayoutComposer noCells;
    const QImage& plain = noCells.Compose(scene);
    EXPECT_EQ(plain.pixel(4 + 4, 4 + 5), paper);
}

// Nothing of the page reaches the frame: not a label wider than the
// display, not an object lying partly outside it.
TEST(LayoutFrame, KeepsWhatLiesOutsideTheDisplayOff)
{
    detest::ModelFixture fixture(
        {.width = 10, .height = 8, .charWidth = 2, .charHeight = 2, .titleHeight = 16, .footerHeight = 16});
    fixture.ResetPages();
    CDisplayPage* page = fixture.Pages().GetCurrentPage();
    auto object = std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{6, 4, 20, 12});
    plat::MonoBitmap ink(14, 8);
    ink.Fill({0, 0, 14, 8}, plat::RasterOp::Blackness);
    object->SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(ink));
    page->AddObject(std::move(object));
    ASSERT_GT(page->GetLabel()->Width(), 10);

    LayoutScene scene;
    scene.display = {10, 8};
    scene.cell = {2, 2};
    scene.zoom = 2;
    CLayoutComposer empty;
    const QImage frameOnly = empty.Compose(scene).copy();
    scene.page = page;
    CLayoutComposer composer;
    const QImage& picture = composer.Compose(scene);
    const QRect display(4, 4, 20, 16);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!display.contains(x, y)) {
                ASSERT_EQ(picture.pixel(x, y), frameOnly.pixel(x, y)) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(picture.pixel(4 + 19, 4 + 15), qRgb(0, 0, 0));
}

// A page whose background could not be made shows paper, and no texts
// without a character table.
TEST(LayoutPage, WithoutBackgroundShowsPaper)
{
    detest::ModelFixture fixture(
        {.width = 8, .height = 4, .charWidth = 2, .charHeight = 2, .titleHeight = 16, .footerHeight = 16});
    const CDisplayPage page;
    ASSERT_EQ(page.GetBackground(), nullptr);

    LayoutScene scene;
    scene.page = &page;
    scene.display = {8, 4};
    scene.cell = {2, 2};
    scene.zoom = 1;
    CLayoutComposer composer;
    const QImage& picture = composer.Compose(scene);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 12; ++x)
            EXPECT_EQ(picture.pixel(x, y), qRgb(0xC0, 0xC0, 0xC0)) << x << ", " << y;
}
} // namespace
