// Named manual-reset events, within one process and across two.
#include "platform/ipcevent.h"
#include "tests/platform/test_ipc_support.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using plat::NamedEvent;
using plat::WaitResult;

// Throws with the reason Create gave, because the ASSERT macros cannot be used in a function that
// returns a value.
NamedEvent Make(const plat::IpcDir& dir, const char* name)
{
    std::string error;
    std::optional<NamedEvent> event = NamedEvent::Create(dir, name, &error);
    if (!event)
        throw std::runtime_error(error);
    // The event sits inside the optional, so a plain return of it would ask for a copy.
    return std::move(*event);
}

} // namespace

TEST_F(IpcTest, EventIsManualResetAndKeepsItsStateAcrossOpens)
{
    const plat::IpcDir dir = OpenDir();
    EXPECT_FALSE(NamedEvent::Open(dir, "Evt")) << "open does not create";
    NamedEvent first = Make(dir, "Evt");
    EXPECT_FALSE(first.IsSet()) << "not signalled at creation";
    // A zero time-out makes the wait a mere poll of the state.
    EXPECT_EQ(first.Wait(0ms), WaitResult::TimedOut);

    ASSERT_TRUE(first.Set());
    NamedEvent second = Make(dir, "Evt");
    EXPECT_TRUE(second.IsSet()) << "creating an existing event keeps its state";
    // This wait has no time-out: had the second Create cleared the event, the test would hang
    // here.
    EXPECT_EQ(second.Wait(), WaitResult::Signalled);
    EXPECT_EQ(second.Wait(), WaitResult::Signalled) << "a wait does not reset it";

    ASSERT_TRUE(second.Reset());
    EXPECT_FALSE(NamedEvent::Open(dir, "Evt").value().IsSet());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(first.Wait(150ms), WaitResult::TimedOut);
    // Only the lower bound is checked, since a loaded machine can make a wait longer but not
    // shorter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST_F(IpcTest, SetWakesEveryWaiterEvenWhenResetAtOnce)
{
    const plat::IpcDir dir = OpenDir();
    NamedEvent event = Make(dir, "Pulse");
    std::vector<std::future<WaitResult>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&event] { return event.Wait(20s); }));
    // The waiters need to be inside their waits before the pulse; a second is
    // ample even on a loaded machine.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(event.Set());
    // A waiter that merely looked at the state after waking could find it reset and sleep on until
    // its 20 s are over. Each must therefore learn that a Set took place, not just that the event
    // is set now.
    ASSERT_TRUE(event.Reset());
    for (auto& w : waiters)
        EXPECT_EQ(w.get(), WaitResult::Signalled);
    EXPECT_FALSE(event.IsSet());
}

TEST_F(IpcTest, StopSignalEndsAWaitWithoutTimeOut)
{
    const plat::IpcDir dir = OpenDir();
    const NamedEvent event = Make(dir, "Never");
    plat::StopSignal stop;
    std::thread worker;
    std::promise<WaitResult> result;
    worker = std::thread([&] { result.set_value(event.Wait(&stop)); });
    // Gives the worker time to enter its wait. The result does not hang on it, because a stop
    // triggered earlier ends a later wait too.
    std::this_thread::sleep_for(50ms);
    stop.Trigger();
    auto done = result.get_future();
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(done.get(), WaitResult::Stopped);
    worker.join();
    EXPECT_EQ(event.Wait(10s, &stop), WaitResult::Stopped) << "a triggered stop stays triggered";
}

TEST_F(IpcTest, EveryEventOperationIsSeenByTheOtherProcess)
{
    const plat::IpcDir dir = OpenDir();
    // The peer makes the event: the host side only opens it.
    auto peer = StartScript({"create:Cmd", "isset:Cmd", "say:go", "wait:Cmd", "wait:Cmd:100", "set:Resp",
                             "reset:Cmd", "wait:Cmd:200", "wait:Cmd", "isset:Cmd"});
    // The answers come in the order of the script's steps. Reading this one first makes sure the
    // event exists before Open looks for it.
    EXPECT_EQ(peer->ReadLine(), "created");
    EXPECT_EQ(peer->ReadLine(), "0") << "not signalled at creation";
    EXPECT_EQ(peer->ReadLine(), "go");
    NamedEvent cmd = NamedEvent::Open(dir, "Cmd").value();
    // Made while the peer is held at its first wait for Cmd, so it exists before the peer gets to
    // set:Resp.
    NamedEvent resp = Make(dir, "Resp");

    ASSERT_TRUE(cmd.Set());
    EXPECT_EQ(peer->ReadLine(), "signalled") << "a wait without time-out ends on the other's Set";
    EXPECT_EQ(peer->ReadLine(), "signalled") << "the event stays set";
    EXPECT_EQ(resp.Wait(20s), WaitResult::Signalled) << "the peer's Set ends a timed wait here";
    EXPECT_EQ(peer->ReadLine(), "set");

    EXPECT_EQ(peer->ReadLine(), "reset");
    EXPECT_FALSE(cmd.IsSet()) << "the peer's Reset is seen here";
    // Cmd is set again only after this line is read, so the peer's 200 ms wait is sure to run out.
    EXPECT_EQ(peer->ReadLine(), "timeout");

    ASSERT_TRUE(cmd.Set());
    // It does not matter whether the peer was already waiting when Set came, as the event stays
    // set.
    EXPECT_EQ(peer->ReadLine(), "signalled");
    EXPECT_EQ(peer->ReadLine(), "1");
    EXPECT_EQ(peer->Wait(), 0);
}

TEST_F(IpcTest, EventCutShortIsMadeWholeAsSetAndOneReplacedIsFoundAgain)
{
    const plat::IpcDir dir = OpenDir();
    NamedEvent event = Make(dir, "Evt");
    const std::filesystem::path file = IpcPath() / "Evt.event";
    // Length 0 loses the whole state, length 3 leaves a piece of it.
    for (const std::uintmax_t size : {0, 3}) {
        std::filesystem::resize_file(file, size);
        EXPECT_TRUE(event.IsSet()) << "a lost state is taken as set, so a waiter looks";
        ASSERT_TRUE(event.Reset());
        EXPECT_FALSE(event.IsSet());
        std::filesystem::resize_file(file, size);
        // Here Reset is the first to meet the shortened file, with no IsSet in between.
        ASSERT_TRUE(event.Reset()) << "a reset writes the state anew";
        EXPECT_FALSE(event.IsSet());
    }

    // Nobody would signal the old file again: the wait fails at once.
    auto waiter = std::async(std::launch::async, [&event] { return event.Wait(20s); });
    std::this_thread::sleep_for(100ms);
    std::ofstream(IpcPath() / "new", std::ios::binary) << std::string(8, '\0');
    // The rename puts a different file at the name, while the event still holds the old one.
    // Writing over the file in place would not have replaced it.
    std::filesystem::rename(IpcPath() / "new", file);
    EXPECT_EQ(waiter.get(), WaitResult::Failed);
    EXPECT_EQ(event.Wait(0ms), WaitResult::Failed);
    // A fresh object attaches to the file now at the name and sets that one; the old object sees
    // it only after Reopen.
    ASSERT_TRUE(Make(dir, "Evt").Set());
    ASSERT_TRUE(event.Reopen());
    EXPECT_EQ(event.Wait(0ms), WaitResult::Signalled);

    // Comes from Open while "event" came from Create, and that alone decides which of them may
    // make the file again below.
    NamedEvent opened = NamedEvent::Open(dir, "Evt").value();
    std::filesystem::remove(file);
    EXPECT_EQ(event.Wait(0ms), WaitResult::Failed);
    EXPECT_FALSE(opened.Reopen()) << "only opened, it does not make the event";
    ASSERT_TRUE(event.Reopen()) << "created, it makes it again";
    // The set state went with the removed file, and the new one starts out not signalled.
    EXPECT_FALSE(event.IsSet());
    // Succeeds now because the other object has put a file back at the name.
    EXPECT_TRUE(opened.Reopen());
}
