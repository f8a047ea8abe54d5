// Files written whole: what a replaced file keeps, links, and the temporaries
// of writers that were killed.
#include "platform/files.h"
#include "tests/support/hostiletarget.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder of its own. Names is the check for leftovers: a test
// compares the whole listing, so a forgotten temporary fails it whatever its name.
class FilesTest : public ::testing::Test
{
  protected:
    fs::path Dir() const { return fs::path(m_temp.path().toStdString()); }

    static void Put(const fs::path& path, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before Put returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool Write(const fs::path& path, const std::string& text)
    {
        return plat::WriteFileAtomic(path, text.data(), text.size()).Ok();
    }
    // Unlike Write, this refuses links and hands back the whole result, so that a test can tell
    // which fault occurred.
    static plat::WriteResult Written(const fs::path& path)
    {
        return plat::WriteFileAtomic(path, "new", 3, plat::Durability::Lasting, plat::Links::Refuse);
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        // The iterator leaves out only the entries for the folder itself and its parent, so names
        // with a leading dot are listed too. It does not go down into folders.
        for (const auto& entry : fs::directory_iterator(Dir()))
            names.insert(entry.path().filename().string());
        return names;
    }

    QTemporaryDir m_temp;
};

TEST_F(FilesTest, ReplacedFileKeepsItsModeAndNothingIsLeftBeside)
{
    for (const mode_t mode : {0600, 0640, 0604}) {
        const fs::path file = Dir() / "page.vpl";
        Put(file, "old");
        // chmod sets the mode exactly, whereas the mode given when a file is created is cut down
        // by the umask.
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(Write(file, "new"));
        EXPECT_EQ(Get(file), "new");
        struct stat st
        {
        };
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // The mask drops the file type bits of st_mode and keeps the permissions with the set-id
        // and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(Names(), std::set<std::string>{"page.vpl"});
        fs::remove(file);
    }
    // A failed write leaves the old file and no temporary.
    fs::create_directory(Dir() / "folder");
    // The target is itself a folder, which a file cannot replace; in the next case the parent
    // folder does not exist.
    EXPECT_FALSE(Write(Dir() / "folder", "x"));
    EXPECT_FALSE(Write(Dir() / "missing" / "file", "x"));
    EXPECT_EQ(Names(), std::set<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(Dir() / "folder"));
}

// What stands at the path and is no regular file this user may write is
// refused by each way of writing and left as it was, root or not; a link
// that is followed is written through (below).
TEST_F(FilesTest, WritesRefuseWhatIsNoWritableFileAndLeaveItAsItWas)
{
    using detest::HostileTarget;
    const std::string text = "new";
    // One way of writing, with followsLinks telling which targets do not apply to it.
    struct Way
    {
        const char* name;
        std::function<plat::WriteResult(const fs::path&)> write;
        bool followsLinks;
    };
    const Way ways[] = {
        {"replace following links",
         [&](const fs::path& path) { return plat::WriteFileAtomic(path, text.data(), text.size()); }, true},
        {"replace refusing links",
         [&](const fs::path& path) {
             return plat::WriteFileAtomic(path, text.data(), text.size(), plat::Durability::Lasting,
                                          plat::Links::Refuse);
         },
         false},
        {"create",
         [&](const fs::path& path) { return plat::CreateFileExclusive(path, text.data(), text.size()); },
         false},
    };
    fs::create_directory(Dir() / "out");
    for (const Way& way : ways) {
        for (const HostileTarget target : detest::HostileTargets()) {
            // This way writes through both kinds of link, so no refusal is to be expected from it.
            if (way.followsLinks &&
                (target == HostileTarget::DanglingLink || target == HostileTarget::OutsideLink))
                continue;
            SCOPED_TRACE(std::string(way.name) + " over a " + detest::HostileLabel(target));
            const detest::PlantedTarget planted(target, Dir() / "symbol.bmp", Dir() / "out" / "file");
            const plat::WriteResult result = way.write(Dir() / "symbol.bmp");
            // A new file's place is taken by any file at all.
            const bool creates = std::string_view(way.name) == "create";
            // Exclusive creation fails because the name is taken, before the file's mode matters.
            // A read-only file therefore gives System here, while the replacing ways report the
            // refusal that the planted target names.
            EXPECT_EQ(result.fault, creates && target == HostileTarget::ReadOnlyFile
                                        ? plat::WriteFault::System
                                        : planted.Refusal());
            EXPECT_TRUE(planted.Unchanged());
            EXPECT_EQ(Names(), (std::set<std::string>{"out", "symbol.bmp"})) << "no temporary is left";
        }
    }
}

TEST_F(FilesTest, AnUnprivilegedUserIsRefusedTheFilesItsModeForbids)
{
    // getpwnam returns static storage that a later call may overwrite; plant reads the ids from it
    // before RunAsNobody is called.
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr)
        GTEST_SKIP() << "only root can write as the user nobody";
    // The folder is opened to everyone so that only the files' own modes can cause a refusal.
    // Renaming over a file needs write permission on the folder alone, so a writer that did not
    // look at the file itself would replace all three.
    ASSERT_EQ(::chmod(Dir().c_str(), 0777), 0);
    const auto plant = [&](const std::string& name, mode_t mode, bool ownedByNobody) {
        Put(Dir() / name, "old");
        ::chmod((Dir() / name).c_str(), mode);
        const uid_t owner = ownedByNobody ? nobody->pw_uid : 0;
        const gid_t group = ownedByNobody ? nobody->pw_gid : 0;
        EXPECT_EQ(::chown((Dir() / name).c_str(), owner, group), 0);
    };
    plant("others.bmp", 0644, false);
    // Owning the file is not enough: mode 0444 denies writing to the owner as well.
    plant("own-read-only.bmp", 0444, true);
    plant("own.bmp", 0644, true);
    // The three outcomes are joined into one result, and the first unexpected one ends the chain.
    // The contents are read afterwards, outside the callback, to show what each write really did.
    EXPECT_TRUE(detest::RunAsNobody([this] {
        return Written(Dir() / "others.bmp").fault == plat::WriteFault::NoPermission &&
               Written(Dir() / "own-read-only.bmp").fault == plat::WriteFault::NoPermission &&
               Written(Dir() / "own.bmp").Ok();
    }));
    EXPECT_EQ(Get(Dir() / "others.bmp"), "old");
    EXPECT_EQ(Get(Dir() / "own-read-only.bmp"), "old");
    EXPECT_EQ(Get(Dir() / "own.bmp"), "new");
}

TEST_F(FilesTest, LinkIsWrittenThroughAndStaysALink)
{
    fs::create_directory(Dir() / "real");
    Put(Dir() / "real" / "symbol.bml", "old");
    ::chmod((Dir() / "real" / "symbol.bml").c_str(), 0600);
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory. Writing to far goes by near to real/symbol.bml.
    fs::create_symlink("real/symbol.bml", Dir() / "near");
    fs::create_symlink(Dir() / "near", Dir() / "far"); // a chain, absolute then relative
    ASSERT_TRUE(Write(Dir() / "far", "new"));
    EXPECT_TRUE(fs::is_symlink(Dir() / "far"));
    EXPECT_TRUE(fs::is_symlink(Dir() / "near"));
    EXPECT_EQ(Get(Dir() / "real" / "symbol.bml"), "new");
    // The mode kept is that of the file at the end of the chain, 0600 as set above.
    EXPECT_EQ(fs::status(Dir() / "real" / "symbol.bml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), (std::set<std::string>{"far", "near", "real"}));

    // Each link names the other, so following them never reaches a file; the write has to give up
    // with an error and leave the links alone.
    fs::create_symlink("loop2", Dir() / "loop1");
    fs::create_symlink("loop1", Dir() / "loop2");
    EXPECT_FALSE(Write(Dir() / "loop1", "x"));
    EXPECT_TRUE(fs::is_symlink(Dir() / "loop1"));
}

// A writer killed before its rename leaves its temporary, ".NAME.<16 hex
// digits>.tmp"; the next write of NAME removes those, and only those.
TEST_F(FilesTest, NextWriteRemovesTheTemporariesThatKilledWritersLeft)
{
    const std::string stale[] = {".page.vpl.0123456789abcdef.tmp", ".page.vpl.fedcba9876543210.tmp"};
    // Each name misses the pattern in one respect: another file's name, capital digits, 15 digits
    // instead of 16, a character after the ending, no leading dot, or a g among the digits.
    const std::string kept[] = {
        ".other.vpl.0123456789abcdef.tmp", // another file's
        ".page.vpl.0123456789ABCDEF.tmp",  // not our digits
        ".page.vpl.0123456789abcde.tmp",   ".page.vpl.0123456789abcdef.tmp~",
        "page.vpl.0123456789abcdef.tmp",   ".page.vpl.0123456789abcdeg.tmp",
    };
    for (const std::string& name : stale)
        Put(Dir() / name, std::string(1000, 'x'));
    for (const std::string& name : kept)
        Put(Dir() / name, "keep");
    // Shaped like ours but no regular file: left alone.
    const std::string folder = ".page.vpl.00000000000000aa.tmp";
    // The link's own name fits the pattern, so both the link and the file it points to must
    // survive the clean-up.
    const std::string link = ".page.vpl.00000000000000bb.tmp";
    fs::create_directory(Dir() / folder);
    Put(Dir() / "outside", "keep");
    fs::create_symlink(Dir() / "outside", Dir() / link);
    // A writer at work holds a lock on its temporary.
    const std::string busy = ".page.vpl.00000000000000cc.tmp";
    Put(Dir() / busy, "half");
    // flock needs no write access, so a read-only descriptor will do. The lock belongs to this
    // opening of the file, so it also holds against another opening in the same process, and the
    // test can play the second writer itself.
    const int lockFd = ::open((Dir() / busy).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);

    // The lock must last until this write has returned; closing the descriptor earlier would
    // release it and make the busy file look abandoned.
    ASSERT_TRUE(Write(Dir() / "page.vpl", "new"));
    ::close(lockFd);

    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({"page.vpl", folder, link, "outside", busy});
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Get(Dir() / "page.vpl"), "new");
    EXPECT_EQ(Get(Dir() / "outside"), "keep");
}

TEST_F(FilesTest, BoundedReadTakesWholeFilesWithinTheBoundOnly)
{
    Put(Dir() / "empty", "");
    Put(Dir() / "four", "abcd");
    ::mkfifo((Dir() / "pipe").c_str(), 0600);
    fs::create_directory(Dir() / "folder");
    // A pipe never blocks the reader: it is no file to read.
    const std::vector<std::uint8_t> four = {'a', 'b', 'c', 'd'};
    // An empty file fits a bound of zero and gives an empty vector, which is distinct from the
    // nullopt of a failed read.
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "empty", 0), std::vector<std::uint8_t>());
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "four", 4), four);
    // Four bytes exceed a bound of three, and the result is nothing at all, not the first three
    // bytes.
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "four", 3), std::nullopt);
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "missing", 4), std::nullopt);
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "folder", 1u << 20), std::nullopt);
    // A plain open of a pipe for reading waits until a writer comes, and there is none here, so a
    // reader that did so would hang the test.
    EXPECT_EQ(plat::ReadFileBounded(Dir() / "pipe", 4), std::nullopt);
}

TEST_F(FilesTest, ExclusiveCreateNeverReplacesWhatStandsThere)
{
    const auto create = [this](const std::string& name, const std::string& text) {
        return plat::CreateFileExclusive(Dir() / name, text.data(), text.size());
    };
    ASSERT_TRUE(create("new.bmp", "picture"));
    EXPECT_EQ(Get(Dir() / "new.bmp"), "picture");

    Put(Dir() / "file.bmp", "old");
    Put(Dir() / "outside", "keep");
    fs::create_symlink("outside", Dir() / "link.bmp");
    // The link takes up the name although nothing exists behind it, so creation must fail.
    // Following it would make the file nowhere, which is checked for below.
    fs::create_symlink("nowhere", Dir() / "dangling.bmp");
    fs::create_directory(Dir() / "folder.bmp");
    // The first four names are taken, by a file, two links and a folder; the last fails because
    // its folder does not exist.
    for (const char* name : {"file.bmp", "link.bmp", "dangling.bmp", "folder.bmp", "missing/x.bmp"})
        EXPECT_FALSE(create(name, "new")) << name;
    EXPECT_EQ(Get(Dir() / "file.bmp"), "old");
    EXPECT_EQ(Get(Dir() / "outside"), "keep");
    EXPECT_FALSE(fs::exists(Dir() / "nowhere"));
    // No temporary stays beside the files.
    EXPECT_EQ(Names(), (std::set<std::string>{"new.bmp", "file.bmp", "outside", "link.bmp", "dangling.bmp",
                                              "folder.bmp"}));
}

} // namespace
