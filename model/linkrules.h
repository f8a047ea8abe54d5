#pragma once
// Which of the device's data objects may be linked to which display object,
// and the routing level the host's routing test is asked with. The
// data-object cache applies these to its entries.
#include <cstdint>

// Bit 31 of an information type, and of a link that no longer names a data object.
inline constexpr std::uint32_t kLinkHighBit = 0x80000000u;

// Whether a data object of information kind infoArt and information type
// infoType may be linked to an object of kind kind. oneCell: the object is
// exactly one character cell; only four-state objects care.
bool IsInfoCompatible(unsigned kind, bool oneCell, unsigned infoArt, unsigned infoType);

// The routing level of the host's routing test: 1 at operating level 1, 2 at any other.
inline int RoutingLevelFor(int operatingLevel)
{
    return operatingLevel == 1 ? 1 : 2;
}
