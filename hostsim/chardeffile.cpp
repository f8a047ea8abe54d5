/*
 * Converts glyph definitions between their text form and the two maps of CharDefs. Parsing is all
 * or nothing: the first bad line sets error, empties defs and ends the read. Formatting writes the
 * header and line forms that the parser expects, narrow glyphs before wide ones and each group in
 * code order.
 */
#include "hostsim/chardeffile.h"

#include "hostsim/linereader.h"
#include "hostsim/textcodec.h"

#include <cstdio>

namespace hostsim {

namespace {

constexpr std::string_view kHeader = "#CHARDEF 1";

} // namespace

bool ParseCharDefs(std::string_view data, CharDefs& defs, std::string& error)
{
    defs = {};
    if (data.size() > kMaxCharDefBytes) {
        error = "the file is too large";
        return false;
    }
    LineReader lines(data, LineEnds::CrLfOrLf, 256);
    std::string_view line;
    if (!lines.Next(line) || line != kHeader) {
        error = "not a character definition file of version 1";
        return false;
    }
    std::vector<Token> t;
    while (lines.Next(line)) {
        if (IsBlankOrComment(line))
            continue;
        const bool ok = Tokenize(line, t) && t.size() == 3 && !t[0].quoted && !t[1].quoted && !t[2].quoted;
        const bool wide = ok && t[0].text == "wide";
        auto code = ok ? ParseUnsigned(t[1].text, wide ? 0xFFFF : 0xFF) : std::nullopt;
        auto bits = ok ? DecodeHex(t[2].text) : std::nullopt;
        // 16 rows of one byte make 16 bytes for a narrow glyph, 16 rows of two bytes make 32 for a
        // wide one.
        const std::size_t size = (wide ? kWideGlyphWidth / 8 : 1) * kGlyphHeight;
        auto& map = wide ? defs.wide : defs.narrow;
        // ok is tested first because code and bits are parsed only from a line of three unquoted
        // tokens. A code already in its map is refused, so a repeated definition fails the file
        // instead of replacing the earlier glyph.
        if (!ok || (!wide && t[0].text != "glyph") || !code || (wide && *code < 0x100) || !bits ||
            bits->size() != size || map.count(static_cast<std::uint32_t>(*code))) {
            error = "line " + std::to_string(lines.LineNumber()) + ": not a valid glyph";
            defs = {};
            return false;
        }
        map.emplace(static_cast<std::uint32_t>(*code), std::move(*bits));
    }
    // Next also ends the loop when the reader itself fails, so its error decides whether the whole
    // file was read.
    if (!lines.Error().empty()) {
        error = "line " + std::to_string(lines.LineNumber()) + ": " + lines.Error();
        defs = {};
        return false;
    }
    return true;
}

std::string FormatCharDefs(const CharDefs& defs)
{
    std::string out = std::string(kHeader) + "\n";
    char code[16];
    for (const auto& [byte, bits] : defs.narrow) {
        std::snprintf(code, sizeof code, "0x%02X", byte);
        out += std::string("glyph ") + code + " " + EncodeHex(bits.data(), bits.size()) + "\n";
    }
    for (const auto& [unit, bits] : defs.wide) {
        std::snprintf(code, sizeof code, "0x%04X", unit);
        out += std::string("wide ") + code + " " + EncodeHex(bits.data(), bits.size()) + "\n";
    }
    return out;
}

} // namespace hostsim
