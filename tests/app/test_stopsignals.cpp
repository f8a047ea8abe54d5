// Requests to terminate: the first asks the run to end; a second one, or a
// run still going after the limit, ends it by force; a run that ended in
// time is never ended by force. A write past the file-size limit fails as a
// full disk and the run goes on.
#include "app/stopsignals.h"
#include "platform/files.h"
#include "tests/support/peer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A write of 64 KiB into the folder args names, under a limit of 4 KiB and
// the program's own signal set-up; says how the write failed.
DETEST_PEER(WriteUnderFileSizeLimit)
{
    IgnoreFileSizeSignal();
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    const std::vector<std::uint8_t> data(64 * 1024, 0x5A);
    const plat::WriteResult result =
        plat::WriteFileAtomic(std::filesystem::path(args.at(0)) / "page.vpl", data);
    detest::PeerSay(std::to_string(static_cast<int>(result.fault)) + " " + std::to_string(result.error));
    return 0;
}

TEST(FileSizeLimit, AWritePastItFailsAsAFullDiskAndLeavesNothing)
{
    QTemporaryDir folder;
    detest::PeerProcess writer("WriteUnderFileSizeLimit", {folder.path().toStdString()});
    ASSERT_TRUE(writer.Started());
    const std::optional<std::string> said = writer.ReadLine(60s);
    EXPECT_EQ(said.value_or("nothing"),
              std::to_string(static_cast<int>(plat::WriteFault::DiskFull)) + " " + std::to_string(EFBIG));
    EXPECT_EQ(writer.Wait(60s), 0) << "the run lives";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path().toStdString())) << "no temporary left";
}

bool WaitFor(const std::atomic<int>& count, int value, std::chrono::milliseconds timeout = 5s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (count.load() < value) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the watch did; the last forced end's cause and signal.
struct Counts
{
    std::function<void()> Quit()
    {
        return [this] { ++quits; };
    }
    std::function<void(ForcedEnd)> End()
    {
        return [this](ForcedEnd end) {
            cause = static_cast<int>(end.cause);
            signal = end.signal;
            ++ends;
        };
    }

    std::atomic<int> quits{0};
    std::atomic<int> ends{0};
    std::atomic<int> cause{-1};
    std::atomic<int> signal{0};
};

// Signals that come together are one request, whatever their kinds (a
// request sent to the process and to its group comes twice); one that comes
// later ends the run, and the end names it by its own signal.
TEST(StopSignals, ASecondRequestEndsTheRunThatDidNotEnd)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int second = signal == SIGTERM ? SIGHUP : SIGTERM;
        Counts counts;
        {
            const CStopSignalWatch watch(counts.Quit(), counts.End(), 60s);
            ASSERT_TRUE(watch.IsWatching());
            const auto first = std::chrono::steady_clock::now();
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_EQ(::raise(second), 0);
            ASSERT_TRUE(WaitFor(counts.quits, 1)) << signal;
            std::this_thread::sleep_for(50ms);
            EXPECT_EQ(counts.ends.load(), 0) << signal << ": the same request again";
            std::this_thread::sleep_until(first + kOneRequest + 20ms);
            ASSERT_EQ(::raise(second), 0);
            EXPECT_TRUE(WaitFor(counts.ends, 1)) << signal;
        }
        EXPECT_EQ(counts.quits.load(), 1) << signal;
        EXPECT_EQ(counts.cause.load(), static_cast<int>(ForcedEnd::Cause::SecondRequest)) << signal;
        EXPECT_EQ(counts.signal.load(), second) << signal;
    }
}

// A request the program's starter ignored (nohup, a shell's background job)
// is no request; the others are, and each is left as it was found.
TEST(StopSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    for (const int ignored : {SIGHUP, SIGINT}) {
        const int other = SIGTERM;
        ASSERT_NE(::signal(ignored, SIG_IGN), SIG_ERR);
        Counts counts;
        {
            const CStopSignalWatch watch(counts.Quit(), counts.End(), 60s);
            ASSERT_EQ(::raise(ignored), 0);
            std::this_thread::sleep_for(50ms);
            EXPECT_EQ(counts.quits.load(), 0) << ignored;
            ASSERT_EQ(::raise(other), 0);
            EXPECT_TRUE(WaitFor(counts.quits, 1)) << ignored;
        }
        struct sigaction now = {};
        ASSERT_EQ(::sigaction(ignored, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << ignored;
        ASSERT_EQ(::sigaction(other, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << ignored;
        ::signal(ignored, SIG_DFL);
    }
}

// Taken before the watch is there, also from a blocked mask the program was
// started with, a request is kept for the watch, which follows it at once.
TEST(StopSignals, ARequestBeforeTheWatchIsKeptForIt)
{
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked at the start" : "not blocked");
        sigset_t stops;
        ::sigemptyset(&stops);
        ::sigaddset(&stops, SIGTERM);
        if (blocked) {
            ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &stops, nullptr), 0);
            ASSERT_EQ(::raise(SIGTERM), 0);
        }
        ASSERT_TRUE(TakeStopSignals());
        if (!blocked) {
            ASSERT_EQ(::raise(SIGTERM), 0);
        }
        std::this_thread::sleep_for(20ms);
        Counts counts;
        {
            const CStopSignalWatch watch(counts.Quit(), counts.End(), 60s);
            EXPECT_TRUE(WaitFor(counts.quits, 1));
        }
        EXPECT_EQ(counts.quits.load(), 1);
        EXPECT_EQ(counts.ends.load(), 0);
        sigset_t now;
        ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &now), 0);
        EXPECT_FALSE(::sigismember(&now, SIGTERM)) << "the requests reach the program";
    }
    // Given back with the watch, they are the system's again.
    struct sigaction now = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// While the run holds a request (a question waits), no limit ends it, but a
// second request does; a run the user kept takes the next request as a
// first one, and the limit counts again once the hold is let go.
TEST(StopSignals, AHeldRequestWaitsForTheUserAndAKeptRunStartsAgain)
{
    Counts counts;
    {
        CStopSignalWatch watch(counts.Quit(), counts.End(), 50ms);
        watch.Hold(true);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(WaitFor(counts.quits, 1));
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(counts.ends.load(), 0) << "no limit while held";
        watch.Kept();
        watch.Hold(false);
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(counts.ends.load(), 0) << "no request is followed";
        ASSERT_EQ(::raise(SIGINT), 0);
        ASSERT_TRUE(WaitFor(counts.quits, 2)) << "a first request again";
        EXPECT_TRUE(WaitFor(counts.ends, 1)) << "the limit counts";
    }
    Counts second;
    {
        CStopSignalWatch watch(second.Quit(), second.End(), 50ms);
        watch.Hold(true);
        ASSERT_EQ(::raise(SIGHUP), 0);
        ASSERT_TRUE(WaitFor(second.quits, 1));
        std::this_thread::sleep_for(kOneRequest + 20ms);
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_TRUE(WaitFor(second.ends, 1));
    }
}

TEST(StopSignals, TheLimitEndsACloseThatHangsAndSparesOneThatEnds)
{
    Counts hangs;
    {
        const CStopSignalWatch watch(hangs.Quit(), hangs.End(), 50ms);
        ASSERT_EQ(::raise(SIGINT), 0);
        EXPECT_TRUE(WaitFor(hangs.ends, 1)) << "nothing but the limit came";
    }
    EXPECT_EQ(hangs.cause.load(), static_cast<int>(ForcedEnd::Cause::CloseTooLong));
    EXPECT_EQ(hangs.signal.load(), SIGINT) << "the request whose close did not end";
    Counts ends;
    {
        const CStopSignalWatch watch(ends.Quit(), ends.End(), 60s);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(WaitFor(ends.quits, 1));
    }
    EXPECT_EQ(ends.ends.load(), 0) << "the run ended in time";
    // Without a request the watch just goes.
    Counts idle;
    {
        const CStopSignalWatch watch(idle.Quit(), idle.End(), 1ms);
    }
    EXPECT_EQ(idle.quits.load() + idle.ends.load(), 0);
}

} // namespace
