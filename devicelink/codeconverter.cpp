// The edited display as the device draws it: every page's static picture and
// every symbol state cut into tiles and mapped to the codes of the user
// character sets 200 and 201.
#include "devicelink/codeconverter.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_tiles.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

// The device codes from this one on are the ones the flags stand for.
constexpr int kFirstFlaggedCode = 0x80;

enum ConversionResult { CONVERTED = 0, MAPPING_FAILED = 1, NOT_MADE = 2 };

int ConvertPage(CCodeConverter& frame, CDisplayPage& page)
{
    const std::unique_ptr<plat::MonoBitmap> picture = page.Render(true);
    if (picture == nullptr)
        return NOT_MADE;
    const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*picture);
    const std::size_t count = tiles.size() / CCharPattern::kRows;
    std::uint8_t* codes = page.AllocCodes(static_cast<int>(count));
    if (codes == nullptr)
        return NOT_MADE;
    if (!frame.MapTilesToCodes(tiles, std::span<std::uint8_t>(codes, count), CUserCharSet::kBackgroundSet))
        return MAPPING_FAILED;
    return CONVERTED;
}

int ConvertSymbolStates(CCodeConverter& frame, CQuObject& object)
{
    for (unsigned state = 0; state < CQuObject::kStateCount; ++state) {
        const plat::MonoBitmap* bitmap = object.GetStateBitmap(state);
        if (bitmap == nullptr)
            continue;
        const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*bitmap);
        std::vector<std::uint8_t> codes(tiles.size() / CCharPattern::kRows);
        if (!frame.MapTilesToCodes(tiles, codes, CUserCharSet::kSymbolSet))
            return MAPPING_FAILED;
        object.SetStateCodes(state, std::move(codes));
    }
    return CONVERTED;
}

int ConvertAllPages(CCodeConverter& frame)
{
    const CPageList& pages = frame.m_pages;
    for (int p = 0; p < pages.GetPageCount(); ++p) {
        CDisplayPage& page = *pages.GetPage(p);
        if (const int result = ConvertPage(frame, page); result != CONVERTED)
            return result;
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            CQuObject* object = page.GetObjectAt(i);
            if (!IsSymbolObject(object, true))
                continue;
            if (const int result = ConvertSymbolStates(frame, *object); result != CONVERTED)
                return result;
        }
    }
    return CONVERTED;
}

} // namespace

bool CCodeConverter::MapTilesToCodes(std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes,
                                     int setNumber)
{
    CUserCharSet* set = m_codes.FindUserCharSet(setNumber);
    if (set == nullptr)
        return false;
    TileMapping mapping;
    if (setNumber == CUserCharSet::kBackgroundSet) {
        // The device draws the title band itself.
        if (m_env.m_geometry.charWidth > 0 && m_env.m_geometry.charHeight > 0)
            mapping.firstTile =
                static_cast<std::size_t>(std::max(0, m_env.m_geometry.width / m_env.m_geometry.charWidth)) *
                static_cast<std::size_t>(
                    std::max(0, m_env.m_geometry.titleHeight / m_env.m_geometry.charHeight));
        mapping.emptyIsCodeZero = true;
        // Code 0 is the empty cell wherever it is written inside a row, so a
        // set that starts empty must not give it to the first picture tile.
        if (set->GetPatternCount() == 0)
            set->AddPattern(CCharPattern());
    }
    return MapTiles(*set, tiles, codes, mapping);
}

int CCodeConverter::ConvertGraphicsToCodes(bool bQuiet)
{
    if (!m_env.m_bDisplayLoaded) {
        for (const auto& pair : m_env.m_abNationalChars) {
            if (pair[0] == 0 && pair[1] == 0)
                break;
            if (pair[1] >= kFirstFlaggedCode)
                m_codes.m_abReservedCodes[pair[1] - kFirstFlaggedCode] = 1;
        }
    }
    std::copy(std::begin(m_codes.m_abReservedCodes), std::end(m_codes.m_abReservedCodes),
              std::begin(m_codes.m_abCodeWork));

    // A failed conversion takes back the patterns it added, so the sets stay
    // what the device holds.
    std::vector<int> sizes;
    for (const auto& set : m_codes.m_arrUserCharSets)
        sizes.push_back(set ? set->GetPatternCount() : 0);

    int result = NOT_MADE;
    try {
        result = ConvertAllPages(*this);
    } catch (const std::bad_alloc&) {
        result = NOT_MADE;
    }
    if (result != CONVERTED) {
        FreeSymbolStateCodes();
        for (std::size_t i = 0; i < m_codes.m_arrUserCharSets.size(); ++i) {
            if (m_codes.m_arrUserCharSets[i])
                m_codes.m_arrUserCharSets[i]->TruncatePatterns(sizes[i]);
        }
        m_codes.m_nFreeCodes = result == MAPPING_FAILED ? -1 : -2;
        if (result == NOT_MADE && !bQuiet)
            plat::MessageBoxId(IDS_CONVERSION_NO_MEMORY);
        return result;
    }
    m_codes.m_nFreeCodes =
        static_cast<int>(std::count(std::begin(m_codes.m_abCodeWork), std::end(m_codes.m_abCodeWork), 0));
    return CONVERTED;
}

void CCodeConverter::FreePageCodes()
{
    for (int p = 0; p < m_pages.GetPageCount(); ++p)
        m_pages.GetPage(p)->FreeCodes();
}

void CCodeConverter::FreeSymbolStateCodes()
{
    for (int p = 0; p < m_pages.GetPageCount(); ++p) {
        const CDisplayPage* page = m_pages.GetPage(p);
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CQuObject* object = page->GetObjectAt(i);
            if (!IsSymbolObject(object, true))
                continue;
            for (unsigned state = 0; state < CQuObject::kStateCount; ++state)
                object->SetStateCodes(state, {});
        }
    }
}
