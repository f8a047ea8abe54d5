// The static galleries and the font gallery of the sample library.
#include "gallery/samplegen/samplelibrary.h"

#include "gallery/samplegen/samplegalleries.h"
#include "gallery/samplegen/samplepictures.h"
#include "gallery/samplegen/samplewriter.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/fixedcharset.h"
#include "model/deviceenvironment.h"
#include "model/textrenderer.h"
#include "platform/codepage.h"

#include <QString>

namespace samplelib {

namespace {

constexpr int kCell = 8;
constexpr int kFirstCode = 32;
// The last printable ASCII code; 127 is a control character.
constexpr int kLastAsciiCode = 126;

// A fixed-font pattern (bit 7 = left pixel, set = ink) as a glyph.
plat::MonoBitmap PatternGlyph(const std::uint8_t* rows)
{
    // The test is turned round because a true pixel is white: a row of 0x80 gives ink at x = 0 and
    // white in the other seven columns.
    plat::MonoBitmap glyph(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            glyph.SetPixel(x, y, (rows[y] & (0x80 >> x)) == 0);
    return glyph;
}

// Finds a glyph by its character code. Only a reference to the font is kept, so the font must
// outlive this object.
class Glyphs
{
  public:
    explicit Glyphs(const CEVDevFixedCharSet& font) : m_font(font) {}
    bool Has(int code) const
    {
        // The end is exclusive: an offset of 32 with 224 characters covers the codes 32 to 255.
        return code >= m_font.GetOffset() && code < m_font.GetOffset() + m_font.GetNumberOfCharacters();
    }
    plat::MonoBitmap Get(int code) const
    {
        // Each glyph is 8 bytes, one for each row. With an offset of 32, code 65 starts at byte
        // (65 - 32) * 8 = 264. The code is not checked here, so ask Has first.
        return PatternGlyph(m_font.GetCharacterPatternArray() + (code - m_font.GetOffset()) * kCell);
    }

  private:
    const CEVDevFixedCharSet& m_font;
};

// Numbers the symbols from 0 in list order, so a symbol put in the middle of a list moves the
// numbers of those after it. The first picture also becomes the gallery's button, so the list must
// not be empty.
void WriteStatic(LibraryWriter& out, const std::string& folder, const std::vector<std::string>& title,
                 const std::vector<NamedPicture>& symbols)
{
    out.Gallery("bmp", folder, title, ButtonPicture(symbols.front().picture));
    int number = 0;
    for (const NamedPicture& symbol : symbols)
        out.Symbol(std::filesystem::path("bmp") / folder, number++, symbol.names, symbol.picture);
}

// The characters of the device's text font: ASCII and the national characters.
void WriteFont(LibraryWriter& out, const Glyphs& glyphs)
{
    const std::filesystem::path gallery = std::filesystem::path("bmp") / "Font";
    std::vector<int> codes;
    for (int code = kFirstCode; code <= kLastAsciiCode; ++code)
        codes.push_back(code);
    const CDeviceEnvironment env;
    // The table is filled from the front: the first pair whose second value is 0 ends it.
    for (const auto& pair : env.m_abNationalChars) {
        if (pair[1] == 0)
            break;
        codes.push_back(pair[0]);
    }
    out.Gallery("bmp", "Font", {}, ButtonPicture(glyphs.Get('A')));
    // The character code serves as both the symbol's number and its name; codes the font does not
    // have leave a gap in the numbers.
    for (const int code : codes) {
        if (glyphs.Has(code))
            out.Symbol(gallery, code, {std::to_string(code)}, glyphs.Get(code));
    }
}

// Unit texts in the device's 8 x 16 characters, in code page 1252.
std::vector<NamedPicture> UnitSymbols(const CEVCharDefTable& table)
{
    struct Unit
    {
        const char* text; // UTF-8
        std::vector<std::string> names;
    };
    // The degree literals are split because a hex escape takes in every hex digit after it, and C
    // and F are hex digits.
    const Unit units[] = {
        {"\xc2\xb0"
         "C",
         {"Degrees Celsius", "Grad Celsius"}},
        {"\xc2\xb0"
         "F",
         {"Degrees Fahrenheit", "Grad Fahrenheit"}},
        {"%", {"Percent", "Prozent"}},
        {"bar", {"Bar", "Bar"}},
        {"kPa", {"Kilopascal", "Kilopascal"}},
        {"m\xc2\xb3/h", {"Cubic metres per hour", "Kubikmeter pro Stunde"}},
        {"l/s", {"Litres per second", "Liter pro Sekunde"}},
        {"kW", {"Kilowatt", "Kilowatt"}},
        {"Hz", {"Hertz", "Hertz"}},
        {"V", {"Volt", "Volt"}},
        {"A", {"Ampere", "Ampere"}},
        {"rpm", {"Revolutions per minute", "Umdrehungen pro Minute"}},
    };
    const plat::CodePage codePage(1252);
    std::vector<NamedPicture> symbols;
    for (const Unit& unit : units) {
        // The renderer gets single-byte text: the two UTF-8 bytes C2 B0 of the degree sign become
        // the one byte B0.
        const std::string text = codePage.FromQString(QString::fromUtf8(unit.text));
        const auto picture = RenderDeviceText(&table, kCell, kCell, text);
        symbols.push_back({unit.names, *picture});
    }
    return symbols;
}

} // namespace

// Checks the target folder and loads both sources before the writer is created, so a missing
// source is reported before any gallery is written.
bool WriteSampleLibrary(const std::filesystem::path& dataDir, const Sources& sources, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_empty(dataDir, ec)) {
        error = dataDir.string() + " is not empty";
        return false;
    }
    const CEVDevFixedCharSet font(sources.glyphFolder.string());
    const Glyphs glyphs(font);
    // The motor picture needs the M, and 0xFC lies beyond ASCII, so a font that holds ASCII alone
    // is refused.
    if (!glyphs.Has('M') || !glyphs.Has(0xFC)) {
        error = "no 8 x 8 glyphs of the codes 32 to 255 in " + sources.glyphFolder.string();
        return false;
    }
    CEVCharDefTable table;
    CEVProgressInfo progress;
    if (!CEVCharDefBuilder(sources.catalogFolder.string(), nullptr, progress).Build(table)) {
        error = "no character definitions in " + sources.catalogFolder.string();
        return false;
    }

    LibraryWriter out(dataDir);
    WriteStatic(out, "Arrows", {"Arrows // in the four directions", "Pfeile"}, ArrowSymbols());
    WriteStatic(out, "Pumps", {"Pumps and valves", "Pumpen und Ventile"},
                PumpAndValveSymbols(glyphs.Get('M')));
    WriteStatic(out, "Units", {"Units", "Einheiten"}, UnitSymbols(table));
    WriteStatic(out, "Symbols", {"Symbols", "Symbole"}, StatePictures());
    WriteStatic(out, "Frames", {"Frames", "Rahmen"}, FrameSymbols());
    WriteStatic(out, "Lines", {"Lines", "Linien"}, LineSymbols());
    WriteFont(out, glyphs);
    WriteTemplateGalleries(out);
    WriteFaultyGalleries(out);
    // The calls above return nothing; the writer itself holds their outcome, which is read once
    // here.
    error = out.Error();
    return out.Ok();
}

} // namespace samplelib
