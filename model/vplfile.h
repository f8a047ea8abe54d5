#pragma once
// The ".vpl" page file: "PLT ", a version, the display geometry, then the
// page's background, the text font's glyphs and the page's objects, each
// object behind a class tag. A file is read whole into new parts; nothing
// of the page it is meant for is touched until all of it was accepted.
#include "platform/displaygeometry.h"
#include "platform/monobitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CDisplayPage;
class CQuObject;

constexpr std::uint32_t kVplMagic = 0x20544C50; // "PLT " as a little-endian DWORD
constexpr std::uint32_t kVplVersion = 5;
constexpr std::uint32_t kVplOldestVersion = 4;
// Codes 32 to 159 of the text font.
constexpr std::uint32_t kVplMaxGlyphs = 128;
// A whole display's background, the font and many display-sized objects fit.
constexpr std::uint64_t kVplMaxFileSize = 64u << 20;

using GlyphList = std::vector<std::unique_ptr<plat::MonoBitmap>>;

// Everything a page file holds. The objects' links are cleared; objects 0
// and 1 are the title and the bottom line.
struct VplContent
{
    std::unique_ptr<plat::MonoBitmap> background;
    GlyphList glyphs;
    std::vector<std::unique_ptr<CQuObject>> objects;
};

enum class VplRefusal {
    None,
    Unreadable,    // damaged, cut short, or not a page the editor can hold
    NotPageFile,   // another magic, or a version the editor does not know
    OtherGeometry, // made for another display or cell size
};

struct VplReadResult
{
    VplRefusal refusal = VplRefusal::None;
    // The header's geometry as read (for the message of another geometry).
    plat::DisplayGeometry fileGeometry;
    // Complete only when nothing was refused.
    VplContent content;
};

// The file of page drawn for geometry, with the glyphs (each written cell
// sized: cut or widened with white). Nullopt when the page cannot be
// written so that it reads back: no background of the display's size, or
// an object record that cannot be stored.
std::optional<std::vector<std::uint8_t>> EncodeVpl(const plat::DisplayGeometry& geometry,
                                                   const CDisplayPage& page,
                                                   std::span<const std::unique_ptr<plat::MonoBitmap>> glyphs);

// Reads a file meant for a display of geometry.
VplReadResult DecodeVpl(std::span<const std::uint8_t> data, const plat::DisplayGeometry& geometry);
