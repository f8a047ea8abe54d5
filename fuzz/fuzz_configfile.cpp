// The configuration file is edited by hand: whatever it holds, its reader
// must give settings within their bounds and name every line it kept.
#include "app/configfile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConfigText parsed = ParseConfigText(text);
    for (const ConfigEntry& entry : parsed.entries)
        if (entry.line < 1 || entry.value.empty() || entry.key.empty())
            __builtin_trap();
    const ConfigSettings settings = ApplyConfig(parsed, DefaultConfigSettings("/opt/editor"));
    if (settings.m_nUndoLevels < 0 || settings.m_nUndoLevels > 50 || settings.m_strDataDir.empty() ||
        settings.m_strDevBitmapName.empty() || settings.m_crDisplayColor > 0xFFFFFFu ||
        settings.m_crBackgroundColor > 0xFFFFFFu || settings.m_crActiveColor > 0xFFFFFFu)
        __builtin_trap();
    return 0;
}
