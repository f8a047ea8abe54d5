// Editing a sample symbol in the started frame: chosen in the gallery,
// opened by the mode switch, drawn on with the pencil and the fill from
// the symbol bar, saved, and shown anew in its gallery cell.
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/bmpfile.h"
#include "tests/app/samplelibraryframe.h"
#include "tests/support/filesizelimit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

// A file that cannot be opened gives no bytes, and ReadMonoBmp decides what they are worth; the
// optional lets a test compare the result directly with a picture or another reading.
std::optional<plat::MonoBitmap> ReadBmp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return plat::ReadMonoBmp(bytes);
}

class FrameSymbol : public frametest::SampleLibraryFrame
{
  protected:
    // Grabs just the item's rectangle of the gallery's viewport, so two grabs compare what the
    // gallery paints, not what its library holds.
    QImage Cell(int item) const { return Gallery().viewport()->grab(Gallery().GetItemRect(item)).toImage(); }
    // The view point in the middle of symbol pixel p.
    QPoint At(plat::Point p) const
    {
        // At zoom 10, pixel (3, 0) gives (8 + 30 + 5, 8 + 0 + 5) = (43, 13). The half zoom keeps
        // the point away from the pixel's edges.
        const int zoom = frame->m_settings.m_nSymbolZoom;
        return {8 + p.x * zoom + zoom / 2, 8 + p.y * zoom + zoom / 2};
    }
};

TEST_F(FrameSymbol, DrawSaveAndSeeTheGalleryCellChange)
{
    QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
    const std::optional<std::filesystem::path> file = Gallery().Library().GetItemPicturePath(0);
    ASSERT_TRUE(file);
    const std::optional<plat::MonoBitmap> original = ReadBmp(*file);
    ASSERT_TRUE(original);
    // Taken before the edit, as the last check needs the cell with the old picture.
    const QImage cellBefore = Cell(0);

    Trigger(2009);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
    QWidget* viewport = View().viewport();

    Trigger(2037); // pencil
    QTest::mousePress(viewport, Qt::LeftButton, {}, At({0, 0}));
    // One move jumps from pixel 0 to pixel 3, so the pencil has to join the two: pixels 1 and 2
    // get no mouse event of their own.
    QTest::mouseMove(viewport, At({3, 0}));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, At({3, 0}));
    for (int x = 0; x <= 3; ++x)
        EXPECT_FALSE(View().Symbol().Picture().GetPixel(x, 0)) << x;

    Trigger(2043); // fill
    const plat::MonoBitmap& picture = View().Symbol().Picture();
    // A negative x means nothing found yet and keeps both loops running; they stop at the first
    // white pixel, row by row. The search comes after the pencil stroke, so it cannot pick a pixel
    // the stroke has blackened.
    plat::Point white{-1, -1};
    for (int y = 0; y < picture.Height() && white.x < 0; ++y)
        for (int x = 0; x < picture.Width() && white.x < 0; ++x)
            if (picture.GetPixel(x, y))
                white = {x, y};
    ASSERT_GE(white.x, 0) << "the sample symbol has white pixels";
    QTest::mouseClick(viewport, Qt::LeftButton, {}, At(white));
    EXPECT_FALSE(picture.GetPixel(white.x, white.y));
    EXPECT_TRUE(View().Symbol().IsModified());

    Trigger(2044); // save
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_FALSE(View().Symbol().IsModified());
    // Read back from disk, so the comparisons cover the written file, the editor's picture and the
    // gallery's bitmap, not one object compared with itself.
    const std::optional<plat::MonoBitmap> saved = ReadBmp(*file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, View().Symbol().Picture());
    EXPECT_FALSE(*saved == *original);
    EXPECT_EQ(*Gallery().Library().GetItem(0)->pBitmap, View().Symbol().Picture());
    QApplication::processEvents();
    EXPECT_NE(Cell(0), cellBefore) << "the gallery shows the saved picture";
}

// "Save it?" answered Yes with a write that fails, on a full disk and in a
// read-only folder: the mode switch, the level switch, the selection change
// and the close stop, and the edits stay for a save that works.
TEST_F(FrameSymbol, AFailedSaveInTheQuestionStopsTheSwitchTheSelectionAndTheClose)
{
    namespace fs = std::filesystem;
    QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
    const std::optional<fs::path> file = Gallery().Library().GetItemPicturePath(0);
    ASSERT_TRUE(file);
    const std::optional<plat::MonoBitmap> original = ReadBmp(*file);
    ASSERT_TRUE(original);
    Trigger(2009);
    Trigger(2037); // pencil
    // The right button paints white: either way the pixel changes.
    const bool black = !View().Symbol().Picture().GetPixel(1, 1);
    QTest::mouseClick(View().viewport(), black ? Qt::RightButton : Qt::LeftButton, {}, At({1, 1}));
    ASSERT_TRUE(View().Symbol().IsModified());
    // A copy, which later changes in the editor cannot touch; the checks after each failure
    // compare against it.
    const plat::MonoBitmap edited = View().Symbol().Picture();
    ASSERT_NE(edited, *original);

    // A way to make the write fail. The failure lasts as long as the pointer that inject returns,
    // and releasing that pointer undoes it.
    struct Failure
    {
        const char* name;
        std::function<std::shared_ptr<void>()> inject;
    };
    const fs::path folder = file->parent_path();
    const std::vector<Failure> failures = {
        {"full disk", [] { return std::make_shared<detest::FileSizeLimit>(16); }},
        {"read-only folder", [folder]() -> std::shared_ptr<void> {
             fs::permissions(folder,
                             fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             // The pointer holds nothing, but a shared_ptr runs its deleter for null too, so the
             // release gives the owner write permission back. The folder is captured by value for
             // that later call.
             return {nullptr, [folder](void*) {
                         fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
                     }};
         }}};
    for (const Failure& failure : failures) {
        // Permission bits do not stop root, so the save would succeed and the expectations below
        // would not hold.
        if (std::string(failure.name) == "read-only folder" && ::geteuid() == 0) {
            std::cout << "[ NOTE ] root writes into a read-only folder: that row needs another user\n";
            continue;
        }
        SCOPED_TRACE(failure.name);
        {
            // Lives to the end of this inner block, so the failure covers the four attempts and is
            // gone when the edits and the file are checked.
            const std::shared_ptr<void> injected = failure.inject();
            messages->shown.clear();
            Trigger(2009);
            EXPECT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL) << "the switch stops";
            const int level = frame->m_env.m_nOperatingLevel;
            // The command depends on the current level, so that it asks for a change of level.
            Trigger(level == 1 ? 2063 : 2005);
            EXPECT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
            EXPECT_EQ(frame->m_env.m_nOperatingLevel, level) << "the level switch stops";
            EXPECT_FALSE(frame->m_env.m_bDisplayLoaded);
            QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(1).center());
            EXPECT_EQ(Gallery().Library().m_nSel, 0) << "the selection stays";
            EXPECT_FALSE(frame->OnClose()) << "the close stops";
            // Four attempts with two messages apiece: 3086 asks, 3085 follows the failed write.
            // The question comes again each time because the edits are still unsaved.
            EXPECT_EQ(ShownIds(), (std::vector<int>{3086, 3085, 3086, 3085, 3086, 3085, 3086, 3085}));
        }
        EXPECT_TRUE(View().Symbol().IsModified());
        EXPECT_EQ(View().Symbol().Picture(), edited) << "the edits stay";
        // Compares two optionals, so a file that no longer reads as a picture fails here as well.
        EXPECT_EQ(ReadBmp(*file), original) << "the file stays whole";
    }

    // With the failures undone, the command that was stopped above asks once, saves and leaves
    // symbol mode; 3085 does not appear.
    messages->shown.clear();
    Trigger(2009);
    EXPECT_EQ(ShownIds(), (std::vector<int>{3086}));
    EXPECT_EQ(View().GetEditMode(), EDIT_MODE_LAYOUT);
    EXPECT_EQ(ReadBmp(*file), edited);
}

} // namespace
