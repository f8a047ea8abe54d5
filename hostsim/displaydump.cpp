// One display list in the dump: head, then page by page the background rows
// and the position/object pairs.
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"
#include "hostsim/parsetdump.h"
#include "hostsim/textcodec.h"

#include <cstdio>

namespace hostsim {

namespace {

// The reference comes first, then the text: the Unicode text when the set has one, else the byte
// text marked "plain". An empty byte text and a missing one look the same, "(no text)".
std::string TextRef(const CPSet& set, tTextRef ref)
{
    std::string out = std::to_string(ref.dir) + ":" + std::to_string(ref.num) + " ";
    if (set.ExistUniText(ref))
        return out + QuoteUtf16(set.GetUniText(ref));
    const std::string plain = set.GetText(ref);
    return out + (plain.empty() ? std::string("(no text)") : "plain " + QuoteBytes(plain));
}

std::string Link(int link)
{
    char text[24];
    // Links that fit 16 bits print as four hex digits, others in decimal: 18 gives 0x0012, while
    // -1 stays -1. The longest result, a negative ten-digit number, fits the buffer easily.
    std::snprintf(text, sizeof text, link >= 0 && link <= 0xFFFF ? "0x%04X" : "%d", link);
    return std::string(" link ") + text;
}

std::string Flag(const char* name, bool value)
{
    return std::string(" ") + name + (value ? " 1" : " 0");
}

// Stored values are one above the code they stand for, so 66 prints as 65. Background rows use the
// same shift, which leaves 0 free as their end mark.
std::string Codes(const std::vector<int>& stored)
{
    std::string out;
    for (int v : stored)
        out += " " + std::to_string(v - 1);
    return out;
}

// The head line gives the state count the symbol reports, while the lines below come from the list
// itself, so a difference between the two shows in the dump.
std::string Symbol(const CBP_AnimatedSymbol& s)
{
    std::string out = "symbol " + std::to_string(s.GetWidth()) + " x " + std::to_string(s.GetHeight()) +
                      Link(s.GetLink()) + Flag("option", s.GetOption()) + " charset " +
                      std::to_string(s.GetCharSet()) + " states " + std::to_string(s.GetStateCount()) + "\n";
    const CParList* states = s.GetStateList();
    // A symbol without a list gets the head line alone. A child of another class still gets a
    // line, so the lines match the children one for one.
    for (int k = 0; states && k < states->GetChildCount(); ++k) {
        auto* state = dynamic_cast<const CBP_SymbolState*>(states->GetChild(k));
        if (state)
            out += "      state " + std::to_string(state->GetIndex()) + ":" + Codes(state->GetCodes()) + "\n";
        else
            out += "      (not a state record)\n";
    }
    return out;
}

// The first cast that fits decides. A class derived from another one tested here must therefore
// stand above it, or the base's branch would print it with less detail.
std::string Object(const CPSet& set, const CPSidStruc& r)
{
    if (auto* text = dynamic_cast<const CBP_StaticText*>(&r))
        return "text " + TextRef(set, text->GetTextRef()) + "\n";
    if (auto* symbol = dynamic_cast<const CBP_AnimatedSymbol*>(&r))
        return Symbol(*symbol);
    if (auto* value = dynamic_cast<const CBP_DOWert*>(&r))
        return "value" + Link(value->GetLink()) + Flag("inverted", value->GetInvOption()) + " format " +
               std::to_string(value->GetFormat()) + Flag("flag", value->GetFlag()) + "\n";
    if (auto* time = dynamic_cast<const CBP_DOZeit*>(&r))
        return "time" + Link(time->GetLink()) + Flag("inverted", time->GetInvOption()) + " ref " +
               std::to_string(time->GetTextRef().dir) + ":" + std::to_string(time->GetTextRef().num) +
               " extra " + std::to_string(time->GetExtra()) + "\n";
    if (auto* bm = dynamic_cast<const CBP_DOBmWert*>(&r))
        return "BM value" + Link(bm->GetLink()) + Flag("inverted", bm->GetInvOption()) + " width flag " +
               std::to_string(bm->GetWidthFlag()) + "\n";
    if (auto* lock = dynamic_cast<const CBP_DOVerriegelung*>(&r))
        return "interlocking" + Link(lock->GetLink()) + "\n";
    if (auto* data = dynamic_cast<const CBP_DORecord*>(&r)) {
        // These kinds share one class and differ only in their Sid; a Sid other than the two named
        // prints as "status".
        const char* kind = r.GetSid() == parid::SidDOMdText   ? "message text"
                           : r.GetSid() == parid::SidDOTsWert ? "TS value"
                                                              : "status";
        return kind + Link(data->GetLink()) + Flag("inverted", data->GetInvOption()) + "\n";
    }
    return "record " + std::to_string(r.GetSid()) + " class " + std::to_string(r.GetClassId()) + " (" +
           std::to_string(r.GetChildCount()) + " children)\n";
}

// The runs are cell values with a 0 after each row. For 66 67 0 0 68 the dump shows row 0 with 65
// 66, leaves out the empty row 1 but counts it, and shows row 2 with 67 and "(no end mark)".
std::string Background(const CBP_Background& background)
{
    std::string out;
    const std::vector<int> runs = background.GetRuns();
    // Charset 200 and a count equal to the number of values are the normal case and print nothing;
    // this line appears only when one of them differs.
    if (background.GetCount() != static_cast<int>(runs.size()) || background.GetCharSet() != 200)
        out += "    background charset " + std::to_string(background.GetCharSet()) + " count " +
               std::to_string(background.GetCount()) + " of " + std::to_string(runs.size()) + " values\n";
    std::size_t i = 0;
    for (int row = 0; i < runs.size(); ++row) {
        std::string cells;
        while (i < runs.size() && runs[i] != 0)
            cells += " " + std::to_string(runs[i++] - 1);
        const bool ended = i < runs.size();
        // Steps over the row's 0. After a row without one, i ends one past the size, which the
        // loop test still stops at.
        ++i;
        if (!cells.empty())
            out += "    row " + std::to_string(row) + ":" + cells + (ended ? "\n" : " (no end mark)\n");
    }
    return out;
}

} // namespace

// Walks the list once, in stored order, so the same set gives the same text. The list must have a
// head, whose field 0 is the level and whose fields 1 and 2 are the title and subtitle.
std::string DumpDisplayList(const CPSet& set, const CPListWHead& display)
{
    const CPSidStruc* head = display.GetHead();
    std::string out = "display level " + std::to_string(head->GetIntField(0)) + ", title " +
                      TextRef(set, head->GetTextRefField(1)) + ", subtitle " +
                      TextRef(set, head->GetTextRefField(2)) + "\n";
    int page = 0;
    for (int i = 1; i < display.GetChildCount(); ++i) {
        const CPar* child = display.GetChild(i);
        if (auto* background = dynamic_cast<const CBP_Background*>(child)) {
            // Pages have no number of their own here: each background opens the next one, counted
            // from 1, and what follows belongs to it.
            out += "  page " + std::to_string(++page) + "\n" + Background(*background);
            continue;
        }
        auto* position = dynamic_cast<const CBP_Position*>(child);
        auto* record = dynamic_cast<const CPSidStruc*>(display.GetChild(i + 1));
        // A position pairs only with a record directly behind it. Before a background or another
        // position it is printed alone, and that next child is then handled in its own turn, so no
        // page start is swallowed.
        if (position && record && !dynamic_cast<const CBP_Background*>(record) &&
            !dynamic_cast<const CBP_Position*>(record)) {
            out += "    at " + std::to_string(position->GetColumn()) + "," +
                   std::to_string(position->GetRow()) + ": " + Object(set, *record);
            // The record was printed with its position; without this step the next round would
            // print it again as unpaired.
            ++i;
        } else if (auto* other = dynamic_cast<const CPSidStruc*>(child)) {
            out += "    unpaired " + Object(set, *other);
        } else {
            out += "    node class " + std::to_string(child->GetClassId()) + "\n";
        }
    }
    return out;
}

} // namespace hostsim
