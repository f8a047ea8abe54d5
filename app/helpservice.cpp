#include "app/helpservice.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>

#include <unistd.h>

namespace {

class HelpWindow : public CHelpViewer
{
  public:
    HelpWindow() = default;
    ~HelpWindow() override { delete m_window; }
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    bool Show(const std::filesystem::path& helpFile, const HelpCall& call) override
    {
        if (call.command == HH_CLOSE_ALL) {
            if (m_window != nullptr)
                m_window->close();
            return true;
        }
        const std::optional<QString> text = ReadHelpFile(helpFile);
        if (!text)
            return false;
        if (m_window == nullptr)
            m_window = MakeWindow();
        // Pictures and links beside the guide are found from its folder.
        m_window->setSearchPaths({QString::fromStdString(helpFile.parent_path().string())});
        m_window->setHtml(*text);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }

  private:
    static QTextBrowser* MakeWindow()
    {
        auto* window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(plat::CodePage::Current().ToQString(plat::LoadResString(IDS_HELP_TITLE)));
        // Links to the web are the desktop's; the guide's own are followed here.
        window->setOpenExternalLinks(false);
        window->resize(680, 760);
        // A window of its own closes as the desktop's windows do, by key too.
        QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
        keys.prepend(QKeySequence(Qt::Key_Escape));
        auto* close = new QShortcut(window);
        close->setKeys(keys);
        QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
        return window;
    }

    QPointer<QTextBrowser> m_window;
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

std::optional<QString> ReadHelpFile(const std::filesystem::path& helpFile)
{
    const std::optional<std::vector<std::uint8_t>> bytes = plat::ReadFileBounded(helpFile, kMaxHelpFileBytes);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()),
                             static_cast<qsizetype>(bytes->size()));
}

std::unique_ptr<CHelpViewer> MakeHelpWindow()
{
    return std::make_unique<HelpWindow>();
}
