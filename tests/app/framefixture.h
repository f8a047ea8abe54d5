#pragma once
// A main frame started as the program starts it, in a private program
// folder beside a private copy of the sample device: the built language
// bundle linked in, a configuration file when the test writes one, a
// settings store of its own, messages recorded and help calls logged.
#include "app/displayeditorapp.h"
#include "app/mainframe.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedrecorder.h"

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace frametest {

class HelpLog : public CHelpViewer
{
  public:
    bool Show(const std::filesystem::path& helpFile, const HelpCall& call) override
    {
        files.push_back(helpFile);
        calls.push_back(call);
        return opens;
    }
    std::vector<std::filesystem::path> files;
    std::vector<HelpCall> calls;
    bool opens = true;
};

class FrameTest : public hosttest::HostFolderTest
{
  protected:
    FrameTest()
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(), fs::copy_options::recursive);
        // The default data folder is there, empty.
        fs::create_directories(ProgramFolder() / "data");
        fs::create_symlink(fs::path(DE_BINARY_DIR) / "bin" / "quresXb.dll", ProgramFolder() / "quresXb.dll");
        theApp.m_chLanguage = 'b';
    }
    ~FrameTest() override { theApp.m_chLanguage = 'b'; }

    // A folder with a dot in its name and a path longer than any fixed
    // buffer would hold: the program's name has no extension.
    std::filesystem::path ProgramFolder() const
    {
        return Host().parent_path() / "editor.v2" / std::string(120, 'x') / std::string(120, 'y');
    }
    std::filesystem::path Program() const { return ProgramFolder() / "displayeditor"; }
    void WriteConfig(const std::string& text) const
    {
        std::ofstream(ProgramFolder() / "displayeditor.cfg", std::ios::binary) << text;
    }
    std::filesystem::path StoreFile() const { return Host().parent_path() / "settings.ini"; }
    std::unique_ptr<QSettings> OpenStore() const
    {
        return std::make_unique<QSettings>(QString::fromStdString(StoreFile().string()),
                                           QSettings::IniFormat);
    }

    // A frame on store (the test's own when none is given).
    std::unique_ptr<CMainFrame> MakeFrame(QSettings* store = nullptr)
    {
        if (store == nullptr) {
            m_store = OpenStore();
            store = m_store.get();
        }
        return std::make_unique<CMainFrame>(FrameStart{Program(), store, help, [](int) {}, {}, commandLink});
    }

    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        for (const plat::MessageRequest& request : messages->shown)
            ids.push_back(request.stringId);
        return ids;
    }

    detest::ScopedMessageRecorder messages;
    std::shared_ptr<HelpLog> help = std::make_shared<HelpLog>();
    // Shared with every frame the test makes; it outlives them.
    std::shared_ptr<CHostCommandLink> commandLink = std::make_shared<CHostCommandLink>();

  private:
    std::unique_ptr<QSettings> m_store;
};

} // namespace frametest
