/*
 * Draws a text in the device's character cells. SplitDeviceText turns the bytes into characters
 * with offset, cell count and code, and RenderDeviceText copies each one's glyph from the table
 * into a bitmap one cell per byte wide and two cell heights tall. Null means that no bitmap could
 * be made.
 */
#include "model/textrenderer.h"

#include "hostapi/evchardeftable.h"
#include "model/deviceenvironment.h"
#include "platform/mbcsstring.h"

#include <climits>
#include <new>
#include <stdexcept>

// The walk stays on character boundaries, so the two bytes at i tell all
// there is to know.
std::vector<DeviceChar> SplitDeviceText(const std::string& text)
{
    std::vector<DeviceChar> chars;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        const CMbcsString pair(text.substr(static_cast<std::size_t>(i), 2));
        const bool lead = pair.IsLeadByte(0);
        const std::u16string wide = lead ? pair.ToWide() : std::u16string();
        // Code 0 stands for a double-byte character that converts to nothing. The unsigned cast
        // keeps a single byte such as 0xE4 at 228 instead of a sign-extended value.
        const std::uint32_t code = lead ? (wide.empty() ? 0u : wide.front())
                                        : static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        const int cells = lead ? 2 : 1;
        chars.push_back({i, cells, code});
        i += cells;
    }
    return chars;
}

std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CEVCharDefTable* table, int cw, int ch,
                                                   const std::string& text)
{
    if (cw < 0 || ch < 0 || ch > INT_MAX / 2)
        return nullptr;
    // Keeps n * cw within an int: for cw 6 at most 357913941 bytes pass. The test above does the
    // same for 2 * ch.
    if (cw > 0 && text.size() > static_cast<std::size_t>(INT_MAX / cw))
        return nullptr;
    const int n = static_cast<int>(text.size());

    std::unique_ptr<plat::MonoBitmap> bitmap;
    try {
        bitmap = std::make_unique<plat::MonoBitmap>(n * cw, 2 * ch);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    // Without a table or text the caller still gets a bitmap of the computed size, not null.
    if (table == nullptr || n == 0)
        return bitmap;

    // Byte i always maps to cell i, so glyphs never overlap.
    plat::MonoBitmap glyph(1, 1);
    for (const DeviceChar& c : SplitDeviceText(text)) {
        // A character without a glyph is skipped and its cells stay as they were. With cw 8, a
        // two-cell character at byte 1 is drawn at x 8, 16 pixels wide.
        if (table->GetBitmap(glyph, c.code))
            bitmap->BitBlt(c.offset * cw, 0, c.cells * cw, 2 * ch, &glyph, 0, 0, plat::RasterOp::SrcCopy);
    }
    return bitmap;
}

std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CDeviceEnvironment& env, const std::string& text)
{
    return RenderDeviceText(env.m_pCharDefTable.get(), env.m_geometry.charWidth, env.m_geometry.charHeight,
                            text);
}
