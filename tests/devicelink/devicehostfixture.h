#pragma once
// A private copy of the sample device's host folder for one test, with a
// device rig (model, services, message recorder) whose program folder the
// environment points at that copy. The committed sample is never touched.
#include "hostsim/dolistfile.h"
#include "hostsim/sampledevice.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/devicerig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace devtest {

class DeviceHostTest : public hosttest::HostFolderTest
{
  protected:
    DeviceHostTest()
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        edit.m_env.m_strExeDir = kExeDir;
    }

    detest::DeviceRig& Frame() { return edit; }
    detest::ScopedMessageRecorder& Messages() { return edit.messages; }
    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        for (const plat::MessageRequest& request : edit.messages->shown)
            ids.push_back(request.stringId);
        return ids;
    }

    // The test device in place of the sample: each level links one object to
    // a data object that it does not route.
    void UseUnroutedLinks() const
    {
        std::string error;
        ASSERT_TRUE(hostsim::WriteSampleDevice(Host(), Host(), {.unroutedLinks = true}, error)) << error;
    }

    // The entries of the copy's data-object list, every level.
    std::vector<hostsim::DoEntry> SampleDOs() const
    {
        std::ifstream in(Host() / "dolist.txt", std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<hostsim::DoEntry> entries;
        std::string error;
        EXPECT_TRUE(hostsim::ParseDoList(data, entries, error)) << error;
        return entries;
    }
    void WriteDOs(const std::vector<hostsim::DoEntry>& entries) const
    {
        WriteHostFile("dolist.txt", hostsim::FormatDoList(entries));
    }

    detest::DeviceRig edit;
};

} // namespace devtest
