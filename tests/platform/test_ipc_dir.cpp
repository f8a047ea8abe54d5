// The private IPC folder: where it is, how it is made, and what is refused.
#include "platform/ipcevent.h"
#include "platform/writefailure.h"
#include "tests/platform/test_ipc_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Puts one environment variable into a known state for a scope and restores what was there before,
// including the state of not being set. Nested objects on one variable unwind correctly because
// destructors run in reverse order.
class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The text getenv points to may be overwritten by the setenv below, so the old value is
        // copied first.
        if (const char* old = std::getenv(name))
            m_old = old;
        // Null removes the variable, while "" leaves it set but empty; the path test needs both.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    // Empty when the variable was not set, which differs from holding "".
    std::optional<std::string> m_old;
};

// Uses lstat, so a link would report its own mode and not its target's. The mask drops the file
// type bits and keeps the permissions with setuid, setgid and sticky. The zeroed struct makes a
// failed lstat read as 0, which matches none of the modes expected here.
mode_t ModeOf(const fs::path& path)
{
    struct stat st
    {
    };
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(IpcDirPath, FollowsTheEnvironment)
{
    const std::string perUser = "/tmp/displayeditor-" + std::to_string(::geteuid());
    // The rows go down the order of preference: the explicit folder as it stands, then a subfolder
    // of the runtime folder, then the per-user path under /tmp. An empty override counts as not
    // set, and a relative runtime folder is passed over just as a missing one is.
    struct Case
    {
        const char* ipcDir;
        const char* runtimeDir;
        std::string expected;
    } cases[] = {
        {"/x/ipc", "/run/user/5", "/x/ipc"},
        {nullptr, "/run/user/5", "/run/user/5/displayeditor"},
        {"", "/run/user/5", "/run/user/5/displayeditor"},
        {nullptr, nullptr, perUser},
        {nullptr, "relative/run", perUser},
    };
    for (const Case& c : cases) {
        // Both variables are forced in each round, so the environment the tests are started from
        // cannot change the outcome.
        ScopedEnv ipc("DISPLAYEDITOR_IPC_DIR", c.ipcDir);
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(plat::IpcDir::DefaultPath(), fs::path(c.expected));
    }
}

TEST_F(IpcTest, MissingFolderIsMadePrivateEvenUnderAnOpenUmask)
{
    // With a umask of 0 the system trims nothing from a new folder's mode, so 0700 can only come
    // from Open itself. The umask belongs to the whole process and is put back before the first
    // ASSERT, which could leave the test early.
    const mode_t old = ::umask(0);
    std::string error;
    const auto dir = plat::IpcDir::Open(IpcPath().string() + "/", &error);
    ::umask(old);
    ASSERT_TRUE(dir) << error;
    EXPECT_EQ(ModeOf(IpcPath()), 0700u);
    // The path was given with a slash at its end, and fs::path compares "a/" and "a" as different,
    // so Open must have dropped it.
    EXPECT_EQ(dir->Path(), IpcPath());
    EXPECT_TRUE(plat::IpcDir::Open(IpcPath())) << "an existing private folder is opened again";
}

TEST_F(IpcTest, UnsafeFoldersAreRefusedWithTheReason)
{
    const fs::path real = IpcPath();
    fs::create_directory(real);
    ::chmod(real.c_str(), 0700);
    const fs::path base = real.parent_path();
    fs::create_directory_symlink(real, base / "link");
    // The modes are set by chmod, since the umask would trim the one create_directory asks for.
    fs::create_directory(base / "open");
    ::chmod((base / "open").c_str(), 0777);
    fs::create_directory(base / "others");
    ::chmod((base / "others").c_str(), 0705);
    {
        std::ofstream(base / "file") << "x";
    }

    // With a slash at its end, a link's path resolves to the folder behind it, which is private
    // and would pass; the second row expects the refusal all the same. In the last row the parent
    // is absent too, and Open does not make it.
    const struct
    {
        fs::path path;
        const char* reason;
    } cases[] = {
        {base / "link", "is a symbolic link"},
        {(base / "link").string() + "/", "is a symbolic link"},
        {base / "open", "can be reached by other users (mode 0777)"},
        {base / "others", "can be reached by other users (mode 0705)"},
        {base / "file", "is not a folder"},
        {base / "missing" / "ipc", "cannot create IPC folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(plat::IpcDir::Open(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_NE(error.find(base.string()), std::string::npos) << "the error names the folder: " << error;
    }
    EXPECT_EQ(ModeOf(base / "open"), 0777u) << "a refused folder is left as it was";
}

TEST_F(IpcTest, FolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder away needs root";
    const fs::path foreign = IpcPath();
    // Mode 0700 rules out a refusal for open permissions, so only the owner is left as the reason.
    fs::create_directory(foreign);
    ::chmod(foreign.c_str(), 0700);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_FALSE(plat::IpcDir::Open(foreign, &error));
    EXPECT_NE(error.find("belongs to user 65534"), std::string::npos) << error;
}

TEST_F(IpcTest, ObjectsMustBePlainNamesAndRealFiles)
{
    const plat::IpcDir dir = OpenDir();
    // Besides names with a slash, a leading dot is refused, which covers "." and ".." as well.
    for (const char* bad : {"", ".", "..", "a/b", ".hidden", "../escape"}) {
        std::string error;
        EXPECT_FALSE(plat::NamedEvent::Create(dir, bad, &error)) << bad;
        EXPECT_NE(error.find("invalid event name"), std::string::npos) << error;
    }
    // Lies beside the IPC folder, as the target of the planted link; its text shows at the end
    // whether anything was written through the link.
    const fs::path outside = IpcPath().parent_path() / "outside";
    {
        std::ofstream(outside) << "keep";
    }
    fs::create_symlink(outside, IpcPath() / "Planted.event");
    std::string error;
    EXPECT_FALSE(plat::NamedEvent::Create(dir, "Planted", &error));
    EXPECT_NE(error.find("Planted.event"), std::string::npos) << error;
    fs::create_directory(IpcPath() / "Folder.event");
    EXPECT_FALSE(plat::NamedEvent::Create(dir, "Folder"));
    // Opening a FIFO can block until its other end is opened, so Create has to return here and not
    // hang.
    ASSERT_EQ(::mkfifo((IpcPath() / "Pipe.event").c_str(), 0600), 0);
    EXPECT_FALSE(plat::NamedEvent::Create(dir, "Pipe"));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// A mailbox is taken out of the folder, so that it is read once; what is no
// regular file is not read, without blocking in it or following it, and
// leaves the name free all the same.
TEST_F(IpcTest, TakenFileIsReadOnceAndOnlyWhenItIsARegularFile)
{
    const plat::IpcDir dir = OpenDir();
    const fs::path mailbox = IpcPath() / "channel2.cmd";
    const fs::path outside = IpcPath().parent_path() / "outside";
    std::ofstream(outside) << "secret";
    const struct
    {
        const char* what;
        // Runs just before the take and relies on the row before having left the name free:
        // mkfifo, for one, fails on a name in use.
        std::function<void()> make;
        // An empty string is a mailbox that was read and held nothing; nullopt means that nothing
        // was delivered.
        std::optional<std::string> content;
    } cases[] = {
        {"file", [&] { std::ofstream(mailbox) << "CMD_CLOSE"; }, "CMD_CLOSE"},
        {"empty file", [&] { std::ofstream{mailbox}; }, ""},
        {"at the limit", [&] { std::ofstream(mailbox) << std::string(16, 'x'); }, std::string(16, 'x')},
        {"beyond the limit", [&] { std::ofstream(mailbox) << std::string(17, 'x'); }, std::nullopt},
        {"missing", [] {}, std::nullopt},
        {"FIFO", [&] { ::mkfifo(mailbox.c_str(), 0600); }, std::nullopt},
        {"link", [&] { fs::create_symlink(outside, mailbox); }, std::nullopt},
        {"folder", [&] { fs::create_directory(mailbox); }, std::nullopt},
    };
    for (const auto& c : cases) {
        c.make();
        std::string error;
        // The limit is inclusive: 16 bytes come back whole, while 17 give nullopt and no shortened
        // text, yet the file is gone from its name in both cases.
        EXPECT_EQ(dir.TakeFile("channel2.cmd", 16, &error), c.content) << c.what;
        // symlink_status looks at the link itself; a plain exists would follow it and report on
        // the target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(mailbox))) << c.what;
        // An error text comes with every nullopt, so a missing mailbox is reported too.
        EXPECT_EQ(c.content.has_value(), error.empty()) << c.what << ": " << error;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(IpcPath()), fs::directory_iterator()), 0)
        << "nothing taken is left behind";
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
    EXPECT_FALSE(dir.TakeFile("../outside", 16));
}

// A folder with something in it at the mailbox's name is not read and not
// hidden away for good: it stays under its name, where the writer meets it
// and says what stands in the way.
TEST_F(IpcTest, AFolderAtTheMailboxStaysWhereTheWriterNamesIt)
{
    const plat::IpcDir dir = OpenDir();
    const fs::path mailbox = IpcPath() / "channel2.cmd";
    fs::create_directory(mailbox);
    // The entry makes the folder one that a plain rmdir cannot remove, unlike the empty folder in
    // the test before, which does go.
    std::ofstream(mailbox / "notes") << "mine";
    EXPECT_FALSE(dir.TakeFile("channel2.cmd", 16));
    EXPECT_TRUE(fs::exists(mailbox / "notes"));
    // The iterator does not descend, so the one entry counted is the mailbox folder and not the
    // file in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(IpcPath()), fs::directory_iterator()), 1)
        << "nothing hidden beside it";
    std::string error;
    EXPECT_FALSE(dir.PutFile("channel2.cmd", "CMD_CLOSE", &error));
    EXPECT_NE(error.find("\"" + mailbox.string() +
                         "\": " + plat::WriteFailureReason({plat::WriteFault::NotRegularFile, 0})),
              std::string::npos)
        << error;
}

// The mailbox is written through the folder that was checked, whatever its
// path names by then, and never through a link at its name.
TEST_F(IpcTest, PutFileWritesIntoTheCheckedFolderOnly)
{
    const plat::IpcDir dir = OpenDir();
    const fs::path mailbox = IpcPath() / "channel2.cmd";
    const fs::path outside = IpcPath().parent_path() / "outside";
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, mailbox);
    std::string error;
    EXPECT_FALSE(dir.PutFile("channel2.cmd", "CMD_CLOSE", &error));
    EXPECT_NE(error.find("\"" + mailbox.string() +
                         "\": " + plat::WriteFailureReason({plat::WriteFault::SymbolicLink, 0})),
              std::string::npos)
        << error;
    // Removes the link and not its target; left in place, it would make the next PutFile fail as
    // well.
    fs::remove(mailbox);

    // The checked folder moved away and a link to another put in its place.
    const fs::path moved = IpcPath().parent_path() / "moved";
    const fs::path other = IpcPath().parent_path() / "other";
    fs::create_directory(other);
    // A rename changes the folder's path but not the folder, so dir still stands for the one now
    // called "moved". A write that went by the path would land in "other".
    fs::rename(IpcPath(), moved);
    fs::create_directory_symlink(other, IpcPath());
    EXPECT_TRUE(dir.PutFile("channel2.cmd", "CMD_CLOSE", &error)) << error;
    EXPECT_TRUE(fs::is_regular_file(moved / "channel2.cmd"));
    EXPECT_TRUE(fs::is_empty(other));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
}
