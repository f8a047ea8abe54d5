// Symbol text files come from the data folder and may hold anything: each
// letter's text must stay inside its line, carry no line end, NUL or
// comment, and read back the same after being written.
#include "gallery/symboltext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxSymbolTextBytes)
        return 0;
    const std::span<const std::uint8_t> file(data, size);
    const std::string first = SymbolTextFor(file, 'a');
    for (char letter = 'a'; letter <= 'l'; ++letter) {
        const std::string text = SymbolTextFor(file, letter);
        Check(text.size() <= size);
        Check(text.find('\n') == std::string::npos && text.find('\0') == std::string::npos);
        Check(text.find("//") == std::string::npos);
        const std::vector<std::uint8_t> written = EncodeSymbolText(text);
        for (char other = 'a'; other <= 'l'; ++other)
            Check(SymbolTextFor(written, other) == text);
    }
    Check(SymbolTextFor(file, 'z') == first);
    return 0;
}
