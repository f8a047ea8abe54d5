#pragma once
// The host's small line files, each with its header line:
//
//   #LINKLIST 1                      (linklist.txt in the host folder)
//   hobj <n> <handle>                n-th data or symbol object -> object handle
//
//   #FIXEDCHARS 1                    (fixedcharset.txt in the host folder)
//   offset <first code>
//   char <code> <8 row bytes in hex> consecutive codes from the offset
//
// The readers are strict: any fault refuses the whole file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

inline constexpr std::size_t kMaxLinkListBytes = 4u << 20;
inline constexpr int kMaxLinkListObjects = 100000;
inline constexpr std::size_t kMaxFixedCharSetBytes = 64 * 1024;

bool ParseLinkList(std::string_view data, std::vector<std::uint32_t>& handles, std::string& error);
std::string FormatLinkList(const std::vector<std::uint32_t>& handles); // handles of 0 are left out

struct FixedCharSet
{
    int offset = 0;
    std::vector<std::uint8_t> patterns; // 8 bytes per character
};

bool ParseFixedCharSet(std::string_view data, FixedCharSet& set, std::string& error);

} // namespace hostsim
