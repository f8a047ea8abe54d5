#pragma once
// The host command link of one test: private host and IPC folders, the
// test's own link opened in them, a host side that sends any bytes as a
// command, and an outermost event loop that runs until a condition holds.
#include "devicelink/hostcommandlink.h"
#include "tests/hostsim/hostfolderfixture.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace detest {

// Runs an event loop (the outermost one when called from a test body) until
// done() holds or the time-out passes; gives done().
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

class HostLinkTest : public hosttest::HostFolderTest
{
  protected:
    HostLinkTest()
    {
        std::string error;
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc(), &error);
        EXPECT_TRUE(dir && commandLink.Open(*dir, &error)) << error;
    }

    std::filesystem::path Mailbox() const { return Ipc() / "channel2.cmd"; }

    // Puts bytes into the host's channel whole, as the host library does,
    // but without its check of the text.
    void WriteMailbox(const std::string& bytes) const
    {
        const std::filesystem::path temp = Ipc() / ".channel2.test";
        std::ofstream(temp, std::ios::binary) << bytes;
        std::filesystem::rename(temp, Mailbox());
    }

    // The host's way: once the last command was taken, write and signal.
    plat::CommandLink::SendResult SendRaw(const std::string& bytes)
    {
        plat::CommandLink& link = *commandLink.Link();
        return link.Send(
            link.Command(),
            [&] {
                WriteMailbox(bytes);
                return true;
            },
            plat::DeadlineAfter(std::chrono::seconds(10)));
    }

    // Until the channel is empty and the reader has let go of the mutex,
    // that is until the command was read and handled.
    bool WaitTaken(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::filesystem::exists(Mailbox())) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return commandLink.m_mtxCommand.Lock().has_value();
    }

    CHostCommandLink commandLink;
};

} // namespace detest
