// The named mutex: exclusion between threads and processes, time-outs, a
// holder that dies, and files that others damage or replace.
#include "platform/ipcevent.h"
#include "platform/ipcmutex.h"
#include "tests/platform/test_ipc_support.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <atomic>
#include <csignal>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using plat::NamedMutex;

NamedMutex Make(const plat::IpcDir& dir, const char* name = "PLOTAN_MAINFR_CMD")
{
    std::string error;
    std::optional<NamedMutex> mutex = NamedMutex::Create(dir, name, &error);
    if (!mutex)
        throw std::runtime_error(error);
    return std::move(*mutex);
}

ino_t Inode(const std::filesystem::path& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Written over the file in place, as another program of the user could.
void Spoil(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

struct Damage
{
    const char* what;
    std::string content;
};

// What a file of the mutex may be made to hold; its record is 16 bytes.
const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"cut to nothing", ""},
        {"cut short", "DICM"},
        {"zeros", std::string(16, '\0')},
        {"0xFF", std::string(16, '\xff')},
        {"grown", std::string(4096, '\xff')},
    };
    return damages;
}

// What a user's tools may put at a mutex's name, or do to its folder, while
// it is held.
struct Replacement
{
    const char* what;
    void (*apply)(const std::filesystem::path& file);
};

void PutCopyOver(const std::filesystem::path& file)
{
    const std::filesystem::path copy = file.string() + ".copy";
    std::filesystem::copy_file(file, copy);
    std::filesystem::rename(copy, file);
}

void PutFifo(const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno);
}

void PutFolder(const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
}

void PutLink(const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    std::ofstream(file.parent_path().parent_path() / "elsewhere") << "x";
    std::filesystem::create_symlink(file.parent_path().parent_path() / "elsewhere", file);
}

void MakeFolderAnew(const std::filesystem::path& file)
{
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directory(file.parent_path());
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
}

const Replacement kReplacements[] = {
    {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
    {"a copy renamed over it", PutCopyOver},
    {"a FIFO", PutFifo},
    {"a folder", PutFolder},
    {"a symbolic link", PutLink},
    {"its folder made anew", MakeFolderAnew},
};

} // namespace

// Counts in a file under the mutex, n times; a lost update shows that two
// processes held it at once.
DETEST_PEER(MutexCounter)
{
    const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(args.at(0));
    const std::optional<NamedMutex> mutex = dir ? NamedMutex::Create(*dir, "Counted") : std::nullopt;
    if (!mutex)
        return 3;
    const std::filesystem::path counter = dir->Path() / "counter";
    for (int i = std::stoi(args.at(1)); i > 0; --i) {
        const std::optional<plat::NamedMutexLock> held = mutex->Lock();
        if (!held)
            return 1;
        long value = 0;
        std::ifstream(counter) >> value;
        std::ofstream(counter) << value + 1;
    }
    return 0;
}

TEST_F(IpcTest, MutexExcludesOtherThreadsUntilUnlocked)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    std::optional<plat::NamedMutexLock> held = mutex.Lock();
    ASSERT_TRUE(held);
    EXPECT_FALSE(mutex.TryLock(0ms)) << "not recursive";
    const NamedMutex other = Make(dir);
    EXPECT_FALSE(other.Lock()) << "the holding thread is refused at once, through any object";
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

// A wait for another process's hold ends at its time-out, also in a thread
// that blocks every signal, and at a stop; and takes the mutex once freed.
TEST_F(IpcTest, MutexWaitsForAnotherProcessUntilTheTimeOutOrAStop)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "wait:Release", "unlock:PLOTAN_MAINFR_CMD"});
    ASSERT_EQ(peer->ReadLine(), "locked");

    auto timed = std::async(std::launch::async, [&] {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const bool taken = mutex.TryLock(150ms).has_value();
        return std::make_pair(taken, std::chrono::steady_clock::now() - start);
    });
    ASSERT_EQ(timed.wait_for(20s), std::future_status::ready) << "the timed wait did not end";
    const auto [taken, waited] = timed.get();
    EXPECT_FALSE(taken);
    EXPECT_GE(waited, 150ms) << "it gave up before its time";

    plat::StopSignal stop;
    auto stopped =
        std::async(std::launch::async, [&] { return mutex.LockUntil(std::nullopt, stop).has_value(); });
    std::this_thread::sleep_for(100ms);
    stop.Trigger();
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready) << "the stop did not end the wait";
    EXPECT_FALSE(stopped.get());

    auto waiting = std::async(std::launch::async, [&] { return mutex.TryLock(20s).has_value(); });
    std::this_thread::sleep_for(100ms);
    plat::NamedEvent::Create(dir, "Release").value().Set();
    EXPECT_TRUE(waiting.get());
    EXPECT_EQ(peer->Wait(), 0);
}

// The next taker after a holder that died is told; after one that let go, not.
TEST_F(IpcTest, MutexOfAKilledHolderIsFreedAndToldAbandoned)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "sleep"});
    ASSERT_EQ(peer->ReadLine(), "locked");
    ASSERT_FALSE(mutex.TryLock(0ms));
    auto waiter = std::async(std::launch::async, [&] {
        std::optional<plat::NamedMutexLock> held = mutex.TryLock(20s);
        return held ? std::optional<bool>(held->Abandoned()) : std::nullopt;
    });
    std::this_thread::sleep_for(100ms);
    peer->Kill(SIGKILL);
    EXPECT_EQ(peer->Wait(), 128 + SIGKILL);
    EXPECT_EQ(waiter.get(), std::optional<bool>(true))
        << "the waiter is woken when the holder dies, and told";

    const std::optional<plat::NamedMutexLock> next = mutex.TryLock(0ms);
    ASSERT_TRUE(next) << "the mutex works as before";
    EXPECT_FALSE(next->Abandoned()) << "its holder before let go";
}

// Whatever stands in a mutex's file when it is opened, it is the one mutex
// of every process that opens it, and free.
TEST_F(IpcTest, AnyFileIsTakenAsTheMutexWhenOpened)
{
    const plat::IpcDir dir = OpenDir();
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.what);
        Spoil(IpcPath() / "Junk.mutex", d.content);
        const ino_t inode = Inode(IpcPath() / "Junk.mutex");
        std::string error;
        const std::optional<NamedMutex> mutex = NamedMutex::Create(dir, "Junk", &error);
        ASSERT_TRUE(mutex) << error;
        std::optional<plat::NamedMutexLock> held = mutex->TryLock(0ms);
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->Abandoned()) << "its bytes do not say it was let go";
        auto peer = StartScript({"say:ready", "lock:Junk"});
        ASSERT_EQ(peer->ReadLine(), "ready");
        EXPECT_EQ(peer->ReadLine(300ms), std::nullopt) << "one mutex for both processes";
        held->Unlock();
        EXPECT_EQ(Inode(IpcPath() / "Junk.mutex"), inode) << "the file is never replaced";
    }
}

// Damage while the mutex is held neither frees it nor faults anyone: another
// process still waits until the holder lets go, and takes it then.
TEST_F(IpcTest, DamageWhileHeldKeepsTheHold)
{
    const plat::IpcDir dir = OpenDir();
    const NamedMutex mutex = Make(dir);
    const std::filesystem::path file = IpcPath() / "PLOTAN_MAINFR_CMD.mutex";
    const ino_t inode = Inode(file);
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.what);
        std::optional<plat::NamedMutexLock> held = mutex.Lock();
        ASSERT_TRUE(held);
        Spoil(file, d.content);
        auto peer = StartScript({"say:ready", "lock:PLOTAN_MAINFR_CMD", "unlock:PLOTAN_MAINFR_CMD"});
        ASSERT_EQ(peer->ReadLine(), "ready");
        EXPECT_EQ(peer->ReadLine(300ms), std::nullopt) << "the damage freed the mutex";
        held->Unlock();
        EXPECT_EQ(peer->ReadLine(), "locked");
        EXPECT_EQ(peer->ReadLine(), "unlocked");
        EXPECT_EQ(peer->Wait(), 0);
        const std::optional<plat::NamedMutexLock> next = mutex.TryLock(0ms);
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->Abandoned()) << "the holders' records mend the file";
        EXPECT_EQ(Inode(file), inode);
    }
}

// Two processes count under the mutex while its file is damaged again and
// again: none dies, and no count is lost.
TEST_F(IpcTest, DamageInALoopNeitherFaultsNorBreaksTheExclusion)
{
    const plat::IpcDir dir = OpenDir();
    Make(dir, "Counted");
    constexpr int kEach = 300;
    std::atomic<bool> done{false};
    std::thread damager([&] {
        for (std::size_t i = 0; !done; ++i)
            Spoil(IpcPath() / "Counted.mutex", Damages()[i % Damages().size()].content);
    });
    detest::PeerProcess first("MutexCounter", {IpcPath().string(), std::to_string(kEach)});
    detest::PeerProcess second("MutexCounter", {IpcPath().string(), std::to_string(kEach)});
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    done = true;
    damager.join();
    long value = 0;
    std::ifstream(IpcPath() / "counter") >> value;
    EXPECT_EQ(value, 2 * kEach);
}

// Whatever is put at the mutex's name while one process holds it, the other
// waits until the holder lets go, and then takes it: never two at once.
TEST_F(IpcTest, WhateverIsPutAtTheNameNeverGivesASecondHolder)
{
    int row = 0;
    for (const Replacement& r : kReplacements) {
        SCOPED_TRACE(r.what);
        const std::string name = "Row" + std::to_string(++row);
        const std::filesystem::path file = IpcPath() / (name + ".mutex");
        {
            const NamedMutex mutex = Make(OpenDir(), name.c_str());
            std::optional<plat::NamedMutexLock> held = mutex.Lock();
            ASSERT_TRUE(held);
            r.apply(file);
            auto peer = StartScript({"say:ready", "lock:" + name, "unlock:" + name});
            ASSERT_EQ(peer->ReadLine(), "ready");
            EXPECT_EQ(peer->ReadLine(300ms), std::nullopt) << "a second process took the mutex";
            held->Unlock();
            EXPECT_EQ(peer->ReadLine(), "locked") << "it is not freed for the next one";
            EXPECT_EQ(peer->ReadLine(), "unlocked");
            EXPECT_EQ(peer->Wait(), 0);
        }
        // The other way round: another process holds it, for a second.
        auto peer = StartScript({"lock:" + name, "sleep:1000", "unlock:" + name});
        ASSERT_EQ(peer->ReadLine(), "locked");
        r.apply(file);
        const NamedMutex mutex = Make(OpenDir(), name.c_str());
        EXPECT_FALSE(mutex.TryLock(100ms)) << "this process took the mutex another holds";
        EXPECT_TRUE(mutex.TryLock(20s));
        EXPECT_EQ(peer->ReadLine(), "slept");
        EXPECT_EQ(peer->ReadLine(), "unlocked");
        EXPECT_EQ(peer->Wait(), 0);
    }
}

// Two spellings of one folder, one through a link on its path, are one mutex.
TEST_F(IpcTest, OneFolderByAnotherPathIsTheSameMutex)
{
    const std::filesystem::path temp = IpcPath().parent_path();
    const std::filesystem::path alias = temp.parent_path() / (temp.filename().string() + "-alias");
    std::filesystem::create_directory_symlink(IpcPath().parent_path(), alias);
    const NamedMutex mutex = Make(OpenDir());
    auto peer = StartScript({"lock:PLOTAN_MAINFR_CMD", "sleep"});
    ASSERT_EQ(peer->ReadLine(), "locked");
    const std::optional<plat::IpcDir> aliased = plat::IpcDir::Open(alias / "ipc");
    std::filesystem::remove(alias);
    ASSERT_TRUE(aliased);
    EXPECT_FALSE(Make(*aliased).TryLock(0ms));
    EXPECT_FALSE(mutex.TryLock(0ms));
}

// Waits for the mutex the test holds with every real-time signal ignored,
// reset to its default or caught with SA_RESTART; 0 when the wait ended at
// its time-out.
DETEST_PEER(MutexTryUnderDisposition)
{
    const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(args.at(0));
    const std::optional<NamedMutex> mutex = dir ? NamedMutex::Create(*dir, "Held") : std::nullopt;
    if (!mutex)
        return 3;
    // A first wait, so that whatever the mutex sets up for its waits is set up
    // before the disposition changes.
    if (mutex->TryLock(20ms))
        return 4;
    for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) {
        struct sigaction action
        {
        };
        ::sigemptyset(&action.sa_mask);
        if (args.at(1) == "ignored")
            action.sa_handler = SIG_IGN;
        else if (args.at(1) == "default")
            action.sa_handler = SIG_DFL;
        else {
            action.sa_handler = [](int) {};
            action.sa_flags = SA_RESTART;
        }
        ::sigaction(signo, &action, nullptr);
    }
    return mutex->TryLock(20ms) ? 5 : 0;
}

// Whatever the process does with its signals, a timed wait for another
// process's hold ends at its time-out, and the process lives on.
TEST_F(IpcTest, NoSignalDispositionHangsOrEndsAWait)
{
    const NamedMutex mutex = Make(OpenDir(), "Held");
    const std::optional<plat::NamedMutexLock> held = mutex.Lock();
    ASSERT_TRUE(held);
    for (const char* disposition : {"ignored", "default", "caught with restart"}) {
        SCOPED_TRACE(disposition);
        detest::PeerProcess peer("MutexTryUnderDisposition", {IpcPath().string(), disposition});
        EXPECT_EQ(peer.Wait(10s), std::optional<int>(0)) << "the wait hung or the process ended";
    }
}
