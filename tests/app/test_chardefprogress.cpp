/*
 * Checks the progress bar control and the progress display built on it: how the bar steps and
 * wraps, how passes are counted, when an update is due, and what happens on destruction. The pass
 * count is a global that outlives a display, and the status text is formatted from a shared string
 * table, so the fixture sets both to known values and puts them back. The tests do not sleep: the
 * pause is a function handed to the constructor, and deadlines are moved by assignment.
 */
#include "app/chardefprogress.h"
#include "platform/stringtable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int IDS_PROGRESS_STATUS = 3134;

// Takes the place of the pause that a display makes while it is destroyed.
void NoPause(int) {}

// The status format of the run, and the pass count, as a test found them.
class CharDefProgressTest : public testing::Test
{
  protected:
    CharDefProgressTest()
    {
        // The old format has to be copied before Set replaces it. An entry that does not exist
        // leaves the optional empty.
        if (const std::string* old = plat::StringTable::Run().Find(IDS_PROGRESS_STATUS))
            m_oldFormat = *old;
        plat::StringTable::Run().Set(IDS_PROGRESS_STATUS, "Pass %d: %d%%");
        m_oldPass = g_nProgressPass;
        g_nProgressPass = 0;
    }
    // Runs after a failed assertion too, so later tests do not inherit this format or pass count.
    ~CharDefProgressTest() override
    {
        plat::StringTable::Run().Set(IDS_PROGRESS_STATUS, m_oldFormat.value_or(""));
        g_nProgressPass = m_oldPass;
    }

    static std::string Status(const CCharDefProgress& progress) { return progress.m_dlgProgress.m_strStatus; }
    static int Pos(const CCharDefProgress& progress) { return progress.m_dlgProgress.m_ctlProgress.GetPos(); }

  private:
    std::optional<std::string> m_oldFormat;
    int m_oldPass = 0;
};

QWidget* FindProgressWindow()
{
    // Hidden windows are passed over, so a null result means that no progress window is on screen,
    // not that none exists.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "1121" && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

TEST(ProgressCtrl, StepsWithinTheRangeAndStartsOverPastItsEnd)
{
    struct Case
    {
        int pos;
        int step;
        int after;
    };
    // Reaching 100 exactly is allowed, as in 90 + 10. A step past it starts over at 0 and drops
    // the excess: 95 + 10 gives 0, not 5.
    const Case cases[] = {{0, 10, 10}, {90, 10, 100}, {95, 10, 0}, {100, 10, 0}, {40, 60, 100}, {40, 0, 40}};
    for (const Case& c : cases) {
        CProgressCtrl bar;
        bar.SetPos(c.pos);
        bar.SetStep(c.step);
        // StepIt returns the position from before the step.
        EXPECT_EQ(bar.StepIt(), c.pos);
        EXPECT_EQ(bar.GetPos(), c.after) << c.pos << " + " << c.step;
    }
}

TEST(ProgressCtrl, ClampsPositionsAndShowsThemOnItsBar)
{
    QProgressBar widget;
    CProgressCtrl bar;
    bar.Attach(&widget);
    // Values outside the expected range show that GetRange really fills in both.
    int lower = -1;
    int upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    bar.SetPos(250);
    EXPECT_EQ(bar.GetPos(), 100);
    bar.SetPos(-3);
    EXPECT_EQ(bar.GetPos(), 0);
    // No step was set, so the 10 expected on the widget is the default step.
    bar.StepIt();
    EXPECT_EQ(widget.value(), 10);
    EXPECT_EQ(widget.maximum(), 100);
}

TEST_F(CharDefProgressTest, ConstructionShowsTheWindowWithRangeVersionAndInterval)
{
    CCharDefProgress progress(NoPause);
    EXPECT_EQ(FindProgressWindow(), &progress.m_dlgProgress);
    EXPECT_EQ(progress.m_nRangeLower, 0);
    EXPECT_EQ(progress.m_nRangeUpper, 100);
    EXPECT_EQ(progress.m_nRangeSpan, 100);
    EXPECT_EQ(progress.m_nInterval, 15);
    EXPECT_EQ(progress.m_nStartTime, 0);
    EXPECT_EQ(progress.m_nDeadline, 0);
    EXPECT_EQ(Status(progress), "");
    const auto* version = progress.m_dlgProgress.findChild<QWidget*>("3135");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), "2.41.17 SP1");
}

TEST_F(CharDefProgressTest, UpdatesStepWithinAPassAndRestartTheBarFromTheSecondPass)
{
    CCharDefProgress progress(NoPause);
    struct Step
    {
        bool withinPass;
        std::string status;
        int pos;
    };
    // False starts a new pass: the count goes up and the status shows 0%. The first such call
    // leaves the bar at 20, so the next step gives 30; from the second pass on the bar itself
    // returns to 0.
    const std::vector<Step> script = {
        {true, "Pass 0: 10%", 10}, {true, "Pass 0: 20%", 20}, {false, "Pass 1: 0%", 20},
        {true, "Pass 1: 30%", 30}, {false, "Pass 2: 0%", 0},  {true, "Pass 2: 10%", 10},
        {false, "Pass 3: 0%", 0},
    };
    for (const Step& step : script) {
        progress.UpdateNow(step.withinPass);
        EXPECT_EQ(Status(progress), step.status);
        EXPECT_EQ(Pos(progress), step.pos) << step.status;
    }
    const auto* status = progress.m_dlgProgress.findChild<QWidget*>("1122");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("text").toString(), "Pass 3: 0%");
}

TEST_F(CharDefProgressTest, PassesCountOnAcrossDisplays)
{
    {
        // This display is gone before the next is made, yet its pass stays counted. The second one
        // therefore reports pass 1 with a fresh bar at 10%.
        CCharDefProgress first(NoPause);
        first.UpdateNow(false);
    }
    CCharDefProgress second(NoPause);
    second.UpdateNow(true);
    EXPECT_EQ(Status(second), "Pass 1: 10%");
    // The second display's first new pass is the run's second: the bar fills and empties.
    second.UpdateNow(false);
    EXPECT_EQ(g_nProgressPass, 2);
    EXPECT_EQ(Pos(second), 0);
}

TEST_F(CharDefProgressTest, UpdatesAreDueOnlyWithAnIntervalAndAfterItsDeadline)
{
    CCharDefProgress progress(NoPause);
    // A negative interval switches timed updates off, even with a deadline long past.
    progress.m_nInterval = -1;
    progress.m_nDeadline = CEVProgressInfo::NowMs() - 100000;
    EXPECT_FALSE(progress.IsDue());
    progress.UpdateIfDue(true);
    EXPECT_EQ(Pos(progress), 0);

    progress.m_nInterval = 15;
    // An interval of 15 puts the deadline 1500 ms ahead, so its unit is a tenth of a second. Clock
    // readings from before and after the update bracket the result, however slowly the test runs.
    const std::int64_t before = CEVProgressInfo::NowMs();
    progress.UpdateNow(true);
    EXPECT_GE(progress.m_nDeadline, before + 1500);
    EXPECT_LE(progress.m_nDeadline, CEVProgressInfo::NowMs() + 1500);
    EXPECT_FALSE(progress.IsDue());
    progress.UpdateIfDue(true);
    EXPECT_EQ(Pos(progress), 10);

    // Moving the deadline into the past saves waiting 1.5 seconds for it.
    progress.m_nDeadline = CEVProgressInfo::NowMs() - 1;
    EXPECT_TRUE(progress.IsDue());
    progress.UpdateIfDue(true);
    EXPECT_EQ(Pos(progress), 20);
}

TEST_F(CharDefProgressTest, DestructionPausesThenFillsTheBarAndClosesTheWindow)
{
    // These are declared outside the block because the callbacks still write to them while the
    // display is being destroyed at its end.
    std::vector<int> pauses;
    std::vector<int> shown;
    bool openDuringPause = false;
    {
        CCharDefProgress progress([&](int ms) {
            pauses.push_back(ms);
            openDuringPause = FindProgressWindow() != nullptr;
        });
        auto* bar = progress.m_dlgProgress.findChild<QProgressBar*>("1124");
        ASSERT_NE(bar, nullptr);
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
        progress.UpdateNow(true);
    }
    EXPECT_EQ(pauses, std::vector<int>{100});
    EXPECT_TRUE(openDuringPause);
    // The update gives 10 and destruction jumps straight to 100, with no steps between.
    EXPECT_EQ(shown, (std::vector<int>{10, 100}));
    EXPECT_EQ(FindProgressWindow(), nullptr);
}
