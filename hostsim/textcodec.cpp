/*
 * Converts between the text of line files and the values it stands for. Tokenize only finds where
 * each token begins and ends and leaves escapes as they are; a caller then picks the decoder for
 * bytes, UTF-16, numbers or hex that suits the field. Tokens are views into the line, so they must
 * not outlive it or its next change. The decoders return nullopt at the first fault instead of a
 * partial value, and the quoting functions write only forms that their decoders accept.
 */
#include "hostsim/textcodec.h"

#include <array>
#include <charconv>

namespace hostsim {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Callers pass two or four digits, so the value cannot overflow; empty text would give 0. "4f"
// gives 4 * 16 + 15 = 79.
std::optional<unsigned> ParseHexDigits(std::string_view text)
{
    unsigned value = 0;
    for (char c : text) {
        int v = HexValue(c);
        if (v < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(v);
    }
    return value;
}

const char kHexDigits[] = "0123456789abcdef";

// The masks drop anything above the low 8 bits, so a wider value must be passed in parts, high
// byte first.
void AppendHexByte(std::string& out, unsigned byte)
{
    out += kHexDigits[(byte >> 4) & 0xF];
    out += kHexDigits[byte & 0xF];
}

// The simple escapes shared by both kinds of text; 0 when c has none.
char SimpleEscapeFor(unsigned c)
{
    switch (c) {
    case '\\':
        return '\\';
    case '"':
        return '"';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

// The inverse of SimpleEscapeFor. 0 can mean "no such escape" because no simple escape stands for
// a zero character; that one is written in hex.
char SimpleUnescape(char c)
{
    switch (c) {
    case '\\':
        return '\\';
    case '"':
        return '"';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

// Does not check cp, so callers must keep surrogates and values above U+10FFFF away. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One UTF-8 sequence starting at text[i]; advances i. Refuses overlong forms,
// encoded surrogates and values above U+10FFFF.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The lead byte and all its continuation bytes must lie within the text; a sequence cut off at
    // the end is refused before anything is read past it.
    if (text.size() - i <= static_cast<std::size_t>(extra))
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The lowest value for each number of extra bytes. C0 80 decodes to 0, which is below 0x80 and
    // so counts as overlong.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    // i moves only on success; after a refusal it still points at the faulty sequence.
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

// An empty or blank line succeeds with no tokens. After false, out may still hold the tokens found
// before the fault.
bool Tokenize(std::string_view line, std::vector<Token>& out)
{
    // What a byte means to the tokenizer, looked up once per byte.
    enum : std::uint8_t { kOther, kBlank, kQuote };
    static constexpr auto kClass = [] {
        std::array<std::uint8_t, 256> table{};
        table[' '] = kBlank;
        table['\t'] = kBlank;
        table['"'] = kQuote;
        return table;
    }();
    // The cast is needed where char is signed: a byte such as 0xFC would otherwise become a
    // negative index.
    const auto classOf = [&](std::size_t i) { return kClass[static_cast<unsigned char>(line[i])]; };

    out.clear();
    const std::size_t size = line.size();
    std::size_t i = 0;
    for (;;) {
        while (i < size && classOf(i) == kBlank)
            ++i;
        if (i == size)
            return true;
        std::size_t j = i;
        if (classOf(i) == kQuote) {
            // A backslash also skips the byte after it, so an escaped quote does not end the
            // token. The skip can carry j past the end of the line, hence the >= in the next test.
            for (++j; j < size && line[j] != '"'; ++j)
                j += line[j] == '\\' ? 1 : 0;
            // The closing quote must be followed by a blank or the end of the line, so "a"b is
            // refused instead of being read as two tokens.
            if (j >= size || (j + 1 < size && classOf(j + 1) != kBlank))
                return false;
            // The view leaves out both quotes but keeps the escapes, and the flag lets callers
            // tell "5" from a bare 5.
            out.push_back({std::string_view(line.data() + i + 1, j - i - 1), true});
            i = j + 1;
        } else {
            // Starting as kOther matters: when the token runs to the end of the line, c must not
            // look like a quote.
            std::uint8_t c = kOther;
            while (j < size && (c = classOf(j)) == kOther)
                ++j;
            if (c == kQuote)
                return false;
            out.push_back({std::string_view(line.data() + i, j - i), false});
            i = j;
        }
    }
}

// The result is plain ASCII whatever the input: the byte 0xFC becomes \xfc, so bytes of an unknown
// code page survive unchanged.
std::string QuoteBytes(std::string_view bytes)
{
    std::string out = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Tested before the printable range, because the quote and the backslash are printable and
        // would otherwise go out bare.
        if (char e = SimpleEscapeFor(c)) {
            out += '\\';
            out += e;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            AppendHexByte(out, c);
        }
    }
    out += '"';
    return out;
}

std::optional<std::string> DecodeBytes(std::string_view quoted)
{
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const auto c = static_cast<unsigned char>(quoted[i]);
        // Control characters have to be escaped. Bytes from 0x80 up are accepted as they are,
        // although QuoteBytes writes them in hex.
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= quoted.size())
            return std::nullopt;
        if (char u = SimpleUnescape(quoted[i])) {
            // Here i is at the x and both digits must exist. Adding 2 puts it on the last digit,
            // and the loop's own step moves past that.
            out += u;
        } else if (quoted[i] == 'x' && i + 2 < quoted.size()) {
            auto v = ParseHexDigits(quoted.substr(i + 1, 2));
            if (!v)
                return std::nullopt;
            out += static_cast<char>(*v);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string QuoteUtf16(std::u16string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (char e = SimpleEscapeFor(c)) {
            out += '\\';
            out += e;
            continue;
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        // A valid pair is joined into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra step of i passes over the second half.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (high || low || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // Half of a surrogate pair has no UTF-8 form that NextUtf8 would accept, so it is kept
            // as an escape, as are control characters. This way even ill-formed UTF-16 comes back
            // unit for unit.
            out += "\\u";
            AppendHexByte(out, c >> 8);
            AppendHexByte(out, c & 0xFF);
        } else {
            AppendUtf8(out, c);
        }
    }
    out += '"';
    return out;
}

std::optional<std::u16string> DecodeUtf16(std::string_view quoted)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < quoted.size()) {
        const auto c = static_cast<unsigned char>(quoted[i]);
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
        if (c == '\\') {
            if (i + 1 >= quoted.size())
                return std::nullopt;
            const char e = quoted[i + 1];
            if (char u = SimpleUnescape(e)) {
                out += static_cast<char16_t>(u);
                // The escape takes six characters counted from the backslash, so exactly four
                // digits must follow the u.
                i += 2;
            } else if (e == 'u' && i + 6 <= quoted.size()) {
                auto v = ParseHexDigits(quoted.substr(i + 2, 4));
                if (!v)
                    return std::nullopt;
                // The unit is stored without a surrogate check, which is what brings back the lone
                // halves written by QuoteUtf16.
                out += static_cast<char16_t>(*v);
                i += 6;
            } else {
                return std::nullopt;
            }
            continue;
        }
        auto cp = NextUtf8(quoted, i);
        if (!cp)
            return std::nullopt;
        // Splits the code point again: 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
        if (*cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((*cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((*cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(*cp);
        }
    }
    return out;
}

// Tabs and line breaks are refused too, along with the controls from 0x7F to 0x9F. Empty text
// passes.
bool IsCleanUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto cp = NextUtf8(text, i);
        if (!cp || *cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0))
            return false;
    }
    return true;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max)
{
    // 20 characters are enough for the longest 64-bit value, a minus sign and 19 digits.
    if (text.empty() || text.size() > 20 || text[0] == '+')
        return std::nullopt;
    std::int64_t value = 0;
    // Up to 18 digits cannot overflow: summed here, the common case of a
    // parameter file; longer ones through from_chars, which checks.
    const std::size_t first = text[0] == '-' ? 1 : 0;
    // A lone minus sign fails the first test and goes to from_chars, which refuses it for having
    // no digits.
    if (text.size() > first && text.size() - first <= 18) {
        for (std::size_t i = first; i < text.size(); ++i) {
            // A character below '0' gives a negative difference, which wraps to a large unsigned
            // value, so one comparison catches both sides.
            const auto digit = static_cast<unsigned>(text[i] - '0');
            if (digit > 9)
                return std::nullopt;
            value = value * 10 + digit;
        }
        value = first != 0 ? -value : value;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        if (ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    }
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// Takes decimal, or hex after 0x. A bare "0x" is too short to count as a prefix, is read as
// decimal and fails at the x.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Tested after the prefix is removed, so a sign is refused behind 0x as well as at the start.
    if (text.empty() || text.size() > 20 || text[0] == '+' || text[0] == '-')
        return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so the end must be compared, or "12a"
    // would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

// Writes two lower-case digits per byte, the high half first; a size of 0 gives an empty string
// and never reads data.
std::string EncodeHex(const std::uint8_t* data, std::size_t size)
{
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i)
        AppendHexByte(out, data[i]);
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeHex(std::string_view text)
{
    // Digits are taken in pairs, so an odd count is refused. Empty text is valid and gives an
    // empty vector, so a caller that needs a certain length must check it.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexValue(text[i]);
        int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "3c" gives 3 * 16 + 12 = 60; two checked digits reach 255 at most, so the cast loses
        // nothing.
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

} // namespace hostsim
