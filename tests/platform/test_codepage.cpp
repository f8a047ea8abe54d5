/*
 * Pins how plat::CodePage converts between byte text and UTF-16 for the numbers 1252, 932, 936,
 * 949 and 950. Tests of conversion build a CodePage from a number; tests of the current one set it
 * through ScopedCodePage and expect 1252 once that scope has closed. The closing test walks whole
 * byte ranges and hands each character to ExpectRoundTrip, which recognises an undefined one by
 * the fallback unit its caller names.
 */
#include "platform/codepage.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plat::CodePage;

namespace {

// The bytes sit at the edges of the lead ranges. For 932, 0x80 and 0xA0 lie just outside 0x81 to
// 0x9F, and 0xDF and 0xFD just outside 0xE0 to 0xFC.
struct LeadCase
{
    int number;
    std::vector<int> lead;
    std::vector<int> notLead;
};

// A defined character converts back to itself; undefined ones need not.
void ExpectRoundTrip(const CodePage& cp, const std::string& bytes, char16_t fallback)
{
    const std::u16string wide = cp.ToUtf16(bytes);
    // A failure here leaves only this helper, so the caller's loop goes on; the read of wide[0]
    // below needs the one unit.
    ASSERT_EQ(wide.size(), 1u);
    // A character that really maps to the fallback is skipped too, such as byte 0x3F, the question
    // mark itself, in 1252.
    if (wide[0] == fallback)
        return;
    // The UTF-16 text is compared, not the bytes: 932 holds some characters under two byte pairs,
    // and converting back can give only one of them.
    EXPECT_EQ(cp.ToUtf16(cp.FromUtf16(wide)), wide)
        << cp.Number() << " bytes " << std::hex << static_cast<int>(static_cast<unsigned char>(bytes[0]));
}

} // namespace

TEST(CodePage, LeadBytesFollowEachCodePage)
{
    const std::vector<LeadCase> cases = {
        {1252, {}, {0x00, 0x41, 0x81, 0xE4, 0xFF}},
        {932, {0x81, 0x9F, 0xE0, 0xFC}, {0x41, 0x80, 0xA0, 0xA1, 0xDF, 0xFD, 0xFF}},
        {936, {0x81, 0xB0, 0xFE}, {0x41, 0x80, 0xFF}},
        {949, {0x81, 0xC7, 0xFE}, {0x41, 0x80, 0xFF}},
        {950, {0x81, 0xA4, 0xFE}, {0x41, 0x80, 0xFF}},
    };
    for (const LeadCase& c : cases) {
        const CodePage cp(c.number);
        EXPECT_EQ(cp.IsDoubleByte(), c.number != 1252);
        for (int b : c.lead)
            EXPECT_TRUE(cp.IsLeadByte(static_cast<unsigned char>(b))) << c.number << " " << b;
        for (int b : c.notLead)
            EXPECT_FALSE(cp.IsLeadByte(static_cast<unsigned char>(b))) << c.number << " " << b;
    }
}

TEST(CodePage, UnknownNumbersFallBackTo1252)
{
    EXPECT_EQ(CodePage(437).Number(), 1252);
    EXPECT_EQ(CodePage(0).Number(), 1252);
    // Setting an unsupported number must not fail either; it shows as 1252 when the current code
    // page is asked for.
    const detest::ScopedCodePage scope(65001);
    EXPECT_EQ(CodePage::Current().Number(), 1252);
}

TEST(CodePage, CurrentFollowsSetCurrent)
{
    {
        const detest::ScopedCodePage scope(932);
        EXPECT_EQ(CodePage::Current().Number(), 932);
        EXPECT_EQ(CodePage::Current().ToUtf16("\x82\xA0"), u"\u3042");
    }
    EXPECT_EQ(CodePage::Current().Number(), 1252);
}

TEST(CodePage, ShownReadsTheTextInTheRunsCodePage)
{
    const std::string bytes = "\x82\xA0";
    {
        const detest::ScopedCodePage scope(932);
        EXPECT_EQ(plat::Shown(bytes), QString(QChar(0x3042)));
    }
    // Outside the scope the same two bytes are two characters: in 1252, 0x82 is a low quotation
    // mark and 0xA0 a no-break space.
    EXPECT_EQ(plat::Shown(bytes), QString::fromUtf16(u"\u201A\u00A0"));
}

TEST(CodePage, Cp1252MapsEveryByteAndTheUndefinedOnesAsWindowsDoes)
{
    const CodePage cp(1252);
    EXPECT_EQ(cp.ToUtf16("\x80\xE4\xDF"), u"\u20AC\u00E4\u00DF");
    // These five bytes have no character in 1252 and become the control of the same value. Without
    // that, the round trip of all 256 bytes below could not hold.
    EXPECT_EQ(cp.ToUtf16("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
    std::string all;
    // The text starts with a zero byte, so both conversions must go by the length and not stop at
    // a NUL.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::u16string wide = cp.ToUtf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(cp.FromUtf16(wide), all);
    EXPECT_EQ(cp.ToQString("\xC4rger"), QString::fromUtf8("\xC3\x84rger"));
    EXPECT_EQ(cp.FromQString(QString::fromUtf8("\xC3\xB6")), "\xF6");
}

TEST(CodePage, DoubleByteCharactersBecomeOneUnitEach)
{
    struct Case
    {
        int number;
        std::string bytes;
        std::u16string wide;
    };
    // Each row is checked in both directions. The first turns five bytes into three units, one for
    // A and one for each pair; in 936 the byte 0x80 is the euro sign on its own, without a trail
    // byte.
    const std::vector<Case> cases = {
        {932, "A\x82\xA0\x93\xFA", u"A\u3042\u65E5"},
        {932, "\x5C\x7E", u"\\~"},
        {936, "\xD6\xD0\x80", u"\u4E2D\u20AC"},
        {949, "\xC7\xD1", u"\uD55C"},
        {950, "\xA4\xA4", u"\u4E2D"},
    };
    for (const Case& c : cases) {
        const CodePage cp(c.number);
        EXPECT_EQ(cp.ToUtf16(c.bytes), c.wide) << c.number;
        EXPECT_EQ(cp.FromUtf16(c.wide), c.bytes) << c.number;
    }
}

TEST(CodePage, MalformedDoubleByteTextStaysOneUnitPerCharacter)
{
    const CodePage cp(932);
    // An undefined pair, a lead byte before a control byte, a lone lead byte at the end.
    EXPECT_EQ(cp.ToUtf16("\x85\x40"), u"\u30FB");
    // The lead byte takes the newline with it: two bytes give one fallback unit, and no line break
    // is left in the result.
    EXPECT_EQ(cp.ToUtf16(std::string("\x82\n", 2)), u"\u30FB");
    EXPECT_EQ(cp.ToUtf16("A\x82"), u"A\u30FB");
    // The fallback belongs to the code page: 936 gives a question mark where 932 gives U+30FB.
    EXPECT_EQ(CodePage(936).ToUtf16("A\xD6"), u"A?");
    EXPECT_EQ(cp.ToUtf16(""), u"");
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage(1252).FromUtf16(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(CodePage(932).FromUtf16(u"\u00E9"), "?");
    // A surrogate pair is one character, a lone surrogate another.
    EXPECT_EQ(CodePage(1252).FromUtf16(u"x\U0001F600y"), "x?y");
    EXPECT_EQ(CodePage(1252).FromUtf16(std::u16string(1, char16_t(0xD800)) + u"z"), "?z");
}

TEST(CodePage, EveryDefinedCharacterRoundTrips)
{
    for (int number : {1252, 932, 936, 949, 950}) {
        const CodePage cp(number);
        const char16_t fallback = number == 932 ? u'\u30FB' : u'?';
        for (int b = 0; b < 256; ++b) {
            if (cp.IsLeadByte(static_cast<unsigned char>(b))) {
                // No trail byte in these code pages is below 0x40, so the pairs start there;
                // undefined pairs above it come back as the fallback and are skipped.
                for (int trail = 0x40; trail < 256; ++trail)
                    ExpectRoundTrip(cp, {static_cast<char>(b), static_cast<char>(trail)}, fallback);
            } else {
                ExpectRoundTrip(cp, std::string(1, static_cast<char>(b)), fallback);
            }
        }
    }
}
