// Changes the data-object list (routing, removal) and rebuilds the link list,
// so that the editor's link update has something to find.
#include "hostapi/hostparams.h"
#include "hostapi/parset.h"
#include "hostsim/devhost/commandtable.h"
#include "hostsim/devhost/hostfiles.h"
#include "hostsim/displaylists.h"
#include "hostsim/dolistfile.h"
#include "hostsim/hostfolder.h"
#include "hostsim/smallhostfiles.h"
#include "hostsim/textcodec.h"

#include <iostream>

namespace devhost {

namespace {

// An empty list is a valid result; nullopt means that the file could not be read or parsed.
std::optional<std::vector<hostsim::DoEntry>> ReadDoList()
{
    auto data = ReadFile(HostFolder() / hostsim::kDoListFile, hostsim::kMaxDoListBytes);
    if (!data)
        return std::nullopt;
    std::vector<hostsim::DoEntry> entries;
    std::string error;
    if (!hostsim::ParseDoList(*data, entries, error)) {
        std::cerr << "devhost: " << hostsim::kDoListFile << ": " << error << "\n";
        return std::nullopt;
    }
    return entries;
}

// Without a level the address alone decides, so one command can change several entries that share
// it.
bool Selected(const hostsim::DoEntry& e, std::uint64_t adr, const std::optional<int>& level)
{
    return e.objAdr == adr && (!level || e.level == *level);
}

// With no words, prints the entries that pass the level filter. Otherwise changes the matching
// entries in memory and writes the whole list back, but only if at least one matched.
int DoList(const std::vector<std::string>& words)
{
    Arguments args(words, {"--level"});
    const auto level = args.LevelOption();
    const auto& w = args.Words();
    if (!args.Ok())
        return Usage("dolist");
    auto entries = ReadDoList();
    if (!entries)
        return kFailed;
    if (w.empty()) {
        std::vector<hostsim::DoEntry> shown;
        for (const auto& e : *entries)
            if (!level || e.level == *level)
                shown.push_back(e);
        std::cout << hostsim::FormatDoList(shown);
        return kOk;
    }
    const bool route = w[0] == "route" && w.size() == 4;
    const bool remove = w[0] == "remove" && w.size() == 2;
    // Each value is parsed only once the word count shows that its word exists, which keeps the
    // indexing in range.
    const auto adr = w.size() >= 2 ? hostsim::ParseUnsigned(w[1], 0xFFFF) : std::nullopt;
    const auto routing = route ? hostsim::ParseUnsigned(w[2], 2) : std::nullopt;
    const auto on = route ? hostsim::ParseUnsigned(w[3], 1) : std::nullopt;
    // The parser only caps the routing level at 2, so 0 is refused here; it would otherwise become
    // index -1 in routed below.
    if ((!route && !remove) || !adr || (route && (!routing || *routing == 0 || !on)))
        return Usage("dolist");
    std::size_t changed = 0;
    // erase already returns the entry after the removed one, so only the branches that keep an
    // entry advance the iterator.
    for (auto it = entries->begin(); it != entries->end();) {
        if (!Selected(*it, *adr, level)) {
            ++it;
        } else if (remove) {
            it = entries->erase(it);
            ++changed;
        } else {
            // Routing levels 1 and 2 are indexes 0 and 1, so "route ADR 2 0" clears routed[1]. An
            // entry that already had the value still counts as changed.
            it->routed[*routing - 1] = *on != 0;
            ++it;
            ++changed;
        }
    }
    if (changed == 0) {
        std::cerr << "devhost: no data object has the address " << w[1] << "\n";
        return kFailed;
    }
    return WriteFile(HostFolder() / hostsim::kDoListFile, hostsim::FormatDoList(*entries)) ? kOk : kFailed;
}

// Loads and checks the parameter set and the data objects before it writes, so a failure up to
// then leaves the existing link list as it was.
int Relink(const std::vector<std::string>& words)
{
    Arguments args(words, {"--level"});
    auto level = args.LevelOption();
    if (!args.Ok() || !args.Words().empty())
        return Usage("relink");
    std::string error;
    auto ref = ParFileOf(args, error);
    if (!ref) {
        std::cerr << "devhost: " << error << "\n";
        return kFailed;
    }
    // After this block level holds a value on either path, which the dereferences below rely on.
    if (!level) {
        VIZUrizezeZodaveRez params;
        params.Read(HostFolder().string());
        level = params.GetBedienEbeneNr();
    }
    CPSet set;
    auto entries = ReadDoList();
    if (!entries || !ReadSet(*ref, set))
        return kFailed;
    // Checked before building, so a level without a display ends with a message and does not
    // replace the link list.
    if (!hostsim::FindDisplayList(set, *level)) {
        std::cerr << "devhost: the parameter file has no display list for level " << *level << "\n";
        return kFailed;
    }
    const auto handles = hostsim::BuildLinkList(set, *level, *entries);
    return WriteFile(HostFolder() / hostsim::kLinkListFile, hostsim::FormatLinkList(handles)) ? kOk : kFailed;
}

// Constructing this object is what puts both commands into the table; its name is not used again.
const CommandRegistration kCommands{
    {"dolist", "[--level 1|3] [route ADR ROUTING_LEVEL 0|1 | remove ADR]",
     "lists the data objects, routes one to routing level 1 or 2 (or not), or removes it", &DoList},
    {"relink", "[--level 1|3]",
     "rebuilds the link list from the level's display (the host's level by default) and the data objects",
     &Relink},
};

} // namespace

} // namespace devhost
