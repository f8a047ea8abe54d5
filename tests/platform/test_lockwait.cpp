/*
 * Tests the wait loop that calls a try function until the lock is taken, the try fails, a deadline
 * passes or a stop signal is triggered. The tries are lambdas with fixed answers, so no real lock
 * is involved. A second test repeats a timed wait under different signal settings, applied in a
 * short-lived thread.
 */
#include "platform/lockwait.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using plat::LockTry;
using plat::LockWaitResult;

namespace {

// Whatever the process does with its signals, a wait ends at its deadline.
struct Disposition
{
    const char* name;
    void (*apply)(int signo);
};

void Ignore(int signo)
{
    ::signal(signo, SIG_IGN);
}

// Does nothing, but having a handler makes the signal caught instead of ignored.
void OnSignal(int) {}

void CatchRestarting(int signo)
{
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    ::sigemptyset(&action.sa_mask);
    // With SA_RESTART some interrupted system calls resume instead of returning EINTR, so a wait
    // cannot count on EINTR to wake it.
    action.sa_flags = SA_RESTART;
    ::sigaction(signo, &action, nullptr);
}

void Block(int signo)
{
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signo);
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

TEST(LockWait, EndsAsTheLockTheDeadlineOrTheStopSays)
{
    int tries = 0;
    // Four Busy answers, then Taken on the fifth.
    EXPECT_EQ(plat::WaitForLock([&] { return ++tries < 5 ? LockTry::Busy : LockTry::Taken; }, std::nullopt),
              LockWaitResult::Taken);
    EXPECT_EQ(tries, 5);
    EXPECT_EQ(plat::WaitForLock([] { return LockTry::Failed; }, std::nullopt), LockWaitResult::Failed);
    tries = 0;
    EXPECT_EQ(plat::WaitForLock([&] { return ++tries, LockTry::Busy; }, plat::DeadlineAfter(0ms)),
              LockWaitResult::TimedOut);
    EXPECT_EQ(tries, 1) << "a passed deadline still allows one try";

    plat::StopSignal stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(30ms);
        stop.Trigger();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::WaitForLock([] { return LockTry::Busy; }, std::nullopt, &stop), LockWaitResult::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    stopper.join();
}

TEST(LockWait, NoSignalDispositionHangsOrEndsIt)
{
    for (const Disposition& d :
         {Disposition{"ignored", Ignore}, Disposition{"caught with restart", CatchRestarting},
          Disposition{"blocked", Block}}) {
        // A signal mask belongs to its thread, so the blocked signals vanish with this one.
        // Dispositions belong to the whole process and are reset after the loop.
        std::thread([&] {
            for (int signo : {SIGRTMAX - 4, SIGALRM, SIGUSR1})
                d.apply(signo);
            EXPECT_EQ(plat::WaitForLock([] { return LockTry::Busy; }, plat::DeadlineAfter(20ms)),
                      LockWaitResult::TimedOut)
                << d.name;
        }).join();
    }
    for (int signo : {SIGRTMAX - 4, SIGALRM, SIGUSR1})
        ::signal(signo, SIG_DFL);
}
