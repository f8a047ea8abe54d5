// Typed symbol names: what may be a name, what comes back as typed, and the
// message that refuses the rest, in a single-byte and a double-byte code page.
#include "gallery/symbolname.h"
#include "res/gallerydialogids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    int codePage;
    std::u16string typed;
    std::string name; // empty: refused with the empty-name message
};

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

const NameCase kNames[] = {
    {1252, u"Pump", "Pump"},
    {1252, u"pump", "pump"}, // case is the text's own: no other name is consulted here
    {1252, u" Pump 2 ", " Pump 2 "},
    {1252, u"Ventil \u00E4", "Ventil \xE4"},
    {1252, u"a.b", "a.b"},
    {1252, u"...x", "...x"},
    {1252, u"CONSOLE", "CONSOLE"},
    {1252, u"COM10", "COM10"},
    {1252, u"Com", "Com"},
    {1252, std::u16string(80, u'x'), std::string(80, 'x')},
    {1252, u"", ""},
    {1252, u"   ", ""},
    {1252, u".", ""},
    {1252, u"..", ""},
    {1252, u"...", ""},
    {1252, u"a/b", ""},
    {1252, u"a\\b", ""},
    {1252, u"../outside", ""},
    {1252, u"..\\..\\outside", ""},
    {1252, u"/etc/passwd", ""},
    {1252, u"a // comment", ""}, // the text file would cut it at "//"
    {1252, u"two\r\nlines", ""},
    {1252, u"tab\there", ""},
    {1252, std::u16string(u"nul\0x", 5), ""},
    {1252, u"end\u001Aof", ""},
    {1252, u"del\u007F", ""},
    {1252, u"CON", ""},
    {1252, u"con", ""},
    {1252, u"Nul.txt", ""},
    {1252, u"prn .x", ""},
    {1252, u"aux", ""},
    {1252, u"com1", ""},
    {1252, u"LPT9", ""},
    {1252, std::u16string(81, u'x'), ""},
    {1252, u"\u65E5\u672C", ""}, // the code page has no such characters
    {932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
    {932, std::u16string(40, u'\u65E5'), Repeated("\x93\xFA", 40)},
    {932, std::u16string(41, u'\u65E5'), ""}, // 82 bytes
    {932, u"\u00E4", ""},
};

TEST(SymbolName, NamesAreTakenAsTypedOrRefusedWithTheEmptyNameMessage)
{
    for (const NameCase& c : kNames) {
        const plat::CodePage codePage(c.codePage);
        const SymbolNameCheck check = CheckSymbolName(c.typed, codePage);
        const std::string shown = codePage.FromUtf16(c.typed);
        if (c.name.empty()) {
            EXPECT_FALSE(check.IsOk()) << shown;
            EXPECT_EQ(check.messageId, IDS_GAL_NAME_EMPTY) << shown;
            EXPECT_TRUE(check.name.empty()) << shown;
            continue;
        }
        EXPECT_TRUE(check.IsOk()) << shown;
        EXPECT_EQ(check.name, c.name);
    }
}

} // namespace
