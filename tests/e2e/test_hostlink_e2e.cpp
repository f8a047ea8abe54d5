// The editor program as the host sees it: started by devhost, told what to
// do through the command link, and gone with "DisplayEditorRunning" reset
// when the host asks it to close.
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
