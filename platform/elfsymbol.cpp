// Every header, table and name is checked to lie inside the file before it
// is read; the file's offsets and sizes are never trusted.
#include "platform/elfsymbol.h"

#include <elf.h>

#include <cstring>

namespace plat {
namespace {

using Bytes = std::span<const std::uint8_t>;

// size bytes at offset of file; nullopt when they do not all lie in it.
std::optional<Bytes> Slice(Bytes file, std::uint64_t offset, std::uint64_t size)
{
    if (offset > file.size() || size > file.size() - offset)
        return std::nullopt;
    return file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

template <typename T> std::optional<T> ReadAt(Bytes file, std::uint64_t offset)
{
    const std::optional<Bytes> bytes = Slice(file, offset, sizeof(T));
    if (!bytes)
        return std::nullopt;
    T value{};
    std::memcpy(&value, bytes->data(), sizeof(T));
    return value;
}

// The NUL-terminated name at offset of a string table; empty when it runs past it.
std::string_view NameAt(Bytes strings, std::uint64_t offset)
{
    if (offset >= strings.size())
        return {};
    const auto* begin = reinterpret_cast<const char*>(strings.data()) + offset;
    const void* end = std::memchr(begin, 0, strings.size() - static_cast<std::size_t>(offset));
    return end == nullptr ? std::string_view()
                          : std::string_view(begin, static_cast<const char*>(end) - begin);
}

class ElfFile
{
  public:
    // Nullopt for a file that is no 64-bit little-endian ELF object.
    static std::optional<ElfFile> Open(Bytes file)
    {
        const std::optional<Elf64_Ehdr> header = ReadAt<Elf64_Ehdr>(file, 0);
        if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
            header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
            header->e_shentsize != sizeof(Elf64_Shdr))
            return std::nullopt;
        return ElfFile(file, *header);
    }

    std::uint16_t SectionCount() const { return m_header.e_shnum; }
    std::optional<Elf64_Shdr> Section(std::uint64_t index) const
    {
        if (index >= m_header.e_shnum || m_header.e_shoff > UINT64_MAX - index * sizeof(Elf64_Shdr))
            return std::nullopt;
        return ReadAt<Elf64_Shdr>(m_file, m_header.e_shoff + index * sizeof(Elf64_Shdr));
    }
    std::optional<Bytes> Contents(const Elf64_Shdr& section) const
    {
        if (section.sh_type == SHT_NOBITS)
            return std::nullopt;
        return Slice(m_file, section.sh_offset, section.sh_size);
    }
    // The bytes a symbol defines inside the section it names.
    std::optional<Bytes> Defined(const Elf64_Sym& symbol) const
    {
        if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= SHN_LORESERVE)
            return std::nullopt;
        const std::optional<Elf64_Shdr> home = Section(symbol.st_shndx);
        if (!home || symbol.st_value < home->sh_addr)
            return std::nullopt;
        const std::optional<Bytes> contents = Contents(*home);
        if (!contents)
            return std::nullopt;
        return Slice(*contents, symbol.st_value - home->sh_addr, symbol.st_size);
    }
    // The symbol table's names, when table is a symbol table with one.
    std::optional<Bytes> Names(const Elf64_Shdr& table) const
    {
        const std::optional<Elf64_Shdr> strings = Section(table.sh_link);
        if (!strings || strings->sh_type != SHT_STRTAB)
            return std::nullopt;
        return Contents(*strings);
    }

  private:
    ElfFile(Bytes file, const Elf64_Ehdr& header) : m_file(file), m_header(header) {}

    Bytes m_file;
    Elf64_Ehdr m_header;
};

} // namespace

std::optional<std::span<const std::uint8_t>> ElfDataSymbol(std::span<const std::uint8_t> file,
                                                           std::string_view name)
{
    const std::optional<ElfFile> elf = ElfFile::Open(file);
    if (!elf || name.empty())
        return std::nullopt;
    for (std::uint16_t i = 0; i < elf->SectionCount(); ++i) {
        const std::optional<Elf64_Shdr> table = elf->Section(i);
        if (!table || table->sh_type != SHT_DYNSYM)
            continue;
        const std::optional<Bytes> symbols = elf->Contents(*table);
        const std::optional<Bytes> names = elf->Names(*table);
        if (!symbols || !names)
            return std::nullopt;
        for (std::size_t at = 0; symbols->size() - at >= sizeof(Elf64_Sym); at += sizeof(Elf64_Sym)) {
            const std::optional<Elf64_Sym> symbol = ReadAt<Elf64_Sym>(*symbols, at);
            if (symbol && ELF64_ST_TYPE(symbol->st_info) == STT_OBJECT &&
                NameAt(*names, symbol->st_name) == name)
                return elf->Defined(*symbol);
        }
    }
    return std::nullopt;
}

} // namespace plat
