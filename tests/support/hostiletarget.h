#pragma once
// Things planted where a file is about to be written: a pipe, links that lead
// elsewhere, a read-only file, a folder. A write must refuse each and leave
// it as it was.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace detest {

enum class HostileTarget { Fifo, DanglingLink, OutsideLink, ReadOnlyFile, Folder };

// Every kind, for a table of cases.
const std::vector<HostileTarget>& HostileTargets();
const char* HostileLabel(HostileTarget target);

class PlantedTarget
{
  public:
    // Plants target at path; an outside link leads to outside, made here.
    PlantedTarget(HostileTarget target, std::filesystem::path path, std::filesystem::path outside);
    // Path and outside hold what was planted.
    ::testing::AssertionResult Unchanged() const;
    // The fault of a write that refuses links, or of a new file's creation.
    plat::WriteFault Refusal() const;

  private:
    HostileTarget m_target;
    std::filesystem::path m_path;
    std::filesystem::path m_outside;
};

// Runs body in a child process as the unprivileged user "nobody"; false from
// body or a crash fails. Only root can change its user: others skip.
::testing::AssertionResult RunAsNobody(const std::function<bool()>& body);

} // namespace detest
