// Every test program runs under one offscreen QApplication, so widget code and
// fonts work without a display server.
#include "tests/support/peer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (const std::optional<int> peerExit = detest::RunPeerIfAsked(argc, argv))
        return *peerExit;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
