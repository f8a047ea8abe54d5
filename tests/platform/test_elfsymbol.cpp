// The bundle module's symbols are looked up in a file anyone who can write
// the program folder could shape: tables that all name one large table, or
// names that never end, must cost no more than a pass or two over the file,
// and a name is found only where a symbol names it exactly.
#include "platform/elfsymbol.h"
#include "tests/platform/elfmodule.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using elftest::Bytes;
using elftest::Module;

constexpr std::string_view kData = "DeLanguageBundleData";
constexpr std::string_view kSize = "DeLanguageBundleSize";

// A lookup looks at each header and symbol once and compares one name's
// bytes at each symbol: a few times the file's size at most.
std::uint64_t WorkBound(const Bytes& file)
{
    return 4 * file.size() + 256;
}

// count data objects named "x", then the one named name, which defines the
// four bytes 2A 00 00 00.
Bytes WantedLast(std::size_t count, std::string_view names, std::uint32_t name)
{
    Module module;
    module.Section(SHT_NULL, 0, 0);
    const std::uint16_t data =
        static_cast<std::uint16_t>(module.Section(SHT_PROGBITS, module.Add(Bytes{0x2A, 0, 0, 0}), 4));
    const std::uint32_t strings = module.Section(SHT_STRTAB, module.Add(names), names.size());
    Bytes objects = elftest::Objects(count, 1);
    const Bytes wanted = elftest::Objects(1, name, data, 4);
    objects.insert(objects.end(), wanted.begin(), wanted.end());
    module.Section(SHT_DYNSYM, module.Add(objects), objects.size(), strings);
    return module.Build();
}

const std::string kNames = std::string("\0x\0", 3) + std::string(kData) + '\0';

struct Case
{
    const char* what;
    Bytes file;
    bool found;
};

// The shapes that kept a start busy for seconds to minutes, and a module
// whose wanted symbol is the last of many; each within the bound.
TEST(ElfSymbol, HostileTablesCostNoMoreThanTheFileSize)
{
    const Case cases[] = {
        {"a names table that never ends",
         elftest::NamesThatNeverEnd(1 << 20, (1 << 20) / sizeof(Elf64_Sym), 1), false},
        {"two tables over one", elftest::NamesThatNeverEnd(1 << 20, (1 << 20) / sizeof(Elf64_Sym), 2), false},
        // As large as the loader reads a module: 12 MiB.
        {"every section a table over one", elftest::NamesThatNeverEnd(4096, 320000, 65533), false},
        {"the wanted name last of many", WantedLast((1 << 20) / sizeof(Elf64_Sym), kNames, 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t read = 0;
        const auto bytes = plat::ElfDataSymbol(c.file, kData, &read);
        EXPECT_LE(read, WorkBound(c.file));
        ASSERT_EQ(bytes.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(Bytes(bytes->begin(), bytes->end()), (Bytes{0x2A, 0, 0, 0}));
        }
    }
}

TEST(ElfSymbol, ANameMatchesOnlyWhereASymbolNamesItExactly)
{
    struct NameCase
    {
        const char* what;
        std::string names;
        std::uint32_t at;
        bool found;
    };
    const std::string data(kData);
    const NameCase cases[] = {
        {"exact", kNames, 3, true},
        {"no NUL before the table ends", std::string("\0x\0", 3) + data, 3, false},
        {"longer", std::string("\0x\0", 3) + data + "X" + '\0', 3, false},
        {"shorter", std::string("\0x\0", 3) + data.substr(0, data.size() - 1) + '\0', 3, false},
        {"its tail", std::string("\0x\0", 3) + "De" + data + '\0', 3, false},
        {"named inside it", std::string("\0x\0", 3) + "De" + data + '\0', 5, true},
        {"beyond the table", kNames, static_cast<std::uint32_t>(kNames.size()), false},
        {"far beyond the table", kNames, 0xFFFFFFFFu, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = WantedLast(3, c.names, c.at);
        EXPECT_EQ(plat::ElfDataSymbol(file, kData).has_value(), c.found);
    }
}

// The section headers lie at the end of a module: one cut there is no
// module, even where the symbol table's own header is whole.
TEST(ElfSymbol, SectionHeadersThatLeaveTheFileAreRefused)
{
    Bytes file = WantedLast(3, kNames, 3);
    ASSERT_TRUE(plat::ElfDataSymbol(file, kData));
    file.resize(file.size() - 1);
    EXPECT_FALSE(plat::ElfDataSymbol(file, kData));
}

TEST(ElfSymbol, FindsBothSymbolsOfTheBuiltModuleWithinTheBound)
{
    QFile built(QFile::decodeName((std::filesystem::path(DE_BINARY_DIR) / "bin" / "quresXb.dll").c_str()));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    const Bytes file(module.begin(), module.end());
    for (const std::string_view name : {kData, kSize}) {
        std::uint64_t read = 0;
        const auto bytes = plat::ElfDataSymbol(file, name, &read);
        ASSERT_TRUE(bytes) << name;
        EXPECT_LE(read, WorkBound(file)) << name;
    }
    EXPECT_EQ(plat::ElfDataSymbol(file, kSize)->size(), 4u);
}

} // namespace
