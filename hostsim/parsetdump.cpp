/*
 * Turns a parameter set into lines of text in a fixed order: tool stamp, geometry, user character
 * sets, display lists, texts, then the remaining top-level records. DumpParSet joins the parts.
 * Its helpers each return their own lines, except the one that collects the display lists for
 * DumpDisplayList to print. Node types are tested before use, so a malformed set or character
 * record gets a line saying so and the dump goes on.
 */
#include "hostsim/parsetdump.h"

#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostsim/textcodec.h"

#include <cstdio>

namespace hostsim {

namespace {

// Walks depth first, so the lists come out in tree order. A list that qualifies is not searched
// itself, so a display list nested inside another is not collected separately.
void DisplayLists(const CPObj& node, std::vector<const CPListWHead*>& out)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CPar* child = node.GetChild(i);
        if (auto* list = dynamic_cast<const CPListWHead*>(child);
            list && list->GetHead() && list->GetHead()->IsClass(parid::ClassDisplayHead))
            out.push_back(list);
        else if (auto* obj = dynamic_cast<const CPObj*>(child))
            DisplayLists(*obj, out);
    }
}

std::string Geometry(const CPSet& set)
{
    auto* g = dynamic_cast<const CBP_DisplayGeometry*>(set.GetPSidStruc(parid::SidGeometry));
    if (!g)
        return "geometry: none\n";
    // The fixed text takes about 50 characters and six ints at most 11 each, so 160 bytes hold the
    // longest line.
    char line[160];
    std::snprintf(line, sizeof line, "geometry: %d x %d pixels, cells %d x %d, title %d, footer %d\n",
                  g->GetDisplayWidth(), g->GetDisplayHeight(), g->GetCharWidth(), g->GetCharHeight(),
                  g->GetTitleHeight(), g->GetFooterHeight());
    return line;
}

std::string CharSet(const CPSet& set, const CBP_CharSet& record)
{
    std::string out = "user set " + std::to_string(record.GetNumber()) + ": " +
                      std::to_string(record.GetWidth()) + " x " + std::to_string(record.GetHeight()) + ", " +
                      std::to_string(record.GetCount()) + " characters\n";
    const CParList* chars = record.GetCharList();
    for (int i = 0; chars && i < chars->GetChildCount(); ++i) {
        auto* character = dynamic_cast<const CCharacter2Pixel*>(chars->GetChild(i));
        if (!character) {
            out += "  (not a character record)\n";
            continue;
        }
        // Listed by code, the position in the list; the character number
        // is shown only where it is not code + 1.
        const auto bytes = set.GetCharInfo(character->GetCharNumber(), record.GetNumber());
        // GetCharInfo returns nothing when the set's size is out of range or the character's
        // offset does not fit the pixel block. The line is still printed then, so that the codes
        // stay complete. A character of 8 x 8 gives 8 bytes.
        out += "  code " + std::to_string(i) + ": " +
               (bytes.empty() ? std::string("(no pixels)") : EncodeHex(bytes.data(), bytes.size()));
        // At position 4 the number 5 is expected and left out; a 9 there adds "(character 9)".
        if (character->GetCharNumber() != i + 1)
            out += " (character " + std::to_string(character->GetCharNumber()) + ")";
        out += "\n";
    }
    return out;
}

std::string UserSets(const CPSet& set)
{
    std::string out;
    std::vector<CPSidStruc*> containers;
    // Searches the whole tree, so sets below the top level are listed even when others stand at
    // the top. GetCharInfo goes deeper only when the top level has none.
    set.GetPSidStrucList(parid::SidUserSets, containers, true);
    for (const CPSidStruc* container : containers) {
        const CParList* list = container->GetListField(0);
        for (int i = 0; list && i < list->GetChildCount(); ++i) {
            if (auto* record = dynamic_cast<const CBP_CharSet*>(list->GetChild(i)))
                out += CharSet(set, *record);
            else
                out += "user set: (not a set record)\n";
        }
    }
    return out;
}

std::string Texts(const CPSet& set)
{
    std::string out;
    for (const auto& [dir, entry] : set.GetUniTextDirs()) {
        // Without this line a directory that holds no texts would leave no trace in the dump.
        if (entry.IsEmpty())
            out += "unitext directory " + std::to_string(dir) + ": empty\n";
        for (const auto& [num, text] : entry.GetTexts())
            out +=
                "unitext " + std::to_string(dir) + ":" + std::to_string(num) + " " + QuoteUtf16(text) + "\n";
    }
    // The key holds the directory above the low 16 bits and the number in them, so 0x00020005 is
    // shown as 2:5.
    for (const auto& [key, text] : set.GetTextTable())
        out += "text " + std::to_string(key >> 16) + ":" + std::to_string(key & 0xFFFF) + " " +
               QuoteBytes(text) + "\n";
    return out;
}

// Top-level nodes that are neither geometry, user sets nor display lists.
std::string HostRecords(const CPSet& set)
{
    std::string out;
    for (int i = 0; i < set.GetChildCount(); ++i) {
        const CPar* child = set.GetChild(i);
        auto* record = dynamic_cast<const CPSidStruc*>(child);
        auto* list = dynamic_cast<const CPListWHead*>(child);
        // These have their own parts of the dump. A display list that the level filter left out is
        // skipped here too, so it does not turn up as a host record.
        if ((record && (record->GetSid() == parid::SidGeometry || record->GetSid() == parid::SidUserSets)) ||
            (list && list->GetHead() && list->GetHead()->IsClass(parid::ClassDisplayHead)))
            continue;
        const auto* obj = dynamic_cast<const CPObj*>(child);
        // Only a CPSidStruc has a structure id; other nodes are told by their class alone.
        std::string what = record ? "record " + std::to_string(record->GetSid()) + " class " : "node class ";
        what += std::to_string(child->GetClassId());
        if (!child->GetLabel().empty())
            what += " @" + child->GetLabel();
        // A node that cannot have children, not being a CPObj, counts as 0.
        out += "host " + what + " (" + std::to_string(obj ? obj->GetChildCount() : 0) + " children)\n";
    }
    return out;
}

} // namespace

std::string DumpParSet(const CPSet& set, int level)
{
    std::string out;
    if (const auto& stamp = set.GetToolStamp()) {
        // A 64-bit count of seconds needs at most 20 characters, so the point, the milliseconds
        // and the spaces fit easily.
        char time[64];
        std::snprintf(time, sizeof time, " %lld.%03d ", static_cast<long long>(stamp->time.seconds),
                      stamp->time.milliseconds);
        out += "written by " + QuoteBytes(stamp->tool) + " " + QuoteBytes(stamp->version) + time +
               QuoteBytes(stamp->errorFile) + "\n";
    }
    out += Geometry(set);
    out += UserSets(set);
    std::vector<const CPListWHead*> displays;
    DisplayLists(set, displays);
    // Field 0 of the head holds the list's level; a level that no head carries simply prints no
    // list.
    for (const CPListWHead* display : displays)
        if (level == 0 || display->GetHead()->GetIntField(0) == level)
            out += DumpDisplayList(set, *display);
    out += Texts(set);
    out += HostRecords(set);
    return out;
}

} // namespace hostsim
