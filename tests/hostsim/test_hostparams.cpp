// The editor's parameters from the host folder, and the host's device lock.
#include "hostapi/hostparams.h"
#include "hostsim/editorparamsfile.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedcodepage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using hosttest::HostFolderTest;

const char kParams[] = "#EDITORPAR 1\n"
                       "WorkDir=\n"
                       "ParFileName=device.dps\n"
                       "ParFileFormat=2\n"
                       "OperatingLevel=3\n"
                       "CatalogDir=catalog\n"
                       "ImageName=Zuf\xc3\xbchrung 1\n"
                       "PageField1=Sheet {page} of {page}\n"
                       "PageField6=Footer\n";

class HostParams : public HostFolderTest
{
};

TEST_F(HostParams, AreReadFromTheHostFolderWithPathsResolvedInIt)
{
    detest::ScopedCodePage cp(1252);
    WriteHostFile("editor.par", kParams);
    VIZUrizezeZodaveRez params;
    ASSERT_TRUE(params.Read(kExeDir));
    EXPECT_EQ(params.GetWorkDir(), Host().string());
    EXPECT_EQ(params.GetParFileName(), "device.dps");
    EXPECT_EQ(params.GetParFileFormat(), 2);
    EXPECT_EQ(params.GetBedienEbeneNr(), 3);
    EXPECT_EQ(params.GetCatalogDir(), (Host() / "catalog").string());
    EXPECT_EQ(params.GetImageName(), "Zuf\xfchrung 1");
    EXPECT_EQ(params.GetPageFieldText(1, 1, 12, -1), "Sheet 12 of 12");
    EXPECT_EQ(params.GetPageFieldText(6, 1, 1, -1), "Footer");
    EXPECT_EQ(params.GetPageFieldText(2, 1, 1, -1), "");
    EXPECT_EQ(params.GetPageFieldText(0, 1, 1, -1), "");
    EXPECT_EQ(params.GetPageFieldText(7, 1, 1, -1), "");
}

TEST_F(HostParams, AParameterFileNameThatIsNotOnePlainNameIsRefused)
{
    for (const char* name : {"../device.dps", "sub/device.dps", "..", ".", "/etc/passwd", "a\\b"}) {
        WriteHostFile("editor.par",
                      std::string("#EDITORPAR 1\nParFileName=") + name + "\nOperatingLevel=3\n");
        VIZUrizezeZodaveRez params;
        EXPECT_FALSE(params.Read(kExeDir)) << name;
        EXPECT_EQ(params.GetParFileName(), "") << name;
        EXPECT_EQ(params.GetBedienEbeneNr(), 3) << "the other lines are still read";
    }
}

TEST_F(HostParams, MissingOrMalformedFilesGiveTheDefaults)
{
    VIZUrizezeZodaveRez missing;
    EXPECT_FALSE(missing.Read(kExeDir));
    EXPECT_EQ(missing.GetBedienEbeneNr(), 1);
    EXPECT_EQ(missing.GetParFileFormat(), 0);
    EXPECT_EQ(missing.GetParFileName(), "");

    for (const char* bad : {"WorkDir=x\n", "#EDITORPAR 2\n", "#EDITORPAR 1\nOperatingLevel=2\n",
                            "#EDITORPAR 1\nColour=red\n", "#EDITORPAR 1\nImageName=a\x01\n",
                            "#EDITORPAR 1\nParFileFormat=two\n", "#EDITORPAR 1\nno equals sign\n"}) {
        WriteHostFile("editor.par", bad);
        VIZUrizezeZodaveRez params;
        EXPECT_FALSE(params.Read(kExeDir)) << bad;
        EXPECT_EQ(params.GetBedienEbeneNr(), 1) << bad;
    }
}

TEST_F(HostParams, FormatAndParseAgree)
{
    hostsim::EditorParams params;
    std::string error;
    ASSERT_TRUE(hostsim::ParseEditorParams(kParams, params, error)) << error;
    hostsim::EditorParams again;
    ASSERT_TRUE(hostsim::ParseEditorParams(hostsim::FormatEditorParams(params), again, error)) << error;
    EXPECT_EQ(hostsim::FormatEditorParams(again), hostsim::FormatEditorParams(params));
    EXPECT_EQ(again.imageName, "Zuf\xc3\xbchrung 1");
    EXPECT_TRUE(hostsim::ParseEditorParams(hostsim::FormatEditorParams({}), again, error))
        << "the defaults, with no parameter file named: " << error;
}

// Holds the lock as another process would: flock locks belong to the open file.
class OtherHolder
{
  public:
    explicit OtherHolder(const std::filesystem::path& file)
        : m_fd(::open(file.c_str(), O_RDWR | O_CREAT, 0600))
    {
    }
    ~OtherHolder() { ::close(m_fd); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    bool TryLock() const { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    void Release() const { ::flock(m_fd, LOCK_UN); }

  private:
    int m_fd;
};

class HostLock : public HostFolderTest
{
};

TEST_F(HostLock, IsExclusiveUntilUnLock)
{
    VIZUrizezeZodaveRez host;
    OtherHolder other(Host() / "device.lock");
    ASSERT_NE(host.Lock(kExeDir), 0);
    EXPECT_FALSE(other.TryLock());
    EXPECT_NE(VIZUrizezeZodaveRez().Lock(kExeDir), 0) << "taking it again in this process succeeds";
    VIZUrizezeZodaveRez().UnLock(kExeDir);
    EXPECT_TRUE(other.TryLock());
    EXPECT_EQ(host.Lock(kExeDir), 0) << "held by another process";
    other.Release();
}

TEST_F(HostLock, UnLockWithoutTheLockDoesNothing)
{
    OtherHolder other(Host() / "device.lock");
    ASSERT_TRUE(other.TryLock());
    VIZUrizezeZodaveRez host;
    host.UnLock(kExeDir);
    host.UnLock(kExeDir);
    OtherHolder third(Host() / "device.lock");
    EXPECT_FALSE(third.TryLock()) << "the other holder keeps its lock";
    other.Release();
    EXPECT_NE(host.Lock(kExeDir), 0);
    host.UnLock(kExeDir);
}

} // namespace
