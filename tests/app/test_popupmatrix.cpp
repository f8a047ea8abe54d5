// Asking the host for its matrix of data objects: the command written under
// the channel's mutex, the response event set only for a command that was
// written, and the user told when it could not be.
#include "app/mainframe.h"
#include "hostapi/hostparams.h"
#include "res/resourceids.h"
#include "tests/support/hostlinkfixture.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PopupMatrix : public detest::HostLinkTest
{
  protected:
    PopupMatrix()
    {
        commandLink.m_evtResponse.Reset();
        frame.m_session.m_run.m_pCommandLink = &commandLink;
    }

    std::string ReadEditorChannel()
    {
        VIZUrizezeZodaveRez host;
        std::string text;
        host.ReadCommand(Host().string(), text, 1);
        return text;
    }

    detest::ScopedMessageRecorder messages;
    CMainFrame frame;
};

TEST_F(PopupMatrix, WrittenThenAnnounced)
{
    EXPECT_TRUE(frame.PopupDOMatrix());
    EXPECT_TRUE(commandLink.m_evtResponse.IsSet());
    EXPECT_EQ(ReadEditorChannel(), "CMD_POPUP_MATRIX");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PopupMatrix, NotWrittenNotAnnounced)
{
    // The mailbox cannot be replaced while a folder stands in its place.
    std::filesystem::create_directory(Ipc() / "channel1.cmd");
    EXPECT_FALSE(frame.PopupDOMatrix());
    EXPECT_FALSE(commandLink.m_evtResponse.IsSet());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].stringId, IDS_POPUP_NOT_SENT);

    // Nor without the link.
    messages->shown.clear();
    commandLink.Close();
    EXPECT_FALSE(frame.PopupDOMatrix());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].stringId, IDS_POPUP_NOT_SENT);
}

} // namespace
