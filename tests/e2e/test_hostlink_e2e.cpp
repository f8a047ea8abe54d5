// The editor program as the host sees it: started by devhost, told what to
// do through the command link, and gone with "DisplayEditorRunning" reset
// when the host asks it to close.
#include "hostapi/hostparams.h"
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace std::chrono_literals;

class EditorProgram : public e2etest::EditorTest
{
  protected:
    // Puts any bytes into the host's channel the way the host does, past the
    // host library's check of the text.
    bool SendBytes(const std::string& bytes) const
    {
        std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        if (!link)
            return false;
        const auto write = [&] {
            const std::filesystem::path temp = Ipc() / ".channel2.test";
            std::ofstream(temp, std::ios::binary) << bytes;
            std::filesystem::rename(temp, Ipc() / "channel2.cmd");
            return true;
        };
        return link->Send(link->Command(), write, plat::DeadlineAfter(10s)) ==
                   plat::CommandLink::SendResult::Sent &&
               link->Command().WaitForReset(plat::DeadlineAfter(10s)) == plat::WaitResult::Signalled;
    }
};

TEST_F(EditorProgram, RunsUntilTheHostClosesItAndIgnoresWhatIsNoCommand)
{
    ASSERT_TRUE(Start({"b"})) << LogText();
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "running\n");

    for (const char* text :
         {"CMD_SEL_DISPLAY 2", "CMD_SEL_DISPLAY 1 ", "CMD_POPUP", "CMD_POPUP_MATRIX", "hello"})
        EXPECT_EQ(e2etest::Devhost({"send-raw", text}).exitCode, 0) << text;
    const std::string bytes[] = {"", std::string(257, 'A'), "CMD_CLOSE" + std::string(250, ' ') + "\x01",
                                 std::string("CMD_CLOSE\0\n", 11), "\xff\xfe\x80"};
    for (const std::string& b : bytes)
        EXPECT_TRUE(SendBytes(b));
    EXPECT_EQ(e2etest::Devhost({"send", "CMD_UPDATE_LINKS"}).exitCode, 0);
    // The editor took every one of them and is still there.
    EXPECT_EQ(e2etest::Devhost({"send", "CMD_POPUP"}).exitCode, 0);
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "running\n");

    EXPECT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
    const e2etest::DevhostRun exited = e2etest::Devhost({"wait-exit", "--timeout", "30000"});
    EXPECT_EQ(exited.out, "ended\n") << exited.err << LogText();
    const e2etest::DevhostRun status = e2etest::Devhost({"status"});
    EXPECT_EQ(status.out, "not running\n");
    EXPECT_EQ(status.exitCode, 1);
}

TEST_F(EditorProgram, ATerminatedEditorStillResetsRunning)
{
    ASSERT_TRUE(Start({"b"})) << LogText();
    ASSERT_EQ(e2etest::Devhost({"send", "CMD_POPUP"}).exitCode, 0);
    ASSERT_TRUE(Terminate());
    EXPECT_EQ(e2etest::Devhost({"wait-exit", "--timeout", "30000"}).out, "ended\n") << LogText();
}

} // namespace

namespace {

// The line the watched editor said last that starts with prefix.
std::string LastLine(const std::string& log, const std::string& prefix)
{
    std::string found;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.starts_with(prefix))
            found = line;
        start = end + 1;
    }
    return found;
}

// The links an editor line lists.
std::vector<std::string> Links(const std::string& line)
{
    std::vector<std::string> links;
    std::size_t start = line.find("links=");
    if (start == std::string::npos)
        return links;
    start += 6;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        links.push_back(line.substr(start, comma - start));
    return links;
}

TEST_F(EditorProgram, CarriesOutTheHostsActions)
{
    ASSERT_TRUE(Start({"b"}, WatchedEditor())) << LogText();
    ASSERT_TRUE(WaitForLog("started level=1 loaded=1")) << LogText();
    const std::vector<std::string> before = Links(LastLine(LogText(), "started"));
    ASSERT_EQ(std::count(before.begin(), before.end(), "514"), 1) << LogText();

    // The host takes data object 0x0202 away; the links follow on its word.
    ASSERT_EQ(e2etest::Devhost({"dolist", "remove", "0x0202"}).exitCode, 0);
    ASSERT_EQ(e2etest::Devhost({"send", "CMD_UPDATE_LINKS"}).exitCode, 0);
    ASSERT_TRUE(WaitForLog("update-links ")) << LogText();
    std::vector<std::string> expected = before;
    std::replace(expected.begin(), expected.end(), std::string("514"), std::string("0"));
    EXPECT_EQ(Links(LastLine(LogText(), "update-links")), expected);
    // The watched editor transfers then, as the user would.
    EXPECT_EQ(e2etest::Devhost({"wait-response", "--timeout", "30000"}).out, "CMD_EXPORT 1\n") << LogText();

    ASSERT_EQ(e2etest::Devhost({"send", "CMD_SEL_DISPLAY", "3"}).exitCode, 0);
    ASSERT_TRUE(WaitForLog("select-level3 ")) << LogText();
    EXPECT_TRUE(LastLine(LogText(), "select-level3").starts_with("select-level3 level=3 loaded=1"))
        << LogText();

    ASSERT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
    EXPECT_EQ(e2etest::Devhost({"wait-exit", "--timeout", "30000"}).out, "ended\n") << LogText();
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
}

// A close sent while no editor runs is refused; one left in the channel all
// the same, as a host that does not ask leaves it, is not the next run's:
// that editor drops it, keeps running and takes what is sent to it.
TEST_F(EditorProgram, ACommandLeftForNoEditorIsNotCarriedOut)
{
    const e2etest::DevhostRun refused = e2etest::Devhost({"send", "CMD_CLOSE"});
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    {
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        ASSERT_TRUE(link);
        ASSERT_TRUE(VIZUrizezeZodaveRez().WriteCommand("", "CMD_CLOSE", 2));
        ASSERT_TRUE(link->Command().Set());
    }
    ASSERT_TRUE(Start({"b"}, WatchedEditor())) << LogText();
    ASSERT_TRUE(WaitForLog("started level=1 loaded=1")) << LogText();
    ASSERT_EQ(e2etest::Devhost({"send", "CMD_SEL_DISPLAY", "3"}).exitCode, 0) << LogText();
    ASSERT_TRUE(WaitForLog("select-level3 ")) << LogText();
    EXPECT_EQ(LastLine(LogText(), "close"), "") << LogText();
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "running\n");

    ASSERT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
    EXPECT_EQ(e2etest::Devhost({"wait-exit", "--timeout", "30000"}).out, "ended\n") << LogText();
}

// A mutex file cut short or written over while the editor runs costs neither
// a command nor the editor: each next command is taken, and the close after
// the alive mark's file was cut ends the program as a close does.
TEST_F(EditorProgram, SurvivesDamagedMutexFiles)
{
    QProcess editor;
    std::optional<plat::CommandLink> link = StartHere(editor);
    ASSERT_TRUE(link);
    const std::filesystem::path channel = Ipc() / "PLOTAN_MAINFR_CMD.mutex";
    const std::size_t size = std::filesystem::file_size(channel);
    for (const std::string& content : {std::string(), std::string(size, '\0'), std::string(size, '\xff')}) {
        std::ofstream(channel, std::ios::binary) << content;
        const e2etest::DevhostRun sent = e2etest::Devhost({"send", "CMD_POPUP"});
        EXPECT_EQ(sent.exitCode, 0) << sent.err;
        EXPECT_EQ(link->Command().WaitForReset(plat::DeadlineAfter(10s)), plat::WaitResult::Signalled)
            << "the command was not taken";
    }
    std::ofstream(Ipc() / "DisplayEditorRunning.mutex", std::ios::binary) << "";
    editor.terminate();
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << editor.readAll().toStdString();
    EXPECT_EQ(editor.exitCode(), 0) << editor.readAll().toStdString();
    EXPECT_FALSE(link->Running().IsSet());
}

} // namespace
