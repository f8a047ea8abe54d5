#pragma once
// The host folder's files as the commands reach them.
#include "hostapi/partypes.h"
#include "hostsim/devhost/arguments.h"

#include <filesystem>
#include <optional>
#include <string>

class CPSet;

namespace devhost {

struct ParFileRef
{
    std::filesystem::path file;
    ParFileMode mode = ParFileMode::Byte;
};

// The parameter file a command works on: its FILE word (in the mode --mode
// names, else the one its header names), else the host's parameter file in
// the host's format. nullopt and the reason when there is none.
std::optional<ParFileRef> ParFileOf(const Arguments& args, std::string& error);

// Reads the set; prints the error and returns false when it cannot.
bool ReadSet(const ParFileRef& ref, CPSet& set);

// Reads a whole host file of at most maxBytes; prints the error when it cannot.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);
bool WriteFile(const std::filesystem::path& path, const std::string& data);

} // namespace devhost
