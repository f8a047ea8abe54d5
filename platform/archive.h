#pragma once
// The byte form of the editor's archived files: little-endian numbers,
// length-prefixed strings of the ANSI code page, class tags and monochrome
// bitmap bits. The reader is bounded by its input and fails sticky: after the
// first error every read gives zero and the error stays.
#include "platform/monobitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

enum class ArchiveError {
    None,
    EndOfData, // the input ends inside a field
    BadString, // a string prefix the files never use, or a length beyond the input
    BadClass,  // a tag that is no null, no new class of the expected name, no reference to it
    BadSchema, // the expected class under another schema
    BadData,   // a value the reader's caller refuses (Fail)
};

// What an object tag stands for.
enum class ObjectTag {
    Null,   // no object: nothing follows
    Object, // an object of the expected class: its record follows
    Failed, // the archive has failed
};

class ArchiveWriter
{
  public:
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteShort(std::int16_t value);
    void WriteDWord(std::uint32_t value);
    void WriteLong(std::int32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteString(std::string_view text);
    // Height x row-bytes bytes of the bitmap's rows, nothing else.
    void WriteMonoBits(const MonoBitmap& bitmap);
    // The tag in front of an object: the class's name and schema the first
    // time, a reference to it afterwards. Every object is stored once.
    void WriteObjectTag(std::string_view className, std::uint16_t schema);
    void WriteNullTag();

    const std::vector<std::uint8_t>& Data() const { return m_data; }

  private:
    std::vector<std::uint8_t> m_data;
    std::vector<std::pair<std::string, std::uint32_t>> m_classes; // name, map index
    std::uint32_t m_mapCount = 1;                                 // map index 0 is the null object
};

class ArchiveReader
{
  public:
    explicit ArchiveReader(std::span<const std::uint8_t> input) : m_input(input) {}
    // The reader keeps no copy: its input must outlive it.
    explicit ArchiveReader(std::vector<std::uint8_t>&&) = delete;

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::int16_t ReadShort();
    std::uint32_t ReadDWord();
    std::int32_t ReadLong();
    // Exactly n bytes, or empty and failed when fewer are left.
    std::vector<std::uint8_t> ReadBytes(std::size_t n);
    std::string ReadString();
    // Fills the bitmap's rows from height x row-bytes bytes.
    bool ReadMonoBits(MonoBitmap& bitmap);
    // A bitmap of the given size with its bits; null (and failed) when a size
    // is negative or its bits are not all in the input. A zero side has no
    // bits and gives the blank 1 x 1 bitmap.
    std::unique_ptr<MonoBitmap> ReadMonoBitmap(int width, int height);
    // Accepts the null tag, the expected class under the expected schema and
    // references to it; anything else fails the archive.
    ObjectTag ReadObjectTag(std::string_view className, std::uint16_t schema);

    bool Ok() const { return m_error == ArchiveError::None; }
    ArchiveError Error() const { return m_error; }
    // Marks the input bad; the first error stays.
    void Fail(ArchiveError error);
    std::size_t Remaining() const { return m_input.size() - m_pos; }
    std::size_t Position() const { return m_pos; }

  private:
    const std::uint8_t* Take(std::size_t n);

    std::span<const std::uint8_t> m_input;
    std::size_t m_pos = 0;
    ArchiveError m_error = ArchiveError::None;
    std::uint32_t m_mapCount = 1;           // map index 0 is the null object
    std::uint32_t m_expectedClassIndex = 0; // 0 until the class's tag was read
};

// One of the two, as a record's Serialize sees it.
class Archive
{
  public:
    explicit Archive(ArchiveWriter& writer) : m_writer(&writer) {}
    explicit Archive(ArchiveReader& reader) : m_reader(&reader) {}

    bool IsStoring() const { return m_writer != nullptr; }
    bool IsLoading() const { return m_reader != nullptr; }
    ArchiveWriter& Writer() { return *m_writer; }
    ArchiveReader& Reader() { return *m_reader; }

  private:
    ArchiveWriter* m_writer = nullptr;
    ArchiveReader* m_reader = nullptr;
};

} // namespace plat
