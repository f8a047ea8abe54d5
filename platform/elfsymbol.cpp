// Every header, table and name is checked to lie inside the file before it
// is read; the file's offsets and sizes are never trusted. Nothing is
// searched for: each symbol's name is compared where it stands, and only the
// one dynamic symbol table an object may have is read, so a file whose
// tables all name one large table, or whose names never end, costs no more
// than its size.
#include "platform/elfsymbol.h"

#include <elf.h>

#include <cstring>

namespace plat {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A stretch of the file, known to lie inside it.
struct Region
{
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The file, read only through here, which counts what is looked at.
class Reader
{
  public:
    explicit Reader(Bytes file) : m_file(file) {}

    // size bytes at offset of the file; nullopt when they do not all lie in it.
    std::optional<Region> Within(std::uint64_t offset, std::uint64_t size) const
    {
        if (offset > m_file.size() || size > m_file.size() - offset)
            return std::nullopt;
        return Region{offset, size};
    }
    // The same, inside a region of the file.
    static std::optional<Region> Within(Region region, std::uint64_t offset, std::uint64_t size)
    {
        if (offset > region.size || size > region.size - offset)
            return std::nullopt;
        return Region{region.offset + offset, size};
    }

    template <typename T> std::optional<T> ReadAt(std::uint64_t offset)
    {
        const std::optional<Region> where = Within(offset, sizeof(T));
        if (!where)
            return std::nullopt;
        T value{};
        std::memcpy(&value, m_file.data() + where->offset, sizeof(T));
        m_read += sizeof(T);
        return value;
    }

    // True when the string table names, at offset, exactly name with its NUL.
    bool NameIs(Region names, std::uint64_t offset, std::string_view name)
    {
        const std::optional<Region> where = Within(names, offset, name.size() + 1);
        if (!where)
            return false;
        m_read += where->size;
        const std::uint8_t* bytes = m_file.data() + where->offset;
        return std::memcmp(bytes, name.data(), name.size()) == 0 && bytes[name.size()] == 0;
    }

    Bytes Span(Region region) const { return m_file.subspan(region.offset, region.size); }
    std::uint64_t Read() const { return m_read; }

  private:
    Bytes m_file;
    std::uint64_t m_read = 0;
};

class ElfFile
{
  public:
    // Nullopt for a file that is no 64-bit little-endian ELF object, or
    // whose section headers do not all lie in it.
    static std::optional<ElfFile> Open(Reader& reader)
    {
        const std::optional<Elf64_Ehdr> header = reader.ReadAt<Elf64_Ehdr>(0);
        if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
            header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
            header->e_shentsize != sizeof(Elf64_Shdr) ||
            !reader.Within(header->e_shoff, std::uint64_t{header->e_shnum} * sizeof(Elf64_Shdr)))
            return std::nullopt;
        return ElfFile(reader, *header);
    }

    std::uint16_t SectionCount() const { return m_header.e_shnum; }
    std::optional<Elf64_Shdr> Section(std::uint64_t index) const
    {
        if (index >= m_header.e_shnum)
            return std::nullopt;
        return m_reader->ReadAt<Elf64_Shdr>(m_header.e_shoff + index * sizeof(Elf64_Shdr));
    }
    std::optional<Region> Contents(const Elf64_Shdr& section) const
    {
        if (section.sh_type == SHT_NOBITS)
            return std::nullopt;
        return m_reader->Within(section.sh_offset, section.sh_size);
    }
    // The bytes a symbol defines inside the section it names.
    std::optional<Region> Defined(const Elf64_Sym& symbol) const
    {
        if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= SHN_LORESERVE)
            return std::nullopt;
        const std::optional<Elf64_Shdr> home = Section(symbol.st_shndx);
        if (!home || symbol.st_value < home->sh_addr)
            return std::nullopt;
        const std::optional<Region> contents = Contents(*home);
        if (!contents)
            return std::nullopt;
        return Reader::Within(*contents, symbol.st_value - home->sh_addr, symbol.st_size);
    }
    // The symbol table's names, when table is a symbol table with one.
    std::optional<Region> Names(const Elf64_Shdr& table) const
    {
        const std::optional<Elf64_Shdr> strings = Section(table.sh_link);
        if (!strings || strings->sh_type != SHT_STRTAB)
            return std::nullopt;
        return Contents(*strings);
    }

  private:
    ElfFile(Reader& reader, const Elf64_Ehdr& header) : m_reader(&reader), m_header(header) {}

    Reader* m_reader;
    Elf64_Ehdr m_header;
};

// The data object name of the symbol table, in one pass over its symbols.
std::optional<Region> FindObject(const ElfFile& elf, Reader& reader, const Elf64_Shdr& table,
                                 std::string_view name)
{
    const std::optional<Region> symbols = elf.Contents(table);
    const std::optional<Region> names = elf.Names(table);
    if (!symbols || !names)
        return std::nullopt;
    for (std::uint64_t at = 0; symbols->size - at >= sizeof(Elf64_Sym); at += sizeof(Elf64_Sym)) {
        const std::optional<Elf64_Sym> symbol = reader.ReadAt<Elf64_Sym>(symbols->offset + at);
        if (symbol && ELF64_ST_TYPE(symbol->st_info) == STT_OBJECT &&
            reader.NameIs(*names, symbol->st_name, name))
            return elf.Defined(*symbol);
    }
    return std::nullopt;
}

std::optional<Region> FindDataSymbol(Reader& reader, std::string_view name)
{
    const std::optional<ElfFile> elf = ElfFile::Open(reader);
    if (!elf || name.empty())
        return std::nullopt;
    for (std::uint16_t i = 0; i < elf->SectionCount(); ++i) {
        const std::optional<Elf64_Shdr> section = elf->Section(i);
        // An object has one dynamic symbol table at most: the first is the one.
        if (section && section->sh_type == SHT_DYNSYM)
            return FindObject(*elf, reader, *section, name);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::span<const std::uint8_t>> ElfDataSymbol(std::span<const std::uint8_t> file,
                                                           std::string_view name, std::uint64_t* bytesRead)
{
    Reader reader(file);
    const std::optional<Region> found = FindDataSymbol(reader, name);
    if (bytesRead != nullptr)
        *bytesRead = reader.Read();
    if (!found)
        return std::nullopt;
    return reader.Span(*found);
}

} // namespace plat
