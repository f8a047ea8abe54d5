// Shows and changes the editor's parameters in the host folder.
#include "hostsim/devhost/commandtable.h"
#include "hostsim/devhost/hostfiles.h"
#include "hostsim/editorparamsfile.h"
#include "hostsim/hostfolder.h"

#include <iostream>

namespace devhost {

namespace {

// Without words this shows the file. With set it changes the values just read in memory and writes
// them all back, so keys that are not named keep what was read.
int Params(const std::vector<std::string>& words)
{
    Arguments args(words, {});
    if (!args.Ok() || (!args.Words().empty() && args.Words()[0] != "set"))
        return Usage("params");
    const std::filesystem::path file = HostFolder() / hostsim::kEditorParamsFile;
    hostsim::EditorParams params;
    std::string error;
    // A missing file is an error when showing, but set starts from a default EditorParams and
    // creates the file.
    const bool exists = std::filesystem::exists(file);
    if (exists) {
        auto data = ReadFile(file, hostsim::kMaxEditorParamsBytes);
        if (!data)
            return kFailed;
        // A parse error does not end the command: whatever params holds afterwards is shown or
        // changed. The text left in error makes the showing form return kFailed; set does not look
        // at it again.
        if (!hostsim::ParseEditorParams(*data, params, error))
            std::cerr << "devhost: " << file.string() << ": " << error << "\n";
    }
    if (args.Words().empty()) {
        if (!exists) {
            std::cerr << "devhost: " << file.string() << " does not exist\n";
            return kFailed;
        }
        std::cout << hostsim::FormatEditorParams(params);
        return error.empty() ? kOk : kFailed;
    }
    if (args.Words().size() < 2)
        return Usage("params");
    for (std::size_t i = 1; i < args.Words().size(); ++i) {
        const std::string& assignment = args.Words()[i];
        const std::size_t eq = assignment.find('=');
        // The first '=' splits, so "WorkDir=/a=b" sets WorkDir to "/a=b". A word without '=' fills
        // why, which keeps SetEditorParam from being called with it.
        std::string why = eq == std::string::npos ? "expected KEY=VALUE: " + assignment : std::string();
        if (why.empty() &&
            hostsim::SetEditorParam(params, assignment.substr(0, eq), assignment.substr(eq + 1), why))
            continue;
        std::cerr << "devhost: " << why << "\n";
        // Nothing has been written yet, so one bad assignment leaves the file as it was, even
        // after good ones.
        return kFailed;
    }
    return WriteFile(file, hostsim::FormatEditorParams(params)) ? kOk : kFailed;
}

const CommandRegistration kCommands{
    {"params", "[set KEY=VALUE...]",
     "shows the editor's parameters, or changes them (WorkDir, ParFileName, ParFileFormat, OperatingLevel, "
     "CatalogDir, ImageName, PageField1 to PageField6)",
     &Params},
};

} // namespace

} // namespace devhost
