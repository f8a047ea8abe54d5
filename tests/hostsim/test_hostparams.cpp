// The editor's parameters from the host folder, and the host's device lock.
#include "hostapi/hostparams.h"
#include "hostsim/editorparamsfile.h"
#include "hostsim/hostfolder.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/folderaccounts.h"
#include "tests/support/scopedcodepage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using hosttest::HostFolderTest;

// The work folder is empty, the catalog is relative, one page field has its placeholder twice and
// fields 2 to 5 are absent; the first test below depends on each of these.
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
    // An empty work folder means the host folder itself, and the relative catalog further down is
    // resolved against the host folder too.
    EXPECT_EQ(params.GetWorkDir(), Host().string());
    EXPECT_EQ(params.GetParFileName(), "device.dps");
    EXPECT_EQ(params.GetParFileFormat(), 2);
    EXPECT_EQ(params.GetBedienEbeneNr(), 3);
    EXPECT_EQ(params.GetCatalogDir(), (Host() / "catalog").string());
    EXPECT_EQ(params.GetImageName(), "Zuf\xfchrung 1");
    // Both placeholders take the third argument, 12, so every occurrence is replaced and not just
    // the first. The fields are numbered 1 to 6; 0 and 7 give an empty text like a field that was
    // not set.
    EXPECT_EQ(params.GetPageFieldText(1, 1, 12, -1), "Sheet 12 of 12");
    EXPECT_EQ(params.GetPageFieldText(6, 1, 1, -1), "Footer");
    EXPECT_EQ(params.GetPageFieldText(2, 1, 1, -1), "");
    EXPECT_EQ(params.GetPageFieldText(0, 1, 1, -1), "");
    EXPECT_EQ(params.GetPageFieldText(7, 1, 1, -1), "");
}

TEST_F(HostParams, AParameterFileNameThatIsNotOnePlainNameIsRefused)
{
    // Besides climbing and absolute paths, the two dot names and the backslash are refused: the
    // name must stay a single file in its folder on any system.
    for (const char* name : {"../device.dps", "sub/device.dps", "..", ".", "/etc/passwd", "a\\b"}) {
        WriteHostFile("editor.par",
                      std::string("#EDITORPAR 1\nParFileName=") + name + "\nOperatingLevel=3\n");
        VIZUrizezeZodaveRez params;
        // Read reports the failure but keeps what the other lines gave, unlike the refusal of a
        // folder, which takes nothing.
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

    // In turn: no header, another format number, a level that does not exist, an unknown name, a
    // control character, a word for a number and a line without an equals sign.
    for (const char* bad : {"WorkDir=x\n", "#EDITORPAR 2\n", "#EDITORPAR 1\nOperatingLevel=2\n",
                            "#EDITORPAR 1\nColour=red\n", "#EDITORPAR 1\nImageName=a\x01\n",
                            "#EDITORPAR 1\nParFileFormat=two\n", "#EDITORPAR 1\nno equals sign\n"}) {
        WriteHostFile("editor.par", bad);
        VIZUrizezeZodaveRez params;
        EXPECT_FALSE(params.Read(kExeDir)) << bad;
        EXPECT_EQ(params.GetBedienEbeneNr(), 1) << bad;
    }
}

// editor.par says where the device is: it is taken only from a host folder
// no other account can write, and the folders it names pass the same rule
// before anything is read there. A refusal takes nothing and names the
// folder, its role and the reason.
TEST_F(HostParams, AFolderOthersCanWriteIsRefusedBeforeItIsRead)
{
    namespace fs = std::filesystem;
    // Lies outside the host folder, so the work folder has to be given as a full path and is
    // judged on its own.
    const fs::path elsewhere = Host().parent_path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_directory(Host() / "catalog");
    WriteHostFile("editor.par", "#EDITORPAR 1\nWorkDir=" + elsewhere.string() +
                                    "\nParFileName=device.dps\nOperatingLevel=3\nCatalogDir=catalog\n");
    // Each case opens one of the three folders, and the role tells which of them the refusal must
    // name.
    const struct
    {
        fs::path open;
        std::string role;
    } cases[] = {
        {Host(), "the host folder"},
        {elsewhere, "the work folder"},
        {Host() / "catalog", "the catalog folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        fs::permissions(c.open, fs::perms::all);
        VIZUrizezeZodaveRez params;
        EXPECT_FALSE(params.Read(kExeDir));
        // Closed again before the checks, so the next case has just one open folder and its
        // refusal can name no other.
        fs::permissions(c.open, fs::perms::owner_all);
        EXPECT_EQ(params.GetRefusal(),
                  c.role + " \"" + c.open.string() + "\" can be written by other users (mode 0777)");
        EXPECT_EQ(params.GetWorkDir(), "") << "nothing is taken";
        EXPECT_EQ(params.GetBedienEbeneNr(), 1) << "nothing is taken";
    }
    // The same file and folders are accepted once none of them is open, so the modes alone caused
    // the refusals above.
    VIZUrizezeZodaveRez params;
    EXPECT_TRUE(params.Read(kExeDir));
    EXPECT_EQ(params.GetRefusal(), "");
    EXPECT_EQ(params.GetWorkDir(), elsewhere.string());
    fs::remove(Host() / "catalog");
    EXPECT_TRUE(params.Read(kExeDir)) << "a folder that is not there is read from by nobody";
}

// A link on the way to a folder the parameters name is followed only when it
// is the user's or root's: another account that owns it, in a folder it can
// write (as /tmp is), could aim the load and the transfer at another of the
// user's projects by re-pointing it.
TEST_F(HostParams, ALinkAnotherAccountOwnsOnTheWayToAFolderIsRefused)
{
    namespace fs = std::filesystem;
    // Built like /tmp: all may write, and the sticky bit keeps them from replacing each other's
    // entries. The project it leads to lies outside.
    const fs::path shared = Host().parent_path() / "shared";
    const fs::path project = Host().parent_path() / "project";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directories(project / "catalog");
    const fs::path link = shared / "work";
    fs::create_directory_symlink(project, link);
    // The link is once the named folder itself and once a step on the way to it, so checking just
    // the last part of the path would miss the second case.
    const struct
    {
        std::string lines;
        fs::path folder;
        const char* role;
    } cases[] = {
        {"WorkDir=" + link.string() + "\n", link, "the work folder"},
        {"CatalogDir=" + (link / "catalog").string() + "\n", link / "catalog", "the catalog folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        WriteHostFile("editor.par", "#EDITORPAR 1\nParFileName=device.dps\nOperatingLevel=3\n" + c.lines);
        // lchown changes the link and not the project behind it. Path and target stay the same for
        // both reads; only the link's owner differs, and that decides. Giving it to another
        // account needs root.
        ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
        VIZUrizezeZodaveRez params;
        EXPECT_TRUE(params.Read(kExeDir)) << "root's link: " << params.GetRefusal();
        ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(params.Read(kExeDir));
        // The text is compared at both ends only; what stands between the user number and the
        // ending is left open.
        const std::string refusal = params.GetRefusal();
        EXPECT_TRUE(refusal.starts_with(std::string(c.role) + " \"" + c.folder.string() +
                                        "\" is reached through the symbolic link \"" + link.string() +
                                        "\", which belongs to user 65534"))
            << refusal;
        EXPECT_TRUE(refusal.ends_with(", not to the user or root")) << refusal;
    }
}

// The host's check and its guarded write judge the table's folders as every
// place that checks a folder does: refused when another account can write.
TEST_F(HostParams, TheHostsFoldersAreJudgedAsEveryFolderIs)
{
    namespace fs = std::filesystem;
    const fs::path folder = Host() / "judged";
    fs::create_directory(folder);
    struct stat st
    {
    };
    // Taken for the folder's owner and group, from which the accounts of each case are built.
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    for (const detest::FolderCase& c : detest::kFolderCases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        // The accounts are made up for each case, so the verdict does not hang on the users and
        // groups of the machine that runs the test.
        const detest::FakeAccounts accounts = detest::AccountsFor(c, st);
        // Both functions return an empty text for a folder they accept and the reason for one they
        // refuse. The check and the write must agree in every case of the table.
        const std::string refusal = hostsim::RefusedHostFolder(folder, "the work folder", accounts);
        const std::string written = hostsim::WriteGuardedHostFile(folder / "device.dps", "new", accounts);
        EXPECT_EQ(!refusal.empty(), c.refusedToWrite) << refusal;
        EXPECT_EQ(!written.empty(), c.refusedToWrite) << written;
        if (c.refusedToWrite) {
            EXPECT_TRUE(refusal.starts_with("the work folder \"" + folder.string() + "\" ")) << refusal;
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
            EXPECT_NE(written.find("its folder \"" + folder.string() + "\" "), std::string::npos) << written;
            EXPECT_NE(written.find(c.reason), std::string::npos) << written;
        }
        // A refused write must leave nothing behind, and an accepted one must have made the file.
        EXPECT_EQ(fs::exists(folder / "device.dps"), !c.refusedToWrite);
        // The next case must start without the file, or its check for a refused write would find
        // this one. Removing a file that is not there is no error.
        fs::remove(folder / "device.dps");
    }
}

TEST_F(HostParams, FormatAndParseAgree)
{
    hostsim::EditorParams params;
    std::string error;
    ASSERT_TRUE(hostsim::ParseEditorParams(kParams, params, error)) << error;
    hostsim::EditorParams again;
    ASSERT_TRUE(hostsim::ParseEditorParams(hostsim::FormatEditorParams(params), again, error)) << error;
    // Comparing the formatted texts covers every parameter that is written out, without naming
    // each.
    EXPECT_EQ(hostsim::FormatEditorParams(again), hostsim::FormatEditorParams(params));
    // This layer keeps the file's UTF-8; the code page comes in only when the parameters are read
    // through the host interface.
    EXPECT_EQ(again.imageName, "Zuf\xc3\xbchrung 1");
    EXPECT_TRUE(hostsim::ParseEditorParams(hostsim::FormatEditorParams({}), again, error))
        << "the defaults, with no parameter file named: " << error;
}

// Holds the lock as another process would: flock locks belong to the open file.
class OtherHolder
{
  public:
    // Opens the file on its own, so its lock conflicts with one taken through any other open of
    // the same file, even in this process. The file is created if missing; opening alone takes no
    // lock.
    explicit OtherHolder(const std::filesystem::path& file)
        : m_fd(::open(file.c_str(), O_RDWR | O_CREAT, 0600))
    {
    }
    // Closing the only descriptor of this open file also drops a lock that is still held.
    ~OtherHolder() { ::close(m_fd); }
    // A copy would hold the same descriptor and close it a second time.
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    // LOCK_NB makes a busy lock return at once; without it the test would wait for a release that
    // never comes.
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
    // The lock belongs to the process and not to the object: one temporary takes it again and
    // another gives it back.
    EXPECT_NE(VIZUrizezeZodaveRez().Lock(kExeDir), 0) << "taking it again in this process succeeds";
    // One call ends it although Lock succeeded twice, so takings are not counted. Code that locks
    // in nested steps would lose the lock at the first UnLock.
    VIZUrizezeZodaveRez().UnLock(kExeDir);
    // This also takes the lock, which is what makes the next call find the device busy.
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
    // A third open of the file is needed here: asking through the second holder again would
    // succeed, as it has the lock already.
    OtherHolder third(Host() / "device.lock");
    EXPECT_FALSE(third.TryLock()) << "the other holder keeps its lock";
    other.Release();
    // The early UnLock calls must not have left the object unable to take the lock once it is
    // free.
    EXPECT_NE(host.Lock(kExeDir), 0);
    host.UnLock(kExeDir);
}

// Only another holder makes the device busy; a lock that cannot be taken at
// all says what stands in the way and the system's reason.
TEST_F(HostLock, ALockThatCannotBeTakenSaysWhyABusyOneDoesNot)
{
    namespace fs = std::filesystem;
    const fs::path lockFile = Host() / "device.lock";
    {
        // The inner block ends the holder, and with it the lock, before the file is removed below.
        OtherHolder other(lockFile);
        ASSERT_TRUE(other.TryLock());
        VIZUrizezeZodaveRez host;
        EXPECT_EQ(host.Lock(kExeDir), 0);
        // Zero from Lock covers both outcomes; the empty text is what tells busy from broken.
        EXPECT_EQ(host.GetLockFailure(), "") << "busy";
    }
    // The name must be free, as each case puts something else in its place.
    fs::remove(lockFile);
    const struct
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // path as an argument.
        void (*plant)(const fs::path& lockFile);
        const char* reason;
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
        {"a link", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "elsewhere", file); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(lockFile);
        VIZUrizezeZodaveRez host;
        EXPECT_EQ(host.Lock(kExeDir), 0);
        // The link's target does not exist, yet the reason speaks of symbolic links and not of a
        // missing file: the link is not followed, and no lock file is created at its target.
        EXPECT_EQ(host.GetLockFailure(),
                  "the device lock \"" + lockFile.string() + "\" cannot be opened: " + c.reason);
        // Works for both cases: the folder is empty, and of a link only the link itself goes.
        fs::remove(lockFile);
        // The same object is used again, to show that a success clears the text of the failure
        // before.
        EXPECT_NE(host.Lock(kExeDir), 0);
        EXPECT_EQ(host.GetLockFailure(), "");
        host.UnLock(kExeDir);
        // Lock has made a real file here, which would stand in the way of the next case.
        fs::remove(lockFile);
    }
}

} // namespace
