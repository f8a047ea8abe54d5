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
#include <optional>

namespace {

// The device codes from this one on are the ones the flags stand for.
constexpr int kFirstFlaggedCode = 0x80;

enum ConversionResult { CONVERTED = 0, MAPPING_FAILED = 1, NOT_MADE = 2 };

// The whole display's codes in both sets. Every picture is mapped before any
// new pattern is made, so that new patterns take the codes that neither a
// page of this display nor a stored display of the other level uses, before
// a set grows.
class DisplayCoding
{
  public:
    explicit DisplayCoding(CCodeConverter& frame) : m_frame(frame)
    {
        for (const int number : {CUserCharSet::kBackgroundSet, CUserCharSet::kSymbolSet}) {
            CUserCharSet* set = frame.m_codes.FindUserCharSet(number);
            if (set != nullptr)
                m_coders.emplace_back(std::in_place, *set, frame.MappingOf(*set));
            else
                m_coders.emplace_back(std::nullopt);
        }
    }

    int MapAllPages()
    {
        const CPageList& pages = m_frame.m_pages;
        for (int p = 0; p < pages.GetPageCount(); ++p) {
            CDisplayPage& page = *pages.GetPage(p);
            if (const int result = MapPage(page); result != CONVERTED)
                return result;
            for (int i = 0; i < page.GetObjectCount(); ++i) {
                CQuObject* object = page.GetObjectAt(i);
                if (!IsSymbolObject(object, true))
                    continue;
                if (const int result = MapSymbolStates(*object); result != CONVERTED)
                    return result;
            }
        }
        return CONVERTED;
    }

    // The waiting tiles take their codes, and the symbols their state codes.
    int Finish()
    {
        for (std::optional<Coder>& coder : m_coders) {
            if (!coder)
                continue;
            coder->set.SetFreeCodes(UnusedCodes(*coder));
            const bool finished = coder->tiles.Finish();
            coder->set.SetFreeCodes({});
            if (!finished)
                return MAPPING_FAILED;
        }
        for (StateCodes& state : m_states)
            state.object->SetStateCodes(state.state, std::move(state.codes));
        return CONVERTED;
    }

  private:
    struct Coder
    {
        Coder(CUserCharSet& charSet, const TileMapping& mapping) : set(charSet), tiles(charSet, mapping) {}
        CUserCharSet& set;
        CTileCoder tiles;
    };
    // A symbol state's codes wait here until every tile has its code.
    struct StateCodes
    {
        CQuObject* object;
        unsigned state;
        std::vector<std::uint8_t> codes;
    };

    int MapPage(CDisplayPage& page)
    {
        const std::unique_ptr<plat::MonoBitmap> picture = page.Render(true);
        if (picture == nullptr)
            return NOT_MADE;
        const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*picture);
        const std::size_t count = tiles.size() / CCharPattern::kRows;
        std::uint8_t* codes = page.AllocCodes(static_cast<int>(count));
        if (codes == nullptr)
            return NOT_MADE;
        return Map(0, tiles, std::span<std::uint8_t>(codes, count));
    }

    int MapSymbolStates(CQuObject& object)
    {
        for (unsigned state = 0; state < CQuObject::kStateCount; ++state) {
            const plat::MonoBitmap* bitmap = object.GetStateBitmap(state);
            if (bitmap == nullptr)
                continue;
            const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*bitmap);
            // A vector's bytes stay where they are when the vector moves.
            StateCodes& codes = m_states.emplace_back(
                StateCodes{&object, state, std::vector<std::uint8_t>(tiles.size() / CCharPattern::kRows)});
            if (const int result = Map(1, tiles, codes.codes); result != CONVERTED)
                return result;
        }
        return CONVERTED;
    }

    int Map(std::size_t set, std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes)
    {
        return m_coders[set] && m_coders[set]->tiles.Map(tiles, codes) ? CONVERTED : MAPPING_FAILED;
    }

    // The set's codes that no picture mapped so far takes. Code 0 is never
    // given away: in the background set it is the empty cell, in the symbol
    // set what a state without a picture shows, and every cell a state's
    // picture does not reach.
    static CUserCharSet::Codes UnusedCodes(const Coder& coder)
    {
        CUserCharSet::Codes unused = ~coder.tiles.GetUsedCodes();
        for (std::size_t code = static_cast<std::size_t>(coder.set.GetPatternCount()); code < unused.size();
             ++code)
            unused.reset(code);
        unused.reset(0);
        return unused;
    }

    CCodeConverter& m_frame;
    std::vector<std::optional<Coder>> m_coders;
    std::vector<StateCodes> m_states;
};

} // namespace

TileMapping CCodeConverter::MappingOf(CUserCharSet& set) const
{
    TileMapping mapping;
    if (set.GetSetNumber() == CUserCharSet::kBackgroundSet) {
        // The device draws the title band itself.
        if (m_env.m_geometry.charWidth > 0 && m_env.m_geometry.charHeight > 0)
            mapping.firstTile =
                static_cast<std::size_t>(std::max(0, m_env.m_geometry.width / m_env.m_geometry.charWidth)) *
                static_cast<std::size_t>(
                    std::max(0, m_env.m_geometry.titleHeight / m_env.m_geometry.charHeight));
        mapping.emptyIsCodeZero = true;
    }
    // Code 0 is the empty cell of the background and what a symbol's state
    // without a picture shows, so a set that starts empty (or was missing)
    // must not give it to the first picture tile.
    if (set.GetPatternCount() == 0)
        set.AddPattern(CCharPattern());
    return mapping;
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

    // A failed conversion takes back the patterns it added or replaced, so
    // the sets stay what the device holds.
    std::vector<std::optional<CUserCharSet>> before;
    for (const auto& set : m_codes.m_arrUserCharSets)
        before.push_back(set ? std::optional<CUserCharSet>(*set) : std::nullopt);

    int result = NOT_MADE;
    try {
        DisplayCoding coding(*this);
        result = coding.MapAllPages();
        if (result == CONVERTED)
            result = coding.Finish();
    } catch (const std::bad_alloc&) {
        result = NOT_MADE;
    }
    if (result != CONVERTED) {
        FreeSymbolStateCodes();
        for (std::size_t i = 0; i < m_codes.m_arrUserCharSets.size(); ++i) {
            if (before[i])
                *m_codes.m_arrUserCharSets[i] = std::move(*before[i]);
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
