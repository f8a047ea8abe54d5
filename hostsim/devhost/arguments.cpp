/*
 * Sorts a command's arguments into words, options and flags in one pass and stops at the first it
 * does not accept. IntOption and LevelOption report through the same error string as the
 * constructor and return nullopt both for an absent option and for a bad value, so callers read
 * those options first and check Ok() afterwards.
 */
#include "hostsim/devhost/arguments.h"

#include "hostsim/textcodec.h"

#include <cstdlib>

namespace devhost {

Arguments::Arguments(const std::vector<std::string>& args, std::initializer_list<const char*> options,
                     std::initializer_list<const char*> flags)
{
    const std::set<std::string> valued(options.begin(), options.end());
    const std::set<std::string> plain(flags.begin(), flags.end());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            m_words.push_back(a);
            continue;
        }
        const std::size_t eq = a.find('=');
        // Without '=' eq is npos and the whole argument is the name; "--level=3" gives the name
        // "--level" and the value "3".
        const std::string name = a.substr(0, eq);
        if (plain.count(name) && eq == std::string::npos) {
            m_flags.insert(name);
        } else if (valued.count(name) && eq != std::string::npos) {
            m_options[name] = a.substr(eq + 1);
        } else if (valued.count(name) && i + 1 < args.size()) {
            // The next argument is the value even if it starts with "--"; advancing i keeps it
            // from being read again.
            m_options[name] = args[++i];
        } else {
            m_strError = "unknown option or missing value: " + a;
            return;
        }
    }
}

std::optional<std::string> Arguments::Option(const std::string& name) const
{
    auto it = m_options.find(name);
    if (it == m_options.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> Arguments::IntOption(const std::string& name, int min, int max)
{
    auto text = Option(name);
    if (!text)
        return std::nullopt;
    auto value = hostsim::ParseDecimal(*text, min, max);
    if (!value) {
        m_strError = name + " must be a number from " + std::to_string(min) + " to " + std::to_string(max);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<int> Arguments::LevelOption()
{
    // The range check lets 2 through, so it is refused separately below.
    auto level = IntOption("--level", 1, 3);
    if (level && *level == 2) {
        m_strError = "--level must be 1 or 3";
        return std::nullopt;
    }
    return level;
}

std::filesystem::path HostFolder()
{
    if (const char* dir = std::getenv("DISPLAYEDITOR_HOST_DIR"); dir && *dir)
        return dir;
    return std::filesystem::current_path();
}

} // namespace devhost
