/*
 * Converts between values and the little-endian bytes of archived files. The writer appends to one
 * growing vector. The reader's reads go through Take, which checks the remaining input and is the
 * one place that moves the position; after an error it hands out null, which the number reads turn
 * into 0. A caller may thus read several fields and test Ok once, before acting on them. Both
 * sides count map indexes for object tags alike, so that a class reference written by one is
 * understood by the other.
 */
#include "platform/archive.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::size_t kMaxClassNameLength = 64;

// String prefixes: a byte below 0xFF, else 0xFF and a WORD below 0xFFFE,
// else 0xFF, 0xFFFF and a DWORD. The WORD 0xFFFE marks a wide string, which
// no ANSI file holds.
constexpr std::uint8_t kByteLengthEscape = 0xFF;
constexpr std::uint16_t kWideStringMarker = 0xFFFE;
constexpr std::uint16_t kWordLengthEscape = 0xFFFF;

// Height x row bytes of the stored size: an entry with a zero side carries
// no bits, though the bitmap made of it is 1 x 1.
std::size_t MonoBitsSize(int width, int height)
{
    // Rows are padded to 16 bits: 17 x 3 gives 32 / 16 * 2 = 4 bytes a row, 12 in all.
    return (static_cast<std::size_t>(width) + 15) / 16 * 2 * static_cast<std::size_t>(height);
}

} // namespace

void ArchiveWriter::WriteByte(std::uint8_t value)
{
    m_data.push_back(value);
}

void ArchiveWriter::WriteWord(std::uint16_t value)
{
    WriteByte(static_cast<std::uint8_t>(value));
    WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void ArchiveWriter::WriteShort(std::int16_t value)
{
    WriteWord(static_cast<std::uint16_t>(value));
}

void ArchiveWriter::WriteDWord(std::uint32_t value)
{
    WriteWord(static_cast<std::uint16_t>(value));
    WriteWord(static_cast<std::uint16_t>(value >> 16));
}

void ArchiveWriter::WriteLong(std::int32_t value)
{
    WriteDWord(static_cast<std::uint32_t>(value));
}

void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes)
{
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
}

void ArchiveWriter::WriteString(std::string_view text)
{
    const std::size_t length = text.size();
    // Lengths 254 and 255 get the prefixes FE and FF FF 00. The WORD form ends below 0xFFFE, since
    // a length of 65534 stored that way would read as the wide string marker; it goes out as FF FF
    // FF FE FF 00 00.
    if (length < kByteLengthEscape) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else if (length < kWideStringMarker) {
        WriteByte(kByteLengthEscape);
        WriteWord(static_cast<std::uint16_t>(length));
    } else {
        WriteByte(kByteLengthEscape);
        WriteWord(kWordLengthEscape);
        WriteDWord(static_cast<std::uint32_t>(length));
    }
    WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), length));
}

void ArchiveWriter::WriteMonoBits(const MonoBitmap& bitmap)
{
    WriteBytes(bitmap.Bits());
}

void ArchiveWriter::WriteObjectTag(std::string_view className, std::uint16_t schema)
{
    const auto known = std::find_if(m_classes.begin(), m_classes.end(),
                                    [&](const auto& entry) { return entry.first == className; });
    // Classes and objects share one run of map indexes. The count starts at 1, so the first object
    // gives its class index 1 and takes 2 itself; the next object's tag is 0x8001 and that object
    // takes 3.
    if (known != m_classes.end()) {
        WriteWord(static_cast<std::uint16_t>(kClassTag | known->second));
    } else {
        WriteWord(kNewClassTag);
        WriteWord(schema);
        WriteWord(static_cast<std::uint16_t>(className.size()));
        WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(className.data()), className.size()));
        m_classes.emplace_back(std::string(className), m_mapCount++);
    }
    ++m_mapCount; // the object itself takes the next index
}

void ArchiveWriter::WriteNullTag()
{
    // A null takes no map index, and ReadObjectTag counts none for it either.
    WriteWord(kNullTag);
}

void ArchiveReader::Fail(ArchiveError error)
{
    if (m_error == ArchiveError::None)
        m_error = error;
}

const std::uint8_t* ArchiveReader::Take(std::size_t n)
{
    if (!Ok())
        return nullptr;
    // Compared with what is left instead of added to the position, so a huge n cannot wrap around.
    // A refused read leaves the position where it was.
    if (n > Remaining()) {
        Fail(ArchiveError::EndOfData);
        return nullptr;
    }
    const std::uint8_t* p = m_input.data() + m_pos;
    m_pos += n;
    return p;
}

std::uint8_t ArchiveReader::ReadByte()
{
    const std::uint8_t* p = Take(1);
    return p ? p[0] : 0;
}

std::uint16_t ArchiveReader::ReadWord()
{
    const std::uint8_t* p = Take(2);
    return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
}

std::int16_t ArchiveReader::ReadShort()
{
    return static_cast<std::int16_t>(ReadWord());
}

std::uint32_t ArchiveReader::ReadDWord()
{
    const std::uint8_t* p = Take(4);
    if (!p)
        return 0;
    // Each byte is widened before its shift, as p[3] << 24 in int could reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ArchiveReader::ReadLong()
{
    return static_cast<std::int32_t>(ReadDWord());
}

std::vector<std::uint8_t> ArchiveReader::ReadBytes(std::size_t n)
{
    const std::uint8_t* p = Take(n);
    return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

std::string ArchiveReader::ReadString()
{
    std::size_t length = ReadByte();
    if (length == kByteLengthEscape) {
        const std::uint16_t word = ReadWord();
        if (word == kWideStringMarker)
            Fail(ArchiveError::BadString);
        length = word == kWordLengthEscape ? ReadDWord() : word;
    }
    // Also catches a failed prefix read, whose 0 would otherwise pass for an empty string.
    if (!Ok())
        return {};
    // Checked before anything is allocated, so a lying length costs nothing.
    if (length > Remaining()) {
        Fail(ArchiveError::BadString);
        return {};
    }
    const std::uint8_t* p = Take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

bool ArchiveReader::ReadMonoBits(MonoBitmap& bitmap)
{
    // The size comes from the bitmap, not from the input, so the bitmap must already have the
    // stored size.
    const std::size_t size = static_cast<std::size_t>(bitmap.Height()) * bitmap.BytesPerRow();
    const std::uint8_t* p = Take(size);
    if (!p)
        return false;
    bitmap.SetBits(std::vector<std::uint8_t>(p, p + size));
    return true;
}

std::unique_ptr<MonoBitmap> ArchiveReader::ReadMonoBitmap(int width, int height)
{
    if (!Ok())
        return nullptr;
    if (width < 0 || height < 0) {
        Fail(ArchiveError::BadData);
        return nullptr;
    }
    // Measured before the bitmap is made, so that a large size in a short input allocates nothing.
    const std::size_t size = MonoBitsSize(width, height);
    if (size > Remaining()) {
        Fail(ArchiveError::EndOfData);
        return nullptr;
    }
    auto bitmap = std::make_unique<MonoBitmap>(width, height);
    // With a zero side the 1 x 1 bitmap would still ask for a row of its own and take bytes of the
    // next field.
    if (size != 0 && !ReadMonoBits(*bitmap))
        return nullptr;
    return bitmap;
}

ObjectTag ArchiveReader::ReadObjectTag(std::string_view className, std::uint16_t schema)
{
    const std::uint16_t tag = ReadWord();
    if (!Ok())
        return ObjectTag::Failed;
    if (tag == kNullTag)
        return ObjectTag::Null;
    // 0xFFFF has the class bit set too, so it must be tested before the reference branch.
    if (tag == kNewClassTag) {
        const std::uint16_t fileSchema = ReadWord();
        const std::uint16_t nameLength = ReadWord();
        // The class may be introduced once; a second introduction fails. Demanding the length of
        // className also bounds the memcmp below, since Take gives null after this failure.
        if (Ok() && (nameLength >= kMaxClassNameLength || nameLength != className.size() ||
                     m_expectedClassIndex != 0))
            Fail(ArchiveError::BadClass);
        const std::uint8_t* name = Take(nameLength);
        if (name && std::memcmp(name, className.data(), nameLength) != 0)
            Fail(ArchiveError::BadClass);
        if (Ok() && fileSchema != schema)
            Fail(ArchiveError::BadSchema);
        if (!Ok())
            return ObjectTag::Failed;
        // The class takes its index before the object does, as in WriteObjectTag: 1 for the first
        // class, which a later 0x8001 matches once its high bit is masked off.
        m_expectedClassIndex = m_mapCount++;
    } else if ((tag & kClassTag) == 0 || m_expectedClassIndex == 0 ||
               (tag & ~kClassTag) != m_expectedClassIndex) {
        // Object back references (and their long form 0x7FFF) would hand one
        // object to two owners; no file holds them.
        Fail(ArchiveError::BadClass);
        return ObjectTag::Failed;
    }
    ++m_mapCount;
    return ObjectTag::Object;
}

} // namespace plat
