// The host's command and the view's drag: the frame's idle work waits
// while the select tool drags a group.
#include "app/idledriver.h"
#include "devicelink/devicerun.h"
#include "tests/editview/selectfixture.h"

#include <QEventLoop>
#include <QTimer>

#include <vector>

namespace {

using namespace detest;

// The host's command waits while a drag runs: the frame's idle work runs
// at the outermost loop only, and the drag's loop is nested in it.
TEST_F(SelectView, NoHostActionWhileDragging)
{
    std::vector<int> selected;
    CDeviceRun run;
    IdleDriver idle(
        run.m_nPendingHostAction,
        {.selectDisplay = [&](int level) { selected.push_back(level); }, .updateLinks = {}, .close = {}});
    bool ranWhileDragging = true;
    QEventLoop outer;
    QTimer::singleShot(0, [&] {
        Press(At({20, 30}), {At({36, 30})}, {}, false, [&] {
            run.m_nPendingHostAction = HOST_ACTION_SELECT_LEVEL1;
            idle.WakeUp();
            QTest::qWait(100);
            ranWhileDragging = !selected.empty();
        });
        QTimer::singleShot(200, &outer, &QEventLoop::quit);
    });
    outer.exec();
    EXPECT_FALSE(ranWhileDragging);
    EXPECT_EQ(selected, (std::vector<int>{1})) << "it runs once the drag is over";
    EXPECT_EQ(RectOf(2), (plat::Rect{32, 24, 48, 40}));
}

} // namespace
