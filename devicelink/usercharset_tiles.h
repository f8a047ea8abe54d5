#pragma once
// Cutting pictures into 8 x 8 tiles and mapping the tiles to the codes of a
// user character set: the core of the transfer to the device.
#include "devicelink/usercharset.h"
#include "platform/monobitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The bitmap's tiles, 8 row bytes each (bit 7 left, 1 ink), row by row over
// its 8 x 8 cells: (width / 8) x height / 8 tiles. Rows of the last tile row
// that lie below the bitmap count as white.
std::vector<std::uint8_t> SplitBitmapIntoTiles(const plat::MonoBitmap& bitmap);

struct TileMapping
{
    // Tiles before this one keep code 0 (a title band that the device draws itself).
    std::size_t firstTile = 0;
    // An empty tile keeps code 0 and adds nothing (set 200, whose code 0 is
    // the empty cell); otherwise it is matched like any other tile.
    bool emptyIsCodeZero = false;
};

// Sets codes[i] for tile i (tiles holds 8 bytes per code): the lowest code
// whose pattern equals the tile, or a new pattern for it. False when the
// tiles are too few or the set would pass its 255 patterns; codes are then
// incomplete and the caller drops them.
bool MapTiles(CUserCharSet& set, std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes,
              const TileMapping& mapping);
