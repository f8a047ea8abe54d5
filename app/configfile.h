#pragma once
// The configuration file beside the program: one setting per line, a key,
// blanks or TABs, the value; ';' starts a comment. This reader only reads:
// it shows nothing and touches no frame. The caller shows the message it
// names and takes the settings it gives.
#include "model/editorsettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The fifteen settings under the frame's member names, holding their
// defaults until a file sets them. Colours are 0x00BBGGRR.
using ConfigSettings = CConfigFileSettings;

// The defaults: the data folder "data" in the program folder, no templates
// folder, the default device picture.
ConfigSettings DefaultConfigSettings(const std::filesystem::path& programFolder);

// The file of a program: its path with the extension of its file name
// replaced by ".cfg", or ".cfg" appended when the name has none.
std::filesystem::path ConfigFilePath(const std::filesystem::path& program);

// A line that names a setting, with the value as the file gives it.
struct ConfigEntry
{
    int line = 0; // from 1
    std::string key;
    std::string value;
};

// Why a line sets nothing, or not all it seems to. The frame says once
// that there are such lines, naming the first.
enum class ConfigProblem {
    NoValue,    // a key without a value
    UnknownKey, // none of the fifteen keys (they are compared with exact case)
    NotANumber, // a number key whose value has no digits: it counts as 0
    NotAColour, // a colour that does not scan: the colour stays as it was
    NulByte,    // a line holding a NUL byte is not read
};

struct ConfigLineProblem
{
    int line = 0;
    ConfigProblem problem = ConfigProblem::NoValue;
};

struct ConfigText
{
    std::vector<ConfigEntry> entries; // the known keys, in file order
    std::vector<ConfigLineProblem> problems;
};

ConfigText ParseConfigText(std::string_view text);

// The entries applied over the settings in file order, a later line winning:
// the three texts only when not empty, then the undo depth capped at 50.
ConfigSettings ApplyConfig(const ConfigText& text, ConfigSettings settings);

enum class ConfigStatus {
    Read,
    NotOpened, // message 3073 with the file's name; the defaults stand
    NotRead,   // message 3074 with the file's name; nothing of the file applies (also
               // for a pipe, a folder or a device in the file's place, and a file too large)
};

struct ConfigRead
{
    ConfigStatus status = ConfigStatus::NotOpened;
    ConfigSettings settings; // the defaults, with the file applied when it was read
    ConfigText text;
    std::string fileName; // for the message: the name without its folder
    // 0 when nothing is to be shown.
    int MessageId() const;
    // The first line of a file read that sets nothing or not all it seems
    // to; 0 when every line was understood.
    int FirstProblemLine() const;
};

// Files larger than this are not read (message 3074).
inline constexpr std::uintmax_t kMaxConfigFileBytes = 1024 * 1024;

ConfigRead ReadConfigFile(const std::filesystem::path& path, const ConfigSettings& defaults);
