// The host's data-object list, link list and fixed font.
#include "hostapi/dolist.h"
#include "hostapi/fixedcharset.h"
#include "hostapi/linklist.h"
#include "hostsim/dolistfile.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedcodepage.h"

namespace {

// The fields are level, group, display text, type, object handle, address, information kind and
// type, display types and the routing to levels 1 and 2. Numbers may be decimal or hex, and texts
// are UTF-8. Address 0x0102 comes twice with different routing to level 1, on purpose.
const char kDoList[] = "#DOLIST 1\n"
                       "do 1 \"Feeder\" \"Sch\xc3\xbctz Q1\" \"Double\" 0x10001 0x0101 2 0 0x0000 1 0\n"
                       "do 1 \"Feeder\" \"Current\" \"Measured\" 65538 0x0102 6 0x80000001 0x0004 0 1\n"
                       "do 1 \"Feeder\" \"Copy\" \"Same address\" 7 0x0102 3 0 0 1 1\n"
                       "# a comment\n"
                       "do 3 \"Bay\" \"Level three\" \"Single\" 9 0x0301 1 1 0 0 1\n";

class HostLists : public hosttest::HostFolderTest
{
};

TEST_F(HostLists, TheDataObjectListHoldsTheEntriesOfOneLevel)
{
    // The file is UTF-8 and the list gives its texts in the process code page, so the two bytes of
    // the umlaut come out as the single byte 0xFC.
    detest::ScopedCodePage cp(1252);
    WriteHostFile("dolist.txt", kDoList);
    CDeDOList list;
    ASSERT_TRUE(list.Read(kExeDir, 1));
    // The fourth entry belongs to level 3 and is left out; indexes count only the entries of the
    // level read.
    ASSERT_EQ(list.GetSize(), 3);
    const CDeDOListEntry* e = list.GetAt(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(list.GetAt(0)->GetDisplayText(), "Sch\xfctz Q1");
    EXPECT_EQ(e->GetGruppe(), "Feeder");
    EXPECT_EQ(e->GetTyp(), "Measured");
    EXPECT_EQ(e->GetHObj(), 65538u);
    EXPECT_EQ(e->GetObjAdr(), 0x102);
    EXPECT_EQ(e->GetInfoArt(), 6u);
    EXPECT_EQ(e->GetInfoType(), 0x80000001u);
    EXPECT_EQ(e->GetDisplayTypes(), 4);
    // Three entries have the indexes 0 to 2; outside them there is a null pointer and no failure.
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    // The first entry of an address decides its routing.
    EXPECT_NE(list.IsRangierbarToBedienEbene(0x0101, 1), 0);
    EXPECT_EQ(list.IsRangierbarToBedienEbene(0x0101, 2), 0);
    // The later entry with this address would allow level 1, but the earlier one has 0 there.
    EXPECT_EQ(list.IsRangierbarToBedienEbene(0x0102, 1), 0);
    EXPECT_NE(list.IsRangierbarToBedienEbene(0x0102, 2), 0);
    EXPECT_EQ(list.IsRangierbarToBedienEbene(0x0301, 2), 0) << "an entry of another level";
    EXPECT_EQ(list.IsRangierbarToBedienEbene(0x0101, 3), 0);

    // Reading again replaces the entries and does not add to them.
    ASSERT_TRUE(list.Read(kExeDir, 3));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->GetObjAdr(), 0x301);
}

TEST_F(HostLists, AListThatCannotBeReadIsEmptyAndSaysSo)
{
    CDeDOList list;
    EXPECT_FALSE(list.Read(kExeDir, 1));
    WriteHostFile("dolist.txt", "do 1 \"a\" \"b\" \"c\" 1 2 3 4 5 1 1\n");
    EXPECT_FALSE(list.Read(kExeDir, 1)) << "no header";
    // In turn: a level that does not exist, an address over 16 bits, a routing flag other than 0
    // or 1, a text too few, a text without quotes and a field too many.
    for (const char* bad :
         {"do 2 \"a\" \"b\" \"c\" 1 2 3 4 5 1 1\n", "do 1 \"a\" \"b\" \"c\" 1 0x10000 3 4 5 1 1\n",
          "do 1 \"a\" \"b\" \"c\" 1 2 3 4 5 1 2\n", "do 1 \"a\" \"b\" 1 2 3 4 5 1 1\n",
          "do 1 a \"b\" \"c\" 1 2 3 4 5 1 1\n", "do 1 \"a\" \"b\" \"c\" 1 2 3 4 5 1 1 9\n"}) {
        // A bad line refuses the whole list, also after good lines.
        WriteHostFile("dolist.txt", std::string(kDoList) + bad);
        EXPECT_FALSE(list.Read(kExeDir, 1)) << bad;
        EXPECT_EQ(list.GetSize(), 0) << bad;
    }
}

TEST_F(HostLists, TheDataObjectFileRoundTrips)
{
    std::vector<hostsim::DoEntry> entries;
    std::string error;
    ASSERT_TRUE(hostsim::ParseDoList(kDoList, entries, error)) << error;
    const std::string formatted = hostsim::FormatDoList(entries);
    std::vector<hostsim::DoEntry> again;
    ASSERT_TRUE(hostsim::ParseDoList(formatted, again, error)) << error;
    // Two formatted texts are compared and not the input, which mixes decimal and hex and holds a
    // comment line. The search below shows that a value with its top bit set comes through whole.
    EXPECT_EQ(hostsim::FormatDoList(again), formatted);
    EXPECT_NE(formatted.find("0x80000001"), std::string::npos);
}

TEST_F(HostLists, TheLinkListWritesBackWhatWasRead)
{
    // Objects 1 and 2 are left out on purpose: a gap, an index past the end and a negative one all
    // read as 0, which means no link.
    WriteHostFile("linklist.txt", "#LINKLIST 1\nhobj 0 100\nhobj 3 0x10003\n");
    CEVDeLinkList links;
    ASSERT_TRUE(links.Read(kExeDir));
    EXPECT_EQ(links.GetHOBJ(0), 100u);
    EXPECT_EQ(links.GetHOBJ(1), 0u);
    EXPECT_EQ(links.GetHOBJ(3), 0x10003u);
    EXPECT_EQ(links.GetHOBJ(4), 0u);
    EXPECT_EQ(links.GetHOBJ(-1), 0u);
    ASSERT_TRUE(links.Write(kExeDir));
    CEVDeLinkList again;
    ASSERT_TRUE(again.Read(kExeDir));
    EXPECT_EQ(again.GetHOBJ(3), 0x10003u);

    // In turn: an object number too large, a handle one over 32 bits, a handle missing and no
    // header.
    for (const char* bad : {"#LINKLIST 1\nhobj 100000 1\n", "#LINKLIST 1\nhobj 1 0x100000000\n",
                            "#LINKLIST 1\nhobj 1\n", "hobj 1 1\n"}) {
        WriteHostFile("linklist.txt", bad);
        EXPECT_FALSE(links.Read(kExeDir)) << bad;
        // Object 0 was linked to 100 by the first read, so a refused file also drops the links
        // held before.
        EXPECT_EQ(links.GetHOBJ(0), 0u);
    }
}

TEST_F(HostLists, TheFixedFontHoldsConsecutiveCodes)
{
    // Each character has 16 hex digits, which are 8 bytes.
    WriteHostFile("fixedcharset.txt",
                  "#FIXEDCHARS 1\noffset 100\nchar 100 0102030405060708\nchar 101 ff00ff00ff00ff00\n");
    CEVDevFixedCharSet font(kExeDir);
    EXPECT_EQ(font.GetOffset(), 100);
    ASSERT_EQ(font.GetNumberOfCharacters(), 2);
    // The patterns lie one after another: index 7 is the last byte of character 100 and index 8
    // the first of 101.
    EXPECT_EQ(font.GetCharacterPatternArray()[7], 8);
    EXPECT_EQ(font.GetCharacterPatternArray()[8], 0xff);

    // In turn: a first code that is not the offset, no offset at all, an offset over 255, codes
    // that run past 255 and a pattern of only seven bytes.
    for (const char* bad :
         {"#FIXEDCHARS 1\noffset 100\nchar 102 0102030405060708\n",
          "#FIXEDCHARS 1\nchar 0 0102030405060708\n", "#FIXEDCHARS 1\noffset 256\n",
          "#FIXEDCHARS 1\noffset 255\nchar 255 0102030405060708\nchar 256 0102030405060708\n",
          "#FIXEDCHARS 1\noffset 1\nchar 1 01020304050607\n"}) {
        WriteHostFile("fixedcharset.txt", bad);
        // A constructor cannot return a failure, so a refused file shows as a font with no
        // characters.
        EXPECT_EQ(CEVDevFixedCharSet(kExeDir).GetNumberOfCharacters(), 0) << bad;
    }
}

} // namespace
