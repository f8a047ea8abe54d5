/*
 * Checks the caption chosen for a kind and state, and which states a kind allows. The first test
 * fills the shared string table with texts that name their own ids, then empties it.
 */
#include "model/statecaptions.h"

#include "platform/stringtable.h"

#include <gtest/gtest.h>

TEST(StateCaptions, FollowTheInformationKind)
{
    auto& table = plat::StringTable::Run();
    table.Clear();
    for (int id = 3029; id <= 3044; ++id)
        table.Set(id, "s" + std::to_string(id));
    struct Case
    {
        int kind, state;
        std::string caption;
    };
    // Kind 2 counts from 3029, 3 from 3033, 5 from 3041; kinds 1 and 9 share 3037 with kind 4.
    // States 7 and -1 fall back to state 0.
    const Case cases[] = {
        {0, 0, "00"},    {0, 1, "01"},    {0, 2, "10"},    {0, 3, "11"},    {0, 7, "00"},    {2, 1, "s3030"},
        {3, 3, "s3036"}, {4, 0, "s3037"}, {5, 2, "s3043"}, {1, 2, "s3039"}, {9, 3, "s3040"}, {5, -1, "s3041"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStateCaption(c.kind, c.state), c.caption) << c.kind << " " << c.state;
    table.Clear();
}

TEST(StateCaptions, FourthStateOnlyWhereTheKindHasOne)
{
    for (int kind = 0; kind <= 6; ++kind)
        for (int state = 0; state <= 3; ++state)
            EXPECT_EQ(IsStateAllowed(kind, state), !(state == 3 && (kind == 2 || kind == 3)))
                << kind << " " << state;
}
