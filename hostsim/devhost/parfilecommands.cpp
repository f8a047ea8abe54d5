// Commands on the parameter file: check it strictly, print it in a stable form.
#include "hostapi/parset.h"
#include "hostsim/devhost/commandtable.h"
#include "hostsim/devhost/hostfiles.h"
#include "hostsim/parsetdump.h"

#include <iostream>

namespace devhost {

namespace {

// The parameter file the arguments name, read into set; says why when it cannot.
std::optional<ParFileRef> ReadParFile(const Arguments& args, CPSet& set)
{
    std::string error;
    auto ref = ParFileOf(args, error);
    if (!ref) {
        std::cerr << "devhost: " << error << "\n";
        return ref;
    }
    // ReadSet has already printed the reason, so the result is only emptied here. On success the
    // reference goes back too, because check prints its path and mode.
    if (!ReadSet(*ref, set))
        ref.reset();
    return ref;
}

// Counts what hangs below node, not node itself. Children that are no CPObj count once and end the
// descent: a set with two children, one of them holding three leaves, gives 2 + 3 = 5.
int CountNodes(const CPObj& node)
{
    int count = node.GetChildCount();
    for (int i = 0; i < node.GetChildCount(); ++i)
        if (auto* obj = dynamic_cast<const CPObj*>(node.GetChild(i)))
            count += CountNodes(*obj);
    return count;
}

int Check(const std::vector<std::string>& words)
{
    Arguments args(words, {"--mode"});
    if (!args.Ok() || args.Words().size() > 1)
        return Usage("check");
    CPSet set;
    auto ref = ReadParFile(args, set);
    if (!ref)
        return kFailed;
    // Reaching this line is the whole check: the file is sound when ReadSet parsed it without a
    // CParSetError.
    std::cout << ref->file.string() << ": ok, " << (ref->mode == ParFileMode::Byte ? "byte" : "text")
              << " mode, " << CountNodes(set) << " nodes\n";
    return kOk;
}

int Dump(const std::vector<std::string>& words)
{
    Arguments args(words, {"--mode", "--level"});
    // Asked for before Ok() is tested, so that a level the option refuses can still end in the
    // usage message.
    const auto level = args.LevelOption();
    if (!args.Ok() || args.Words().size() > 1)
        return Usage("dump");
    CPSet set;
    if (!ReadParFile(args, set))
        return kFailed;
    // Without --level the dump gets 0, which is neither of the levels 1 and 3 that the usage
    // names.
    std::cout << hostsim::DumpParSet(set, level.value_or(0));
    return kOk;
}

const CommandRegistration kCommands{
    {"check", "[FILE] [--mode byte|text]",
     "reads the parameter file (the host's, or FILE) strictly; exit code 0 when it is sound", &Check},
    {"dump", "[FILE] [--mode byte|text] [--level 1|3]",
     "prints the displays, user character sets and texts of the parameter file in a stable form", &Dump},
};

} // namespace

} // namespace devhost
