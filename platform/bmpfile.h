#pragma once
// The ".bmp" files the editor reads and writes: a 14-byte file header, a
// 40-byte information header, the colour table and the pixel rows (bottom
// row first, each padded to 4 bytes), with no gap between them and nothing
// after them. The readers take a file's bytes and never look outside them;
// they take the rows from behind the colour table, not from where the file
// header's pixel offset points.
#include "platform/monobitmap.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr int kBmpMaxSide = 32767;
// Larger files are not read at all; the biggest picture the editor shows is
// far smaller.
inline constexpr std::uint64_t kBmpMaxFileBytes = 64u << 20;

// True when the 40 bytes at header describe an uncompressed bottom-up image
// of 1, 4, 8 or 24 bits per pixel, 1 to 32767 pixels each way, whose colour
// table and rows fill exactly bytesAfterFileHeader bytes.
bool IsValidDibHeader(const std::uint8_t* header, std::uint64_t bytesAfterFileHeader);

// A 1-bit file with a colour table of two entries; each pixel becomes the
// nearer of black and white to its table colour.
std::optional<MonoBitmap> ReadMonoBmp(std::span<const std::uint8_t> file);

// A file of 1, 4 or 8 bits per pixel, in screen colours (Format_RGB32).
// colours is the file's colour table in its order; pixel values beyond it
// are black.
struct ColourBmp
{
    QImage image;
    std::vector<QRgb> colours;
};
std::optional<ColourBmp> ReadColourBmp(std::span<const std::uint8_t> file);

// The whole file for a monochrome bitmap: colour table black, white.
std::vector<std::uint8_t> WriteMonoBmp(const MonoBitmap& bitmap);

} // namespace plat
