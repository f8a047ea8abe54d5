#pragma once
// The bytes of a language bundle, as tools/make-langbundle.py writes them.
// All numbers are little-endian.
//
//   "DELB", u16 version (1), u16 code page, u32 record count, records
//   record:  u16 type, u16 0, u32 id, u32 payload size, payload
//
//   string       the text in the bundle's code page, no NUL
//   menu         entry list: u16 count, entries; an entry is u8 kind, then
//                command: u32 command id, u16 length, text
//                separator: nothing
//                popup: u16 length, text, entry list
//   accelerators u16 count, then u32 command id, u16 length, Qt portable key text
//   bitmap, icon picture: u16 width, u16 height, u16 colours, colours x u32
//                0xAARRGGBB, width x height colour indexes of one byte, rows
//                from the top
//   cursor       u16 hot spot x, u16 hot spot y, picture
//
// The limits are the reader's; the generator keeps within them.
#include <cstddef>
#include <cstdint>

namespace plat::bundle {

inline constexpr char kMagic[4] = {'D', 'E', 'L', 'B'};
inline constexpr std::uint16_t kVersion = 1;

enum class RecordType : std::uint16_t {
    String = 1,
    Menu = 2,
    Accelerators = 3,
    Bitmap = 4,
    Cursor = 5,
    Icon = 6,
};

enum class MenuKind : std::uint8_t {
    Command = 1,
    Separator = 2,
    Popup = 3,
};

inline constexpr std::size_t kMaxBundleBytes = 8 * 1024 * 1024;
inline constexpr std::uint32_t kMaxRecords = 8192;
inline constexpr std::uint32_t kMaxStringBytes = 4096;
inline constexpr int kMaxMenuEntries = 1024; // in one menu, popups and their entries included
inline constexpr int kMaxMenuDepth = 8;      // popups within popups
inline constexpr std::uint16_t kMaxMenuText = 255;
inline constexpr std::uint16_t kMaxAccelerators = 512;
inline constexpr std::uint16_t kMaxKeyText = 64;
inline constexpr std::uint16_t kMaxImageSide = 1024;
inline constexpr std::uint16_t kMaxColours = 256;

// Resource and command ids are 16-bit numbers, 0 excluded.
inline constexpr std::uint32_t kMaxId = 0xFFFF;

} // namespace plat::bundle
