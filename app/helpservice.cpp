#include "app/helpservice.h"

#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QDesktopServices>
#include <QUrl>

#include <fstream>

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

std::filesystem::path HelpFileFor(const std::filesystem::path& program, char letter)
{
    std::filesystem::path base = program;
    base.replace_extension();
    return plat::Format(csFmtHelpFile, base.string(), letter);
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
    std::filesystem::path path = HelpFileFor(program, language);
    if (std::ifstream(path).is_open())
        return path;
    return HelpFileFor(program, 'B');
}

std::unique_ptr<CHelpViewer> MakeDesktopHelpViewer()
{
    return std::make_unique<DesktopHelpViewer>();
}
