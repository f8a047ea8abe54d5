#include "platform/mbcscompare.h"

#include "platform/codepage.h"

namespace plat {

namespace {

// The character at offset as one value, and the offset after it. A lead
// byte at the very end stands alone.
unsigned NextChar(std::string_view text, std::size_t& offset, const CodePage& codePage)
{
    const auto first = static_cast<unsigned char>(text[offset++]);
    if (codePage.IsLeadByte(first) && offset < text.size())
        return (static_cast<unsigned>(first) << 8) | static_cast<unsigned char>(text[offset++]);
    return first >= 'A' && first <= 'Z' ? first + ('a' - 'A') : first;
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b)
{
    const CodePage& codePage = CodePage::Current();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned ca = NextChar(a, i, codePage);
        const unsigned cb = NextChar(b, j, codePage);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace plat
