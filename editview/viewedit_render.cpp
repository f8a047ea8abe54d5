// Device texts are drawn cell by cell from the character definition table,
// never with a screen font, so the editor shows what the device will show.
#include "editview/viewedit.h"

#include "app/displayeditorapp.h"
#include "app/mainframe.h"
#include "app/mbcsstring.h"
#include "hostapi/evchardeftable.h"

#include <climits>
#include <new>
#include <stdexcept>

namespace {

// The code the table knows a double-byte character by: its UTF-16 unit.
std::uint32_t WideCode(const std::string& pair)
{
    const std::u16string wide = CMbcsString(pair).ToWide();
    return wide.empty() ? 0u : static_cast<std::uint32_t>(wide.front());
}

} // namespace

std::unique_ptr<plat::MonoBitmap> CViewEdit::RenderText(std::string text)
{
    const CMainFrame* frame = theApp.m_pMainFrame;
    if (frame == nullptr)
        return nullptr;
    const int cw = frame->m_nCharWidth;
    const int ch = frame->m_nCharHeight;
    if (cw < 0 || ch < 0 || ch > INT_MAX / 2)
        return nullptr;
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
    const CEVCharDefTable* table = frame->m_pCharDefTable.get();
    if (table == nullptr || n == 0)
        return bitmap;

    // Byte i always maps to cell i, so glyphs never overlap.
    const CMbcsString mbcs(text);
    plat::MonoBitmap glyph(1, 1);
    for (int i = 0; i < n;) {
        const bool lead = mbcs.IsLeadByte(i);
        const std::uint32_t code = lead ? WideCode(text.substr(static_cast<std::size_t>(i), 2))
                                        : static_cast<unsigned char>(text[i]);
        const int cells = lead ? 2 : 1;
        if (table->GetBitmap(glyph, code))
            bitmap->BitBlt(i * cw, 0, cells * cw, 2 * ch, &glyph, 0, 0, plat::RasterOp::SrcCopy);
        i += cells;
    }
    return bitmap;
}
