#pragma once
// The lock every editor's change of one gallery folder takes, so that a
// change finds the folder as the change before it left it: the number a New
// takes is free, and the files a change acts on are still the ones it read.
// It is the folder's own lock: nothing is written into the gallery for it.
#include "platform/files.h"
#include "platform/ipcfd.h"

#include <chrono>
#include <filesystem>

class CGalleryLock
{
  public:
    // A change takes milliseconds; a lock held longer belongs to a program
    // that is busy or hangs, and the user is told at once rather than kept
    // waiting in a frozen window.
    static constexpr std::chrono::milliseconds kMaxWait{500};

    // Waits for the lock of the folder at folder (never through a link) for
    // at most kMaxWait; Result() says why when it was not taken: a fault of
    // Held when another program kept it, else the system's reason.
    explicit CGalleryLock(const std::filesystem::path& folder);
    CGalleryLock(const CGalleryLock&) = delete;
    CGalleryLock& operator=(const CGalleryLock&) = delete;

    const plat::WriteResult& Result() const { return m_result; }
    explicit operator bool() const { return m_result.Ok(); }

  private:
    plat::UniqueFd m_folder;
    plat::WriteResult m_result;
};
