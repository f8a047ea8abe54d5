// Drag feedback as inverted figures over the composed picture: a figure
// drawn twice is gone, figures that cross cancel where they meet, and the
// pixels match the inverting drawing of the monochrome layer.
#include "editview/canvas/feedbackoverlay.h"
#include "tests/editview/pictureart.h"

#include <gtest/gtest.h>

namespace {

using detest::Art;

const std::map<char, QRgb>& Legend()
{
    static const std::map<char, QRgb> legend = {{'.', qRgb(0xC0, 0xC0, 0xC0)}, {'#', qRgb(0x3F, 0x3F, 0x3F)}};
    return legend;
}

// The overlay applied to a light grey picture of 12 x 8 that shows the view from `at`.
QImage Overlaid(const CFeedbackOverlay& overlay, plat::Point at = {0, 0})
{
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0xC0, 0xC0, 0xC0));
    overlay.Apply(picture, at);
    return picture;
}

struct FigureCase
{
    const char* name;
    FeedbackFigure figure;
    Art expected;
};

TEST(FeedbackOverlay, FiguresInvertWhatTheyCover)
{
    // clang-format off
    const std::vector<FigureCase> cases = {
        {"focus-rect",
         FeedbackFigure::FocusRect({1, 1, 8, 6}),
         {
             "............",
             ".#.#.#.#....",
             "............",
             ".#.....#....",
             "............",
             ".#.#.#.#....",
             "............",
             "............",
         }},
        // Cut at the clip, with the dots where the whole outline has them.
        {"focus-rect-clipped",
         FeedbackFigure::FocusRect({1, 1, 8, 6}, {3, 0, 12, 4}),
         {
             "............",
             "...#.#.#....",
             "............",
             ".......#....",
             "............",
             "............",
             "............",
             "............",
         }},
        // Clipped away: nothing.
        {"focus-rect-outside",
         FeedbackFigure::FocusRect({1, 1, 8, 6}, {9, 0, 12, 8}),
         {
             "............",
             "............",
             "............",
             "............",
             "............",
             "............",
             "............",
             "............",
         }},
        // Each line leaves its end pixel to the next one.
        {"lines",
         FeedbackFigure::Lines({{1, 2}, {6, 2}, {6, 6}, {1, 6}}, 1),
         {
             "............",
             "............",
             ".######.....",
             "......#.....",
             "......#.....",
             "......#.....",
             "..#####.....",
             "............",
         }},
        // Back along the same row the pixels are inverted a second time, as
        // on the screen: the trackers rely on it to leave such segments out.
        {"there-and-back",
         FeedbackFigure::Lines({{1, 2}, {6, 2}, {1, 2}}, 1),
         {
             "............",
             "............",
             ".#....#.....",
             "............",
             "............",
             "............",
             "............",
             "............",
         }},
        {"ellipse",
         FeedbackFigure::Ellipse({0, 0, 8, 6}, 1),
         {"..####......", ".#....#.....", "#......#....", "#......#....", ".#....#.....", "..####......",
          "............", "............"}},
        // The black pixels of the picture, enlarged twice, cut at the clip.
        {"picture",
         FeedbackFigure::Picture(detest::ArtBitmap({"#.", ".#"}), {2, 1}, 2, {0, 0, 5, 8}),
         {
             "............",
             "..##........",
             "..##........",
             "....#.......",
             "....#.......",
             "............",
             "............",
             "............",
         }},
    };
    // clang-format on
    for (const FigureCase& c : cases) {
        CFeedbackOverlay overlay;
        overlay.Toggle(c.figure);
        EXPECT_TRUE(detest::SamePicture(Overlaid(overlay), detest::ArtImage(c.expected, Legend()), c.name));
    }
}

TEST(FeedbackOverlay, DrawingTwiceRemovesAndCrossingCancels)
{
    CFeedbackOverlay overlay;
    const FeedbackFigure across = FeedbackFigure::Lines({{0, 3}, {12, 3}}, 1);
    const FeedbackFigure down = FeedbackFigure::Lines({{5, 0}, {5, 8}}, 1);
    overlay.Toggle(across);
    overlay.Toggle(down);
    const QImage both = Overlaid(overlay);
    EXPECT_EQ(both.pixel(5, 3), qRgb(0xC0, 0xC0, 0xC0)) << "inverted twice where they cross";
    EXPECT_EQ(both.pixel(4, 3), qRgb(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(both.pixel(5, 2), qRgb(0x3F, 0x3F, 0x3F));

    EXPECT_EQ(overlay.Toggle(FeedbackFigure::Lines({{0, 3}, {12, 3}}, 1)), across.Bounds());
    overlay.Toggle(down);
    EXPECT_TRUE(overlay.IsEmpty());
    QImage plain(12, 8, QImage::Format_RGB32);
    plain.fill(qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(detest::SamePicture(Overlaid(overlay), plain, "removed"));

    // The same picture figure, made again from an equal bitmap, removes it.
    overlay.Toggle(FeedbackFigure::Picture(detest::ArtBitmap({"#"}), {1, 1}, 3, {0, 0, 12, 8}));
    overlay.Toggle(FeedbackFigure::Picture(detest::ArtBitmap({"#"}), {1, 1}, 3, {0, 0, 12, 8}));
    EXPECT_TRUE(overlay.IsEmpty());
}

// A scrolled paint shows the same figure at the same place of the view,
// with the focus rectangle's dots in the same places.
TEST(FeedbackOverlay, ScrolledPaintKeepsPlaceAndDots)
{
    CFeedbackOverlay overlay;
    overlay.Toggle(FeedbackFigure::FocusRect({3, 3, 10, 8}));
    QImage whole(16, 12, QImage::Format_RGB32);
    whole.fill(qRgb(0xC0, 0xC0, 0xC0));
    overlay.Apply(whole, {0, 0});
    const QImage part = Overlaid(overlay, {3, 1});
    EXPECT_TRUE(detest::SamePicture(part, whole.copy(3, 1, 12, 8), "scrolled"));
}

} // namespace
