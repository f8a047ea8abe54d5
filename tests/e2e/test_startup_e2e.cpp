// The editor program's start and end as a user and the host see them: the
// letter on its command line, the settings it keeps in the store it is
// given, and a '-' that wipes that store and does nothing else.
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class EditorStart : public e2etest::EditorTest
{
  protected:
    std::filesystem::path StoreFile() const
    {
        return Host().parent_path() / "config" / "Velmont" / "Zurazer Arivir.conf";
    }
    QSettings Store() const
    {
        return QSettings(QString::fromStdString(StoreFile().string()), QSettings::IniFormat);
    }

    // Runs the program to its end; its exit code and what it wrote to its error output.
    std::pair<int, std::string> Run(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DE_BINARY_DIR "/bin/displayeditor"), arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {-1, "did not end"};
        }
        return {process.exitCode(), process.readAllStandardError().toStdString()};
    }

    // Whether the host sees "DisplayEditorRunning" set.
    bool RunningSet() const
    {
        std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        return link && link->Running().IsSet();
    }
};

TEST_F(EditorStart, KeepsItsSettingsInTheStoreItIsGivenAndEndsOnTheHostsWord)
{
    ASSERT_TRUE(Start({"b"})) << LogText();
    // A close that comes while the start-up still loads the display is
    // dropped; the host asks again.
    std::string ended;
    for (int attempt = 0; attempt < 30 && ended.empty(); ++attempt) {
        ASSERT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
        ended = e2etest::Devhost({"wait-exit", "--timeout", "1000"}).out;
    }
    EXPECT_EQ(ended, "ended\n") << LogText();
    QSettings store = Store();
    EXPECT_TRUE(store.contains("Settings/WindowPos")) << StoreFile();
    EXPECT_EQ(store.value("Settings/RegVersion").toInt(), 1);
    EXPECT_TRUE(store.contains("General/ToolBars"));
}

TEST_F(EditorStart, AMinusWipesTheStoreAndNothingElse)
{
    {
        QSettings store = Store();
        store.setValue("Settings/DisplayZoom", 3);
        store.setValue("General/StatusBar", 0);
    }
    // As a run that died left it.
    {
        std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        ASSERT_TRUE(link && link->Running().Set());
    }
    ASSERT_TRUE(RunningSet());
    const std::string before = LogText();
    const auto [exitCode, errors] = Run({"b", "-"});
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_TRUE(Store().allKeys().isEmpty());
    EXPECT_FALSE(RunningSet()) << "reset at the end of the run";
    EXPECT_EQ(errors.find("Resource DLL"), std::string::npos) << errors;
}

TEST_F(EditorStart, ALetterWithoutItsBundleIsToldOnceAndEnds)
{
    const auto [exitCode, errors] = Run({"Cx"});
    EXPECT_EQ(exitCode, 0) << errors;
    const std::string message = "Resource DLL <quresXc.dll> not found!";
    const std::size_t at = errors.find(message);
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find(message, at + 1), std::string::npos) << "once";
    EXPECT_FALSE(RunningSet()) << "reset at the end";
    EXPECT_FALSE(std::filesystem::exists(StoreFile())) << "no settings read or written";
}

// A start that cannot read the device says why once and ends: no display
// load follows to say it again.
TEST_F(EditorStart, AHostFolderOthersCanWriteIsToldOnceAndTheRunEnds)
{
    namespace fs = std::filesystem;
    fs::permissions(Host(), fs::perms::all);
    const auto [exitCode, errors] = Run({"b"});
    fs::permissions(Host(), fs::perms::owner_all);
    EXPECT_EQ(exitCode, 0) << errors;
    const std::string message = "displayeditor: The device is not read: the host folder \"" +
                                Host().string() + "\" can be written by other users (mode 0777).";
    const std::size_t at = errors.find(message);
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find("displayeditor: ", at + 1), std::string::npos)
        << "nothing more is said: " << errors;
    EXPECT_FALSE(RunningSet()) << "reset at the end";
}

} // namespace
