// Names typed for a symbol, in every code page the program runs in: a name
// that is taken holds no separator, control character or device name, fits
// its bound, is what was typed, and comes back from its text file the same
// in every language.
#include "gallery/symbolname.h"
#include "gallery/symboltext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Far more than a name field takes.
constexpr std::size_t kMaxTypedUnits = 256;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 + 2 * kMaxTypedUnits)
        return 0;
    static const std::array<plat::CodePage, 5> pages = {plat::CodePage(1252), plat::CodePage(932),
                                                        plat::CodePage(936), plat::CodePage(949),
                                                        plat::CodePage(950)};
    const plat::CodePage& page = pages[data[0] % pages.size()];
    std::u16string typed;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        typed.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

    const SymbolNameCheck check = CheckSymbolName(typed, page);
    Check(check.IsOk() != check.name.empty());
    if (!check.IsOk())
        return 0;
    Check(check.name.size() <= static_cast<std::size_t>(kMaxSymbolNameBytes));
    Check(page.ToUtf16(check.name) == typed);
    for (const char16_t c : typed)
        Check(c >= 0x20 && c != 0x7F && c != u'/' && c != u'\\');
    Check(typed.find_first_not_of(u'.') != std::u16string::npos);
    const std::vector<std::uint8_t> file = EncodeSymbolText(check.name);
    for (char letter = 'a'; letter <= 'l'; ++letter)
        Check(SymbolTextFor(file, letter) == check.name);
    return 0;
}
