// The device's fixed font: copied into the frame's character patterns by the
// display load, and handed to the gallery as glyph bitmaps.
#include "app/mainframe.h"
#include "devicelink/charpattern.h"
#include "devicelink/mainframe_loader.h"
#include "hostapi/fixedcharset.h"

#include <algorithm>
#include <cstring>

void loader::CopyFixedCharPatterns(CMainFrame& frame, const CEVDevFixedCharSet& font)
{
    std::memset(frame.m_abCharPatterns, 0, sizeof(frame.m_abCharPatterns));
    const int offset = font.GetOffset();
    const int count = font.GetNumberOfCharacters();
    if (count <= 0 || offset < 0 || offset > kFixedFontCodes - count)
        return;
    const std::uint8_t* rows = font.GetCharacterPatternArray();
    for (int i = 0; i < count; ++i)
        std::copy_n(rows + static_cast<std::ptrdiff_t>(i) * 8, 8, frame.m_abCharPatterns[offset + i]);
}

void CMainFrame::BuildGalleryGlyphs()
{
    // The gallery takes MakeFontGlyphs' slots into its font bitmaps; a frame
    // without a gallery has nobody to show them to.
    if (m_pGallery == nullptr)
        return;
}

std::unique_ptr<plat::MonoBitmap> CMainFrame::CreateGlyphBitmap(int code) const
{
    if (code < 0 || code >= static_cast<int>(std::size(m_abCharPatterns)))
        return nullptr;
    return CreatePatternBitmap(m_abCharPatterns[code]);
}
