#pragma once
// Shared by the IPC tests: a private folder per test, and a peer process that
// runs a script of IPC steps so that two processes can be driven step by step.
#include "platform/ipcdir.h"
#include "tests/support/peer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class IpcTest : public ::testing::Test
{
  protected:
    std::filesystem::path IpcPath() const
    {
        return std::filesystem::path(m_temp.path().toStdString()) / "ipc";
    }

    plat::IpcDir OpenDir() const
    {
        std::string error;
        std::optional<plat::IpcDir> dir = plat::IpcDir::Open(IpcPath(), &error);
        if (!dir)
            throw std::runtime_error(error);
        return std::move(*dir);
    }

    // Steps, each printed back with its outcome when done:
    //   create:E  set:E  reset:E  isset:E (0/1)  wait:E  wait:E:MS (signalled/timeout)
    //   lock:M  unlock:M  say:TEXT  sleep:MS (slept)  sleep (until killed)
    std::unique_ptr<detest::PeerProcess> StartScript(const std::vector<std::string>& steps) const
    {
        std::vector<std::string> args = {IpcPath().string()};
        args.insert(args.end(), steps.begin(), steps.end());
        return std::make_unique<detest::PeerProcess>("IpcScript", args);
    }

    QTemporaryDir m_temp;
};
