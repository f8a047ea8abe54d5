// Transfers that go on for good: a pattern that no display uses any more
// gives its code to the next new one, so the user character sets never fill
// with leftovers, and the codes of the other level's display never change.
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "model/placement.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <map>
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

    // Pattern code of set 201 as the device file holds it.
    CCharPattern::Rows StoredSymbolPattern(int code) const
    {
        CPSet set;
        set.ReadPcSet(ParFile(), ParFileMode::Byte);
        const std::vector<std::unique_ptr<CUserCharSet>> sets = ReadUserCharSets(set);
        CCharPattern::Rows rows{};
        if (const std::uint8_t* pattern = sets[1]->GetPattern(code))
            std::copy_n(pattern, rows.size(), rows.begin());
        return rows;
    }

    static constexpr plat::Rect kOneCell{208, 16, 216, 24};

    // A 1 x 1 symbol on page 1 whose states 0 to 2 are drawn and whose state
    // 3 has no picture, transferred.
    void TransferOneCellSymbolWithoutItsLastState()
    {
        auto symbol = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, kOneCell);
        for (unsigned state = 0; state < 3; ++state) {
            auto picture = std::make_unique<plat::MonoBitmap>(8, 8);
            DrawCell(*picture, 0, 0, 500 + state);
            symbol->SetStateBitmap(state, std::move(picture));
        }
        Page(0).AddObject(std::move(symbol));
        Modify();
        ASSERT_TRUE(Frame().ExportToDevice());
        EXPECT_EQ(ShownIds(), std::vector<int>{});
    }

    // After a reload, the state without a picture shows code 0 of set 201,
    // which no drawn state shows.
    void ExpectTheLastStateShowsCodeZero()
    {
        LoadLevel(1);
        // Symbols come back before the page's texts.
        const CQuObject& reloaded = *Page(0).GetObjectAt(Page(0).GetObjectCount() - 2);
        ASSERT_EQ(reloaded.GetRect(), kOneCell);
        const std::uint8_t codeZero = 0;
        const std::unique_ptr<plat::MonoBitmap> codeZeroPicture =
            edit.FindUserCharSet(CUserCharSet::kSymbolSet)->RenderCodes({&codeZero, 1}, 1);
        ASSERT_NE(reloaded.GetStateBitmap(3), nullptr);
        EXPECT_TRUE(*reloaded.GetStateBitmap(3) == *codeZeroPicture);
        for (unsigned state = 0; state < 3; ++state)
            EXPECT_FALSE(*reloaded.GetStateBitmap(state) == *codeZeroPicture) << state;
    }

    void RemoveSymbols()
    {
        for (int p = 0; p < edit.Pages().GetPageCount(); ++p) {
            for (int i = Page(p).GetObjectCount() - 1; i >= 0; --i) {
                if (IsSymbolObject(Page(p).GetObjectAt(i), true))
                    Page(p).RemoveObject(i);
            }
        }
        Modify();
    }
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

// A state without a picture, and every cell a state's picture does not reach,
// shows code 0 of set 201: no new pattern may take that code, even when no
// stored display uses it any more.
TEST_F(TransferCodes, CodeZeroOfTheSymbolSetKeepsItsPatternWhenNoDisplayUsesIt)
{
    const CCharPattern::Rows box{0x00, 0x7e, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x00};
    ASSERT_EQ(StoredSymbolPattern(0), box);
    LoadLevel(3);
    RemoveSymbols();
    ASSERT_TRUE(Frame().ExportToDevice());
    LoadLevel(1);
    // The 1 x 1 symbol whose states use codes 0 to 3.
    ASSERT_EQ(Page(0).GetObjectAt(6)->GetRect(), kOneCell);
    Page(0).RemoveObject(6);
    TransferOneCellSymbolWithoutItsLastState();

    EXPECT_EQ(StoredSymbolPattern(0), box);
    ExpectTheLastStateShowsCodeZero();
}

// A device whose symbol set starts empty gets that set's code 0 before any
// state's tile is mapped: a state without a picture then shows an empty
// cell, never another state's picture.
TEST_F(TransferCodes, AnEmptySymbolSetGivesCodeZeroToNoStatesPicture)
{
    for (const int level : {3, 1}) {
        LoadLevel(level);
        RemoveSymbols();
        ASSERT_TRUE(Frame().ExportToDevice());
    }
    EditSet([](CPSet& set) {
        const std::vector<std::unique_ptr<CUserCharSet>> sets = ReadUserCharSets(set);
        const CUserCharSet empty(CUserCharSet::kCellSize, CUserCharSet::kCellSize, CUserCharSet::kSymbolSet);
        const CUserCharSet* const written[] = {sets[0].get(), &empty};
        transfer::WriteUserCharSets(set, written);
    });
    TransferOneCellSymbolWithoutItsLastState();

    EXPECT_EQ(StoredSymbolPattern(0), CCharPattern::Rows{});
    EXPECT_EQ(PatternCount(CUserCharSet::kSymbolSet), 4);
    ExpectTheLastStateShowsCodeZero();
    EXPECT_TRUE(*Page(0).GetObjectAt(Page(0).GetObjectCount() - 2)->GetStateBitmap(3) ==
                plat::MonoBitmap(8, 8));
}

// Two editors on one host folder, each loading and transferring any level in
// turn: each converts against the sets and the codes of the other displays as
// the device holds them at its transfer, not as they were at its load.
TEST_F(TransferCodes, TwoEditorsOnOneDeviceKeepEachOthersCodes)
{
    detest::DeviceRig second;
    second.m_env.m_strExeDir = kExeDir;
    second.m_run.m_pause = [](std::chrono::milliseconds) {};
    second.m_run.m_pCommandLink = &commandLink;
    detest::DeviceRig* editors[] = {&edit, &second};
    const auto load = [](detest::DeviceRig& editor, int level) {
        editor.ResetPages();
        EXPECT_EQ(editor.LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
        return Pages(editor.Pages());
    };
    std::map<int, std::vector<PageState>> stored{{1, load(second, 1)}, {3, load(second, 3)}};
    load(edit, 1);
    load(second, 3);

    std::mt19937 rng(47);
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        detest::DeviceRig& editor = *editors[rng() % 2];
        if (rng() % 4 == 0) {
            const int level = rng() % 2 == 0 ? 1 : 3;
            ASSERT_TRUE(load(editor, level) == stored[level]) << "level " << level;
            continue;
        }
        // A new pattern in a background cell and one in a symbol's state.
        CDisplayPage& page = *editor.Pages().GetPage(0);
        const int column = static_cast<int>(rng() % 30);
        const int row = 2 + static_cast<int>(rng() % 5);
        DrawCell(*page.GetBackground(), column, row, rng());
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            CQuObject& symbol = *page.GetObjectAt(i);
            if (symbol.GetKind() != OBJ_KIND_SYMBOL || symbol.GetStateBitmap(0) == nullptr)
                continue;
            auto state = std::make_unique<plat::MonoBitmap>(*symbol.GetStateBitmap(0));
            DrawCell(*state, 0, 0, rng());
            symbol.SetStateBitmap(0, std::move(state));
            break;
        }
        editor.Pages().SetDocModified();
        const std::vector<PageState> shown = Pages(editor.Pages());
        ASSERT_TRUE(editor.ExportToDevice());
        stored[editor.m_env.m_nOperatingLevel] = shown;
    }
    EXPECT_TRUE(second.messages->shown.empty());
    EXPECT_TRUE(load(edit, 1) == stored[1]);
    EXPECT_TRUE(load(edit, 3) == stored[3]);
}

} // namespace
