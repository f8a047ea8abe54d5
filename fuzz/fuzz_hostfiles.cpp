// The readers of the host's small files on any bytes: the first byte chooses
// the file. What a reader with a writer accepts must write and read back to
// the same text.
#include "hostsim/chardeffile.h"
#include "hostsim/dolistfile.h"
#include "hostsim/editorparamsfile.h"
#include "hostsim/smallhostfiles.h"

#include <cstdint>
#include <string>

namespace {

template <class T, class Parse, class Format>
void RoundTrip(std::string_view text, Parse parse, Format format)
{
    T value{};
    std::string error;
    if (!parse(text, value, error))
        return;
    const std::string once = format(value);
    T again{};
    if (!parse(once, again, error) || format(again) != once)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 5) {
    case 0:
        RoundTrip<hostsim::EditorParams>(text, hostsim::ParseEditorParams, hostsim::FormatEditorParams);
        break;
    case 1:
        RoundTrip<std::vector<hostsim::DoEntry>>(text, hostsim::ParseDoList, hostsim::FormatDoList);
        break;
    case 2:
        RoundTrip<std::vector<std::uint32_t>>(text, hostsim::ParseLinkList, hostsim::FormatLinkList);
        break;
    case 3: {
        hostsim::FixedCharSet set;
        if (hostsim::ParseFixedCharSet(text, set, error) &&
            (set.patterns.size() % 8 != 0 || set.offset + set.patterns.size() / 8 > 256))
            __builtin_trap();
        break;
    }
    default:
        RoundTrip<hostsim::CharDefs>(text, hostsim::ParseCharDefs, hostsim::FormatCharDefs);
        break;
    }
    return 0;
}
