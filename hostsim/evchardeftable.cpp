/*
 * Keeps one bitmap per character code: SetGlyph replaces an earlier one, and GetBitmap leaves out
 * unchanged when the code has none.
 */
#include "hostapi/evchardeftable.h"

bool CEVCharDefTable::GetBitmap(plat::MonoBitmap& out, std::uint32_t code) const
{
    auto it = m_glyphs.find(code);
    if (it == m_glyphs.end())
        return false;
    out = it->second;
    return true;
}

void CEVCharDefTable::SetGlyph(std::uint32_t code, const plat::MonoBitmap& glyph)
{
    m_glyphs.insert_or_assign(code, glyph);
}
