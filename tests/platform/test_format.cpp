/*
 * Checks printf-like formatting through FormatChecked, which takes a list of FormatArg, and
 * through Format, which takes plain C++ values. RunCases compares tables of formats with their
 * expected text. Where specifiers and arguments fit, the text comes out formatted; where they do
 * not, the format is expected unchanged with the arguments after it, separated by spaces. A choice
 * in braces picks its words by the number shown last before it.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using plat::Format;
using plat::FormatArg;
using plat::FormatChecked;

namespace {

struct Case
{
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

// A failed row does not end the loop, and the message names its format, so one run reports every
// row that is wrong.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(FormatChecked(c.format, c.args), c.expected) << "format: " << c.format;
}

} // namespace

TEST(Format, MatchingSpecifiersFormatAsPrintfDoes)
{
    // Integers arrive as 64 bits, yet -1 under %u gives 4294967295, the 32-bit value. 2.25 lies
    // exactly between 2.2 and 2.3 and rounds to the even digit. %f also takes an integer, and %c a
    // character's number, so 65 gives A.
    RunCases({
        {"%d items", {std::int64_t{5}}, "5 items"},
        {"%08d", {std::int64_t{42}}, "00000042"},
        {"%i|%+d|% d", {std::int64_t{-3}, std::int64_t{4}, std::int64_t{4}}, "-3|+4| 4"},
        {"%u", {std::int64_t{-1}}, "4294967295"},
        {"%x %X %lx", {std::int64_t{255}, std::uint64_t{0xABCDEF}, std::int64_t{16}}, "ff ABCDEF 10"},
        {"%u,%u,%d", {std::uint64_t{2}, std::uint64_t{3}, std::int64_t{-1}}, "2,3,-1"},
        {"[%5s][%-5s][%.2s]",
         {std::string("ab"), std::string("ab"), std::string("abcd")},
         "[   ab][ab   ][ab]"},
        {"%s%c.chm", {std::string("/opt/editor"), 'b'}, "/opt/editorb.chm"},
        {"%c%c", {std::int64_t{65}, 'z'}, "Az"},
        {"%.1f %f", {2.25, std::int64_t{1}}, "2.2 1.000000"},
        {"100%% of %d", {std::int64_t{7}}, "100% of 7"},
        {"no specifiers", {}, "no specifiers"},
        {"", {}, ""},
    });
}

TEST(Format, MismatchedFormatsGivePlainText)
{
    // One bad specifier spoils the whole format: with two %d and one argument, not even the first
    // is filled in. %n, %* and %p are refused even when arguments are there for them, and so are a
    // width of 99999 and a precision of 5000.
    RunCases({
        {"%s", {std::int64_t{5}}, "%s 5"},
        {"%d", {std::string("x")}, "%d x"},
        {"%d", {2.5}, "%d 2.5"},
        {"%s", {'c'}, "%s c"},
        {"%d and %d", {std::int64_t{1}}, "%d and %d 1"},
        {"%s", {}, "%s"},
        {"%n%d", {std::int64_t{1}}, "%n%d 1"},
        {"%*d", {std::int64_t{3}, std::int64_t{4}}, "%*d 3 4"},
        {"%p", {std::uint64_t{0}}, "%p 0"},
        {"50%", {}, "50%"},
        {"%99999d", {std::int64_t{1}}, "%99999d 1"},
        {"%.5000f", {1.0}, "%.5000f 1"},
        {"%5%", {}, "%5%"},
    });
}

TEST(Format, ArgumentsAreNeverReadAsFormats)
{
    // An argument's text is inserted as it stands and not scanned again, so its %s and %n do not
    // ask for further arguments.
    EXPECT_EQ(Format("Cannot open <%s>", "100%s%n"), "Cannot open <100%s%n>");
    // The length is given because the constructor would otherwise stop at the NUL; the result has
    // to keep it, five bytes with the brackets.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Format("[%s]", withNul), std::string("[a\0b]", 5));
    // Arguments left over once every specifier is served are dropped, and this does not count as a
    // mismatch.
    EXPECT_EQ(Format("%d", 1, 2, "extra"), "1");
}

TEST(Format, TypedArgumentsKeepTheirMeaning)
{
    // std::uint8_t is a character type in C++, but it has to print as the number 200 here, while
    // 'x' below stays a character.
    const std::uint8_t byte = 200;
    // The value does not fit 32 bits, and %d must still show it in full without an l in the
    // format.
    const long big = -5000000000L;
    EXPECT_EQ(Format("%d %u %d", byte, 7u, big), "200 7 -5000000000");
    EXPECT_EQ(Format("%d%d", true, false), "10");
    EXPECT_EQ(Format("%s/%s", std::string_view("dir"), std::string("file")), "dir/file");
    EXPECT_EQ(Format("%c", 'x'), "x");
}

// A count's words follow the number shown last before them: one, or any other.
TEST(Format, ChoicesFollowTheCountBeforeThem)
{
    // Only 1 takes the first words; 0, 2 and -1 take the second. With two numbers the nearer one
    // decides, so 2 of 1 gives file. Words may be empty, and braces inside a string argument stay
    // plain text. A broken choice turns the whole format into plain text, including a %d that
    // would have fitted.
    RunCases({
        {"%d %{symbol was|symbols were} left out", {std::int64_t{1}}, "1 symbol was left out"},
        {"%d %{symbol was|symbols were} left out", {std::int64_t{2}}, "2 symbols were left out"},
        {"%d %{object|objects}", {std::int64_t{0}}, "0 objects"},
        {"%d %{object|objects}", {std::int64_t{-1}}, "-1 objects"},
        {"%u free %{code|codes}", {std::uint64_t{1}}, "1 free code"},
        {"Page %d: %d %{object|objects}", {std::int64_t{1}, std::int64_t{3}}, "Page 1: 3 objects"},
        {"Page %d: %d %{object|objects}", {std::int64_t{4}, std::int64_t{1}}, "Page 4: 1 object"},
        {"%d of %d %{file|files}; %s",
         {std::int64_t{2}, std::int64_t{1}, std::string("%{a|b}")},
         "2 of 1 file; %{a|b}"},
        {"%d %{|s}", {std::int64_t{1}}, "1 "},
        // Nothing counted before it, or no end: a broken format.
        {"%{one|other} %d", {std::int64_t{1}}, "%{one|other} %d 1"},
        {"%s %{one|other}", {std::string("x")}, "%s %{one|other} x"},
        {"%d %{one other}", {std::int64_t{1}}, "%d %{one other} 1"},
        {"%d %{one|other", {std::int64_t{1}}, "%d %{one|other 1"},
        {"%d %{a|b|c}", {std::int64_t{1}}, "%d %{a|b|c} 1"},
    });
}
