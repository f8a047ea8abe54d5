// The sample's data objects. Level 1 has one entry for every row of the link
// rules, and the cases the routing and look-ups must get right: address
// 0xFFFF, two entries of one address (the first counts), and entries routed
// to routing level 1 only, to 2 only and to neither.
#include "hostsim/sampledevice.h"

namespace hostsim {

namespace {

// One data object as constants only; SampleDoList turns it into a DoEntry. The handle is not
// listed, because it follows from the row's position.
struct Row
{
    int level;
    const char16_t* group;
    const char16_t* text;
    const char16_t* type;
    // Not unique: 0x0101 stands twice in level 1. With 16 bits, 0xFFFF is the largest address
    // possible.
    std::uint16_t adr;
    // Level 1 uses every value from 1 to 20 at least once, though not in ascending order. Keep
    // that when changing rows, or a link rule loses its example.
    std::uint32_t infoArt;
    // Other than 0 only in rows whose infoArt is 1 or 6. The value 0x80000001 has the top bit set
    // and would not fit a signed 32-bit int.
    std::uint32_t infoType;
    // A set of bits, used only by rows whose infoArt is 7 or 8: 0x0007 has the three lowest set,
    // 0x0004 and 0x0002 one each. The row "Level" has infoArt 7 and no bit, as the empty case.
    std::uint16_t displayTypes;
    // Goes to routed[0], and route2 to routed[1], so the index is one less than the routing level.
    // No row sets both.
    bool route1;
    bool route2;
};

// The order counts. "Breaker Q0" must stay before "Breaker Q0 again", since both have address
// 0x0101 and the first is to be found, with infoArt 1 and not 4. A row put in the middle also
// changes the handle of each row after it. The text "Breaker Q0" occurs in three groups, so a text
// alone does not identify an object.
const Row kRows[] = {
    {1, u"Feeder 1", u"Breaker Q0", u"Single indication", 0x0101, 1, 1, 0, true, false},
    {1, u"Feeder 1", u"Disconnector Q1", u"Double indication", 0x0102, 2, 0, 0, true, false},
    {1, u"Feeder 1", u"Earthing switch Q8", u"Double indication", 0x0103, 3, 0, 0, true, false},
    {1, u"Feeder 1", u"Tap changer", u"Step position", 0x0104, 4, 0, 0, true, false},
    {1, u"Feeder 1", u"Sch\u00fctz K1", u"Bit pattern", 0x0105, 5, 0, 0, true, false},
    {1, u"Measurements", u"Current L1", u"Measured value", 0x0201, 6, 2, 0, true, false},
    {1, u"Measurements", u"Voltage L1-L2", u"Measured value", 0x0202, 6, 7, 0, true, false},
    {1, u"Measurements", u"Frequency", u"Measured value", 0x0203, 6, 21, 0, true, false},
    {1, u"Measurements", u"Active power", u"Measured value", 0x0204, 6, 0x80000001u, 0, true, false},
    {1, u"Measurements", u"Power factor", u"Measured value", 0x0205, 6, 3, 0, true, false},
    {1, u"Values", u"Temperature", u"Value", 0x0301, 7, 0, 0x0004, true, false},
    {1, u"Values", u"Pressure", u"Value", 0x0302, 7, 0, 0x0002, true, false},
    {1, u"Values", u"Level", u"Value", 0x0303, 7, 0, 0x0000, true, false},
    {1, u"Values", u"Operating hours", u"Counter", 0x0304, 8, 0, 0x0007, true, false},
    {1, u"Counters", u"Energy import", u"Metered value", 0x0401, 9, 0, 0, true, false},
    {1, u"Counters", u"Energy export", u"Metered value", 0x0402, 10, 0, 0, true, false},
    {1, u"Counters", u"Reactive energy", u"Metered value", 0x0403, 11, 0, 0, true, false},
    {1, u"Others", u"Setpoint", u"Set value", 0x0501, 13, 0, 0, true, false},
    {1, u"Others", u"Alarm group", u"Group message", 0x0502, 14, 0, 0, true, false},
    {1, u"Others", u"Limit value", u"Limit", 0x0503, 15, 0, 0, true, false},
    {1, u"Others", u"Mean value", u"Statistics", 0x0504, 16, 0, 0, true, false},
    {1, u"Others", u"Protection trip", u"Protection", 0x0505, 18, 0, 0, true, false},
    {1, u"Others", u"Interlocking", u"Interlocking state", 0x0506, 19, 0, 0, true, false},
    {1, u"Others", u"System event", u"Event", 0x0507, 12, 0, 0, true, false},
    {1, u"Others", u"Command", u"Command", 0x0508, 17, 0, 0, true, false},
    {1, u"Others", u"Tag", u"Tag", 0x0509, 20, 0, 0, true, false},
    {1, u"Special", u"Highest address", u"Single indication", 0xFFFF, 1, 1, 0, true, false},
    {1, u"Special", u"Breaker Q0 again", u"Step position", 0x0101, 4, 0, 0, false, true},
    {1, u"Feeder 2", u"Breaker Q0", u"Single indication", 0x0601, 1, 1, 0, false, false},
    {1, u"Feeder 2", u"Disconnector Q1", u"Double indication", 0x0602, 2, 0, 0, false, true},
    {3, u"Bay 3", u"Disconnector Q1", u"Double indication", 0x0A01, 2, 0, 0, false, true},
    {3, u"Bay 3", u"Temperature", u"Value", 0x0A02, 7, 0, 0x0004, false, true},
    {3, u"Bay 3", u"Breaker Q0", u"Single indication", 0x0A03, 1, 1, 0, false, true},
    {3, u"Bay 3", u"System event", u"Event", 0x0A04, 12, 0, 0, true, false},
    {3, u"Bay 3", u"Voltage L1-L2", u"Measured value", 0x0A05, 6, 7, 0, false, true},
};

} // namespace

// Builds the list anew on each call, with the same contents and handles each time, so lists from
// separate calls can be used together.
std::vector<DoEntry> SampleDoList()
{
    std::vector<DoEntry> entries;
    std::uint32_t handle = 0x00010000;
    for (const Row& row : kRows) {
        DoEntry e;
        e.level = row.level;
        e.group = row.group;
        e.displayText = row.text;
        e.type = row.type;
        // Raised before use, so the first row gets 0x00010001 and the last of the 35 rows
        // 0x00010023. No handle is 0.
        e.hobj = ++handle;
        e.objAdr = row.adr;
        e.infoArt = row.infoArt;
        e.infoType = row.infoType;
        e.displayTypes = row.displayTypes;
        e.routed[0] = row.route1;
        e.routed[1] = row.route2;
        // The entry can be moved from, as each pass starts with a new one and nothing carries over
        // to the next row.
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace hostsim
