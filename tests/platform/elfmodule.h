#pragma once
// Shared-object files built byte by byte, so that a test can shape every
// table a symbol lookup goes through: ELF header, the sections' bytes, then
// the section headers.
#include <elf.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace elftest {

using Bytes = std::vector<std::uint8_t>;

class Module
{
  public:
    Module() : m_bytes(sizeof(Elf64_Ehdr)) {}

    // Appends bytes after what is there; gives their offset in the file.
    std::uint64_t Add(std::span<const std::uint8_t> bytes)
    {
        const std::uint64_t offset = m_bytes.size();
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return offset;
    }
    std::uint64_t Add(std::string_view text)
    {
        return Add({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // A section over size bytes at offset; gives its index.
    std::uint32_t Section(std::uint32_t type, std::uint64_t offset, std::uint64_t size,
                          std::uint32_t link = 0)
    {
        Elf64_Shdr header{};
        header.sh_type = type;
        header.sh_offset = offset;
        header.sh_size = size;
        header.sh_link = link;
        header.sh_entsize = type == SHT_DYNSYM ? sizeof(Elf64_Sym) : 0;
        m_sections.push_back(header);
        return static_cast<std::uint32_t>(m_sections.size() - 1);
    }

    Bytes Build() const
    {
        Bytes out = m_bytes;
        Elf64_Ehdr header{};
        std::memcpy(header.e_ident, ELFMAG, SELFMAG);
        header.e_ident[EI_CLASS] = ELFCLASS64;
        header.e_ident[EI_DATA] = ELFDATA2LSB;
        header.e_ident[EI_VERSION] = EV_CURRENT;
        header.e_type = ET_DYN;
        header.e_machine = EM_X86_64;
        header.e_version = EV_CURRENT;
        header.e_ehsize = sizeof(Elf64_Ehdr);
        header.e_shentsize = sizeof(Elf64_Shdr);
        header.e_shoff = out.size();
        header.e_shnum = static_cast<std::uint16_t>(m_sections.size());
        std::memcpy(out.data(), &header, sizeof(header));
        const auto* sections = reinterpret_cast<const std::uint8_t*>(m_sections.data());
        out.insert(out.end(), sections, sections + m_sections.size() * sizeof(Elf64_Shdr));
        return out;
    }

  private:
    Bytes m_bytes;
    std::vector<Elf64_Shdr> m_sections;
};

// count data object symbols, each named at offset name of the string table
// and defining size bytes at the start of section home.
inline Bytes Objects(std::size_t count, std::uint32_t name, std::uint16_t home = 0, std::uint64_t size = 0)
{
    Elf64_Sym symbol{};
    symbol.st_name = name;
    symbol.st_info = ELF64_ST_INFO(STB_GLOBAL, STT_OBJECT);
    symbol.st_shndx = home;
    symbol.st_size = size;
    Bytes out(count * sizeof(Elf64_Sym));
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(out.data() + i * sizeof(Elf64_Sym), &symbol, sizeof(symbol));
    return out;
}

// A names table of letters with no NUL anywhere, and as many symbol tables
// as tables says, all over one table of count data objects named at its start.
inline Bytes NamesThatNeverEnd(std::size_t names, std::size_t count, int tables)
{
    Module module;
    module.Section(SHT_NULL, 0, 0);
    const std::uint64_t text = module.Add(Bytes(names, 'D'));
    const std::uint32_t strings = module.Section(SHT_STRTAB, text, names);
    const Bytes objects = Objects(count, 0);
    const std::uint64_t symbols = module.Add(objects);
    for (int i = 0; i < tables; ++i)
        module.Section(SHT_DYNSYM, symbols, objects.size(), strings);
    return module.Build();
}

} // namespace elftest
