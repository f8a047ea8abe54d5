#include "app/configfile.h"

#include "platform/files.h"
#include "platform/stringconstants.h"
#include "res/resourceids.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

struct Number
{
    long long value = 0;
    bool digits = false;
};

// What the C library's decimal and "%x" reads take: leading white space, a
// sign, then digits up to the first other character. Values beyond the
// result's range stop at its edge instead of overflowing.
Number ReadNumber(std::string_view text, int base, long long limit)
{
    text = TrimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    Number number;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        number.digits = true;
        number.value = std::min(number.value * base + digit, limit);
    }
    if (negative)
        number.value = -number.value;
    return number;
}

int Decimal(std::string_view text)
{
    const long long value = ReadNumber(text, 10, static_cast<long long>(INT_MAX) + 1).value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A colour is 0x00BBGGRR; bits above blue would make it another kind of
// colour value, so they are dropped.
bool Colour(std::string_view text, std::uint32_t& colour)
{
    const Number number = ReadNumber(text, 16, 0xFFFFFFFFLL);
    if (!number.digits)
        return false;
    colour = static_cast<std::uint32_t>(number.value) & 0x00FFFFFFu;
    return true;
}

plat::Point Offset(std::string_view text)
{
    const std::size_t comma = text.find(',');
    return {Decimal(text), comma == std::string_view::npos ? 0 : Decimal(text.substr(comma + 1))};
}

enum class Kind { Text, OnOff, Number, Offset, Colour };

struct Key
{
    const char* name;
    Kind kind;
    void (*apply)(ConfigSettings&, std::string_view);
};

// The keys in the order of the file's description; a colour that does not
// scan leaves its setting as it was.
const Key kKeys[] = {
    {csCfgDataDir, Kind::Text, [](ConfigSettings& s, std::string_view v) { s.m_strDataDir = v; }},
    {csCfgTemplatesDir, Kind::Text, [](ConfigSettings& s, std::string_view v) { s.m_strTemplatesDir = v; }},
    {csCfgStartImport, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bStartImport = Decimal(v) != 0; }},
    {csCfgAutoCluster, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bAutoCluster = Decimal(v) != 0; }},
    {csCfgShowDevBitmap, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bShowDevBitmap = Decimal(v) != 0; }},
    {csCfgDevBitmapName, Kind::Text, [](ConfigSettings& s, std::string_view v) { s.m_strDevBitmapName = v; }},
    {csCfgDevBitmapOffset, Kind::Offset,
     [](ConfigSettings& s, std::string_view v) { s.m_ptDevBitmapOffset = Offset(v); }},
    {csCfgDisplayColor, Kind::Colour,
     [](ConfigSettings& s, std::string_view v) { Colour(v, s.m_crDisplayColor); }},
    {csCfgBackgroundColor, Kind::Colour,
     [](ConfigSettings& s, std::string_view v) { Colour(v, s.m_crBackgroundColor); }},
    {csCfgActiveColor, Kind::Colour,
     [](ConfigSettings& s, std::string_view v) { Colour(v, s.m_crActiveColor); }},
    {csCfgUndoLevels, Kind::Number,
     [](ConfigSettings& s, std::string_view v) { s.m_nUndoLevels = Decimal(v); }},
    {csCfgShowCursors, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bShowCursors = Decimal(v) != 0; }},
    {csCfgFlatToolbars, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bFlatToolbars = Decimal(v) != 0; }},
    {csCfgShowActivePane, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bShowActivePane = Decimal(v) != 0; }},
    {csCfgAutoInsertText, Kind::OnOff,
     [](ConfigSettings& s, std::string_view v) { s.m_bAutoInsertText = Decimal(v) != 0; }},
};

const Key* FindKey(std::string_view name)
{
    for (const Key& key : kKeys)
        if (name == key.name)
            return &key;
    return nullptr;
}

// Whether the value says what its key needs; a bad one still applies the
// way it reads (0 for a number, unchanged for a colour).
bool Scans(const Key& key, std::string_view value)
{
    std::uint32_t colour = 0;
    switch (key.kind) {
    case Kind::Text:
        return true;
    case Kind::Colour:
        return Colour(value, colour);
    default:
        return ReadNumber(value, 10, 0).digits;
    }
}

void ParseLine(std::string_view line, int number, ConfigText& text)
{
    line = TrimRight(TrimLeft(line));
    if (line.empty() || line.front() == ';')
        return;
    if (line.find('\0') != std::string_view::npos) {
        text.problems.push_back({number, ConfigProblem::NulByte});
        return;
    }
    // Blanks before a comment are no part of the value: a folder name
    // never ends in them.
    if (const std::size_t comment = line.rfind(';'); comment != std::string_view::npos)
        line = TrimRight(line.substr(0, comment));
    const std::size_t blank = line.find_first_of(csBlankTab);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : TrimLeft(line.substr(blank));
    if (value.empty()) {
        text.problems.push_back({number, ConfigProblem::NoValue});
        return;
    }
    const std::string_view name = line.substr(0, blank);
    const Key* key = FindKey(name);
    if (key == nullptr) {
        text.problems.push_back({number, ConfigProblem::UnknownKey});
        return;
    }
    if (!Scans(*key, value))
        text.problems.push_back(
            {number, key->kind == Kind::Colour ? ConfigProblem::NotAColour : ConfigProblem::NotANumber});
    text.entries.push_back({number, std::string(name), std::string(value)});
}

} // namespace

ConfigSettings DefaultConfigSettings(const std::filesystem::path& programFolder)
{
    ConfigSettings settings;
    // The shared constant carries a leading backslash; here the folder is one
    // path component.
    settings.m_strDataDir = (programFolder / std::string_view(csDataSubdir).substr(1)).string();
    settings.m_strDevBitmapName = csDefaultDevBitmap;
    return settings;
}

std::filesystem::path ConfigFilePath(const std::filesystem::path& program)
{
    std::filesystem::path path = program;
    return path.replace_extension(csExtCfg);
}

ConfigText ParseConfigText(std::string_view text)
{
    ConfigText result;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ParseLine(text.substr(0, end), ++number, result);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return result;
}

ConfigSettings ApplyConfig(const ConfigText& text, ConfigSettings settings)
{
    ConfigSettings read = settings;
    for (const ConfigEntry& entry : text.entries)
        if (const Key* key = FindKey(entry.key))
            key->apply(read, entry.value);
    const std::string dataDir = settings.m_strDataDir;
    const std::string templatesDir = settings.m_strTemplatesDir;
    const std::string devBitmapName = settings.m_strDevBitmapName;
    settings = read;
    if (settings.m_strDataDir.empty())
        settings.m_strDataDir = dataDir;
    if (settings.m_strTemplatesDir.empty())
        settings.m_strTemplatesDir = templatesDir;
    if (settings.m_strDevBitmapName.empty())
        settings.m_strDevBitmapName = devBitmapName;
    // Above 50 as an unsigned number: a negative depth is capped as well.
    if (static_cast<unsigned>(settings.m_nUndoLevels) > 50u)
        settings.m_nUndoLevels = 50;
    return settings;
}

int ConfigRead::MessageId() const
{
    switch (status) {
    case ConfigStatus::NotOpened:
        return IDS_CONFIG_NOT_OPENED;
    case ConfigStatus::NotRead:
        return IDS_CONFIG_NOT_READ;
    case ConfigStatus::Read:
        break;
    }
    return 0;
}

int ConfigRead::FirstProblemLine() const
{
    return text.problems.empty() ? 0 : text.problems.front().line;
}

ConfigRead ReadConfigFile(const std::filesystem::path& path, const ConfigSettings& defaults)
{
    ConfigRead result;
    result.settings = defaults;
    result.fileName = path.filename().string();
    // Opened as every outside file is: a pipe or a device in its place must
    // not hold up the start, so only a regular file is read.
    const std::optional<std::vector<std::uint8_t>> data = plat::ReadFileBounded(path, kMaxConfigFileBytes);
    if (!data) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        const bool unopened = !std::filesystem::exists(status) ||
                              (std::filesystem::is_regular_file(status) && ::access(path.c_str(), R_OK) != 0);
        result.status = unopened ? ConfigStatus::NotOpened : ConfigStatus::NotRead;
        return result;
    }
    result.status = ConfigStatus::Read;
    result.text =
        ParseConfigText(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    result.settings = ApplyConfig(result.text, defaults);
    return result;
}
