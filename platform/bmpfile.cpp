/*
 * Reads uncompressed BMP files into a one-bit bitmap or a QImage and writes one-bit BMP files.
 * Both readers start with CheckFile, which goes on only after IsValidDibHeader has matched the
 * header's sizes with the file's exact length. The Layout it returns points into the caller's
 * bytes, so these must stay alive while it is used. RowFromTop and PixelIndex do no bounds checks
 * and rely on that match. Rows are stored bottom row first, which RowFromTop and the writer each
 * turn round.
 */
#include "platform/bmpfile.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put16(std::uint8_t* p, std::uint32_t v)
{
    // Keeps the low 16 bits only, which lets Put32 pass its whole value for the lower half.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

struct InfoHeader
{
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t sizeImage;
    std::uint32_t clrUsed;
};

InfoHeader ParseInfo(const std::uint8_t* h)
{
    // Filled by position, so the order must match the fields of InfoHeader. The reads reach byte
    // 35 of the header, so its length has to be checked beforehand.
    return {static_cast<std::int32_t>(Get32(h + 4)),
            static_cast<std::int32_t>(Get32(h + 8)),
            Get16(h + 12),
            Get16(h + 14),
            Get32(h + 16),
            Get32(h + 20),
            Get32(h + 32)};
}

std::uint64_t RowBytes(std::int64_t width, unsigned bitCount)
{
    // Rows are padded to 32 bits: one-bit rows of 10 and 33 pixels take 4 and 8 bytes. The 64-bit
    // width keeps the product from overflowing.
    return static_cast<std::uint64_t>((width * bitCount + 31) / 32 * 4);
}

std::uint64_t ColourTableEntries(const InfoHeader& info)
{
    // A count of 0 stands for the full table, such as 16 entries at 4 bits a pixel.
    return info.clrUsed != 0 ? info.clrUsed : std::uint64_t{1} << info.bitCount;
}

// A checked file: the headers agree with each other and with the file's
// length, so every row lies inside the bytes.
struct Layout
{
    InfoHeader info;
    const std::uint8_t* table;
    std::size_t tableEntries;
    const std::uint8_t* rows;
    std::size_t rowBytes;
};

std::optional<Layout> CheckFile(std::span<const std::uint8_t> file)
{
    if (file.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize || file.size() > kBmpMaxFileBytes)
        return std::nullopt;
    const std::uint8_t* p = file.data();
    if (p[0] != 'B' || p[1] != 'M' || Get32(p + 2) != file.size())
        return std::nullopt;
    const std::uint8_t* header = p + kBmpFileHeaderSize;
    if (!IsValidDibHeader(header, file.size() - kBmpFileHeaderSize))
        return std::nullopt;
    const InfoHeader info = ParseInfo(header);
    const std::uint64_t entries = ColourTableEntries(info);
    // The rows follow the colour table directly, whatever the pixel offset
    // field says; the header check above measured the file that way.
    const std::uint64_t rowsOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * entries;
    return Layout{info, header + kBmpInfoHeaderSize, static_cast<std::size_t>(entries), p + rowsOffset,
                  static_cast<std::size_t>(RowBytes(info.width, info.bitCount))};
}

QRgb TableColour(const Layout& layout, std::size_t index)
{
    if (index >= layout.tableEntries)
        return qRgb(0, 0, 0);
    const std::uint8_t* e = layout.table + 4 * index; // blue, green, red, reserved
    return qRgb(e[2], e[1], e[0]);
}

// Row y from the top.
const std::uint8_t* RowFromTop(const Layout& layout, int y)
{
    // Of 5 rows, y 0 is stored row 4. The header check has made sure that the height is positive.
    return layout.rows + static_cast<std::size_t>(layout.info.height - 1 - y) * layout.rowBytes;
}

unsigned PixelIndex(const std::uint8_t* row, int x, unsigned bitCount)
{
    switch (bitCount) {
    case 1:
        // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1.
        return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
        return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
    default:
        return row[x];
    }
}

bool NearerWhite(QRgb c)
{
    // The sum runs to 765 and 383 is the first whole number above half of it: grey 128 gives 384
    // and counts as white, grey 127 gives 381 and does not.
    return qRed(c) + qGreen(c) + qBlue(c) >= 383;
}

} // namespace

bool IsValidDibHeader(const std::uint8_t* header, std::uint64_t bytesAfterFileHeader)
{
    if (!header || bytesAfterFileHeader < kBmpInfoHeaderSize || Get32(header) != kBmpInfoHeaderSize)
        return false;
    const InfoHeader info = ParseInfo(header);
    if (info.planes != 1 || info.compression != 0)
        return false;
    if (info.bitCount != 1 && info.bitCount != 4 && info.bitCount != 8 && info.bitCount != 24)
        return false;
    // A negative height, which marks a file stored top row first, is refused too, so RowFromTop
    // has one order to deal with.
    if (info.width < 1 || info.width > kBmpMaxSide || info.height < 1 || info.height > kBmpMaxSide)
        return false;
    if (info.clrUsed > (std::uint64_t{1} << info.bitCount))
        return false;
    // Both sides are far below 2^64 with the limits above.
    const std::uint64_t table = 4 * ColourTableEntries(info);
    const std::uint64_t image = RowBytes(info.width, info.bitCount) * static_cast<std::uint64_t>(info.height);
    // Uncompressed files may leave this field 0; any other value has to be exact.
    if (info.sizeImage != 0 && info.sizeImage != image)
        return false;
    // Equality refuses a cut file as well as one with extra bytes. A one-bit picture of 10 x 2
    // with a full table needs 40 + 8 + 8 = 56.
    return bytesAfterFileHeader == kBmpInfoHeaderSize + table + image;
}

std::optional<MonoBitmap> ReadMonoBmp(std::span<const std::uint8_t> file)
{
    const std::optional<Layout> layout = CheckFile(file);
    // A table of other than two entries leaves a pixel value without a colour.
    if (!layout || layout->info.bitCount != 1 || layout->tableEntries != 2)
        return std::nullopt;
    // A set bit is white in the bitmap. With a dark entry 0 and a light entry 1 the file's bits
    // already mean that and are copied as they are.
    const bool white0 = NearerWhite(TableColour(*layout, 0));
    const bool white1 = NearerWhite(TableColour(*layout, 1));
    MonoBitmap bitmap(layout->info.width, layout->info.height);
    std::vector<std::uint8_t> bits(bitmap.Bits().size());
    // File rows are padded to four bytes and the bitmap's need not be, so the shorter length is
    // copied.
    const std::size_t copy = std::min<std::size_t>(layout->rowBytes, bitmap.BytesPerRow());
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* out = bits.data() + static_cast<std::size_t>(y) * bitmap.BytesPerRow();
        std::memcpy(out, RowFromTop(*layout, y), copy);
        if (white0 == white1) // both colours map alike: a plain picture
            std::fill_n(out, copy, white0 ? 0xFF : 0x00);
        else if (white0) // an inverted table
            std::transform(out, out + copy, out,
                           [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
    }
    bitmap.SetBits(bits);
    return bitmap;
}

std::optional<ColourBmp> ReadColourBmp(std::span<const std::uint8_t> file)
{
    const std::optional<Layout> layout = CheckFile(file);
    // What remains has at most 8 bits a pixel, each value a table index, so the lookup below stays
    // within 256 entries.
    if (!layout || layout->info.bitCount == 24)
        return std::nullopt;
    ColourBmp result;
    result.colours.reserve(layout->tableEntries);
    for (std::size_t i = 0; i < layout->tableEntries; ++i)
        result.colours.push_back(TableColour(*layout, i));
    // Every pixel value a row can hold, so the loop below needs no check.
    std::vector<QRgb> lookup(std::size_t{1} << layout->info.bitCount);
    // With 4 bits and a table of 3, values 3 to 15 become black here, while result.colours keeps
    // just the file's 3 entries.
    for (std::size_t i = 0; i < lookup.size(); ++i)
        lookup[i] = TableColour(*layout, i);
    result.image = QImage(layout->info.width, layout->info.height, QImage::Format_RGB32);
    if (result.image.isNull())
        return std::nullopt;
    for (int y = 0; y < layout->info.height; ++y) {
        const std::uint8_t* row = RowFromTop(*layout, y);
        auto* out = reinterpret_cast<QRgb*>(result.image.scanLine(y));
        for (int x = 0; x < layout->info.width; ++x)
            out[x] = lookup[PixelIndex(row, x, layout->info.bitCount)];
    }
    return result;
}

std::vector<std::uint8_t> WriteMonoBmp(const MonoBitmap& bitmap)
{
    const std::size_t rowBytes = RowBytes(bitmap.Width(), 1);
    const std::size_t imageSize = rowBytes * static_cast<std::size_t>(bitmap.Height());
    const std::size_t offset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 8;
    // The zero fill also sets the fields not written below: no compression, and a used-colours
    // count of 0, which means the full two entries, the 8 bytes counted in offset. It blanks the
    // row padding as well.
    std::vector<std::uint8_t> out(offset + imageSize, 0);
    std::uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<std::uint32_t>(out.size()));
    Put32(p + 10, static_cast<std::uint32_t>(offset));
    std::uint8_t* h = p + kBmpFileHeaderSize;
    Put32(h, kBmpInfoHeaderSize);
    Put32(h + 4, static_cast<std::uint32_t>(bitmap.Width()));
    Put32(h + 8, static_cast<std::uint32_t>(bitmap.Height()));
    Put16(h + 12, 1);
    Put16(h + 14, 1);
    Put32(h + 20, static_cast<std::uint32_t>(imageSize));
    Put32(h + 44, 0x00FFFFFF); // entry 1 white; entry 0 stays black
    const std::size_t copy = std::min<std::size_t>(rowBytes, bitmap.BytesPerRow());
    // Bits go out unchanged, as a set bit is white on both sides; ReadMonoBmp finds entry 0 dark
    // and entry 1 light and inverts nothing.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(p + offset + static_cast<std::size_t>(bitmap.Height() - 1 - y) * rowBytes,
                    bitmap.Bits().data() + static_cast<std::size_t>(y) * bitmap.BytesPerRow(), copy);
    return out;
}

} // namespace plat
