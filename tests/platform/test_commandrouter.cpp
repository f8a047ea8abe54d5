// Routing commands by id: the first target that names a command handles it,
// a disabled command never runs, and the interaction ends before any runs.
#include "platform/commandrouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The router gets its targets from the lambda, in the order view, null, frame, so every search
// that passes the view also has to step over a null entry. Handlers and the abort callback write
// to one log, which makes their order visible. Each test gets a new fixture and so starts with an
// empty log.
struct Router : ::testing::Test
{
    plat::CommandMap view;
    plat::CommandMap frame;
    std::vector<std::string> log;
    plat::CommandRouter router{[this] {
        return std::vector<const plat::CommandMap*>{&view, nullptr, &frame};
    }};

    Router()
    {
        router.SetAbort([this] { log.push_back("abort"); });
    }
};

TEST_F(Router, TheFirstTargetThatNamesACommandHandlesIt)
{
    view.On(2008, [this](int) { log.push_back("view 2008"); });
    frame.On(2008, [this](int) { log.push_back("frame 2008"); });
    frame.On(2016, [this](int) { log.push_back("frame 2016"); });
    view.OnRange(2900, 2909, [this](int id) { log.push_back("view " + std::to_string(id)); });

    // 2008 is named by both maps and stops at the view; 2016 passes on to the frame; 2903 lies in
    // the range and reaches the handler as its id. 2910 is one past the range, so it adds nothing,
    // not even an abort.
    for (const int id : {2008, 2016, 2903, 2910})
        router.Route(id);
    EXPECT_EQ(log,
              (std::vector<std::string>{"abort", "view 2008", "abort", "frame 2016", "abort", "view 2903"}));
}

TEST_F(Router, ADisabledOrUnhandledCommandNeverRunsNorAborts)
{
    bool enabled = false;
    // The state callback holds enabled by reference and is asked again at each Route, so the
    // change further down takes effect without registering the command anew.
    view.On(
        2006, [this](int) { log.push_back("run"); }, [&enabled](plat::CmdUI& ui) { ui.Enable(enabled); });
    EXPECT_FALSE(router.Route(2006));
    EXPECT_FALSE(router.Update(2006).enabled);
    EXPECT_FALSE(router.Route(4242));
    EXPECT_FALSE(router.Update(4242).enabled);
    EXPECT_TRUE(log.empty());
    enabled = true;
    EXPECT_TRUE(router.Route(2006));
    EXPECT_EQ(log, (std::vector<std::string>{"abort", "run"}));
}

TEST_F(Router, AnUpdateWithoutHandlerStopsTheSearchForAState)
{
    view.OnUpdate(2014, [](plat::CmdUI& ui) {
        ui.SetCheck(true);
        ui.SetText("Grid");
    });
    frame.On(2014, [this](int) { log.push_back("frame 2014"); });
    const plat::CmdUI ui = router.Update(2014);
    // The callback never calls Enable: a command with a state callback counts as enabled unless
    // that callback says otherwise.
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.checked);
    EXPECT_EQ(ui.text, "Grid");
    EXPECT_TRUE(router.Route(2014)) << "the handler may sit further down the chain";
    EXPECT_EQ(log.back(), "frame 2014");
}

} // namespace
