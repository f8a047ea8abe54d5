// Every test program runs under one offscreen application, so fonts (and in
// the levels with windows, widget code) work without a display server. The
// levels below the windows get no widget module to reach for.
#include "tests/support/peer.h"

#include <gtest/gtest.h>

#ifdef DE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <cstdlib>

int main(int argc, char** argv)
{
    if (const std::optional<int> peerExit = detest::RunPeerIfAsked(argc, argv))
        return *peerExit;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
