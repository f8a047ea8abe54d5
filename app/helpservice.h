#pragma once
// Help: the help file of the run's language beside the program, the
// framework's help requests mapped to the help viewer's commands, and the
// viewer that shows the file. Tests put in a viewer of their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include <QString>

// The framework's help requests.
enum HelpRequest : unsigned {
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_INDEX = 3,
    HELP_FINDER = 11,
    HELP_KEY = 0x101,
};

// The viewer's commands.
enum HelpCommand : int {
    HH_DISPLAY_TOPIC = 0,
    HH_KEYWORD_LOOKUP = 0x0D,
    HH_HELP_CONTEXT = 0x0F,
    HH_CLOSE_ALL = 0x12,
};

struct HelpCall
{
    int command = HH_DISPLAY_TOPIC;
    std::uintptr_t data = 0;

    bool operator==(const HelpCall&) const = default;
};

// Nothing for a request the viewer has no command for.
std::optional<HelpCall> MapHelpRequest(unsigned request, std::uintptr_t data);

// The program's path without the extension of its file name, followed by
// the language letter and ".html"; when that file cannot be read, the same
// with the letter 'B', then 'b'. The 'B' path when none can be read.
std::filesystem::path HelpFilePath(const std::filesystem::path& program, char language);

class CHelpViewer
{
  public:
    virtual ~CHelpViewer() = default;
    // False when no help window came up.
    virtual bool Show(const std::filesystem::path& helpFile, const HelpCall& call) = 0;
};

// Guides larger than this are not shown.
inline constexpr std::uint64_t kMaxHelpFileBytes = 4 * 1024 * 1024;

// The guide's text for the help window; nullopt when the file cannot be read
// or is too large.
std::optional<QString> ReadHelpFile(const std::filesystem::path& helpFile);

// The program's own help window, which needs nothing from the desktop: it
// shows the guide, comes to the front at each request and closes on
// HH_CLOSE_ALL, on Esc and on the desktop's close key.
std::unique_ptr<CHelpViewer> MakeHelpWindow();
