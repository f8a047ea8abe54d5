// Conversions run on tables built once per code page by asking iconv about
// every byte and every lead/trail pair, so converting a text is one lookup per
// character and iconv itself is only used, under a once-guard, while building.
// The table back to the code page is filled a block of units at a time, as
// texts first hold them: asking iconv about every UTF-16 unit at once would
// hold up the start.
#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {
namespace {

constexpr std::uint16_t kNoCode = 0xFFFF; // no byte or pair maps to this unit

bool IsSupported(int number)
{
    return number == 1252 || number == 932 || number == 936 || number == 949 || number == 950;
}

// glibc knows each code page under more than one name; the first that opens wins.
std::vector<const char*> IconvNames(int number)
{
    switch (number) {
    case 932:
        return {"CP932", "WINDOWS-31J", "MS932"};
    case 936:
        return {"CP936", "GBK"};
    case 949:
        return {"CP949", "UHC"};
    case 950:
        return {"CP950", "BIG5"};
    default:
        return {"CP1252", "WINDOWS-1252"};
    }
}

// The unit Windows gives an undefined pair or a lone lead byte.
char16_t DefaultUnit(int number)
{
    return number == 932 ? u'\u30FB' : u'?';
}

class Converter
{
  public:
    Converter(int number, bool toCodePage)
    {
        for (const char* name : IconvNames(number)) {
            m_cd = toCodePage ? iconv_open(name, "UTF-16LE") : iconv_open("UTF-16LE", name);
            if (m_cd != Invalid())
                return;
        }
    }
    ~Converter()
    {
        if (m_cd != Invalid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of in; the number of bytes written, or -1 when iconv refuses.
    int Convert(const char* in, std::size_t inSize, char* out, std::size_t outSize) const
    {
        if (m_cd == Invalid())
            return -1;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in); // iconv's signature wants it mutable; it is only read
        char* dst = out;
        std::size_t srcLeft = inSize;
        std::size_t dstLeft = outSize;
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return -1;
        return static_cast<int>(outSize - dstLeft);
    }

  private:
    // iconv reports failure as this pointer value.
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); } // NOLINT(performance-no-int-to-ptr)
    iconv_t m_cd = Invalid();
};

// One UTF-16 unit for the bytes, or kNoCode when iconv does not define them.
std::uint16_t DecodeOne(const Converter& cv, const char* bytes, std::size_t size)
{
    std::array<unsigned char, 8> out{};
    if (cv.Convert(bytes, size, reinterpret_cast<char*>(out.data()), out.size()) != 2)
        return kNoCode;
    const auto unit = static_cast<std::uint16_t>(out[0] | (out[1] << 8));
    return unit >= 0xD800 && unit <= 0xDFFF ? kNoCode : unit;
}

struct ForwardTable
{
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs; // (lead - 0x80) * 256 + trail, double-byte code pages only
};

ForwardTable BuildForward(const CodePage& cp)
{
    const Converter cv(cp.Number(), false);
    const char16_t fallback = DefaultUnit(cp.Number());
    ForwardTable t;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::uint16_t unit = DecodeOne(cv, &byte, 1);
        if (cp.IsLeadByte(static_cast<unsigned char>(b)))
            t.single[b] = fallback;
        else
            t.single[b] = unit == kNoCode ? static_cast<char16_t>(b) : unit;
    }
    if (!cp.IsDoubleByte())
        return t;
    t.pairs.assign(128 * 256, fallback);
    for (int lead = 0x80; lead < 256; ++lead) {
        if (!cp.IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::uint16_t unit = DecodeOne(cv, pair, 2);
            if (unit != kNoCode)
                t.pairs[static_cast<std::size_t>(lead - 0x80) * 256 + trail] = unit;
        }
    }
    return t;
}

// UTF-16 unit -> byte (0x00XX) or pair (lead << 8 | trail), kNoCode when none.
class ReverseTable
{
  public:
    ReverseTable(const CodePage& cp, const ForwardTable& forward)
        : m_cp(cp), m_forward(forward), m_units(kUnits, kNoCode)
    {
    }
    ReverseTable(const ReverseTable&) = delete;
    ReverseTable& operator=(const ReverseTable&) = delete;

    std::uint16_t operator[](char16_t unit) const
    {
        const std::size_t block = unit / kBlockUnits;
        if (!m_filled[block].load(std::memory_order_acquire))
            FillOnce(block);
        return m_units[unit];
    }

  private:
    static constexpr std::size_t kUnits = 0x10000;
    static constexpr std::size_t kBlockUnits = 0x100;

    void FillOnce(std::size_t block) const
    {
        const std::lock_guard lock(m_filling);
        if (m_filled[block].load(std::memory_order_relaxed))
            return;
        Fill(block);
        m_filled[block].store(true, std::memory_order_release);
    }

    void Fill(std::size_t block) const
    {
        const Converter cv(m_cp.Number(), true);
        const std::size_t first = block * kBlockUnits;
        for (std::size_t u = first; u < first + kBlockUnits; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
            std::array<unsigned char, 8> out{};
            const int n = cv.Convert(in, 2, reinterpret_cast<char*>(out.data()), out.size());
            if (n == 1)
                m_units[u] = out[0];
            else if (n == 2)
                m_units[u] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        }
        // Bytes that only the lenient forward mapping defines must come back as themselves.
        for (int b = 0; b < 256; ++b) {
            const char16_t unit = m_forward.single[static_cast<std::size_t>(b)];
            if (m_cp.IsLeadByte(static_cast<unsigned char>(b)) || unit / kBlockUnits != block)
                continue;
            std::uint16_t& slot = m_units[unit];
            if (slot == kNoCode)
                slot = static_cast<std::uint16_t>(b);
        }
    }

    const CodePage m_cp;
    const ForwardTable& m_forward;
    mutable std::mutex m_filling;
    mutable std::array<std::atomic<bool>, kUnits / kBlockUnits> m_filled{};
    mutable std::vector<std::uint16_t> m_units;
};

template <typename Table, typename Build> const Table& PerCodePage(const CodePage& cp, Build build)
{
    switch (cp.Number()) {
    case 932: {
        static const Table t = build(cp);
        return t;
    }
    case 936: {
        static const Table t = build(cp);
        return t;
    }
    case 949: {
        static const Table t = build(cp);
        return t;
    }
    case 950: {
        static const Table t = build(cp);
        return t;
    }
    default: {
        static const Table t = build(cp);
        return t;
    }
    }
}

const ForwardTable& Forward(const CodePage& cp)
{
    return PerCodePage<ForwardTable>(cp, [](const CodePage& c) { return BuildForward(c); });
}

const ReverseTable& Reverse(const CodePage& cp)
{
    return PerCodePage<ReverseTable>(cp, [](const CodePage& c) { return ReverseTable(c, Forward(c)); });
}

std::atomic<int> g_currentNumber{1252};

} // namespace

CodePage::CodePage(int number) : m_number(IsSupported(number) ? number : 1252) {}

bool CodePage::IsLeadByte(unsigned char byte) const
{
    switch (m_number) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

std::u16string CodePage::ToUtf16(std::string_view text) const
{
    const ForwardTable& t = Forward(*this);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(byte) && i + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[++i]);
            out.push_back(t.pairs[static_cast<std::size_t>(byte - 0x80) * 256 + trail]);
        } else {
            out.push_back(t.single[byte]);
        }
    }
    return out;
}

QString CodePage::ToQString(std::string_view text) const
{
    const std::u16string wide = ToUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

QString Shown(std::string_view text)
{
    return CodePage::Current().ToQString(text);
}

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    const ReverseTable& t = Reverse(*this);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
        if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i; // one character outside the code page, one '?'
        const std::uint16_t code = t[unit];
        if (code == kNoCode) {
            out.push_back('?');
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

std::string CodePage::FromQString(const QString& text) const
{
    return FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

const CodePage& CodePage::Current()
{
    static const std::array<CodePage, 5> pages{CodePage(1252), CodePage(932), CodePage(936), CodePage(949),
                                               CodePage(950)};
    const int number = g_currentNumber.load(std::memory_order_acquire);
    for (const CodePage& cp : pages)
        if (cp.Number() == number)
            return cp;
    return pages[0];
}

void CodePage::SetCurrent(int number)
{
    g_currentNumber.store(CodePage(number).Number(), std::memory_order_release);
}

} // namespace plat
