// The link rules over the sample device's data objects: every object kind
// (four-state objects of one cell and larger) against every information
// kind and type the sample offers, with the look-ups of each object.
#include "model/quobject.h"
#include "tests/devicelink/devicehostfixture.h"

#include <map>
#include <set>

namespace {

// Columns: kinds 0 and 1, kind 2 of one cell and larger, kind 3 likewise,
// kinds 4 to 11, and kind 12 which no file should hold.
struct Column
{
    std::uint16_t kind;
    bool oneCell;
};
const Column kColumns[] = {{0, true},  {1, true}, {2, true},  {2, false}, {3, true},
                           {3, false}, {4, true}, {5, true},  {6, true},  {7, true},
                           {8, true},  {9, true}, {10, true}, {11, true}, {12, true}};

// '+' where a data object of the row may be linked to the column's object.
//                                                  0 1 2 2 3 3 4 5 6 7 8 9 A B C
//                                                  . . c L c L
const std::map<unsigned, const char*> kByInfoArt = {
    {1, /*                                     */ "......+....++.."},
    {2, /*                                     */ "..+++++....+++."},
    {3, /*                                     */ "..+++++....+++."},
    {4, /*                                     */ "..+++++....+++."},
    {5, /*                                     */ "..+++++....+++."},
    {7, /*                                     */ "........++.++.."},
    {8, /*                                     */ "........++.++.."},
    {9, /*                                     */ "..........+++.."},
    {10, /*                                    */ "..........+++.."},
    {11, /*                                    */ "..........+++.."},
    {13, /*                                    */ "........+..++.."},
    {14, /*                                    */ "......+....++.."},
    {15, /*                                    */ "........+..++.."},
    {16, /*                                    */ "......+.+..++.."},
    {18, /*                                    */ "..+.+.+....+++."},
    {19, /*                                    */ "..+.+.+....+++."},
};
// Information kind 6 depends on the information type.
const char* const kInfoArt6Plain = "..+.+......+++.";
const std::map<unsigned, const char*> kInfoArt6ByType = {
    {2, "..+.+..+...+++."},
    {7, "..+.+.++...+++."},
    {21, "..+.+.+....+++."},
};
const char* const kInfoArt6HighBit = "..+.+.++...+++.";
// Information kinds the rules do not name: status and interlocking only.
const char* const kUnnamed = "...........++..";

const char* ExpectedRow(unsigned infoArt, unsigned infoType)
{
    if (infoArt == 6) {
        if ((infoType & 0x80000000u) != 0)
            return kInfoArt6HighBit;
        const auto it = kInfoArt6ByType.find(infoType);
        return it != kInfoArt6ByType.end() ? it->second : kInfoArt6Plain;
    }
    const auto it = kByInfoArt.find(infoArt);
    return it != kByInfoArt.end() ? it->second : kUnnamed;
}

class LinkRules : public devtest::DeviceHostTest
{
  protected:
    // An object of the column's kind: one cell, or one pixel wider.
    CQuObject Object(const Column& column) const
    {
        const int cw = edit.m_env.m_geometry.charWidth;
        const int ch = edit.m_env.m_geometry.charHeight;
        CQuObject object(column.kind, {2 * cw, 2 * ch, 3 * cw + (column.oneCell ? 0 : 1), 3 * ch});
        object.SetKind(column.kind);
        return object;
    }
};

} // namespace

TEST_F(LinkRules, EveryKindAgainstEverySampleDataObject)
{
    detest::DeviceRig& frame = Frame();
    std::set<unsigned> infoArts;
    std::set<unsigned> infoArt6Types;
    for (const int level : {1, 3}) {
        frame.m_env.m_nOperatingLevel = level;
        ASSERT_TRUE(frame.ReadDOList());
        std::vector<hostsim::DoEntry> entries;
        for (const hostsim::DoEntry& e : SampleDOs())
            if (e.level == level)
                entries.push_back(e);
        ASSERT_EQ(frame.m_doCache.GetEntries().size(), entries.size());

        std::string anyCompatible(std::size(kColumns), '.');
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const hostsim::DoEntry& e = entries[i];
            infoArts.insert(e.infoArt);
            if (e.infoArt == 6)
                infoArt6Types.insert(e.infoType & 0x80000000u ? 0x80000000u : e.infoType);
            std::string row;
            for (const Column& column : kColumns) {
                const CQuObject object = Object(column);
                row += frame.IsObjectCompatible(e.infoArt, e.infoType, &object) ? '+' : '.';
            }
            EXPECT_EQ(row, ExpectedRow(e.infoArt, e.infoType))
                << "InfoArt " << e.infoArt << ", InfoType " << e.infoType;
            for (std::size_t c = 0; c < row.size(); ++c)
                if (row[c] == '+')
                    anyCompatible[c] = '+';

            // The look-ups of the object's address find the first entry with it.
            const int first = frame.FindDOIndex(e.objAdr);
            ASSERT_GE(first, 0);
            EXPECT_EQ(frame.FindDisplayTypes(e.objAdr),
                      entries[static_cast<std::size_t>(first)].displayTypes);
        }
        std::string hasCompatible;
        for (const Column& column : kColumns) {
            const CQuObject object = Object(column);
            hasCompatible += frame.HasCompatibleDO(&object) ? '+' : '.';
        }
        EXPECT_EQ(hasCompatible, anyCompatible) << "level " << level;
    }
    // The sample offers every information kind and type the rules name.
    for (const auto& [infoArt, row] : kByInfoArt)
        EXPECT_TRUE(infoArts.count(infoArt)) << "InfoArt " << infoArt;
    EXPECT_EQ(infoArt6Types, (std::set<unsigned>{2, 3, 7, 21, 0x80000000u}));
}

TEST_F(LinkRules, PlaceholdersLinkOnlyToMessageTextStatusAndInterlocking)
{
    std::string row;
    for (const Column& column : kColumns) {
        const CQuObject object = Object(column);
        row += Frame().IsObjectCompatible(1, 1, &object) ? '+' : '.';
    }
    EXPECT_EQ(row, "......+....++..");
    EXPECT_FALSE(Frame().IsObjectCompatible(1, 1, nullptr));
}
