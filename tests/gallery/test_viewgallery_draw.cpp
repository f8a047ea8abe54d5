// What the gallery view draws: bevels raised and sunken, the active face,
// pictures in their ink, names under magnified pictures, the tool tips of
// the visible cells and the scroll range.
#include "tests/gallery/viewfixture.h"

#include <QImage>
#include <QScrollBar>

#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using detest::ViewFixture;

// Renders a gallery view into an image and checks pixels, tool rectangles and scroll values
// against its settings and galleries. Each test builds its own ViewFixture, loads a gallery and
// then reads the view back. The image made here has the size of the viewport, so rectangles from
// GetItemRect, which already allow for scrolling, address its pixels directly. The sample test
// grabs the whole widget instead and has to shift those rectangles.
QImage Render(CViewGallery& view)
{
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&image);
    return image;
}

// qRgb sets alpha to 255, as pixel() reports for an RGB32 image, so whole values can be compared.
QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

TEST(GalleryView, DrawsRaisedCellsAndASunkenSelection)
{
    ViewFixture f;
    f.LoadStatic(3);
    // The fixture has cleared the focus and released the pane mark, so this cell is sunken but its
    // face stays grey.
    f.view.Library().SetSel(1);
    const QImage image = Render(f.view);
    const QRect raised = f.view.GetItemRect(0);
    const QRect sunken = f.view.GetItemRect(1);
    // The side of 40 comes from the fixture's m_nSymMagMin. The offsets up to 39 below rest on it,
    // so a mismatch ends the test here.
    ASSERT_EQ(raised, QRect(4, 4, 40, 40));

    struct Pixel
    {
        QPoint offset; // from the cell's top-left
        QRgb raised;
        QRgb sunken;
    };
    // Selection swaps light and dark in both bevel rings. The entries at 38 and 39 fix which line
    // owns a shared corner: the top and left lines stop one pixel short of it.
    const Pixel pixels[] = {
        {{0, 0}, Rgb(255, 255, 255), Rgb(0, 0, 0)},         // outer top-left
        {{0, 38}, Rgb(255, 255, 255), Rgb(0, 0, 0)},        // left edge, last pixel of its line
        {{0, 39}, Rgb(0, 0, 0), Rgb(255, 255, 255)},        // bottom-left belongs to the bottom line
        {{39, 0}, Rgb(0, 0, 0), Rgb(255, 255, 255)},        // top-right belongs to the right line
        {{38, 0}, Rgb(255, 255, 255), Rgb(0, 0, 0)},        // the top line ends before it
        {{39, 39}, Rgb(0, 0, 0), Rgb(255, 255, 255)},       // bottom-right
        {{1, 1}, Rgb(223, 223, 223), Rgb(128, 128, 128)},   // inner top-left
        {{38, 38}, Rgb(128, 128, 128), Rgb(223, 223, 223)}, // inner bottom-right
        {{2, 2}, Rgb(192, 192, 192), Rgb(192, 192, 192)},   // the face: not active
    };
    // For the raised cell at (4, 4), offset (39, 39) reads image pixel (43, 43). The offset is
    // printed to tell which table row failed.
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.pixel(raised.topLeft() + p.offset), p.raised) << p.offset.x() << "," << p.offset.y();
        EXPECT_EQ(image.pixel(sunken.topLeft() + p.offset), p.sunken) << p.offset.x() << "," << p.offset.y();
    }
    EXPECT_EQ(image.pixel(1, 1), Rgb(0, 128, 128)) << "BackgroundColor 0x808000 is blue, green, red";
}

TEST(GalleryView, TheActivePaneLightsTheSelectedFace)
{
    ViewFixture f;
    f.m_settings.m_bShowActivePane = true;
    // Red sits in the low byte here, so 0x0000FF is expected as (255, 0, 0) in the background
    // below.
    f.m_settings.m_crActiveColor = 0x0000FF;
    f.LoadStatic(2);
    f.view.Library().SetSel(0);
    int released = 0;
    // Links() builds a fresh set, so one link can be added and the rest kept before it is handed
    // back to the view.
    CGalleryLinks links = f.Links();
    links.releaseEditViewMark = [&] { ++released; };
    f.view.SetLinks(links);
    // Taking the focus is what sets the mark; the events are processed first so that the focus
    // change has reached the view.
    f.view.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.view.HasActivePaneMark());
    EXPECT_EQ(released, 1);
    QImage image = Render(f.view);
    // Offset (5, 5) is past the two bevel pixels and before the centred 16 x 8 picture, which
    // starts at (12, 16) in the cell, so it reads bare face.
    EXPECT_EQ(image.pixel(f.view.GetItemRect(0).topLeft() + QPoint(5, 5)), Rgb(255, 255, 225));
    EXPECT_EQ(image.pixel(f.view.GetItemRect(1).topLeft() + QPoint(5, 5)), Rgb(192, 192, 192));
    EXPECT_EQ(image.pixel(1, 1), Rgb(255, 0, 0)) << "ActivePane shows in the background";

    // The mark is dropped without moving the focus, and both the face and the background must fall
    // back to their plain colours.
    f.view.ReleaseActivePaneMark();
    image = Render(f.view);
    EXPECT_FALSE(f.view.HasActivePaneMark());
    EXPECT_EQ(image.pixel(f.view.GetItemRect(0).topLeft() + QPoint(5, 5)), Rgb(192, 192, 192));
    EXPECT_EQ(image.pixel(1, 1), Rgb(0, 128, 128));
}

TEST(GalleryView, PicturesAreCentredInTheirInk)
{
    ViewFixture f;
    f.AddGallery("bmp\\s", "S");
    plat::MonoBitmap dot(16, 8);
    dot.SetPixel(0, 0, false);
    f.AddBmp("bmp\\s", "00000000", dot, "dot");
    f.Load("bmp\\s");
    QImage image = Render(f.view);
    // A 16 x 8 picture in a 32 x 32 box: offsets 8 and 12 past the cell's 4.
    const QPoint origin = f.view.GetItemRect(0).topLeft() + QPoint(4 + 8, 4 + 12);
    // The origin works out at (16, 20). The cleared pixel is ink, its right neighbour is the
    // picture's white ground, and the pixel to the left is already cell face.
    EXPECT_EQ(image.pixel(origin), Rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(origin + QPoint(1, 0)), Rgb(255, 255, 255));
    EXPECT_EQ(image.pixel(origin - QPoint(1, 0)), Rgb(192, 192, 192));

    f.AddGallery("bml\\t", "T");
    // The template has the same 16 x 8 size as the bitmap, so the origin computed above still
    // holds.
    CQuObject lamp(OBJ_KIND_SYMBOL, {0, 0, 16, 8});
    lamp.SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(dot));
    f.AddBml("bml\\t", "00000000", lamp, "lamp");
    f.Load("bml\\t");
    image = Render(f.view);
    EXPECT_EQ(image.pixel(origin), Rgb(0, 0, 128)) << "templates are drawn in dark blue";
}

TEST(GalleryView, MagnifiedCellsShowNamesInsteadOfTips)
{
    ViewFixture f;
    f.m_settings.m_bGalMagnify = true;
    f.LoadStatic(4);
    Render(f.view);
    EXPECT_FALSE(f.view.AreToolTipsActive());
    const QRect cell = f.view.GetItemRect(0);
    // Magnified cells take their side from m_nSymMagMax, which the fixture sets to 80.
    EXPECT_EQ(cell.size(), QSize(80, 80));
    const QImage image = Render(f.view);
    int ink = 0;
    // The strip keeps 6 pixels from the sides and 4 from the bottom, so the black lines of the
    // bevel can't be counted as lettering.
    for (int y = cell.top() + 62; y < cell.top() + 76; ++y)
        for (int x = cell.left() + 6; x < cell.left() + 74; ++x)
            ink += image.pixel(x, y) == Rgb(0, 0, 0);
    EXPECT_GT(ink, 0) << "the name is written under the picture";

    // Still magnified, but with no names under the pictures, so the tips have to come back.
    f.m_settings.m_bSymMagText = false;
    f.view.SettingsChanged();
    EXPECT_TRUE(f.view.AreToolTipsActive());
    // No SettingsChanged follows: this switch must count at the very next query.
    f.m_settings.m_bToolTips = false;
    EXPECT_FALSE(f.view.AreToolTipsActive());
}

TEST(GalleryView, ToolTipsCoverTheVisibleCellsOnly)
{
    ViewFixture f;
    f.view.resize(130, 120); // two columns beside the scroll bar, under three rows visible
    f.LoadStatic(20);
    QApplication::processEvents();
    // With a single column, cell 1 would start at 48, one pitch of 44 lower.
    ASSERT_EQ(f.view.GetItemRect(1).top(), 4) << "two columns";
    Render(f.view);
    std::vector<int> ids;
    for (const CGalleryTool& tool : f.view.Tools())
        ids.push_back(tool.id);
    ASSERT_FALSE(ids.empty());
    // A tool's id is 10000 plus the index of its cell, not its place in the list.
    EXPECT_EQ(ids.front(), 10000);
    // Rows start at 4, 48, 92 and 136, so a view 120 high reaches three of them at most, which
    // makes six cells.
    EXPECT_LE(ids.size(), 6u);
    EXPECT_EQ(f.view.Tools().front().text, "s0");
    EXPECT_EQ(f.view.Tools().front().rect, f.view.GetItemRect(0));

    // Two rows of 44 hide cells 0 to 3. Cell 4 moves up from 92 to 4, and its tool becomes the
    // first, with id 10004.
    f.view.verticalScrollBar()->setValue(88); // two rows down
    Render(f.view);
    EXPECT_EQ(f.view.Tools().front().id, 10004);
    EXPECT_EQ(f.view.GetItemRect(4).top(), 4);
    EXPECT_EQ(f.view.HitTest(10, 10), 4);
}

TEST(GalleryView, ScrollsOverTheWholeGridFromTheTop)
{
    ViewFixture f;
    f.view.resize(130, 120);
    f.LoadStatic(20);
    QApplication::processEvents();
    const int viewportHeight = f.view.viewport()->height();
    // Each cell takes 44 pixels including its gap, after a margin of 4. Rows round up: 20 symbols
    // in two columns make 10 rows and a height of 444, so a viewport of 120 would scroll to 324.
    const int columns = (f.view.viewport()->width() - 4) / 44;
    const int rows = (20 + columns - 1) / columns;
    EXPECT_EQ(f.view.verticalScrollBar()->maximum(), 4 + rows * 44 - viewportHeight);
    // Loading the same gallery again must also drop the old position.
    f.view.verticalScrollBar()->setValue(50);
    f.Load("bmp\\s");
    EXPECT_EQ(f.view.verticalScrollBar()->value(), 0) << "a gallery is shown from its top";

    // A failed load leaves neither a scroll range nor, after the next drawing, tips of the gallery
    // shown before.
    f.m_settings.m_strSelGallery = "bmp\\missing";
    EXPECT_FALSE(f.view.LoadGallery());
    EXPECT_EQ(f.view.verticalScrollBar()->maximum(), 0);
    Render(f.view);
    EXPECT_TRUE(f.view.Tools().empty());
}

TEST(GalleryView, LoadingRetitlesTheNewSymbolCommand)
{
    ViewFixture f;
    f.LoadStatic(1);
    // The text is the fixture's string 3019; a gallery under bml takes string 3020 instead.
    EXPECT_EQ(f.menuTexts[2017], "New symbol...");
    f.AddGallery("bml\\t", "T");
    f.Load("bml\\t");
    EXPECT_EQ(f.menuTexts[2017], "New template...");
}

} // namespace

namespace {

// The sample's galleries as the pane shows them; with DE_GALLERY_SHOT set,
// each picture is also kept as a PNG file with that prefix to look at.
TEST(GalleryView, TheSampleGalleriesShowEverySymbol)
{
    ViewFixture f;
    f.m_settings.m_strDataDir = std::string(DE_SOURCE_DIR) + "/sample/data";
    f.view.resize(260, 420);
    f.view.ScanGalleries();
    f.view.LoadFontBitmaps("bmp\\Font");
    const char* shot = std::getenv("DE_GALLERY_SHOT");
    for (const bool magnify : {false, true}) {
        f.m_settings.m_bGalMagnify = magnify;
        for (const char* path : {"bmp\\Arrows", "bmp\\Pumps", "bmp\\Units", "bmp\\Symbols", "bmp\\Frames",
                                 "bmp\\Lines", "bml\\Indicators", "bml\\Fields"}) {
            f.m_settings.m_strSelGallery = path;
            ASSERT_TRUE(f.view.LoadGallery()) << path;
            f.view.Library().SetSel(1);
            f.view.setFocus();
            QApplication::processEvents();
            // grab() includes the frame and scroll bar, so the cells are moved by the viewport's
            // position below.
            const QImage image = f.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < f.view.Library().GetItemCount(); ++i) {
                const QRect cell = f.view.GetItemRect(i).translated(f.view.viewport()->pos());
                // The view is not scrolled, so cells that run past the image are left out.
                if (cell.bottom() >= image.height())
                    continue;
                // The limits accept black and the templates' dark blue (0, 0, 128) but not the
                // grey face, whose red is 192. Starting 4 pixels in keeps the bevel out.
                int ink = 0;
                for (int y = cell.top() + 4; y < cell.bottom() - 4; ++y)
                    for (int x = cell.left() + 4; x < cell.right() - 4; ++x)
                        ink += qBlue(image.pixel(x, y)) < 140 && qRed(image.pixel(x, y)) < 60;
                EXPECT_GT(ink, 0) << path << " symbol " << i;
            }
            if (shot != nullptr) {
                std::string name = std::string(shot) + (magnify ? "-large-" : "-") + path + ".png";
                // Replacing starts after the prefix, so a path in it stays intact: "out" and
                // "bmp\Arrows" give "out-large-bmp-Arrows.png".
                std::replace(name.begin() + static_cast<std::ptrdiff_t>(std::strlen(shot)), name.end(), '\\',
                             '-');
                image.save(QString::fromStdString(name));
            }
        }
    }
    EXPECT_TRUE(f.messages->shown.empty());
}

} // namespace
