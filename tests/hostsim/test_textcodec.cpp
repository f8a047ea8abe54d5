// The pieces every host file is split into: tokens and decimal numbers, as
// strict as the files need and the same on every path through them.
#include "hostsim/textcodec.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

using hostsim::Token;

// One line and what splitting it must give. When ok is false the tokens are not compared, so a
// refused line leaves them open.
struct TokenCase
{
    const char* line;
    bool ok;
    std::vector<std::pair<std::string, bool>> tokens; // text, quoted
};

TEST(Tokenize, SplitsAtBlanksAndKeepsQuotedTextsWhole)
{
    // The outer quotes are removed but escapes stay as written, so a backslash before a quote is
    // still in the token. An empty pair of quotes is a token too. A quote has to open a token and
    // a blank or the line's end has to follow the closing one, so a"b" and "a"b are both refused.
    const TokenCase cases[] = {
        {"", true, {}},
        {" \t ", true, {}},
        {"int 5", true, {{"int", false}, {"5", false}}},
        {"\t  int\t@width  240  ", true, {{"int", false}, {"@width", false}, {"240", false}}},
        {"str \"a b\"", true, {{"str", false}, {"a b", true}}},
        {"str \"\"", true, {{"str", false}, {"", true}}},
        {"\"x\\\"y\" z", true, {{"x\\\"y", true}, {"z", false}}},
        {"\"ends in \\\\\"", true, {{"ends in \\\\", true}}},
        {"\"\t\"\t\"#\"", true, {{"\t", true}, {"#", true}}},
        {"str \"open", false, {}},
        {"str \"escaped end\\\"", false, {}},
        {"str \"a\\", false, {}},
        {"str \"a\"b", false, {}},
        {"str a\"b\"", false, {}},
        {"a\"", false, {}},
    };
    // Starts with a leftover token. The first case expects none, so it fails if Tokenize adds to
    // the vector without clearing it.
    std::vector<Token> tokens{{"stale", false}};
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Asserted, because comparing tokens is pointless when the verdict on the line is already
        // wrong.
        ASSERT_EQ(hostsim::Tokenize(c.line, tokens), c.ok);
        if (!c.ok)
            continue;
        std::vector<std::pair<std::string, bool>> got;
        for (const Token& t : tokens)
            got.emplace_back(std::string(t.text), t.quoted);
        EXPECT_EQ(got, c.tokens);
    }
}

// What ParseDecimal promises, spelt out with the standard parser.
std::optional<std::int64_t> ReferenceDecimal(const std::string& text, std::int64_t min, std::int64_t max)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Twenty characters are just enough for the lowest 64-bit value with its sign. The limit
    // counts characters, not value: a 1 behind 19 zeros passes, behind 20 zeros it is refused.
    if (text.empty() || text.size() > 20 || text[0] == '+')
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The parser stops at the first character it can't use, so 12a is caught by the end pointer.
    // Overflow comes back as an error code, and the range check is left for values that did parse.
    if (ec != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

TEST(ParseDecimal, TakesExactlyWhatTheStandardParserTakesWithinTheRange)
{
    // Pairs on both sides of each limit: the last value that fits 32 or 64 bits and the first that
    // does not. The others try signs, blanks, leading zeros and the length limit.
    const std::string edges[] = {"",
                                 "-",
                                 "+1",
                                 "0",
                                 "-0",
                                 "007",
                                 "12a",
                                 " 1",
                                 "1 ",
                                 "--1",
                                 "2147483647",
                                 "2147483648",
                                 "-2147483648",
                                 "-2147483649",
                                 "999999999999999999",
                                 "-999999999999999999",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "00000000000000000001",
                                 "000000000000000000001"};
    for (const std::string& text : edges) {
        EXPECT_EQ(hostsim::ParseDecimal(text, INT64_MIN, INT64_MAX),
                  ReferenceDecimal(text, INT64_MIN, INT64_MAX))
            << "'" << text << "'";
        // The same texts in a narrower range: 2147483648 is a number in the call above and out of
        // range here.
        EXPECT_EQ(hostsim::ParseDecimal(text, INT32_MIN, INT32_MAX),
                  ReferenceDecimal(text, INT32_MIN, INT32_MAX))
            << "'" << text << "'";
    }
    // The seed is fixed, so a failure comes back with the same texts on the next run.
    std::mt19937 rng(3);
    const char alphabet[] = "0123456789-+ x";
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 21, so empty texts and texts one past the length limit both occur.
        std::string text(rng() % 22, '0');
        // About a quarter of the characters come from the mixed alphabet and the rest are digits,
        // so enough texts stay valid. The minus one leaves out the terminating zero of the array.
        for (char& c : text)
            c = rng() % 4 == 0 ? alphabet[rng() % (sizeof alphabet - 1)]
                               : static_cast<char>('0' + rng() % 10);
        EXPECT_EQ(hostsim::ParseDecimal(text, -1000, 70000), ReferenceDecimal(text, -1000, 70000))
            << "'" << text << "'";
    }
}

} // namespace
