#pragma once
// The host's data-object list, dolist.txt (UTF-8), one object per line for
// every operating level:
//
//   #DOLIST 1
//   do <level> "<group>" "<display text>" "<type>" <hobj> <objadr> <infoart>
//      <infotype> <displaytypes> <routed to 1> <routed to 2>
//
// Numbers are decimal or 0x-hexadecimal; objadr and displaytypes 16 bits,
// hobj, infoart and infotype 32 bits, the routings 0 or 1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

struct DoEntry
{
    int level = 1;
    std::u16string group;
    std::u16string displayText;
    std::u16string type;
    std::uint32_t hobj = 0;
    std::uint16_t objAdr = 0;
    std::uint32_t infoArt = 0;
    std::uint32_t infoType = 0;
    std::uint16_t displayTypes = 0;
    bool routed[2] = {false, false}; // routing levels 1 and 2
};

inline constexpr std::size_t kMaxDoListBytes = 4u << 20;

// false and the first fault in error when the file is malformed.
bool ParseDoList(std::string_view data, std::vector<DoEntry>& entries, std::string& error);
std::string FormatDoList(const std::vector<DoEntry>& entries);

} // namespace hostsim
