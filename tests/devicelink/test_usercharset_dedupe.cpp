// A set finds a tile's code through its index, one tile or a page's tiles at
// a time; the codes must be exactly those of comparing the tile with every
// pattern so far: on the tiles of every
// sample display and on random tiles, for sets holding twins, near twins and
// their full 255 patterns.
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "devicelink/usercharset_tiles.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parset.h"
#include "hostsim/displaylists.h"
#include "hostsim/sampledevice.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = CCharPattern::Rows;

// The lowest code whose pattern equals the tile, found by comparing with each
// pattern in turn; else a new pattern while there is room.
class LinearScan
{
  public:
    explicit LinearScan(const CUserCharSet& set)
    {
        for (const CCharPattern& pattern : set.GetPatternList())
            m_patterns.push_back(pattern.GetRows());
    }
    int FindOrAdd(const Rows& rows)
    {
        for (std::size_t code = 0; code < m_patterns.size(); ++code)
            if (m_patterns[code] == rows)
                return static_cast<int>(code);
        if (m_patterns.size() >= CUserCharSet::kMaxPatterns)
            return -1;
        m_patterns.push_back(rows);
        return static_cast<int>(m_patterns.size()) - 1;
    }
    const std::vector<Rows>& Patterns() const { return m_patterns; }

  private:
    std::vector<Rows> m_patterns;
};

std::vector<Rows> PatternsOf(const CUserCharSet& set)
{
    std::vector<Rows> patterns;
    for (const CCharPattern& pattern : set.GetPatternList())
        patterns.push_back(pattern.GetRows());
    return patterns;
}

// The tiles mapped whole, as a transfer maps a page, into a copy of set:
// runs of equal tiles take their code once.
void ExpectLinearMapping(CUserCharSet set, const std::vector<Rows>& tiles)
{
    LinearScan reference(set);
    std::vector<std::uint8_t> bytes;
    std::vector<int> expected;
    for (const Rows& rows : tiles) {
        bytes.insert(bytes.end(), rows.begin(), rows.end());
        if (expected.empty() || expected.back() >= 0)
            expected.push_back(reference.FindOrAdd(rows));
    }
    const bool fits = expected.empty() || expected.back() >= 0;
    std::vector<std::uint8_t> codes(tiles.size());
    ASSERT_EQ(MapTiles(set, bytes, codes, {}), fits);
    EXPECT_EQ(PatternsOf(set), reference.Patterns());
    for (std::size_t i = 0; fits && i < tiles.size(); ++i)
        ASSERT_EQ(codes[i], expected[i]) << "tile " << i;
}

void ExpectLinearCodes(CUserCharSet& set, const std::vector<Rows>& tiles)
{
    ExpectLinearMapping(set, tiles);
    LinearScan reference(set);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        ASSERT_EQ(set.FindOrAddPattern(tiles[i]), reference.FindOrAdd(tiles[i])) << "tile " << i;
    EXPECT_EQ(PatternsOf(set), reference.Patterns());
}

std::vector<Rows> TilesOf(const plat::MonoBitmap& picture)
{
    const std::vector<std::uint8_t> bytes = SplitBitmapIntoTiles(picture);
    std::vector<Rows> tiles(bytes.size() / CCharPattern::kRows);
    for (std::size_t t = 0; t < tiles.size(); ++t)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(t * CCharPattern::kRows), CCharPattern::kRows,
                    tiles[t].begin());
    return tiles;
}

// The tiles of every page background of the sample's display lists, drawn
// from their codes in set 200 as the load draws them.
std::vector<Rows> SampleDisplayTiles(const CPSet& set, const CUserCharSet& set200)
{
    const auto* geometry = dynamic_cast<const CBP_DisplayGeometry*>(set.GetPSidStruc(parid::SidGeometry));
    const int columns = geometry->GetDisplayWidth() / CUserCharSet::kCellSize;
    const int rows = geometry->GetDisplayHeight() / CUserCharSet::kCellSize;
    std::vector<Rows> tiles;
    for (const int level : {1, 3}) {
        const CPListWHead* display = hostsim::FindDisplayList(set, level);
        for (int i = 0; display != nullptr && i < display->GetChildCount(); ++i) {
            const auto* record = dynamic_cast<const CPStruc*>(display->GetChild(i));
            if (record == nullptr || !record->IsClass(parid::ClassBackground))
                continue;
            const auto picture = set200.RenderCodes(DecodeBackground(record, columns, rows), columns);
            const std::vector<Rows> page = TilesOf(*picture);
            tiles.insert(tiles.end(), page.begin(), page.end());
        }
    }
    return tiles;
}

TEST(Dedupe, GivesTheLinearScansCodesOnEverySampleDisplay)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large sample" : "small sample");
        CPSet set;
        hostsim::BuildSampleSet(set, {.large = large});
        const std::vector<std::unique_ptr<CUserCharSet>> sets = ReadUserCharSets(set);
        const std::vector<Rows> tiles = SampleDisplayTiles(set, *sets[0]);
        ASSERT_FALSE(tiles.empty());
        // Against the sets as the device holds them, and built up from nothing.
        for (const auto& read : sets) {
            CUserCharSet asRead = *read;
            ExpectLinearCodes(asRead, tiles);
            CUserCharSet fresh(8, 8, read->GetSetNumber());
            ExpectLinearCodes(fresh, tiles);
        }
    }
}

Rows RandomRows(std::mt19937& rng)
{
    Rows rows;
    for (auto& row : rows)
        row = static_cast<std::uint8_t>(rng());
    return rows;
}

Rows FlipOneBit(Rows rows, std::mt19937& rng)
{
    const unsigned bit = rng() % 64;
    rows[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    return rows;
}

// Tiles drawn from a few bases, each kept, flipped in one bit or left empty.
std::vector<Rows> TilesAround(const std::vector<Rows>& bases, int count, std::mt19937& rng)
{
    std::vector<Rows> tiles;
    for (int i = 0; i < count; ++i) {
        const Rows& base = bases[rng() % bases.size()];
        switch (rng() % 4) {
        case 0:
            tiles.push_back(FlipOneBit(base, rng));
            break;
        case 1:
            tiles.push_back(Rows{});
            break;
        default:
            tiles.push_back(base);
        }
    }
    return tiles;
}

struct RandomCase
{
    const char* name;
    int startPatterns; // random patterns in the set before the tiles come
    int twins;         // of them, repeats of earlier ones
    int bases;         // distinct tiles the random tiles are drawn around
    int truncateTo;    // -1: the set is not truncated before the tiles come
};

void PrintTo(const RandomCase& c, std::ostream* out)
{
    *out << c.name;
}

class DedupeOnRandomTiles : public testing::TestWithParam<RandomCase>
{
};

TEST_P(DedupeOnRandomTiles, GivesTheLinearScansCodes)
{
    const RandomCase& c = GetParam();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CUserCharSet set(8, 8, CUserCharSet::kBackgroundSet);
        std::vector<Rows> start;
        for (int i = 0; i < c.startPatterns; ++i)
            start.push_back(i < c.startPatterns - c.twins || start.empty() ? RandomRows(rng)
                                                                           : start[rng() % start.size()]);
        for (const Rows& rows : start)
            ASSERT_TRUE(set.AddPattern(CCharPattern(rows)));
        if (c.truncateTo >= 0)
            set.TruncatePatterns(c.truncateTo);
        std::vector<Rows> bases = start;
        for (int i = 0; i < c.bases; ++i)
            bases.push_back(RandomRows(rng));
        ExpectLinearCodes(set, TilesAround(bases, 3000, rng));
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, DedupeOnRandomTiles,
                         testing::Values(RandomCase{"EqualTilesIntoAnEmptySet", 0, 0, 3, -1},
                                         RandomCase{"NearEqualTilesPastThe255Limit", 0, 0, 150, -1},
                                         RandomCase{"TwinsFindTheLowestCode", 120, 60, 40, -1},
                                         RandomCase{"AFullSetTakesNoMore", 255, 20, 30, -1},
                                         RandomCase{"ATruncatedSetForgetsItsLastPatterns", 200, 30, 20, 90},
                                         RandomCase{"ASetTruncatedToNothing", 255, 0, 10, 0}),
                         [](const testing::TestParamInfo<RandomCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
