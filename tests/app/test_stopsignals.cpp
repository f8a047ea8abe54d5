// Requests to terminate: the first asks the run to end; a second one, or a
// run still going after the limit, ends it by force; a run that ended in
// time is never ended by force.
#include "app/stopsignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;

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

struct Counts
{
    std::atomic<int> quits{0};
    std::atomic<int> ends{0};
};

TEST(StopSignals, ASecondRequestEndsTheRunThatDidNotEnd)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Counts counts;
        {
            const CStopSignalWatch watch([&] { ++counts.quits; }, [&] { ++counts.ends; }, 60s);
            ASSERT_TRUE(watch.IsWatching());
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_TRUE(WaitFor(counts.quits, 1)) << signal;
            std::this_thread::sleep_for(20ms);
            EXPECT_EQ(counts.ends.load(), 0) << signal;
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_TRUE(WaitFor(counts.ends, 1)) << signal;
        }
        EXPECT_EQ(counts.quits.load(), 1) << signal;
    }
}

TEST(StopSignals, TheLimitEndsACloseThatHangsAndSparesOneThatEnds)
{
    Counts hangs;
    {
        const CStopSignalWatch watch([&] { ++hangs.quits; }, [&] { ++hangs.ends; }, 50ms);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(WaitFor(hangs.ends, 1)) << "nothing but the limit came";
    }
    Counts ends;
    {
        const CStopSignalWatch watch([&] { ++ends.quits; }, [&] { ++ends.ends; }, 60s);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(WaitFor(ends.quits, 1));
    }
    EXPECT_EQ(ends.ends.load(), 0) << "the run ended in time";
    // Without a request the watch just goes.
    Counts idle;
    {
        const CStopSignalWatch watch([&] { ++idle.quits; }, [&] { ++idle.ends; }, 1ms);
    }
    EXPECT_EQ(idle.quits.load() + idle.ends.load(), 0);
}

} // namespace
