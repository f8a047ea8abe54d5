/*
 * Decides whether typed text can stand as a symbol name and turns it into code page bytes.
 * CheckSymbolName runs the helpers on the UTF-16 text first, then converts it, and each refusal
 * goes through Refused, so a caller sees one message whatever the reason.
 */
#include "gallery/symbolname.h"

#include "res/gallerydialogids.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool IsControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9, in any case, alone or
// before an extension: names that some systems take for devices.
bool IsDeviceName(std::u16string_view name)
{
    // The stem ends at the first dot and loses its trailing spaces, so "con .tar.gz" is tested as
    // "CON".
    std::u16string_view stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ')
        stem.remove_suffix(1);
    std::string upper;
    for (const char16_t c : stem) {
        if (c > 0x7F)
            return false;
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    if (std::ranges::find(kPlain, upper) != kPlain.end())
        return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           std::isdigit(static_cast<unsigned char>(upper[3])) != 0;
}

bool IsOnlyDots(std::u16string_view name)
{
    // True for empty text as well, and for any run of dots, such as "...".
    return std::ranges::all_of(name, [](char16_t c) { return c == u'.'; });
}

bool IsBlank(std::u16string_view name)
{
    return std::ranges::all_of(name, [](char16_t c) { return c == u' '; });
}

SymbolNameCheck Refused()
{
    return {{}, IDS_GAL_NAME_EMPTY};
}

} // namespace

SymbolNameCheck CheckSymbolName(std::u16string_view typed, const plat::CodePage& codePage)
{
    if (IsBlank(typed) || IsOnlyDots(typed) || IsDeviceName(typed))
        return Refused();
    if (std::ranges::any_of(typed, [](char16_t c) { return IsControl(c) || IsSeparator(c); }))
        return Refused();
    std::string name = codePage.FromUtf16(typed);
    // Converting back shows whether the code page changed or lost a character. The limit counts
    // bytes, so 41 characters of two bytes each make 82 and are refused.
    if (codePage.ToUtf16(name) != typed || name.size() > static_cast<std::size_t>(kMaxSymbolNameBytes))
        return Refused();
    return {std::move(name), 0};
}
