// The committed sample device: made again from scratch it is the same, its
// parameter file round-trips in both modes, and its content covers what the
// loader, the transfer and the link rules need.
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"
#include "hostsim/displaylists.h"
#include "hostsim/hostfolder.h"
#include "hostsim/parsetdump.h"
#include "hostsim/sampledevice.h"
#include "hostsim/samplelarge.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// DE_SOURCE_DIR comes from the build, so the committed sample is found whatever directory the
// tests run in.
const std::filesystem::path kSample = std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host";

// Reads at most 64 MiB. A file that can't be read becomes a placeholder text, so a comparison with
// real content fails and shows the reason in its output.
std::string Read(const std::filesystem::path& path)
{
    return hostsim::ReadHostFile(path, 64u << 20).value_or("(unreadable)");
}

void ReadSample(CPSet& set)
{
    set.ReadPcSet(kSample / hostsim::kSampleParFile, ParFileMode::Byte);
}

// Writes the sample into a temporary folder and compares six of its files with the committed ones.
// A change to the builder therefore fails here until the sample is written again.
TEST(Sample, IsMadeAgainByteForByte)
{
    QTemporaryDir temp;
    const std::filesystem::path out = temp.path().toStdString();
    std::string error;
    // Asserted, since comparing the files of a failed write would only bury the error text under
    // mismatches.
    ASSERT_TRUE(hostsim::WriteSampleDevice(out, kSample, {}, error)) << error;
    for (const char* file : {"device.dps", "editor.par", "dolist.txt", "linklist.txt", "fixedcharset.txt",
                             "catalog/chardefs.txt"})
        EXPECT_EQ(Read(out / file), Read(kSample / file)) << file << ": run devhost sample sample/host";
}

// Starts from the committed bytes, goes to text and back, and ends at the same bytes. Neither mode
// may lose or reorder something that the other one keeps.
TEST(Sample, RoundTripsInByteAndTextMode)
{
    const std::string bytes = Read(kSample / hostsim::kSampleParFile);
    CPSet set;
    set.ReadPcSetFromMemory(bytes, ParFileMode::Byte);
    EXPECT_EQ(set.WritePcSetToMemory(ParFileMode::Byte), bytes);

    const std::string text = set.WritePcSetToMemory(ParFileMode::Text);
    // Text mode ends its lines with carriage return and line feed.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    CPSet fromText;
    fromText.ReadPcSetFromMemory(text, ParFileMode::Text);
    EXPECT_EQ(fromText.WritePcSetToMemory(ParFileMode::Text), text);
    EXPECT_EQ(fromText.WritePcSetToMemory(ParFileMode::Byte), bytes);
    // The mode has to match the file: byte content read in text mode throws instead of giving a
    // partly read tree.
    EXPECT_THROW(fromText.ReadPcSetFromMemory(bytes, ParFileMode::Text), CParSetError);
}

// The dump is compared as a whole, so a change in the sample's content and a change in the dump's
// format both show up here.
TEST(Sample, DumpIsStable)
{
    CPSet set;
    ReadSample(set);
    EXPECT_EQ(hostsim::DumpParSet(set),
              Read(std::filesystem::path(DE_SOURCE_DIR) / "tests/hostsim/sample.dump"))
        << "after a deliberate change: devhost --host sample/host dump > tests/hostsim/sample.dump";
}

TEST(Sample, HasTheGeometryAndBothUserSetsBeforeTheHostsOwn)
{
    CPSet set;
    ReadSample(set);
    auto* g = dynamic_cast<CBP_DisplayGeometry*>(set.GetPSidStruc(parid::SidGeometry));
    // The cast gives null for a missing record and for one of another class, so this one check
    // covers both.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ((std::vector<int>{g->GetDisplayWidth(), g->GetDisplayHeight(), g->GetCharWidth(),
                                g->GetCharHeight(), g->GetTitleHeight(), g->GetFooterHeight()}),
              (std::vector<int>{240, 64, 8, 8, 16, 32}));
    auto* sets = dynamic_cast<CBP_UserCharSets*>(set.GetPSidStruc(parid::SidUserSets));
    ASSERT_NE(sets, nullptr);
    std::vector<int> numbers;
    // Collects the numbers in list order, since the order is what is tested: 200 and 201 have to
    // come before 100. The static cast relies on the list holding nothing but character set
    // records.
    for (int i = 0; i < sets->GetSetList()->GetChildCount(); ++i)
        numbers.push_back(static_cast<CBP_CharSet*>(sets->GetSetList()->GetChild(i))->GetNumber());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 200, 201, 100}));
    // Character numbers are one above the codes, so code 0 is character 1. Its pattern is eight
    // zero bytes, which differs from the empty vector of a missing character.
    EXPECT_EQ(set.GetCharInfo(1, 200), std::vector<std::uint8_t>(8, 0)) << "code 0 of set 200 is empty";
    EXPECT_EQ(set.GetCharInfo(1, 201).size(), 8u);
}

// Every object record kind appears, every object lies on the grid below the
// title band without overlapping another, and links name data objects of the
// level.
TEST(Sample, DisplaysUseEveryObjectKindAndFitTheGrid)
{
    CPSet set;
    ReadSample(set);
    // Gathered over both levels, so a kind need only appear on one of them.
    std::set<int> sids;
    for (int level : {1, 3}) {
        const CPListWHead* display = hostsim::FindDisplayList(set, level);
        ASSERT_NE(display, nullptr) << level;
        std::vector<std::vector<bool>> used;
        // Child 0 is the display's head. After it come pages, each a background followed by pairs
        // of a position and a record.
        for (int i = 1; i < display->GetChildCount(); ++i) {
            // A background starts a new page, so the grid is cleared: 64 / 8 = 8 rows of 240 / 8 =
            // 30 columns. A background has to come before the first object, because this is where
            // the grid gets its size.
            if (dynamic_cast<CBP_Background*>(display->GetChild(i))) {
                used.assign(8, std::vector<bool>(30, false));
                continue;
            }
            auto* pos = dynamic_cast<CBP_Position*>(display->GetChild(i));
            // Steps the loop index on to the record that belongs to the position, so the next
            // round starts after the pair.
            auto* record = dynamic_cast<CPSidStruc*>(display->GetChild(++i));
            ASSERT_TRUE(pos && record);
            sids.insert(record->GetSid());
            int cols = 0;
            int left = pos->GetColumn();
            // Works out the width in character columns. Symbols carry their own, and static texts
            // take one column per character, from the universal text if there is one and from the
            // plain text otherwise. A SidDOWert record is placed by its last column: at column 10
            // it covers 6 to 10. The remaining kinds have fixed widths, and an id missing from the
            // map throws, so a new kind needs an entry here.
            if (auto* sym = dynamic_cast<CBP_AnimatedSymbol*>(record))
                cols = sym->GetWidth();
            else if (auto* text = dynamic_cast<CBP_StaticText*>(record))
                cols = static_cast<int>(set.ExistUniText(text->GetTextRef())
                                            ? set.GetUniText(text->GetTextRef()).size()
                                            : set.GetText(text->GetTextRef()).size());
            else if (record->GetSid() == parid::SidDOWert)
                cols = 5, left -= 4;
            else if (auto* bm = dynamic_cast<CBP_DOBmWert*>(record))
                cols = bm->GetWidthFlag() ? 2 : 16;
            else
                cols = std::map<int, int>{{65, 4}, {67, 5}, {73, 8}, {76, 9}, {100, 7}}.at(record->GetSid());
            // Symbols have a height of their own, the other kinds take two rows.
            const int rows = dynamic_cast<CBP_AnimatedSymbol*>(record)
                                 ? static_cast<CBP_AnimatedSymbol*>(record)->GetHeight()
                                 : 2;
            // The title band of 16 pixels covers rows 0 and 1, so objects may use rows 2 to 5, and
            // one of two rows can start at row 4 at the latest. These are asserts because the grid
            // is indexed with the same values just below.
            ASSERT_GE(pos->GetRow(), 2);
            ASSERT_LE(pos->GetRow() + rows, 6);
            ASSERT_GE(left, 0);
            ASSERT_LE(left + cols, 30);
            for (int r = pos->GetRow(); r < pos->GetRow() + rows; ++r)
                for (int c = left; c < left + cols; ++c) {
                    // Cells are checked and marked one by one, so an overlap is reported with its
                    // exact column and row.
                    EXPECT_FALSE(used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                        << "level " << level << " overlap at " << c << "," << r;
                    used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                }
        }
    }
    // Compared as a whole set, so a kind that is new to the sample fails here just like one that
    // has gone.
    EXPECT_EQ(sids, (std::set<int>{65, 67, 70, 73, 74, 76, 100, 539, 540}));
}

// One entry for each row of the link rules, and the routing cases.
TEST(Sample, DataObjectsCoverEveryLinkRule)
{
    // Sets and counts filled in one pass over the level 1 objects. The checks afterwards ask only
    // which combinations occur, not in what order.
    std::set<std::pair<unsigned, unsigned>> kinds;
    std::set<unsigned> valueDisplayTypes;
    std::map<std::uint16_t, int> perAddress;
    std::set<std::pair<bool, bool>> routings;
    for (const hostsim::DoEntry& e : hostsim::SampleDoList()) {
        if (e.level != 1)
            continue;
        kinds.insert({e.infoArt, e.infoType});
        if (e.infoArt == 7)
            valueDisplayTypes.insert(e.displayTypes);
        ++perAddress[e.objAdr];
        // Index 0 is the routing for level 1 and index 1 the one for level 3, the same order that
        // UnroutedLinks uses.
        routings.insert({e.routed[0], e.routed[1]});
    }
    // These values of infoArt must occur with type 0. Values 1 and 6 are told apart by their type
    // and follow below as pairs.
    for (unsigned art : {2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u})
        EXPECT_TRUE(kinds.count({art, 0u})) << art;
    for (auto kind : std::vector<std::pair<unsigned, unsigned>>{
             {1, 1}, {6, 2}, {6, 7}, {6, 21}, {6, 0x80000001u}, {6, 3}})
        EXPECT_TRUE(kinds.count(kind)) << kind.first << "/" << kind.second;
    EXPECT_EQ(valueDisplayTypes, (std::set<unsigned>{0, 2, 4}));
    EXPECT_EQ(perAddress[0xFFFF], 1);
    // Two objects share address 0x0101, so the sample includes the case where a lookup by address
    // has to choose between them.
    EXPECT_EQ(perAddress[0x0101], 2);
    // No level 1 object is routed at both levels. Adding one makes this set comparison fail.
    EXPECT_EQ(routings, (std::set<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}));
}

TEST(Sample, LinkListFollowsTheLevel1Display)
{
    CPSet set;
    ReadSample(set);
    const auto handles = hostsim::BuildLinkList(set, 1, hostsim::SampleDoList());
    // The number is tied to the linked objects on the level 1 display, so adding or removing one
    // there means changing it here.
    ASSERT_EQ(handles.size(), 13u);
    for (std::uint32_t h : handles)
        EXPECT_NE(h, 0u);
}

// The links of a level's display that the level does not route, judged by
// the first data object of each address as the loader does.
std::vector<std::uint32_t> UnroutedLinks(const CPSet& set, int level)
{
    // Held in a local because the iterators found below point into it. It has the objects of all
    // levels, and the search does not filter by level.
    const std::vector<hostsim::DoEntry> objects = hostsim::SampleDoList();
    std::vector<std::uint32_t> unrouted;
    const CPListWHead* display = hostsim::FindDisplayList(set, level);
    // A missing display gives a link that no caller expects, so the test fails instead of taking
    // an empty list for success.
    if (display == nullptr)
        return {0xDEAD};
    for (const CBP_LinkedRecord* record : hostsim::LinkedObjects(*display)) {
        const std::uint32_t link = record->GetLink();
        // Takes the first entry with the address and ignores later ones, even if a later one is
        // routed.
        const auto first = std::find_if(objects.begin(), objects.end(),
                                        [link](const hostsim::DoEntry& e) { return e.objAdr == link; });
        // A link of zero means the object is not linked and is skipped. An address without a data
        // object counts as unrouted.
        if (link != 0 && (first == objects.end() || !first->routed[level == 1 ? 0 : 1]))
            unrouted.push_back(link);
    }
    return unrouted;
}

// The sample loads at both levels without a removed link; the test device
// keeps one unrouted link on each level.
TEST(Sample, EveryLinkIsRoutedButTheTestDevicesOnePerLevel)
{
    CPSet sample;
    ReadSample(sample);
    CPSet test;
    // Built in memory with the option set, while the other set comes from the committed file, so
    // both variants go through the same check.
    hostsim::BuildSampleSet(test, {.unroutedLinks = true});
    for (const int level : {1, 3})
        EXPECT_TRUE(UnroutedLinks(sample, level).empty()) << level;
    // Exact lists, so a second unrouted link on a level fails as well as a missing one.
    EXPECT_EQ(UnroutedLinks(test, 1), std::vector<std::uint32_t>{0x0601});
    EXPECT_EQ(UnroutedLinks(test, 3), std::vector<std::uint32_t>{0x0A04});
}

std::size_t LargeLevel1Pages(const CPSet& set)
{
    const CPListWHead* display = hostsim::FindDisplayList(set, 1);
    std::size_t pages = 0;
    // Each background is one page. The head at index 0 is no background and adds nothing, and a
    // missing display gives zero pages.
    for (int i = 0; display != nullptr && i < display->GetChildCount(); ++i)
        pages += dynamic_cast<const CBP_Background*>(display->GetChild(i)) != nullptr ? 1 : 0;
    return pages;
}

// A benchmark's cut of the large display keeps the full set 200 of the whole one.
TEST(Sample, LargeVariantCutsToTheAskedPagesWithAFullSet200)
{
    // Covers a single page, a cut, 99 pages and a request for more than exist. The last is capped:
    // 150 gives kLargePages.
    for (const int pages : {1, 10, 99, 150}) {
        CPSet set;
        hostsim::BuildSampleSet(set, {.large = true, .largePages = pages});
        CPSet back;
        // Writes and reads the set back before checking, so the results hold for what the file
        // carries and not just for the tree in memory.
        back.ReadPcSetFromMemory(set.WritePcSetToMemory(ParFileMode::Byte), ParFileMode::Byte);
        EXPECT_EQ(LargeLevel1Pages(back), static_cast<std::size_t>(std::min(pages, hostsim::kLargePages)))
            << pages;
        // Character 255 is the last of the full set, and 256 must find nothing.
        EXPECT_EQ(back.GetCharInfo(255, 200).size(), 8u) << pages;
        EXPECT_TRUE(back.GetCharInfo(256, 200).empty()) << pages;
    }
}

TEST(Sample, LargeVariantHas99DistinctPagesAndAFullSet200)
{
    CPSet set;
    // The page count is left at its default, which has to mean all the pages.
    hostsim::SampleOptions options;
    options.large = true;
    hostsim::BuildSampleSet(set, options);
    CPSet back;
    back.ReadPcSetFromMemory(set.WritePcSetToMemory(ParFileMode::Byte), ParFileMode::Byte);
    const CPListWHead* display = hostsim::FindDisplayList(back, 1);
    ASSERT_NE(display, nullptr);
    // Equal run lists fall together in the set, so reaching kLargePages entries shows that there
    // are that many pages with different backgrounds.
    std::set<std::vector<int>> backgrounds;
    for (int i = 0; i < display->GetChildCount(); ++i)
        if (auto* bg = dynamic_cast<CBP_Background*>(display->GetChild(i)))
            backgrounds.insert(bg->GetRuns());
    EXPECT_EQ(backgrounds.size(), static_cast<std::size_t>(hostsim::kLargePages));
    EXPECT_EQ(back.GetCharInfo(255, 200).size(), 8u);
    EXPECT_TRUE(back.GetCharInfo(256, 200).empty());
    auto* g = dynamic_cast<CBP_DisplayGeometry*>(back.GetPSidStruc(parid::SidGeometry));
    ASSERT_NE(g, nullptr);
    // Twice the height of the normal sample, whose display is 64 pixels high.
    EXPECT_EQ(g->GetDisplayHeight(), 128);
}

} // namespace
