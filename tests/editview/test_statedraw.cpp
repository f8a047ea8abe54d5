// How state mode's tiles look: the bevel raised and pressed, the picture
// magnified and fitted into the tile's room, and the name strip.
#include "editview/state/statedraw.h"
#include "tests/editview/pictureart.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using detest::Art;

// The layout colours and the pressed face of the active pane.
const std::map<char, QRgb>& Legend()
{
    static const std::map<char, QRgb> legend = [] {
        std::map<char, QRgb> colours = detest::LayoutLegend();
        colours['f'] = qRgb(255, 255, 225);
        return colours;
    }();
    return legend;
}

QImage Tile(const plat::Rect& rc, bool pressed, const ev::StateDrawStyle& style, bool large = false)
{
    QImage image(rc.right, rc.bottom, QImage::Format_RGB32);
    image.fill(qRgb(0xFF, 0x00, 0x00));
    QPainter painter(&image);
    ev::DrawBevelTile(painter, rc, large, pressed, style);
    return image;
}

TEST(StateDraw, BevelRaisedAndPressed)
{
    ev::StateDrawStyle style;
    const Art raised = {
        "wwwwwww#", "wlllllg#", "wl....g#", "wl....g#", "wl....g#", "wl....g#", "wgggggg#", "########",
    };
    EXPECT_TRUE(
        detest::SamePicture(Tile({0, 0, 8, 8}, false, style), detest::ArtImage(raised, Legend()), "raised"));

    const Art pressed = {
        "#######w", "#ggggglw", "#gfffflw", "#gfffflw", "#gfffflw", "#gfffflw", "#llllllw", "wwwwwwww",
    };
    EXPECT_TRUE(
        detest::SamePicture(Tile({0, 0, 8, 8}, true, style), detest::ArtImage(pressed, Legend()), "pressed"));

    // Not the active pane: the pressed face is grey; large or magnified: three rings deep.
    style.activePane = false;
    EXPECT_EQ(Tile({0, 0, 8, 8}, true, style).pixel(3, 3), qRgb(0xC0, 0xC0, 0xC0));
    style.activePane = true;
    const QImage deep = Tile({0, 0, 10, 10}, false, style, true);
    EXPECT_EQ(deep.pixel(2, 2), qRgb(0xDF, 0xDF, 0xDF));
    EXPECT_EQ(deep.pixel(3, 3), qRgb(0xC0, 0xC0, 0xC0));
    style.magnify = true;
    EXPECT_EQ(Tile({0, 0, 10, 10}, false, style).pixel(2, 2), qRgb(0xDF, 0xDF, 0xDF));
}

TEST(StateDraw, PictureSizeIsMagnifiedThenFittedIntoTheRoom)
{
    struct Case
    {
        plat::Size picture;
        plat::Size room;
        bool large;
        bool magnify;
        plat::Size shown;
    };
    const Case cases[] = {
        {{16, 16}, {72, 72}, true, false, {32, 32}},  // large tiles magnify 80 / 40
        {{16, 16}, {32, 16}, false, false, {16, 16}}, // fits unchanged
        {{16, 16}, {32, 16}, false, true, {16, 16}},  // magnified to 32 x 32, the height decides
        {{64, 16}, {32, 32}, false, false, {32, 8}},  // only the width is too large
        {{16, 64}, {32, 32}, false, false, {8, 32}},  // only the height
        {{48, 40}, {32, 32}, false, false, {32, 26}}, // both; the width exceeds by more
        {{40, 40}, {32, 32}, false, false, {32, 32}}, // a tie goes by the height
        {{0, 16}, {32, 32}, false, false, {0, 0}},    {{16, 16}, {0, 32}, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        ev::StateDrawStyle style;
        style.magnify = c.magnify;
        EXPECT_EQ(ev::StatePictureSize(c.picture, c.room, c.large, style), c.shown)
            << c.picture.cx << " x " << c.picture.cy << " in " << c.room.cx << " x " << c.room.cy;
    }
}

TEST(StateDraw, APictureShowsBlackAndLightGreyCentredInItsTile)
{
    ev::StateDrawStyle style;
    const plat::MonoBitmap picture = detest::ArtBitmap({"#.", ".#"});
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(qRgb(0xFF, 0x00, 0x00));
    {
        QPainter painter(&image);
        ev::DrawStateTile(painter, {0, 0, 40, 40}, &picture, "Name", false, false, style);
    }
    // The room is 32 x 32 from (4, 4); the 2 x 2 picture sits at its centre.
    EXPECT_EQ(image.pixel(19, 19), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 19), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(18, 18), qRgb(0xC0, 0xC0, 0xC0));
}

TEST(StateDraw, NamesShowOnlyUnderMagnifiedGalleryTilesAndStayInTheirStrip)
{
    ev::StateDrawStyle style;
    style.magnify = true;
    style.showNames = true;
    style.font.setPixelSize(11);
    auto drawn = [&style](const std::string& name, bool large) {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(qRgb(0xFF, 0x00, 0x00));
        QPainter painter(&image);
        ev::DrawStateTile(painter, {0, 0, 80, 80}, nullptr, name, false, large, style);
        return image;
    };
    // Ink outside the face's grey inside the strip (6..74, 62..76) only.
    auto inkInStrip = [](const QImage& image, bool& outside) {
        bool inside = false;
        outside = false;
        for (int y = 3; y < 77; ++y)
            for (int x = 3; x < 77; ++x) {
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    continue;
                if (x >= 6 && x < 74 && y >= 62 && y < 76)
                    inside = true;
                else
                    outside = true;
            }
        return inside;
    };
    bool outside = false;
    EXPECT_TRUE(inkInStrip(drawn("Lamp", false), outside));
    EXPECT_FALSE(outside);
    EXPECT_TRUE(inkInStrip(drawn(std::string(60, 'W'), false), outside)) << "a long name is cut, not dropped";
    EXPECT_FALSE(outside);
    EXPECT_FALSE(inkInStrip(drawn("Lamp", true), outside)) << "state tiles never show a name";
}

} // namespace
