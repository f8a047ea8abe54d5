// Transfers that go on for good: a pattern that no display uses any more
// gives its code to the next new one, so the user character sets never fill
// with leftovers, and the codes of the other level's display never change.
#include "devicelink/usercharset.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <random>

namespace {

using transfertest::Pages;
using transfertest::PageState;
using transfertest::Transfer;

// Cell column, row of the picture drawn with a pattern made from seed.
void DrawCell(plat::MonoBitmap& picture, int column, int row, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.SetPixel(column * 8 + x, row * 8 + y, rng() % 2 != 0);
}

class TransferCodes : public Transfer
{
  protected:
    std::vector<PageState> LoadLevel(int level)
    {
        edit.ResetPages();
        EXPECT_EQ(Frame().LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
        return Pages(edit.Pages());
    }

    // One new pattern in the background of page 3 and one in the first
    // state of the symbol on page 2, each in a cell that it alone shows.
    void ChangeOneCellOfEach(unsigned seed)
    {
        DrawCell(*Page(2).GetBackground(), 28, 6, seed);
        CQuObject& symbol = *Page(1).GetObjectAt(2);
        ASSERT_EQ(symbol.GetKind(), OBJ_KIND_SYMBOL);
        auto state = std::make_unique<plat::MonoBitmap>(*symbol.GetStateBitmap(0));
        DrawCell(*state, 0, 0, seed + 1);
        symbol.SetStateBitmap(0, std::move(state));
        Modify();
    }

    int PatternCount(int set) const { return edit.FindUserCharSet(set)->GetPatternCount(); }
};

TEST_F(TransferCodes, AThousandTransfersOfOneChangedCellAllSucceedAndReloadAsShown)
{
    const std::vector<PageState> level3 = LoadLevel(3);
    LoadLevel(1);
    const int backgrounds = PatternCount(CUserCharSet::kBackgroundSet);
    const int symbols = PatternCount(CUserCharSet::kSymbolSet);
    for (unsigned i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        ChangeOneCellOfEach(2 * i + 1000);
        const std::vector<PageState> level1 = Pages(edit.Pages());
        ASSERT_TRUE(Frame().ExportToDevice());
        ASSERT_EQ(ShownIds(), std::vector<int>{});
        EXPECT_EQ(Sent(), "CMD_EXPORT 1");
        // The other level keeps its codes, and so shows what it showed.
        ASSERT_TRUE(LoadLevel(3) == level3);
        ASSERT_TRUE(LoadLevel(1) == level1);
    }
    // Each changed cell costs one pattern at most, however often it changes.
    EXPECT_LE(PatternCount(CUserCharSet::kBackgroundSet), backgrounds + 1);
    EXPECT_LE(PatternCount(CUserCharSet::kSymbolSet), symbols + 1);
}

} // namespace
