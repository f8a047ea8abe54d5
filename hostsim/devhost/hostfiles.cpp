/*
 * Turns a command's words and options into the parameter file it works on, and reads and writes
 * host files for the commands. ParFileOf settles path and mode and hands its reason back as text,
 * which the caller has to print. ReadSet then parses that file into a set. ReadSet, ReadFile and
 * WriteFile print their own errors to stderr, so after them a caller just returns its failure
 * code.
 */
#include "hostsim/devhost/hostfiles.h"

#include "hostapi/hostparams.h"
#include "hostapi/parset.h"
#include "hostsim/hostfolder.h"
#include "hostsim/parfile.h"

#include <iostream>

namespace devhost {

namespace {

// The mode a file's header names; byte mode when it names none.
ParFileMode HeaderMode(const std::filesystem::path& file)
{
    auto data = hostsim::ReadHostFile(file, hostsim::ParFileLimits::kMaxFileBytes);
    // A file that cannot be read counts as byte mode here; reporting it is left to ReadSet.
    return data && data->starts_with("#DPS 1 text") ? ParFileMode::Text : ParFileMode::Byte;
}

} // namespace

std::optional<ParFileRef> ParFileOf(const Arguments& args, std::string& error)
{
    const auto mode = args.Option("--mode");
    if (mode && *mode != "byte" && *mode != "text") {
        error = "--mode must be byte or text";
        return std::nullopt;
    }
    ParFileRef ref;
    if (!args.Words().empty()) {
        ref.file = args.Words()[0];
        // --mode wins over the header: with --mode byte, a file that begins "#DPS 1 text" is still
        // read as bytes, and its header is not looked at.
        ref.mode = mode ? (*mode == "text" ? ParFileMode::Text : ParFileMode::Byte) : HeaderMode(ref.file);
        return ref;
    }
    VIZUrizezeZodaveRez params;
    if (!params.Read(HostFolder().string()) || params.GetParFileName().empty()) {
        error = !params.GetRefusal().empty() ? params.GetRefusal()
                                             : "the host folder " + HostFolder().string() +
                                                   " names no valid parameter file in editor.par";
        return std::nullopt;
    }
    ref.file = std::filesystem::path(params.GetWorkDir()) / params.GetParFileName();
    // The host's own format decides here, not the file's header; --mode overrides it below.
    ref.mode = ParFileModeForFormat(params.GetParFileFormat());
    if (mode)
        ref.mode = *mode == "text" ? ParFileMode::Text : ParFileMode::Byte;
    return ref;
}

bool ReadSet(const ParFileRef& ref, CPSet& set)
{
    try {
        set.ReadPcSet(ref.file, ref.mode);
        return true;
    } catch (const CParSetError& e) {
        std::cerr << ref.file.string() << ": " << e.what() << "\n";
        return false;
    }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    auto data = hostsim::ReadHostFile(path, maxBytes);
    if (!data)
        std::cerr << "devhost: cannot read " << path.string() << "\n";
    return data;
}

bool WriteFile(const std::filesystem::path& path, const std::string& data)
{
    if (hostsim::WriteHostFile(path, data))
        return true;
    std::cerr << "devhost: cannot write " << path.string() << "\n";
    return false;
}

} // namespace devhost
