// The command line as the program reads it once Qt has taken its options.
#include "app/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, TheLanguageIsTheFirstLetterLowerCasedFromAToL)
{
    // Only the first argument decides: {"", "c"} gives 'b', so an empty one is not skipped in
    // favour of the next. "\xC4" is negative where char is signed, which a plain tolower call must
    // not be given.
    const std::pair<Args, char> cases[] = {
        {{}, 'b'},          {{""}, 'b'},      {{"C"}, 'c'},     {{"c"}, 'c'},  {{"a"}, 'a'},
        {{"L"}, 'l'},       {{"m"}, 'b'},     {{"7"}, 'b'},     {{" c"}, 'b'}, {{"\xC4"}, 'b'},
        {{"Dx", "a"}, 'd'}, {{"", "c"}, 'b'}, {{"hello"}, 'h'},
    };
    for (const auto& [arguments, letter] : cases) {
        EXPECT_EQ(ReadCommandLine(arguments).language, letter) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(ReadCommandLine(arguments).wipeSettings);
    }
}

TEST(CommandLine, AMinusAnywhereAsksForTheSettingsToGo)
{
    // "b-x" counts although its minus neither starts the argument nor stands alone.
    const std::pair<Args, bool> cases[] = {
        {{"-"}, true},  {{"b", "-"}, true}, {{"b-x"}, true},     {{"b", "--reset"}, true},
        {{"b"}, false}, {{}, false},        {{"b", "c"}, false},
    };
    for (const auto& [arguments, wipe] : cases)
        EXPECT_EQ(ReadCommandLine(arguments).wipeSettings, wipe) << ::testing::PrintToString(arguments);
}

TEST(CommandLine, NothingBeyondTheLimitCounts)
{
    // The filler alone uses up the whole limit, so the minus after it lies beyond, however
    // separators are counted, while the leading "c" still lies within.
    const Args arguments = {"c", std::string(kMaxCommandLineBytes, 'x'), "-"};
    const CommandLine line = ReadCommandLine(arguments);
    EXPECT_EQ(line.language, 'c');
    EXPECT_FALSE(line.wipeSettings);
}

} // namespace
