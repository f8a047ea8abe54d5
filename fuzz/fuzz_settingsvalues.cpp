// Stored settings can be edited or damaged outside the editor: the stored
// window placement and gallery keys must come back showable and safe.
#include "app/settingsstore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SettingsContext context{{0, 0, 1280, 800}, "bmp\\Font", "bmp\\Symbols"};
    // Text that does not parse falls back to the default placement, which goes through
    // ShowablePlacement as well.
    const WindowPlacement placement =
        ShowablePlacement(ParseWindowPos(text).value_or(DefaultPlacement(context)), context);
    const plat::Rect& r = placement.rcNormalPosition;
    // Right and bottom may equal 1280 and 800, the far edges of the context's rectangle.
    if ((placement.showCmd != 1 && placement.showCmd != 3) || r.IsRectEmpty() || r.left < 0 || r.top < 0 ||
        r.right > 1280 || r.bottom > 800)
        __builtin_trap();
    // The round trip uses the placement as parsed, before ShowablePlacement; showCmd is not
    // compared.
    if (const std::optional<WindowPlacement> parsed = ParseWindowPos(text)) {
        const std::optional<WindowPlacement> again = ParseWindowPos(FormatWindowPos(*parsed));
        if (!again || again->rcNormalPosition != parsed->rcNormalPosition || again->flags != parsed->flags)
            __builtin_trap();
    }
    if (IsGalleryKey(text)) {
        // Skips a four-byte prefix: "bmp\Font" leaves "Font". An accepted key under four bytes
        // would make substr throw.
        const std::string_view name = text.substr(4);
        // The explicit length 3 keeps the NUL in the set of refused characters.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}
