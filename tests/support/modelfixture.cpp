/*
 * Sets up a model in memory for tests, with generated glyphs, resource strings and framed kind
 * icons. Because a glyph follows from its code alone, ReadText() can turn a bitmap back into text
 * by drawing the candidates again and comparing. The constructor sets the geometry before it adds
 * glyphs, since their size comes from it, and hands the pages their context last.
 */
#include "tests/support/modelfixture.h"

#include "hostapi/evchardeftable.h"
#include "model/objectkind.h"
#include "platform/stringtable.h"

namespace detest {

plat::MonoBitmap TestGlyph(std::uint32_t code, int cells, int charWidth, int charHeight)
{
    plat::MonoBitmap glyph(cells * charWidth, 2 * charHeight);
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            // Pixel (x, y) shows bit (x + 3y) % 16 of the code. For 'A' (0x41, bits 0 and 6) row 0
            // has ink at x = 0 and 6, row 1 at x = 3. Codes that differ only above bit 15 look
            // alike.
            const bool ink = (x == 0 && y == 0) || ((code >> ((x + 3 * y) % 16)) & 1u) != 0;
            glyph.SetPixel(x, y, !ink);
        }
    }
    return glyph;
}

ModelFixture::ModelFixture(const DisplayGeometry& geometry)
{
    m_env.m_geometry = geometry;
    m_env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
    for (std::uint32_t code = 0x20; code < 0x7F; ++code)
        AddGlyph(code);

    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(3016, kTestLabelFormat);
    strings.Set(3023, "Title");
    strings.Set(3024, "Bottom line");
    strings.Set(3082, "Delete this page?");
    strings.Set(3094, "The object cannot be made.");

    // The kind icons that the program hands from its language bundle: a
    // frame as wide as the kind's field.
    for (unsigned kind = OBJ_KIND_MDTEXT; kind <= OBJ_KIND_ANWTEXT; ++kind) {
        QImage icon(KindFieldWidth(kind) * 8, 16, QImage::Format_RGB32);
        icon.fill(Qt::white);
        for (int x = 0; x < icon.width(); ++x) {
            icon.setPixel(x, 0, qRgb(0, 0, 0));
            icon.setPixel(x, icon.height() - 1, qRgb(0, 0, 0));
        }
        for (int y = 0; y < icon.height(); ++y) {
            icon.setPixel(0, y, qRgb(0, 0, 0));
            icon.setPixel(icon.width() - 1, y, qRgb(0, 0, 0));
        }
        m_settings.m_kindIconPictures[KindIconBitmapId(kind)] = icon;
    }

    // The pages get pointers to members of this fixture. m_doc is declared after both, so it is
    // destroyed before them.
    Pages().SetContext({&m_env, &m_settings});
}

ModelFixture::~ModelFixture() = default;

void ModelFixture::AddGlyph(std::uint32_t code, int cells)
{
    m_env.m_pCharDefTable->SetGlyph(
        code, TestGlyph(code, cells, m_env.m_geometry.charWidth, m_env.m_geometry.charHeight));
}

std::string ModelFixture::ReadText(const plat::MonoBitmap& bitmap) const
{
    const int cw = m_env.m_geometry.charWidth;
    const int ch = m_env.m_geometry.charHeight;
    std::string text;
    // Only whole cells are read: a bitmap 20 pixels wide with 8-pixel cells gives two characters.
    for (int left = 0; left + cw <= bitmap.Width(); left += cw) {
        plat::MonoBitmap cell(cw, 2 * ch);
        cell.BitBlt(0, 0, cw, 2 * ch, &bitmap, left, 0, plat::RasterOp::SrcCopy);
        char shown = '#';
        // '#' also means "not found yet". A real '#' therefore does not end the search, but
        // nothing later matches and the result is the same.
        for (std::uint32_t code = 0x20; code < 0x7F && shown == '#'; ++code) {
            if (cell == TestGlyph(code, 1, cw, ch))
                shown = static_cast<char>(code);
        }
        text += shown;
    }
    return text;
}

} // namespace detest
