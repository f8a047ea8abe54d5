// The sample's parameter set.
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parleaf.h"
#include "hostsim/sampledevice.h"
#include "hostsim/sampledisplay.h"
#include "hostsim/samplelarge.h"
#include "hostsim/samplepatterns.h"
#include "hostsim/samplepictures.h"

namespace hostsim {

namespace {

// The second value numbers the text within its directory and is not the level: level 3's title is
// number 2.
constexpr tTextRef kTitle1{parid::DirTitles, 1};
constexpr tTextRef kTitle3{parid::DirTitles, 2};
constexpr tTextRef kSubtitle1{parid::DirSubtitles, 1};
constexpr tTextRef kSubtitle3{parid::DirSubtitles, 2};
constexpr tTextRef kPump{parid::DirStaticTexts, 1};
constexpr tTextRef kFeeder{parid::DirStaticTexts, 2};
constexpr tTextRef kInfeed{parid::DirStaticTexts, 3};
constexpr tTextRef kMotor{parid::DirStaticTexts, 0xFFFF}; // numbered by an earlier transfer
constexpr tTextRef kValve{parid::DirStaticTexts, 50};     // a plain text only

void AddTexts(CPSet& set)
{
    set.SetUniText(kTitle1, u"STATION 1");
    set.SetUniText(kTitle3, u"BAY 3");
    set.SetUniText(kSubtitle1, u"Level 1");
    set.SetUniText(kSubtitle3, u"Level 3");
    set.SetUniText(kPump, u"Pump");
    set.SetUniText(kFeeder, u"Feeder");
    set.SetUniText(kInfeed, u"Zuf\u00fchrung");
    set.SetUniText(kMotor, u"Motor M1");
    set.SetText(kValve, "Valve");
    set.GetUniTextDirEntry(801, true);
    set.SetToolStamp(ParToolStamp{"Sample host", "V1.0", {1714557600, 0}, "HOST.ERR"});
}

// What the host keeps for itself: the editor must leave it as it is.
void AddHostRecords(CPSet& set)
{
    auto* device = set.AppendNew<CPSidStruc>(600, 700);
    device->SetLabel("device");
    device->AppendNew<CPStr>("Sample feeder \"SF-1\"")->SetLabel("name");
    device->AppendNew<CPInt>(4711)->SetLabel("serial");
    device->AppendNew<CPChar>(std::vector<std::uint8_t>{0x00, 0x7F, 0x80, 0xFF})->SetLabel("calibration");
    device->AppendNew<CPTextRef>(tTextRef{900, 1})->SetLabel("manual");
    auto* address = device->AppendNew<CPStruc>(702);
    address->SetLabel("address");
    address->AppendNew<CPTextNr>(12)->SetLabel("station");
    address->AppendNew<CPInt>(3)->SetLabel("bay");
    auto* history = device->AppendNew<CParList>(12);
    // AppendNew returns the new child, so the chain nests: a list head in the list, a structure in
    // the head and a flag in the structure.
    history->AppendNew<CPListWHead>(44)->AppendNew<CPSidStruc>(601, 701)->AppendNew<CPBool>(true);
}

// Character sets of the host's own: other sizes and numbers, left alone.
void AddHostCharSets(CParList& sets, int number, int width, int patterns)
{
    // No code is reserved for the empty tile here, so the first tile made below gets code 0.
    SamplePatterns opaque(false);
    for (int j = 0; j < patterns; ++j) {
        // The value differs for each j at the small counts used here, so no two tiles are equal
        // and the set gets exactly the requested number of patterns. Set 1 with three patterns
        // uses 0x12, 0x23 and 0x34.
        const auto v = static_cast<std::uint8_t>(0x11 * (j + 1) + number);
        opaque.CodeOf({v, static_cast<std::uint8_t>(~v), v, 0, v, static_cast<std::uint8_t>(~v), v, 0xFF});
    }
    opaque.WriteSetRecord(sets, number);
    // WriteSetRecord returns nothing, so the record is fetched back as the list's last child. The
    // cast holds because that call has just appended a CBP_CharSet.
    auto* record = static_cast<CBP_CharSet*>(sets.GetChild(sets.GetChildCount() - 1));
    record->SetWidth(width);
    if (number == 100)
        record->AppendNew<CPStr>("host note")->SetLabel("note");
}

// Maps the states in order into one shared set, so a tile that recurs in another state or symbol
// keeps its first code. Nothing is skipped, as symbols have no title band.
std::array<std::vector<int>, 4> MapStates(SamplePatterns& set201,
                                          const std::array<plat::MonoBitmap, 4>& states)
{
    std::array<std::vector<int>, 4> codes;
    for (std::size_t k = 0; k < 4; ++k)
        codes[k] = set201.MapBitmap(states[k], 0);
    return codes;
}

// Feeder 2's breaker is routed to neither level, the bay's event only to level 1.
constexpr std::uint16_t kUnroutedAtLevel1 = 0x0601;
constexpr std::uint16_t kUnroutedAtLevel3 = 0x0A04;

void BuildLevel1(CPSet& set, const plat::DisplayGeometry& g, SamplePatterns& set200,
                 const SymbolCodes& symbols, bool unrouted)
{
    // The number of cells in the title band, which keep code 0 in every background. With 30
    // columns, a title height of 16 and a character height of 8 this is 30 * 2 = 60.
    const int skip = g.Columns() * (g.titleHeight / g.charHeight);
    SampleDisplay display(set, g, 1, kTitle1, kSubtitle1);

    // Each AddPage comes before the objects and texts of its page, so moving a call across the
    // next AddPage would move the object to another page.
    display.AddPage(set200.MapBitmap(StationPicture(g), skip));
    display.AddObject<CBP_DOMdText>(0, 2, 0x0102)->SetInvOption(true);
    display.AddObject<CBP_DOTsWert>(5, 2, 0x0202);
    auto* value = display.AddObject<CBP_DOWert>(15, 2, 0x0301);
    value->SetFormat(2);
    value->SetFlag(true);
    value->SetInvOption(true);
    auto* time = display.AddObject<CBP_DOZeit>(17, 2, 0x0304);
    time->SetTextRef({0, 1});
    display.AddSymbol(26, 2, 1, 1, 0x0205, symbols.indicator);
    display.AddObject<CBP_DOStatus>(0, 4, 0x0103)->SetInvOption(true);
    display.AddObject<CBP_DOVerriegelung>(10, 4, 0x0501);
    display.AddSymbol(23, 4, 2, 2, 0x0102, symbols.lamp)->SetOption(true);
    display.AddObject<CBP_DOBmWert>(26, 4, 0x0401)->SetWidthFlag(1);
    display.AddText(18, 4, kPump);

    display.AddPage(set200.MapBitmap(MotorPicture(g), skip));
    display.AddSymbol(12, 2, 2, 2, 0x0104, symbols.lamp);
    display.AddObject<CBP_DOBmWert>(0, 4, 0x0402);
    // The braced std::uint16_t keeps both branches the same type; a bare literal would turn the
    // result into an int.
    display.AddObject<CBP_DOMdText>(16, 4, unrouted ? kUnroutedAtLevel1 : std::uint16_t{0x0101});
    display.AddObject<CBP_DOStatus>(20, 4, 0xFFFF);
    // The same text reference as on the page before: pages share one stored text, so changing it
    // changes both.
    display.AddText(0, 2, kPump);
    display.AddText(6, 2, kValve);
    display.AddText(15, 2, kMotor);

    // This page has a background only, without objects or texts.
    display.AddPage(set200.MapBitmap(ChartPicture(g), skip));
}

// Used for the small and the large sample alike, so the positions here must fit both display
// heights.
void BuildLevel3(CPSet& set, const plat::DisplayGeometry& g, SamplePatterns& set200,
                 const SymbolCodes& symbols, bool unrouted)
{
    const int skip = g.Columns() * (g.titleHeight / g.charHeight);
    SampleDisplay display(set, g, 3, kTitle3, kSubtitle3);
    display.AddPage(set200.MapBitmap(BayPicture(g), skip));
    display.AddObject<CBP_DOMdText>(0, 2, 0x0A01);
    display.AddObject<CBP_DOWert>(10, 2, 0x0A02);
    display.AddSymbol(22, 2, 1, 1, 0x0A03, symbols.indicator);
    // When routed, this object carries the same number as the symbol above, so two objects refer
    // to one link.
    display.AddObject<CBP_DOStatus>(0, 4, unrouted ? kUnroutedAtLevel3 : std::uint16_t{0x0A03});
    display.AddObject<CBP_DOTsWert>(10, 4, 0x0A05);
    display.AddText(12, 2, kInfeed);
    display.AddText(16, 4, kFeeder);
}

} // namespace

SymbolCodes MapSymbols(SamplePatterns& set201)
{
    // Braced initializers are evaluated left to right, so the indicator's tiles always get their
    // codes before the lamp's.
    return {MapStates(set201, IndicatorStates()), MapStates(set201, LampStates())};
}

void BuildSampleSet(CPSet& set, const SampleOptions& options)
{
    // Whatever the set held before is dropped, so a set can be built again with other options.
    set.Clear();
    plat::DisplayGeometry g = kSampleGeometry;
    // Only this copy is changed; everything below has to use g and not kSampleGeometry, or the
    // pictures would no longer match the geometry record.
    if (options.large)
        g.height = 128;
    auto* geometry = set.AppendNew<CBP_DisplayGeometry>();
    geometry->SetDisplayWidth(g.width);
    geometry->SetDisplayHeight(g.height);
    geometry->SetCharWidth(g.charWidth);
    geometry->SetCharHeight(g.charHeight);
    geometry->SetTitleHeight(g.titleHeight);
    geometry->SetFooterHeight(g.footerHeight);
    // The list is kept by reference because sets 200 and 201 can be appended only once their
    // patterns are complete.
    CParList& sets = *set.AppendNew<CBP_UserCharSets>()->GetSetList();
    AddHostCharSets(sets, 1, 8, 3);
    AddHostCharSets(sets, 2, 6, 2);
    AddHostRecords(set);

    // Set 200 needs the reserved empty tile, since cells skipped by MapBitmap get code 0 and must
    // show nothing. Set 201 gives code 0 to the first symbol tile.
    SamplePatterns set200(true);
    SamplePatterns set201(false);
    const SymbolCodes symbols = MapSymbols(set201);
    if (options.large) {
        // Level 3's picture takes its patterns first, so that the large
        // display's filler leaves room for them within the 255 codes.
        set200.MapBitmap(BayPicture(g), g.Columns() * (g.titleHeight / g.charHeight));
        BuildLargeLevel1(set, g, set200, symbols, options.largePages);
    } else {
        BuildLevel1(set, g, set200, symbols, options.unroutedLinks);
    }
    // In the large sample this maps the same picture with the same geometry a second time, so all
    // its tiles are found and set 200 does not grow any further.
    BuildLevel3(set, g, set200, symbols, options.unroutedLinks);
    // Written after both levels, which may still add patterns. The list order is therefore 1, 2,
    // 200, 201, 100 and not ascending.
    set200.WriteSetRecord(sets, 200);
    set201.WriteSetRecord(sets, 201);
    AddHostCharSets(sets, 100, 8, 1);
    // The static text numbers set here (1, 2, 3, 50 and 0xFFFF) do not meet those of the large
    // display's pages, which start at 100 and end at 198 at the latest.
    AddTexts(set);
}

} // namespace hostsim
