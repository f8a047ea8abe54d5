// Editing a sample symbol in the started frame: chosen in the gallery,
// opened by the mode switch, drawn on with the pencil and the fill from
// the symbol bar, saved, and shown anew in its gallery cell.
#include "editview/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/bmpfile.h"
#include "tests/app/samplelibraryframe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

std::optional<plat::MonoBitmap> ReadBmp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return plat::ReadMonoBmp(bytes);
}

class FrameSymbol : public frametest::SampleLibraryFrame
{
  protected:
    QImage Cell(int item) const { return Gallery().viewport()->grab(Gallery().GetItemRect(item)).toImage(); }
    // The view point in the middle of symbol pixel p.
    QPoint At(plat::Point p) const
    {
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
    const QImage cellBefore = Cell(0);

    Trigger(2009);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
    QWidget* viewport = View().viewport();

    Trigger(2037); // pencil
    QTest::mousePress(viewport, Qt::LeftButton, {}, At({0, 0}));
    QTest::mouseMove(viewport, At({3, 0}));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, At({3, 0}));
    for (int x = 0; x <= 3; ++x)
        EXPECT_FALSE(View().m_symbol.Picture().GetPixel(x, 0)) << x;

    Trigger(2043); // fill
    const plat::MonoBitmap& picture = View().m_symbol.Picture();
    plat::Point white{-1, -1};
    for (int y = 0; y < picture.Height() && white.x < 0; ++y)
        for (int x = 0; x < picture.Width() && white.x < 0; ++x)
            if (picture.GetPixel(x, y))
                white = {x, y};
    ASSERT_GE(white.x, 0) << "the sample symbol has white pixels";
    QTest::mouseClick(viewport, Qt::LeftButton, {}, At(white));
    EXPECT_FALSE(picture.GetPixel(white.x, white.y));
    EXPECT_TRUE(View().m_symbol.IsModified());

    Trigger(2044); // save
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_FALSE(View().m_symbol.IsModified());
    const std::optional<plat::MonoBitmap> saved = ReadBmp(*file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, View().m_symbol.Picture());
    EXPECT_FALSE(*saved == *original);
    EXPECT_EQ(*Gallery().Library().GetItem(0)->pBitmap, View().m_symbol.Picture());
    QApplication::processEvents();
    EXPECT_NE(Cell(0), cellBefore) << "the gallery shows the saved picture";
}

} // namespace
