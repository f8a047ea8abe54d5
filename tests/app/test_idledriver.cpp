// The idle driver: when pending host actions run, and when they must wait.
#include "app/idledriver.h"
#include "devicelink/commandworker.h"
#include "tests/support/hostlinkfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Checks the driver through the pending-action field of a CDeviceRun, with the host actions
// replaced by ones that write their names into a list. A test stores an action in
// run.m_nPendingHostAction, which the driver watches and sets back to HOST_ACTION_NONE, and then
// either calls OnIdle() with counts of its own or lets an event loop make the passes. Nested
// loops, a message box and an action that pumps events show when the action has to wait. The last
// test has a real command worker fill the field.
class IdleDriverTest : public testing::Test
{
  protected:
    CDeviceRun run;

    IdleDriver::HostActions Recording()
    {
        return {
            [this](int level) { done.push_back("select " + std::to_string(level)); },
            [this] { done.push_back("update links"); },
            [this] { done.push_back("close"); },
        };
    }

    std::vector<std::string> done;
};

TEST_F(IdleDriverTest, EachActionRunsOnceAfterMoreThanTenPasses)
{
    const struct
    {
        HostAction action;
        const char* expected;
    } cases[] = {
        {HOST_ACTION_SELECT_LEVEL1, "select 1"},
        {HOST_ACTION_SELECT_LEVEL3, "select 3"},
        {HOST_ACTION_UPDATE_LINKS, "update links"},
        {HOST_ACTION_CLOSE, "close"},
    };
    IdleDriver idle(run.m_nPendingHostAction, Recording());
    for (const auto& c : cases) {
        done.clear();
        run.m_nPendingHostAction = c.action;
        // Counts 0 to 10 ask for another pass and leave the action pending; 11 is the first count
        // above ten, so it runs the action and returns false.
        for (int count = 0; count <= 10; ++count)
            EXPECT_TRUE(idle.OnIdle(count));
        EXPECT_TRUE(done.empty());
        EXPECT_FALSE(idle.OnIdle(11));
        EXPECT_EQ(done, std::vector<std::string>{c.expected});
        EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_NONE);
        // The field was cleared by the pass before, so this one finds nothing to run and the list
        // stays at one entry.
        EXPECT_FALSE(idle.OnIdle(12));
        EXPECT_EQ(done.size(), 1u);
    }
}

TEST_F(IdleDriverTest, CountsPassesFromEachNonIdleEventThenSleeps)
{
    IdleDriver idle(run.m_nPendingHostAction, Recording());
    std::vector<int> counts;
    idle.SetFrameworkIdle([&](int count) {
        counts.push_back(count);
        // The hook wants no further pass itself, so the passes up to 11 come from the pending
        // action alone.
        return false;
    });
    run.m_nPendingHostAction = HOST_ACTION_UPDATE_LINKS;
    ASSERT_TRUE(detest::RunUntil([&] { return !done.empty(); }));
    const std::vector<int> passes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(counts, passes);

    // Asleep now: no pass without an event.
    detest::RunUntil([] { return false; }, 50ms);
    EXPECT_EQ(counts.size(), passes.size());

    // A call posted to the user-interface thread, as the host's wake-up is,
    // starts the count again.
    counts.clear();
    run.m_nPendingHostAction = HOST_ACTION_SELECT_LEVEL3;
    // The call does nothing; its event is what counts. Storing the action posts no event, so a
    // sleeping driver would not notice it.
    QMetaObject::invokeMethod(
        &idle, [] {}, Qt::QueuedConnection);
    ASSERT_TRUE(detest::RunUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(counts, passes);
    EXPECT_EQ(done.back(), "select 3");
}

TEST_F(IdleDriverTest, FrameworkIdleWorkThatWantsMoreHoldsTheActionBack)
{
    IdleDriver idle(run.m_nPendingHostAction, Recording());
    int wanted = 30;
    // With wanted at 30 the hook asks for more at counts 0 to 29 and stops at 30. The action,
    // otherwise due at count 11, is held until then, and PassCount() ends at 31.
    idle.SetFrameworkIdle([&](int count) { return count < wanted; });
    run.m_nPendingHostAction = HOST_ACTION_CLOSE;
    ASSERT_TRUE(detest::RunUntil([&] { return !done.empty(); }));
    EXPECT_EQ(idle.PassCount(), wanted + 1);
}

// A nested loop is what a tracker runs while the mouse button is held.
TEST_F(IdleDriverTest, NoActionInsideANestedLoop)
{
    IdleDriver idle(run.m_nPendingHostAction, Recording());
    bool ranInside = false;
    QTimer::singleShot(0, [&] {
        run.m_nPendingHostAction = HOST_ACTION_SELECT_LEVEL1;
        idle.WakeUp();
        QEventLoop tracker;
        // Keeps the nested loop turning for 100 ms with the action pending, long enough for idle
        // passes to run it if they were made there.
        QTimer::singleShot(100, &tracker, &QEventLoop::quit);
        tracker.exec();
        // Read before control returns to the outer loop, where the action is then free to run.
        ranInside = !done.empty();
    });
    ASSERT_TRUE(detest::RunUntil([&] { return !done.empty(); }));
    EXPECT_FALSE(ranInside);
}

// An action that pumps events (a progress display does) must not start the
// next one inside it; the command that came meanwhile runs after it.
TEST_F(IdleDriverTest, ActionThatPumpsEventsRunsAlone)
{
    bool nested = false;
    bool running = false;
    IdleDriver::HostActions actions = Recording();
    actions.selectDisplay = [&](int level) {
        running = true;
        done.push_back("select " + std::to_string(level));
        // Stored while the first action is still running. If the driver cleared the field after
        // the call instead of before it, this command would be lost and "update links" would not
        // follow.
        run.m_nPendingHostAction = HOST_ACTION_UPDATE_LINKS;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection); // the wake-up
        // Far more rounds than the twelve passes an action needs, so one started from inside would
        // show up.
        for (int i = 0; i < 200; ++i)
            QCoreApplication::processEvents();
        running = false;
    };
    actions.updateLinks = [&] {
        // Once true it stays true, so a later run outside the first action cannot hide a nested
        // one.
        nested = nested || running;
        done.push_back("update links");
    };
    IdleDriver idle(run.m_nPendingHostAction, actions);
    run.m_nPendingHostAction = HOST_ACTION_SELECT_LEVEL3;
    ASSERT_TRUE(detest::RunUntil([&] { return done.size() == 2; }));
    EXPECT_FALSE(nested);
    EXPECT_EQ(done, (std::vector<std::string>{"select 3", "update links"}));
}

// The field in run is where both sides meet: the worker stores the command that came over the
// link, and the driver takes it out.
class IdleDriverWithHostTest : public detest::HostLinkTest
{
  protected:
    CDeviceRun run;
};

TEST_F(IdleDriverWithHostTest, CommandArrivingWhileAMessageBoxIsOpenWaitsUntilItCloses)
{
    std::vector<std::string> done;
    IdleDriver idle(run.m_nPendingHostAction,
                    {[&](int level) { done.push_back("select " + std::to_string(level)); }, {}, {}});
    QObject frame;
    // Declared after the driver and the frame object, so it is destroyed before them and its
    // wake-up cannot call a driver that is gone.
    CHostCommandWorker worker("", commandLink, run, {&frame, {}, [&idle] { idle.WakeUp(); }});
    ASSERT_TRUE(worker.Start());

    // Starts as true so that the test fails if the lambda never reaches the assignment below.
    bool closedWithAction = true;
    QTimer::singleShot(0, [&] {
        QMessageBox box(QMessageBox::Information, "Test", "A box stays open");
        // Set up before exec() but fired by the box's own loop, so the command is sent while the
        // box is open.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(SendRaw("CMD_SEL_DISPLAY 3"), plat::CommandLink::SendResult::Sent);
            EXPECT_TRUE(WaitTaken());
            // The worker's wake-up reaches the box's loop, and passes go by.
            detest::RunUntil([] { return false; }, 150ms);
            // Still in the field after 150 ms: the command is waiting, not lost.
            EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_SELECT_LEVEL3);
            box.done(QMessageBox::Ok);
        });
        box.exec();
        closedWithAction = !done.empty();
    });
    ASSERT_TRUE(detest::RunUntil([&] { return !done.empty(); }));
    EXPECT_FALSE(closedWithAction);
    EXPECT_EQ(done, std::vector<std::string>{"select 3"});
}

} // namespace
