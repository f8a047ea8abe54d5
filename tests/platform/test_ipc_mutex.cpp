// The named mutex: exclusion between threads and processes, time-outs, and a
// holder that dies.
#include "platform/ipcevent.h"
#include "platform/ipcmutex.h"
#include "tests/platform/test_ipc_support.h"

#include <pthread.h>

#include <csignal>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using plat::NamedMutex;

NamedMutex Make(const plat::IpcDir& dir)
{
    std::string error;
    std::optional<NamedMutex> mutex = NamedMutex::Create(dir, "PLOTAN_MAINFR_CMD", &error);
    if (!mutex)
        throw std::runtime_error(error);
    return std::move(*mutex);
}

} // namespace

TEST_F(IpcTest, MutexExcludesOtherThreadsUntilUnlocked)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    std::optional<plat::NamedMutexLock> held = mutex.Lock();
    ASSERT_TRUE(held);
    EXPECT_FALSE(mutex.TryLock(0ms)) << "not recursive";
    const NamedMutex other = Make(dir);
    auto blocked = std::async(std::launch::async, [&] { return other.TryLock(100ms).has_value(); });
    EXPECT_FALSE(blocked.get());
    auto waiting = std::async(std::launch::async, [&] { return other.TryLock(20s).has_value(); });
    std::this_thread::sleep_for(50ms);
    held->Unlock();
    EXPECT_TRUE(waiting.get()) << "a timed wait ends when the holder unlocks";
    EXPECT_TRUE(mutex.TryLock(0ms)) << "the guard released it when it went";
}

TEST_F(IpcTest, MutexIsSharedWithAnotherProcess)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "wait:Release", "unlock:PLOTAN_MAINFR_CMD"});
    ASSERT_EQ(peer->ReadLine(), "locked");
    EXPECT_FALSE(mutex.TryLock(100ms));
    plat::NamedEvent::Create(dir, "Release").value().Set();
    EXPECT_TRUE(mutex.Lock()) << "a wait without time-out ends when the other process unlocks";
    EXPECT_EQ(peer->Wait(), 0);
}

TEST_F(IpcTest, MutexOfAKilledHolderIsFreed)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "sleep"});
    ASSERT_EQ(peer->ReadLine(), "locked");
    ASSERT_FALSE(mutex.TryLock(0ms));
    auto waiter = std::async(std::launch::async, [&] { return mutex.TryLock(20s).has_value(); });
    std::this_thread::sleep_for(100ms);
    peer->Kill(SIGKILL);
    EXPECT_EQ(peer->Wait(), 128 + SIGKILL);
    EXPECT_TRUE(waiter.get()) << "the waiter is woken when the holder dies";
    EXPECT_TRUE(mutex.TryLock(0ms)) << "and the mutex works as before";
}

// Whatever stands in a mutex's file, nobody is locked out for good: a file
// cut short or written over is made a free mutex again when it is opened.
TEST_F(IpcTest, ADamagedFileIsMadeAMutexAgainWhenOpened)
{
    const plat::IpcDir dir = OpenDir();
    // The right header over a mutex of another kind (all zero: a plain one,
    // which the C library would try to lock by elision) is no mutex of ours.
    const std::string otherKind = std::string("DICM\1\0\0\0", 8) + std::string(sizeof(pthread_mutex_t), '\0');
    const std::size_t size = otherKind.size();
    for (const std::string& content :
         {std::string(), std::string(size, 'x'), otherKind, std::string(size, '\0'),
          std::string(size, '\xff'), std::string(4096, '\xff')}) {
        {
            std::ofstream(IpcPath() / "Junk.mutex") << content;
        }
        std::string error;
        const std::optional<NamedMutex> mutex = NamedMutex::Create(dir, "Junk", &error);
        ASSERT_TRUE(mutex) << error;
        std::optional<plat::NamedMutexLock> held = mutex->TryLock(0ms);
        EXPECT_TRUE(held);
        EXPECT_FALSE(NamedMutex::Create(dir, "Junk").value().TryLock(0ms)) << "one mutex for both";
    }
}

// The same damage while the mutex is open, held or not: found before its
// memory is touched (a file cut short would fault), the mutex made anew, and
// the next lock of any process taken. A mutex of this thread that was damaged
// while held is given up without harm to the others it holds.
TEST_F(IpcTest, DamageWhileOpenIsMendedBeforeTheNextLock)
{
    const plat::IpcDir dir = OpenDir();
    const std::size_t size = 8 + sizeof(pthread_mutex_t); // header and mutex, as the file holds them
    const struct
    {
        const char* what;
        std::string content;
    } damage[] = {
        {"cut to nothing", ""},
        {"cut short", "DICM"},
        {"zeros", std::string(size, '\0')},
        {"0xFF", std::string(size, '\xff')},
        {"grown", std::string(3 * size, '\xff')},
    };
    for (const auto& d : damage) {
        SCOPED_TRACE(d.what);
        const NamedMutex mutex = Make(dir);
        const NamedMutex other = NamedMutex::Create(dir, "Other").value();
        const auto spoil = [&] { std::ofstream(IpcPath() / "PLOTAN_MAINFR_CMD.mutex") << d.content; };

        spoil();
        EXPECT_TRUE(mutex.TryLock(0ms)) << "free";

        std::optional<plat::NamedMutexLock> held = mutex.Lock();
        ASSERT_TRUE(held);
        spoil();
        EXPECT_TRUE(other.Lock()) << "another mutex of the holding thread";
        auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "unlock:PLOTAN_MAINFR_CMD"});
        EXPECT_EQ(peer->ReadLine(), "locked") << "the damaged mutex is free for another process";
        EXPECT_EQ(peer->Wait(), 0);
        held->Unlock();
        EXPECT_TRUE(other.Lock());
        EXPECT_TRUE(mutex.TryLock(0ms));
    }
}
