// The text font's glyphs, read from a static gallery whose symbol texts
// hold character codes.
#include "gallery/symbollibrary.h"

#include "model/editorsettings.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/stringconstants.h"

#include <climits>
#include <cstring>

namespace {

constexpr int kFirstNationalCode = 128;
constexpr int kLastCode = 255;

// The leading decimal number of text after optional blanks and a sign, as
// the C library reads it; 0 without digits. Values too large for the codes
// are held at a bound.
int ReadCode(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos)
        return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// The slots a glyph file of the code fills: its own below 128, and above
// that one per national pair that maps the code to a device code.
std::vector<int> GlyphSlots(int code, const std::uint8_t (&national)[256][2])
{
    std::vector<int> codeSlots;
    if (code >= CSymbolLibrary::kFirstFontCode && code < kFirstNationalCode) {
        codeSlots.push_back(code - CSymbolLibrary::kFirstFontCode);
    } else if (code >= kFirstNationalCode && code <= kLastCode) {
        for (const auto& pair : national) {
            if (pair[1] == 0)
                break;
            if (pair[0] == code && pair[1] >= kFirstNationalCode &&
                pair[1] < CSymbolLibrary::kFirstFontCode + CSymbolLibrary::kFontGlyphs)
                codeSlots.push_back(pair[1] - CSymbolLibrary::kFirstFontCode);
        }
    }
    return codeSlots;
}

} // namespace

void CSymbolLibrary::FreeFontBitmaps()
{
    m_pFontOnUse.reset();
    m_arrFontBitmaps.clear();
}

void CSymbolLibrary::LoadFontBitmapsOnUse(const std::string& galleryPath,
                                          const std::uint8_t (&national)[256][2], int cellWidth,
                                          int cellHeight)
{
    FreeFontBitmaps();
    m_arrFontBitmaps.resize(kFontGlyphs);
    m_pFontOnUse = std::make_unique<FontSource>(FontSource{galleryPath, {}, cellWidth, cellHeight});
    std::memcpy(m_pFontOnUse->national, national, sizeof national);
}

void CSymbolLibrary::SetFontBitmaps(std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs)
{
    m_pFontOnUse.reset();
    m_arrFontBitmaps = std::move(glyphs);
}

std::vector<std::unique_ptr<plat::MonoBitmap>>& CSymbolLibrary::FontBitmaps()
{
    if (const std::unique_ptr<FontSource> source = std::move(m_pFontOnUse))
        LoadFontBitmaps(source->galleryPath, source->national, source->cellWidth, source->cellHeight);
    return m_arrFontBitmaps;
}

bool CSymbolLibrary::LoadFontBitmaps(const std::string& galleryPath, const std::uint8_t (&national)[256][2],
                                     int cellWidth, int cellHeight)
{
    FreeFontBitmaps();
    m_arrFontBitmaps.resize(kFontGlyphs);
    const auto listing = ListGallery(DataDir(), galleryPath);
    if (!listing)
        return false;
    const std::filesystem::path& folder = listing->folder;
    const FileIndex files(listing->entries);

    bool result = true;
    for (const FolderEntry& entry : listing->entries) {
        const FileName name = SplitFileName(entry.name);
        if (!entry.isFile || name.extension != csBmp)
            continue;
        const std::string* textFile = files.Find(name.base + csExtTxt);
        const std::string text = textFile ? ReadSymbolText(folder / *textFile) : std::string();
        if (text.empty())
            continue;
        const std::vector<int> codeSlots = GlyphSlots(ReadCode(text), national);
        if (codeSlots.empty())
            continue;
        // A glyph of another size than the cell would not read back from a page file.
        const auto bytes = plat::ReadFileBounded(folder / entry.name, plat::kBmpMaxFileBytes);
        const std::optional<plat::MonoBitmap> glyph = bytes ? plat::ReadMonoBmp(*bytes) : std::nullopt;
        if (!glyph || glyph->Width() != cellWidth || glyph->Height() != cellHeight) {
            result = false;
            continue;
        }
        // The first glyph listed for a code keeps its slot.
        for (const int slot : codeSlots) {
            auto& glyphSlot = m_arrFontBitmaps[static_cast<std::size_t>(slot)];
            if (!glyphSlot)
                glyphSlot = std::make_unique<plat::MonoBitmap>(*glyph);
        }
    }
    return result;
}
