// The conversion of the edited display into user character codes: page
// backgrounds into set 200, symbol states into set 201.
#include "devicelink/usercharset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/support/devicerig.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kColumns = 30;
constexpr int kCells = 30 * 8;
constexpr std::size_t kFirstBelowTitle = 60; // two title rows

class Conversion : public testing::Test
{
  protected:
    Conversion()
    {
        edit.m_codes.m_arrUserCharSets.push_back(std::make_unique<CUserCharSet>(8, 8, 200));
        edit.m_codes.m_arrUserCharSets.push_back(std::make_unique<CUserCharSet>(8, 8, 201));
        edit.m_env.m_bDisplayLoaded = true;
        edit.ResetPages();
        BlankBottomLine(0);
    }

    CDisplayPage& Page(int i) { return *edit.Pages().GetPage(i); }
    CUserCharSet& Set(int number) { return *edit.FindUserCharSet(number); }
    std::vector<std::uint8_t> Codes(int page) const
    {
        const std::uint8_t* codes = edit.Pages().GetPage(page)->GetCodes();
        return codes ? std::vector<std::uint8_t>(codes, codes + kCells) : std::vector<std::uint8_t>();
    }
    void AddPage()
    {
        edit.Pages().InsertPage(edit.Pages().GetPageCount());
        BlankBottomLine(edit.Pages().GetPageCount() - 1);
    }
    // A page that shows its title only.
    void BlankBottomLine(int page)
    {
        CQuObject* line = Page(page).GetObjectAt(1);
        line->SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(line->GetRect().Width(), 8));
    }
    // Ink in one cell of a page background: a pattern made from seed.
    void Ink(int page, int column, int row, unsigned seed)
    {
        std::mt19937 rng(seed);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                Page(page).GetBackground()->SetPixel(column * 8 + x, row * 8 + y, rng() % 2 != 0);
    }
    void Blank(int page, int column, int row)
    {
        Page(page).GetBackground()->Fill({column * 8, row * 8, column * 8 + 8, row * 8 + 8},
                                         plat::RasterOp::Whiteness);
    }
    // A symbol state of two cells: one drawn from seed, one empty.
    static std::unique_ptr<plat::MonoBitmap> StatePicture(unsigned seed)
    {
        auto bitmap = std::make_unique<plat::MonoBitmap>(16, 8);
        std::mt19937 rng(seed);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                bitmap->SetPixel(x, y, rng() % 2 != 0);
        return bitmap;
    }
    CQuObject& AddSymbol(int page, const std::vector<unsigned>& seeds)
    {
        auto symbol = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{0, 16, 16, 24});
        for (std::size_t state = 0; state < seeds.size(); ++state)
            symbol->SetStateBitmap(static_cast<unsigned>(state), StatePicture(seeds[state]));
        Page(page).AddObject(std::move(symbol));
        return *Page(page).GetObjectAt(Page(page).GetObjectCount() - 1);
    }

    detest::DeviceRig edit;
};

TEST_F(Conversion, APageWithOnlyItsTitleGetsCodeZeroEverywhere)
{
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    EXPECT_EQ(Codes(0), std::vector<std::uint8_t>(kCells, 0));
    EXPECT_EQ(Set(200).GetPatternCount(), 1); // the empty pattern that code 0 stands for
    EXPECT_TRUE(Set(200).GetPatternList()[0].IsEmpty());
    EXPECT_EQ(edit.m_codes.m_nFreeCodes, 128);
    EXPECT_TRUE(edit.messages->shown.empty());
}

TEST_F(Conversion, EqualTilesShareACodeAndTheTitleBandKeepsZero)
{
    AddPage();
    Ink(0, 3, 0, 1); // in the title band
    Ink(0, 4, 2, 1);
    Ink(1, 29, 6, 1);
    Ink(1, 0, 3, 2);
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    const std::vector<std::uint8_t> first = Codes(0);
    const std::vector<std::uint8_t> second = Codes(1);
    EXPECT_EQ(first[3], 0);
    EXPECT_EQ(first[2 * kColumns + 4], 1);
    EXPECT_EQ(second[6 * kColumns + 29], 1);
    EXPECT_EQ(second[3 * kColumns + 0], 2);
    EXPECT_EQ(Set(200).GetPatternCount(), 3);
}

TEST_F(Conversion, TheTitleBandFollowsTheDisplaysTitleHeight)
{
    for (const int titleHeight : {0, 8, 24}) {
        edit.m_env.m_geometry.titleHeight = titleHeight;
        for (int row = 0; row < 4; ++row)
            Ink(0, 20, row, 3);
        ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
        const std::vector<std::uint8_t> codes = Codes(0);
        const std::uint8_t inked = codes[3 * kColumns + 20];
        EXPECT_NE(inked, 0);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(codes[static_cast<std::size_t>(row * kColumns + 20)], row < titleHeight / 8 ? 0 : inked)
                << "title " << titleHeight << ", row " << row;
    }
}

TEST_F(Conversion, PageCodesRenderBackIntoThePageBelowTheTitle)
{
    for (int c = static_cast<int>(kFirstBelowTitle); c < kCells - kColumns; c += 7)
        Ink(0, c % kColumns, c / kColumns, static_cast<unsigned>(c % 4));
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    const std::unique_ptr<plat::MonoBitmap> back = Set(200).RenderCodes(Codes(0), kColumns);
    const std::unique_ptr<plat::MonoBitmap> page = Page(0).Render(true);
    page->Fill({0, 0, 240, 16}, plat::RasterOp::Whiteness);
    EXPECT_EQ(*back, *page);
}

TEST_F(Conversion, SymbolStatesMapIntoSet201WithEmptyTilesAsPatterns)
{
    CQuObject& lamp = AddSymbol(0, {5, 6, 5});
    AddPage();
    CQuObject& other = AddSymbol(1, {6});
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    // Each state is two tiles: the drawn one and an empty one, which is the
    // empty code 0 that a set starting empty gets first.
    EXPECT_EQ(*lamp.GetStateCodes(0), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(*lamp.GetStateCodes(1), (std::vector<std::uint8_t>{2, 0}));
    EXPECT_EQ(*lamp.GetStateCodes(2), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(lamp.GetStateCodes(3), nullptr);
    EXPECT_EQ(*other.GetStateCodes(0), (std::vector<std::uint8_t>{2, 0}));
    EXPECT_TRUE(Set(201).GetPatternList()[0].IsEmpty());
    EXPECT_EQ(Set(201).GetPatternCount(), 3);
}

TEST_F(Conversion, BeforeALoadTheNationalCodesAreReserved)
{
    edit.m_env.m_bDisplayLoaded = false;
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    int national = 0;
    for (const auto& pair : edit.m_env.m_abNationalChars)
        national += pair[1] >= 0x80 ? 1 : 0;
    EXPECT_GT(national, 0);
    EXPECT_EQ(edit.m_codes.m_nFreeCodes, 128 - national);
}

// New patterns take the codes of patterns that no page and no display of the
// other level uses, lowest first, before a set grows; kept codes stay.
TEST_F(Conversion, PatternsNothingUsesGiveTheirCodesToNewOnesBeforeTheSetGrows)
{
    for (unsigned seed = 1; seed <= 5; ++seed)
        Ink(0, static_cast<int>(seed), 3, seed);
    CQuObject& lamp = AddSymbol(0, {5, 6});
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    ASSERT_EQ(Set(200).GetPatternCount(), 6);
    ASSERT_EQ(*lamp.GetStateCodes(0), (std::vector<std::uint8_t>{1, 0}));
    ASSERT_EQ(Set(201).GetPatternCount(), 3);
    const std::vector<CCharPattern> backgrounds = Set(200).GetPatternList();
    const std::vector<CCharPattern> states = Set(201).GetPatternList();

    // The other level shows code 2 of set 200 and code 1 of set 201.
    Set(200).SetKeptCodes(CUserCharSet::Codes().set(2));
    Set(201).SetKeptCodes(CUserCharSet::Codes().set(1));
    for (const int gone : {1, 2, 3})
        Blank(0, gone, 3);
    for (unsigned seed = 7; seed <= 9; ++seed)
        Ink(0, static_cast<int>(seed), 4, seed);
    lamp.SetStateBitmap(0, StatePicture(9));
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    const std::vector<std::uint8_t> codes = Codes(0);
    EXPECT_EQ(codes[4 * kColumns + 7], 1);
    EXPECT_EQ(codes[4 * kColumns + 8], 3);
    EXPECT_EQ(codes[4 * kColumns + 9], 6);
    EXPECT_EQ(Set(200).GetPatternCount(), 7);
    for (const std::size_t kept : {0u, 2u, 4u, 5u})
        EXPECT_EQ(Set(200).GetPatternList()[kept], backgrounds[kept]) << kept;
    const std::unique_ptr<plat::MonoBitmap> back = Set(200).RenderCodes(codes, kColumns);
    const std::unique_ptr<plat::MonoBitmap> page = Page(0).Render(true);
    page->Fill({0, 0, 240, 16}, plat::RasterOp::Whiteness);
    EXPECT_EQ(*back, *page);

    // State 0's old picture is the other level's: the new one makes the set grow.
    EXPECT_EQ(*lamp.GetStateCodes(0), (std::vector<std::uint8_t>{3, 0}));
    EXPECT_EQ(Set(201).GetPatternList()[1], states[1]);
    // Its next picture takes the code that this one leaves.
    lamp.SetStateBitmap(0, StatePicture(11));
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    EXPECT_EQ(*lamp.GetStateCodes(0), (std::vector<std::uint8_t>{3, 0}));
    EXPECT_EQ(Set(201).GetPatternCount(), 4);
    const std::unique_ptr<plat::MonoBitmap> state = Set(201).RenderCodes(*lamp.GetStateCodes(0), 2);
    EXPECT_EQ(*state, *StatePicture(11));
}

TEST_F(Conversion, AFullSetRefusesTheConversionAndKeepsWhatTheDeviceHolds)
{
    // Every code is the other level's.
    Set(200).AddPattern(CCharPattern());
    for (int j = 1; j < 254; ++j)
        Set(200).AddPattern(CCharPattern({static_cast<std::uint8_t>(j), 1, 2, 3, 4, 5, 6, 7}));
    Set(200).SetKeptCodes(CUserCharSet::Codes().set());
    CQuObject& lamp = AddSymbol(0, {5});
    Ink(0, 0, 4, 11);
    Ink(0, 1, 4, 12); // one new tile fits, the second does not
    const std::vector<CCharPattern> before = Set(200).GetPatternList();
    EXPECT_EQ(edit.ConvertGraphicsToCodes(false), 1);
    EXPECT_EQ(edit.m_codes.m_nFreeCodes, -1);
    EXPECT_EQ(Set(200).GetPatternList(), before);
    EXPECT_EQ(lamp.GetStateCodes(0), nullptr);
    EXPECT_TRUE(edit.messages->shown.empty()); // the transfer reports it

    // A full symbol set fails after the backgrounds were mapped; codes the
    // backgrounds took from unused patterns go back to them.
    Set(200).SetKeptCodes(CUserCharSet::Codes().set(0));
    for (int j = 0; j < 255; ++j)
        Set(201).AddPattern(CCharPattern({static_cast<std::uint8_t>(j), 9, 9, 9, 9, 9, 9, 9}));
    Set(201).SetKeptCodes(CUserCharSet::Codes().set());
    EXPECT_EQ(edit.ConvertGraphicsToCodes(false), 1);
    EXPECT_EQ(Set(200).GetPatternList(), before);
    EXPECT_EQ(Set(201).GetPatternCount(), 255);
    EXPECT_EQ(lamp.GetStateCodes(0), nullptr);
}

TEST_F(Conversion, WithoutPicturesToCutItFailsWithItsMessageUnlessQuiet)
{
    // A page made outside any run has no background to cut.
    edit.Pages().AppendPage(std::make_unique<CDisplayPage>());
    EXPECT_EQ(edit.ConvertGraphicsToCodes(true), 2);
    EXPECT_EQ(edit.m_codes.m_nFreeCodes, -2);
    EXPECT_TRUE(edit.messages->shown.empty());
    EXPECT_EQ(edit.ConvertGraphicsToCodes(false), 2);
    ASSERT_EQ(edit.messages->shown.size(), 1u);
    EXPECT_EQ(edit.messages->shown[0].stringId, 3101);
}

TEST_F(Conversion, FreeingDropsEveryPageAndSymbolBuffer)
{
    CQuObject& lamp = AddSymbol(0, {5, 6});
    ASSERT_EQ(edit.ConvertGraphicsToCodes(false), 0);
    ASSERT_NE(Page(0).GetCodes(), nullptr);
    edit.Converter().FreePageCodes();
    edit.Converter().FreeSymbolStateCodes();
    EXPECT_EQ(Page(0).GetCodes(), nullptr);
    EXPECT_EQ(lamp.GetStateCodes(0), nullptr);
    EXPECT_EQ(lamp.GetStateCodes(1), nullptr);
}

} // namespace
