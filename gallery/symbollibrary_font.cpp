// The text font's glyphs, read from a static gallery whose symbol texts
// hold character codes.
#include "gallery/symbollibrary.h"

#include "model/editorsettings.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/stringconstants.h"

#include <climits>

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

} // namespace

void CSymbolLibrary::FreeFontBitmaps()
{
    m_arrFontBitmaps.clear();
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
    // The first glyph listed for a code keeps its slot. A glyph of another
    // size than the cell would not read back from a page file.
    auto store = [&](int slot, const std::filesystem::path& path) {
        const auto bytes = plat::ReadFileBounded(path, plat::kBmpMaxFileBytes);
        std::optional<plat::MonoBitmap> glyph = bytes ? plat::ReadMonoBmp(*bytes) : std::nullopt;
        if (!glyph || glyph->Width() != cellWidth || glyph->Height() != cellHeight) {
            result = false;
            return;
        }
        auto& entry = m_arrFontBitmaps[static_cast<std::size_t>(slot)];
        if (!entry)
            entry = std::make_unique<plat::MonoBitmap>(std::move(*glyph));
    };
    for (const FolderEntry& entry : listing->entries) {
        const FileName name = SplitFileName(entry.name);
        if (!entry.isFile || name.extension != csBmp)
            continue;
        const std::string* textFile = files.Find(name.base + csExtTxt);
        const std::string text = textFile ? ReadSymbolText(folder / *textFile) : std::string();
        if (text.empty())
            continue;
        const int code = ReadCode(text);
        if (code >= kFirstFontCode && code < kFirstNationalCode) {
            store(code - kFirstFontCode, folder / entry.name);
        } else if (code >= kFirstNationalCode && code <= kLastCode) {
            for (const auto& pair : national) {
                if (pair[1] == 0)
                    break;
                if (pair[0] == code && pair[1] >= kFirstNationalCode &&
                    pair[1] < kFirstFontCode + kFontGlyphs)
                    store(pair[1] - kFirstFontCode, folder / entry.name);
            }
        }
    }
    return result;
}
