// The command channel between host and editor: mailboxes in the private IPC folder.
#include "hostapi/hostparams.h"
#include "tests/hostsim/hostfolderfixture.h"

#include <sys/stat.h>

namespace {

class CommandChannel : public hosttest::HostFolderTest
{
};

TEST_F(CommandChannel, ACommandIsReadOnceOnItsOwnChannel)
{
    // Two objects stand for the two programs. They share only the folder, so whatever one reads
    // from the other went through a mailbox file.
    VIZUrizezeZodaveRez host;
    VIZUrizezeZodaveRez editor;
    ASSERT_TRUE(host.WriteCommand(kExeDir, "CMD_SEL_DISPLAY 3", 2));
    // The old text shows that a failed read clears the string and does not leave the last command
    // in it.
    std::string text = "stale";
    EXPECT_FALSE(editor.ReadCommand(kExeDir, text, 1));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(editor.ReadCommand(kExeDir, text, 2));
    EXPECT_EQ(text, "CMD_SEL_DISPLAY 3");
    EXPECT_FALSE(editor.ReadCommand(kExeDir, text, 2)) << "a command is taken out when read";

    ASSERT_TRUE(editor.WriteCommand(kExeDir, "CMD_EXPORT 1", 1));
    ASSERT_TRUE(editor.WriteCommand(kExeDir, "CMD_POPUP_MATRIX", 1));
    ASSERT_TRUE(host.ReadCommand(kExeDir, text, 1));
    EXPECT_EQ(text, "CMD_POPUP_MATRIX") << "a later command replaces an unread one";
    // Exactly mode 0700: the folder must give its owner everything and others nothing.
    EXPECT_EQ((std::filesystem::status(Ipc()).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_all);
}

TEST_F(CommandChannel, OnlyShortPrintableCommandsPass)
{
    VIZUrizezeZodaveRez host;
    // In turn: empty, one over the limit of 256, a line end, an embedded zero and a byte above
    // ASCII. The zero needs the explicit length 9, or the string would end at "CMD" and be a good
    // command.
    for (const std::string& bad : {std::string(), std::string(257, 'A'), std::string("CMD_CLOSE\n"),
                                   std::string("CMD\0CLOSE", 9), std::string("CMD_\xff")})
        EXPECT_FALSE(host.WriteCommand(kExeDir, bad, 2)) << bad;
    EXPECT_TRUE(host.WriteCommand(kExeDir, std::string(256, 'A'), 2));
    // The command is good here and the channel is not.
    EXPECT_FALSE(host.WriteCommand(kExeDir, "CMD_CLOSE", 3));

    // A mailbox that someone filled with junk is emptied and not obeyed.
    std::ofstream(Ipc() / "channel2.cmd") << "CMD_CLOSE\r\n" << std::string(1000, 'x');
    std::string text;
    EXPECT_FALSE(host.ReadCommand(kExeDir, text, 2));
    EXPECT_FALSE(std::filesystem::exists(Ipc() / "channel2.cmd"));
}

TEST_F(CommandChannel, AnIpcFolderOpenToOthersIsRefused)
{
    VIZUrizezeZodaveRez host;
    // This command stays in its mailbox while the folder's mode changes below.
    ASSERT_TRUE(host.WriteCommand(kExeDir, "CMD_CLOSE", 2));
    ::chmod(Ipc().c_str(), 0755);
    std::string text;
    EXPECT_FALSE(host.ReadCommand(kExeDir, text, 2));
    EXPECT_FALSE(host.WriteCommand(kExeDir, "CMD_CLOSE", 2));
    ::chmod(Ipc().c_str(), 0700);
    // Gets the first command: the refused read did not take it out, and with mode 0700 back the
    // folder is accepted again.
    EXPECT_TRUE(host.ReadCommand(kExeDir, text, 2));
}

} // namespace
