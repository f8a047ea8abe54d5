// Reading then writing a parameter file keeps every node, label and text.
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nodes of every kind, records the editor knows nothing of, labels, escapes,
// both text tables and an empty directory: all must survive unchanged.
const char kCanonical[] = "#DPS 1 byte\n"
                          "tool \"Host tool\" \"V1\" 1714557600 123 \"HOST.ERR\"\n"
                          "text 800 7 \"plain \\\"quoted\\\" \\xe4\"\n"
                          "unitext 315 1 \"STATION 1\"\n"
                          "unitext 315 2 \"\xc3\xa4\\u0001\\ud800\"\n"
                          "dir 322\n"
                          "root {\n"
                          "  struc 547 183 @geometry {\n"
                          "    int @width 240\n"
                          "    int @height 64\n"
                          "  }\n"
                          "  struc 900 901 @vendor {\n"
                          "    str @name \"x\\ty\"\n"
                          "    bytes @blob 3 00ff10\n"
                          "    bytes 0 -\n"
                          "    bool 1\n"
                          "    tref 800 7\n"
                          "    int -2147483648\n"
                          "    tnum @number 65535\n"
                          "    rec 55 @plain {\n"
                          "      int 1\n"
                          "    }\n"
                          "    list 77 {\n"
                          "      listh 12 {\n"
                          "        struc 1 2 {\n"
                          "        }\n"
                          "      }\n"
                          "    }\n"
                          "  }\n"
                          "}\n";

// Turns a byte mode file into its text mode twin: every LF becomes CR LF and the mode word in the
// header changes. Only the first "byte" is replaced, so the "bytes" nodes further down stay as
// they are. Input without that word makes replace() throw, as find() then returns npos.
std::string ToText(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            out += "\r\n";
        else
            out += bytes[i];
    }
    return out.replace(out.find("byte"), 4, "text");
}

TEST(ParFileRoundTrip, CanonicalFileGivesTheSameBytesInBothModes)
{
    CPSet set;
    set.ReadPcSetFromMemory(kCanonical, ParFileMode::Byte);
    EXPECT_EQ(set.WritePcSetToMemory(ParFileMode::Byte), kCanonical);

    // The set was read in byte mode and is written in text mode, then the reverse is done with a
    // second set. So the mode affects only the spelling of the file, and nothing of it may stick
    // to the nodes.
    const std::string text = ToText(kCanonical);
    EXPECT_EQ(set.WritePcSetToMemory(ParFileMode::Text), text);
    CPSet again;
    again.ReadPcSetFromMemory(text, ParFileMode::Text);
    EXPECT_EQ(again.WritePcSetToMemory(ParFileMode::Text), text);
    EXPECT_EQ(again.WritePcSetToMemory(ParFileMode::Byte), kCanonical);
}

TEST(ParFileRoundTrip, TextsAndUnknownRecordsAreReadAsWritten)
{
    CPSet set;
    set.ReadPcSetFromMemory(kCanonical, ParFileMode::Byte);
    EXPECT_EQ(set.GetUniText({315, 2}), (std::u16string{u'\u00e4', u'\u0001', u'\xd800'}));
    // Texts of this table are bytes and not Unicode: the escape \xe4 gives the single byte e4.
    EXPECT_EQ(set.GetText({800, 7}), "plain \"quoted\" \xe4");
    // "dir 322" has no texts, so the entry must exist and yet be empty; a reader that dropped
    // empty directories would fail here.
    ASSERT_NE(set.GetUniTextDirEntry(322, false), nullptr);
    EXPECT_TRUE(set.GetUniTextDirEntry(322, false)->IsEmpty());

    auto* geometry = dynamic_cast<CBP_DisplayGeometry*>(set.GetPSidStruc(parid::SidGeometry));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetDisplayWidth(), 240);
    EXPECT_EQ(geometry->GetCharWidth(), 0) << "a missing field reads as 0";

    CPSidStruc* vendor = set.GetPSidStruc(900);
    ASSERT_NE(vendor, nullptr);
    EXPECT_EQ(vendor->GetClassId(), 901);
    EXPECT_EQ(vendor->GetLabel(), "vendor");
    // Children are counted from 0 in file order, with or without a label: name, blob, the empty
    // block, bool, tref, int (5), tnum (6), rec (7) and list. A node added to kCanonical before
    // one of these shifts the indexes used below.
    EXPECT_EQ(vendor->GetChildCount(), 9);
    EXPECT_EQ(vendor->GetIntField(5), -2147483648);
    auto* plain = dynamic_cast<CPStruc*>(vendor->GetChild(7));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetKind(), ParKind::Struc);
    EXPECT_EQ(plain->GetIntField(0), 1);
    // The static_cast checks nothing, so it relies on child 6 being the tnum node.
    EXPECT_EQ(static_cast<CPTextNr*>(vendor->GetChild(6))->Get(), 65535);
}

// The input mixes CR LF with a bare LF, indents with tabs and odd spaces, and ends without a line
// end. The writer drops the comment and the blank line, indents by two spaces for each level and
// ends each line with CR LF, the last one too.
TEST(ParFileRoundTrip, NonCanonicalSpellingIsReadAndWrittenCanonically)
{
    const char messy[] = "#DPS 1 text\r\n"
                         "# a comment\r\n"
                         "\r\n"
                         "root {\r\n"
                         "\t struc 542 36 {\r\n"
                         "int\t7\n"
                         "   }   \r\n"
                         "}";
    CPSet set;
    set.ReadPcSetFromMemory(messy, ParFileMode::Text);
    EXPECT_EQ(set.WritePcSetToMemory(ParFileMode::Text), "#DPS 1 text\r\n"
                                                         "root {\r\n"
                                                         "  struc 542 36 {\r\n"
                                                         "    int 7\r\n"
                                                         "  }\r\n"
                                                         "}\r\n");
}

TEST(ParFileRoundTrip, TypedRecordsBuiltInCodeReadBackAsTheirTypes)
{
    CPSet set;
    auto* list = set.AppendNew<CPListWHead>();
    // The head is appended first because GetHead() is expected to find it in the list read back.
    // It also takes index 0, which makes the symbol child 1 and the CBP_DOBmWert record child 2.
    list->AppendNew<CBP_DisplayHead>()->SetLevel(3);
    auto* symbol = list->AppendNew<CBP_AnimatedSymbol>();
    symbol->SetStateCount(4);
    // States count from 0, so a count of 4 gives states 0 to 3. Only state 2 gets codes; state 3
    // is checked later for its index, to show that a state without codes keeps its place.
    symbol->GetState(2)->SetCodes({1, 2, 3});
    list->AppendNew<CBP_DOBmWert>()->SetLink(0x1234);

    CPSet back;
    back.ReadPcSetFromMemory(set.WritePcSetToMemory(ParFileMode::Byte), ParFileMode::Byte);
    auto* list2 = dynamic_cast<CPListWHead*>(back.GetChild(0));
    ASSERT_NE(list2, nullptr);
    auto* head = dynamic_cast<CBP_DisplayHead*>(list2->GetHead());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetLevel(), 3);
    auto* symbol2 = dynamic_cast<CBP_AnimatedSymbol*>(list2->GetChild(1));
    ASSERT_NE(symbol2, nullptr);
    ASSERT_NE(symbol2->GetState(2), nullptr);
    EXPECT_EQ(symbol2->GetState(2)->GetCodes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(symbol2->GetState(2)->GetCodeCount(), 3);
    EXPECT_EQ(symbol2->GetState(3)->GetIndex(), 3);
    auto* bm = dynamic_cast<CBP_DOBmWert*>(list2->GetChild(2));
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->GetLink(), 0x1234);
    // Comparing the written bytes also covers the fields that no getter above has looked at.
    EXPECT_EQ(back.WritePcSetToMemory(ParFileMode::Byte), set.WritePcSetToMemory(ParFileMode::Byte));
}

// The first number alone does not choose the type: 65 together with class 999 must not give a
// CBP_DOMdText. The second check is needed because a null child would pass the first one as well.
TEST(ParFileRoundTrip, ARecordOfAKnownIdButAnotherClassStaysPlain)
{
    CPSet set;
    set.ReadPcSetFromMemory("#DPS 1 byte\nroot {\n  struc 65 999 {\n  }\n}\n", ParFileMode::Byte);
    EXPECT_EQ(dynamic_cast<CBP_DOMdText*>(set.GetChild(0)), nullptr);
    EXPECT_NE(dynamic_cast<CPSidStruc*>(set.GetChild(0)), nullptr);
}

} // namespace
