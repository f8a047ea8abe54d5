// The status bar's message pane: a report stays readable for its time while
// the idle texts and the tips of bars and menus wait, then the last idle
// text asked for comes back.
#include "app/messagepane.h"
#include "tests/support/hostlinkfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

namespace {

using namespace std::chrono_literals;

class MessagePane : public testing::Test
{
  protected:
    // A tip as a button of the bar sends it, passed up to the window.
    void Tip(const QString& tip)
    {
        QStatusTipEvent event(tip);
        QApplication::sendEvent(&bar, &event);
    }
    QString Shown() const { return window.statusBar()->currentMessage(); }

    QMainWindow window;
    QToolBar bar{&window};
    CMessagePane& pane = *new CMessagePane("Ready", *window.statusBar(), 50ms);
};

TEST_F(MessagePane, AReportOutlastsTheIdleTextsAndTipsForItsTime)
{
    pane.SetIdleText("Row 1, column 1");
    EXPECT_EQ(pane.text(), "Row 1, column 1") << "no report: at once";
    Tip("Sorts the gallery by name");
    ASSERT_EQ(Shown(), "Sorts the gallery by name");

    pane.ShowReport("The display was transferred to the device.");
    EXPECT_EQ(Shown(), "") << "the report is not under a tip";
    pane.SetIdleText("Row 2, column 3");
    pane.SetIdleText("Ready");
    Tip("Sorts the gallery by size");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(pane.text(), "The display was transferred to the device.");

    ASSERT_TRUE(detest::RunUntil([&] { return !pane.IsHoldingReport(); }));
    EXPECT_EQ(pane.text(), "Ready") << "the last idle text comes back";
    Tip("Sorts the gallery by size");
    EXPECT_EQ(Shown(), "Sorts the gallery by size");
}

TEST_F(MessagePane, AReportThatNoIdleTextFollowsStays)
{
    pane.ShowReport("The display was transferred to the device.");
    ASSERT_TRUE(detest::RunUntil([&] { return !pane.IsHoldingReport(); }));
    EXPECT_EQ(pane.text(), "The display was transferred to the device.");
}

} // namespace
