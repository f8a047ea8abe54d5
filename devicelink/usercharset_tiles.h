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

// The tiles of many pictures mapped to the codes of one set in two rounds:
// a tile whose pattern the set holds takes its lowest code at once; the
// others wait until every picture has been seen, so that the caller can free
// the codes no tile uses before they take new patterns.
class CTileCoder
{
  public:
    CTileCoder(CUserCharSet& set, const TileMapping& mapping) : m_set(set), m_mapping(mapping) {}

    // The first round for one picture: codes[i] for tile i (tiles holds 8
    // bytes per code). The codes of new patterns are set by Finish, so codes
    // must stay until then. False when the tiles are too few.
    bool Map(std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes);
    // The codes the pictures mapped so far take.
    const CUserCharSet::Codes& GetUsedCodes() const { return m_used; }
    // The second round: the waiting tiles take codes, equal ones the same.
    // False when the set would pass its 255 patterns; codes are then
    // incomplete and the caller drops them.
    bool Finish();

  private:
    struct Waiting
    {
        std::uint8_t* code;
        std::uint64_t key;
    };

    CUserCharSet& m_set;
    TileMapping m_mapping;
    CUserCharSet::Codes m_used;
    std::vector<Waiting> m_waiting;
};

// One picture alone: codes[i] for tile i, the lowest code whose pattern
// equals the tile, or a new pattern for it. False when the tiles are too few
// or the set would pass its 255 patterns.
bool MapTiles(CUserCharSet& set, std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes,
              const TileMapping& mapping);
