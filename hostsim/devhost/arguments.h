#pragma once
// A command's arguments: words, options with a value ("--name VALUE" or
// "--name=VALUE") and flags ("--name"). Only the options a command names are
// accepted.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devhost {

class Arguments
{
  public:
    Arguments(const std::vector<std::string>& args, std::initializer_list<const char*> options,
              std::initializer_list<const char*> flags = {});

    bool Ok() const { return m_strError.empty(); }
    const std::string& Error() const { return m_strError; }
    const std::vector<std::string>& Words() const { return m_words; }
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const { return m_flags.count(name) != 0; }
    // An option holding an integer within min..max; nullopt when absent.
    // Sets the error when present but not such a number.
    std::optional<int> IntOption(const std::string& name, int min, int max);
    // --level: an operating level, 1 or 3.
    std::optional<int> LevelOption();

  private:
    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_options;
    std::set<std::string> m_flags;
    std::string m_strError;
};

// The host folder devhost works on: DISPLAYEDITOR_HOST_DIR, which main sets
// from --host, else the current folder.
std::filesystem::path HostFolder();

} // namespace devhost
