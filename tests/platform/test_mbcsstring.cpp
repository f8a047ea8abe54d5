/*
 * Tests a string class that counts and cuts text by characters of the current code page while
 * storing bytes. Each test sets the code page through a scoped object before it builds strings,
 * since the same bytes form different characters under 1252, 932 and 936. Cuts are checked from
 * both ends by ExpectCuts, with counts below zero giving nothing and counts past the end giving
 * the whole text.
 */
#include "platform/mbcsstring.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One count n, in characters, with the bytes expected from the left and from the right.
struct CutCase
{
    int n;
    std::string left;
    std::string right;
};

void ExpectCuts(const CMbcsString& s, const std::vector<CutCase>& cases)
{
    for (const CutCase& c : cases) {
        EXPECT_EQ(s.Left(c.n), c.left) << "Left(" << c.n << ")";
        EXPECT_EQ(s.Right(c.n), c.right) << "Right(" << c.n << ")";
    }
}

} // namespace

TEST(MbcsString, EmptyTextHasNothingToCountOrCut)
{
    for (int number : {1252, 932}) {
        const detest::ScopedCodePage cp(number);
        const CMbcsString s;
        EXPECT_EQ(s.GetCharCount(), 0);
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_EQ(s.CharsToBytes(3), 0);
        EXPECT_FALSE(s.IsInsideChar(0));
        EXPECT_FALSE(s.IsLeadByte(0));
        ExpectCuts(s, {{-1, "", ""}, {0, "", ""}, {5, "", ""}});
        // Starts with old text to show that converting an empty string clears the target.
        std::u16string wide = u"old";
        EXPECT_EQ(s.ToWide(wide), 0);
        EXPECT_TRUE(wide.empty());
    }
}

TEST(MbcsString, SingleByteCodePageCutsBytes)
{
    const detest::ScopedCodePage cp(1252);
    // The literal is split because the f after \xFC would be read as another hex digit.
    const std::string text = "Pr\xFC"
                             "fung\x81";
    const CMbcsString s(text);
    EXPECT_EQ(s.GetCharCount(), 8);
    EXPECT_EQ(s.GetLength(), 8);
    for (int n = 1; n < 8; ++n) {
        EXPECT_EQ(s.Left(n), text.substr(0, n));
        EXPECT_EQ(s.Right(n), text.substr(8 - n));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(s.IsLeadByte(i));
        EXPECT_FALSE(s.IsInsideChar(i));
    }
    ExpectCuts(s, {{-2, "", ""}, {0, "", ""}, {8, text, text}, {99, text, text}});
    std::u16string wide;
    // ToWide returns bytes, not characters: 8 UTF-16 units make 16. The byte 0x81 becomes U+0081.
    EXPECT_EQ(s.ToWide(wide), 16);
    EXPECT_EQ(wide, u"Pr\u00FCfung\u0081");
}

TEST(MbcsString, DoubleByteCharactersAreNeverSplit)
{
    for (int number : {932, 936}) {
        const detest::ScopedCodePage cp(number);
        // One single-byte character, then one double-byte character.
        const std::string pair = number == 932 ? "\x82\xA0" : "\xD6\xD0";
        const CMbcsString s("A" + pair);
        EXPECT_EQ(s.GetCharCount(), 2);
        EXPECT_EQ(s.GetLength(), 3);
        EXPECT_FALSE(s.IsLeadByte(0));
        EXPECT_TRUE(s.IsLeadByte(1));
        EXPECT_FALSE(s.IsLeadByte(2));
        EXPECT_FALSE(s.IsInsideChar(1));
        // An index is inside a character when a cut there would split it: 2 falls between lead and
        // trail byte, while 1 and the end, 3, are boundaries. An index outside the text, such as
        // -1, also counts as inside.
        EXPECT_TRUE(s.IsInsideChar(2));
        EXPECT_FALSE(s.IsInsideChar(3));
        EXPECT_TRUE(s.IsInsideChar(-1));
        EXPECT_EQ(s.CharsToBytes(1), 1);
        EXPECT_EQ(s.CharsToBytes(2), 3);
        EXPECT_EQ(s.CharsToBytes(-4), 0);
        ExpectCuts(s, {{-1, "", ""},
                       {0, "", ""},
                       {1, "A", pair},
                       {2, "A" + pair, "A" + pair},
                       {7, "A" + pair, "A" + pair}});
        std::u16string wide;
        EXPECT_EQ(s.ToWide(wide), 4);
        EXPECT_EQ(wide.size(), 2u);
    }
}

TEST(MbcsString, MixedTextCutsAtCharacterBoundaries)
{
    const detest::ScopedCodePage cp(932);
    // "a", two double-byte characters, "b", one more double-byte character.
    const CMbcsString s("a\x82\xA0\x82\xA2"
                        "b\x93\xFA");
    EXPECT_EQ(s.GetCharCount(), 5);
    // Left(2) takes 1 + 2 = 3 bytes. Left(3) and Right(3) both take 5 bytes and overlap in the
    // middle character.
    ExpectCuts(s, {{2, "a\x82\xA0", "b\x93\xFA"},
                   {3, "a\x82\xA0\x82\xA2",
                    "\x82\xA2"
                    "b\x93\xFA"}});
    EXPECT_EQ(s.ToWide(), u"a\u3042\u3044b\u65E5");
}

TEST(MbcsString, LoneLeadByteAtTheEndIsOneCharacterAndNothingIsReadBeyondIt)
{
    const detest::ScopedCodePage cp(932);
    const std::string text("A\x82");
    const CMbcsString s(text);
    EXPECT_EQ(s.GetCharCount(), 2);
    // Without a trail byte after it, 0x82 is not reported as a lead byte, yet it still counts as
    // one character. Index 2 is the end of the text and a boundary; 3 lies beyond it.
    EXPECT_FALSE(s.IsLeadByte(1));
    EXPECT_FALSE(s.IsInsideChar(1));
    EXPECT_FALSE(s.IsInsideChar(2));
    EXPECT_TRUE(s.IsInsideChar(3));
    ExpectCuts(s, {{1, "A", "\x82"}, {2, text, text}});
    EXPECT_EQ(s.ToWide().size(), 2u);

    const CMbcsString alone("\x82");
    EXPECT_EQ(alone.GetCharCount(), 1);
    EXPECT_EQ(alone.Left(1), "\x82");
}

// A letter without a capital in the code page keeps its byte; a double-byte
// character keeps both, even where its trail byte reads as a small letter.
TEST(MbcsString, UpperCaseKeepsWhatTheCodePageCannotCapitalise)
{
    struct Case
    {
        int codePage;
        std::string text;
        std::string upper;
    };
    // No fixed distance separates small letters from capitals in 1252: 0xE9 drops by 0x20, 0x9A by
    // 0x10 and 0xFF by 0x60. In 932 and 936 a plain 'a' changes, but the same byte 0x61 after a
    // lead byte must not.
    const std::vector<Case> cases = {
        {1252, "title 1-z", "TITLE 1-Z"},
        {1252,
         "\xB5"
         "a\x83",
         "\xB5"
         "A\x83"},                              // micro and f-hook: capitals outside 1252
        {1252, "\xE9\x9A\xFF", "\xC9\x8A\x9F"}, // e-acute, s-caron, y-diaeresis
        {1252, "\xDF", "\xDF"},                 // sharp s has a two-letter capital
        {932, "x\x82\x61y", "X\x82\x61Y"},      // trail byte 'a'
        {932, "\x82\x81\xB1", "\x82\x81\xB1"},  // full-width a, half-width katakana
        {932, "a\x82", "A\x82"},                // a lead byte at the end
        {936, "a\xB0\x61z", "A\xB0\x61Z"},
        {936, "\xA3\xE1", "\xA3\xE1"}, // full-width a
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << c.text);
        const detest::ScopedCodePage cp(c.codePage);
        EXPECT_EQ(CMbcsString(c.text).ToUpper(), c.upper);
    }
}
