#include "app/helpservice.h"

#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QDesktopServices>
#include <QUrl>

#include <unistd.h>

namespace {

class DesktopHelpViewer : public CHelpViewer
{
  public:
    bool Show(const std::filesystem::path& helpFile, const HelpCall& call) override
    {
        if (call.command == HH_CLOSE_ALL)
            return true;
        std::error_code error;
        if (!std::filesystem::is_regular_file(helpFile, error))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile.string())));
    }
};

// The desktop has no viewer for compiled help: the guide beside the program
// is an HTML page under the name the compiled file would have.
std::filesystem::path HelpFileFor(const std::filesystem::path& program, char letter)
{
    std::filesystem::path base = program;
    base.replace_extension();
    std::filesystem::path file = plat::Format(csFmtHelpFile, base.string(), letter);
    return file.replace_extension(".html");
}

bool IsReadable(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), R_OK) == 0;
}

} // namespace

std::optional<HelpCall> MapHelpRequest(unsigned request, std::uintptr_t data)
{
    switch (request) {
    case HELP_CONTEXT:
        return HelpCall{HH_HELP_CONTEXT, data};
    case HELP_QUIT:
        return HelpCall{HH_CLOSE_ALL, 0};
    case HELP_INDEX:
    case HELP_FINDER:
        return HelpCall{HH_DISPLAY_TOPIC, 0};
    case HELP_KEY:
        return HelpCall{HH_KEYWORD_LOOKUP, data};
    default:
        return std::nullopt;
    }
}

std::filesystem::path HelpFilePath(const std::filesystem::path& program, char language)
{
    // The default language's letter is upper case where file names are
    // compared without case; here its guide is found under either.
    for (const char letter : {language, 'B', 'b'})
        if (std::filesystem::path path = HelpFileFor(program, letter); IsReadable(path))
            return path;
    return HelpFileFor(program, 'B');
}

std::unique_ptr<CHelpViewer> MakeDesktopHelpViewer()
{
    return std::make_unique<DesktopHelpViewer>();
}
