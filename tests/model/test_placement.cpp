// Placement tests: a rectangle is free when it lies on the display and meets
// none of the page objects it is tested against; the four-state kinds.
#include "model/displaypage.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "tests/support/modelfixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

namespace {

using Indexes = std::vector<std::uint32_t>;

// Inside this unnamed namespace the helper hides the model's function of the same name, so the
// call below finds that function only through the namespaces of its argument types.
bool IsRectFreeOnPage(detest::ModelFixture& fixture, plat::Rect rect, int page, const Indexes* indexes)
{
    const plat::Size display{fixture.m_env.m_geometry.width, fixture.m_env.m_geometry.height};
    return IsRectFreeOnPage(fixture.Pages(), display, rect, page, indexes);
}

// Against the current page.
bool IsRectFree(detest::ModelFixture& fixture, plat::Rect rect, const Indexes* indexes)
{
    // The index is read at call time, so a page inserted beforehand is the one tested.
    return IsRectFreeOnPage(fixture, rect, fixture.Pages().GetCurrentPageIndex(), indexes);
}

struct PlaceCase
{
    const char* what;
    plat::Rect rect;
    // Unset tests against every object on the page; a list limits the test to the objects it
    // names. In the table below, {} leaves this unset, while Indexes{} is a set but empty list.
    std::optional<Indexes> indexes;
    bool free;
};

// A 240 x 64 display: title line (0, 0, 112, 16), bottom line (0, 56, 240, 64),
// object 2 at (64, 24, 96, 40) and object 3 at (96, 24, 128, 40).
class Placement : public ::testing::TestWithParam<PlaceCase>
{
  protected:
    Placement()
    {
        // Must come first: it creates the page with its two lines at indexes 0 and 1, which gives
        // the objects added next the indexes 2 and 3 that the cases refer to.
        fixture.ResetPages();
        CDisplayPage& page = *fixture.Pages().GetCurrentPage();
        page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{64, 24, 96, 40}));
        page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{96, 24, 128, 40}));
    }

    detest::ModelFixture fixture;
};

TEST_P(Placement, RectangleIsFreeOnlyOnTheDisplayAndClearOfObjects)
{
    const PlaceCase& c = GetParam();
    // Keeps "no list" apart from "empty list": only the first becomes nullptr.
    const Indexes* indexes = c.indexes ? &*c.indexes : nullptr;
    EXPECT_EQ(IsRectFree(fixture, c.rect, indexes), c.free) << c.what;
    // The current page is page 0 here, so both routes must agree.
    EXPECT_EQ(IsRectFreeOnPage(fixture, c.rect, 0, indexes), c.free) << c.what;
}

// Touching is not overlapping: {150, 40, 160, 56} stops where the bottom line starts and is free,
// but with top 56 the same columns hit it. A rectangle of zero width, such as {70, 30, 70, 35},
// meets nothing. Only objects 0 to 3 exist, so 7, 9 and 0xFFFFFFFF are passed over without ending
// the search: in {9, 2}, object 2 still blocks the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // The display's edges (right and bottom exclusive).
        PlaceCase{"ends at the right edge", {200, 20, 240, 40}, {}, true},
        PlaceCase{"one past the right edge", {200, 20, 241, 40}, {}, false},
        PlaceCase{"left of the display", {-1, 20, 8, 40}, {}, false},
        PlaceCase{"above the display", {200, -1, 208, 8}, {}, false},
        PlaceCase{"one past the bottom", {200, 20, 208, 65}, Indexes{}, false},
        PlaceCase{"ends on the bottom line's top", {150, 40, 160, 56}, {}, true},
        PlaceCase{"in the bottom line", {150, 56, 160, 64}, {}, false},
        PlaceCase{"in the bottom line, not listed", {150, 56, 160, 64}, Indexes{0, 2, 3}, true},
        // The title rows.
        PlaceCase{"over the title", {100, 8, 120, 20}, {}, false},
        PlaceCase{"over the title, not listed", {100, 8, 120, 20}, Indexes{2, 3}, true},
        PlaceCase{"right of the title", {112, 0, 136, 16}, {}, true},
        PlaceCase{"top row over the title", {0, 0, 8, 1}, {}, false},
        // Objects.
        PlaceCase{"overlaps object 2", {90, 30, 94, 35}, {}, false},
        PlaceCase{"overlaps objects 2 and 3, 3 listed", {90, 30, 100, 35}, Indexes{3}, false},
        PlaceCase{"overlaps object 2, lines listed", {90, 30, 94, 35}, Indexes{0, 1}, true},
        PlaceCase{"touches object 3's right edge", {128, 24, 140, 40}, {}, true},
        PlaceCase{"empty, inside object 2", {70, 30, 70, 35}, {}, true},
        PlaceCase{"stale indexes are skipped", {90, 30, 94, 35}, Indexes{1, 7, 0xFFFFFFFFu}, true},
        PlaceCase{"stale index beside a real one", {90, 30, 94, 35}, Indexes{9, 2}, false}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) {
        std::string name = param.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must not differ in punctuation alone. The cast matters
        // because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(Placement, OtherPagesAndBadPageIndexes)
{
    fixture.Pages().InsertPage(1); // current: page 1, lines only
    // Lies inside object 2 of page 0 and clear of both lines, so only the page index decides the
    // result.
    const plat::Rect onObject2{70, 30, 80, 35};
    EXPECT_TRUE(IsRectFree(fixture, onObject2, nullptr));
    EXPECT_FALSE(IsRectFreeOnPage(fixture, onObject2, 0, nullptr));
    EXPECT_TRUE(IsRectFreeOnPage(fixture, onObject2, 1, nullptr));
    // With two pages, 2 and -1 are out of range and count as not free.
    EXPECT_FALSE(IsRectFreeOnPage(fixture, onObject2, 2, nullptr));
    EXPECT_FALSE(IsRectFreeOnPage(fixture, onObject2, -1, nullptr));
}

TEST(PlacementWithoutPages, NothingIsFree)
{
    // ResetPages is left out on purpose, so there is no page. The rectangle below would be free on
    // a page holding just the two lines.
    detest::ModelFixture fixture;
    EXPECT_FALSE(IsRectFree(fixture, {8, 16, 16, 24}, nullptr));
}

TEST(SymbolObjects, FourStateKindsAndStateTextsOnRequest)
{
    detest::ModelFixture fixture; // kind 11 draws its state texts
    for (std::uint16_t kind = 0; kind <= kLastObjectKind; ++kind) {
        const CQuObject object(kind, {0, 0, 8, 8});
        const bool fourState = kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2;
        EXPECT_EQ(IsSymbolObject(&object, false), fourState) << "kind " << kind;
        // The flag adds OBJ_KIND_ANWTEXT to the two symbol kinds and changes the answer for no
        // other kind.
        EXPECT_EQ(IsSymbolObject(&object, true), fourState || kind == OBJ_KIND_ANWTEXT) << "kind " << kind;
    }
    EXPECT_FALSE(IsSymbolObject(nullptr, true));
}

} // namespace
