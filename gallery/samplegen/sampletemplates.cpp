// Templates of the dynamic galleries: every kind a template may have.
#include "gallery/samplegen/samplegalleries.h"
#include "gallery/samplegen/samplepictures.h"
#include "gallery/samplegen/samplewriter.h"
#include "model/quobject.h"

#include <memory>

namespace samplelib {

namespace {

// A row of the indicator table. The pictures are held by value, so objects made from the row get
// copies and the row stays intact.
struct StateTemplate
{
    // English first, then German, the order LibraryWriter::Text takes.
    std::vector<std::string> names;
    std::uint16_t kind;
    FourStates states;
    // An index into states, so 0 to 3. It is cast to unsigned later, where a negative value would
    // turn into a huge one.
    int current;
};

// The object's size comes from the first picture alone, so the pictures of a row should share one
// size.
CQuObject MakeStateTemplate(const StateTemplate& t)
{
    const plat::MonoBitmap& first = t.states[0];
    CQuObject object(t.kind, {0, 0, first.Width(), first.Height()});
    // kStateCount must not exceed the four entries of FourStates, since the array access here is
    // not range checked.
    for (unsigned i = 0; i < CQuObject::kStateCount; ++i)
        object.SetStateBitmap(i, std::make_unique<plat::MonoBitmap>(t.states[i]));
    object.SetState(static_cast<unsigned>(t.current));
    // The text is the starting state as a digit: the valve, with current 1, starts in state 1 with
    // the text "1".
    object.SetText(std::to_string(t.current));
    return object;
}

struct FieldTemplate
{
    std::vector<std::string> names;
    std::uint16_t kind;
    const char* text; // as long as the kind's field
};

} // namespace

void WriteTemplateGalleries(LibraryWriter& out)
{
    const std::filesystem::path indicators = std::filesystem::path("bml") / "Indicators";
    const StateTemplate states[] = {
        {{"Lamp", "Lampe"}, OBJ_KIND_SYMBOL, LampStates(), 0},
        {{"Valve", "Ventil"}, OBJ_KIND_SYMBOL, ValveStates(), 1},
        {{"Pump", "Pumpe"}, OBJ_KIND_SYMBOL2, PumpStates(), 0},
        {{"Switch", "Schalter"}, OBJ_KIND_SYMBOL, SwitchStates(), 1},
    };
    out.Gallery("bml", "Indicators", {"Indicators", "Anzeigen"}, ButtonPicture(LampStates()[1]));
    // Numbers start at 0 in each gallery and follow the table's order: the lamp is written as
    // 00000000, the switch as 00000003.
    int number = 0;
    for (const StateTemplate& t : states) {
        CQuObject object = MakeStateTemplate(t);
        out.Template(indicators, number++, t.names, object);
    }

    const std::filesystem::path fields = std::filesystem::path("bml") / "Fields";
    const FieldTemplate kinds[] = {
        {{"Message text", "Meldetext"}, OBJ_KIND_MDTEXT, "Text"},
        {{"TS value", "TS-Wert"}, OBJ_KIND_TSWERT, "TS 12"},
        {{"Value", "Wert"}, OBJ_KIND_WERT, "123.4"},
        {{"Time", "Uhrzeit"}, OBJ_KIND_ZEIT, "12:00:00"},
        {{"Energy value", "Energiewert"}, OBJ_KIND_BMWERT, "12345.67"},
        {{"Status", "Status"}, OBJ_KIND_STATUS, "Status OK"},
        {{"Interlocking", "Verriegelung"}, OBJ_KIND_VERRIEGELUNG, "Locked"},
        {{"Four state texts", "Vier Zustandstexte"}, OBJ_KIND_ANWTEXT, nullptr},
    };
    out.Gallery("bml", "Fields", {"Data fields", "Datenfelder"}, FieldButton());
    number = 0;
    for (const FieldTemplate& t : kinds) {
        CQuObject object(t.kind, {});
        // The row of the four state texts has no single text, so its object keeps what the
        // constructor gave it.
        if (t.text != nullptr)
            object.SetText(t.text);
        out.Template(fields, number++, t.names, object);
    }
}

} // namespace samplelib
