// Whose a folder is: the one rule every folder the program trusts passes,
// over a table of owners, groups and modes, and the places that check a
// folder, each judging the table's real folders alike.
#include "platform/ipcdir.h"
#include "platform/ownfolder.h"
#include "tests/support/folderaccounts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using plat::FolderAccess;
using plat::FolderFault;

// A system of a few accounts: alice has a private group; bob and carol share
// Debian's "users" as their main group; dave's group lists members; frank's
// group is also gina's main group; hank's main group is not named as he is;
// ivan has no account entry at all.
detest::FakeAccounts World(uid_t user)
{
    // The arguments are the account's number, its name and its main group; a true after a group's
    // name makes it one that lists members. The user handed in is the one the folders are judged
    // for.
    detest::FakeAccounts world(user);
    world.Add(0, "root", 0).AddGroup(0, "root");
    world.Add(1000, "alice", 1000).AddGroup(1000, "alice");
    world.Add(1001, "bob", 100).Add(1002, "carol", 100).AddGroup(100, "users");
    world.Add(1003, "dave", 1003).AddGroup(1003, "dave", true);
    world.Add(1006, "frank", 1006).Add(1007, "gina", 1006).AddGroup(1006, "frank");
    world.Add(1008, "hank", 1009).AddGroup(1009, "staff");
    world.AddGroup(50, "devs", true);
    return world;
}

// Fills in a stat by hand, so folders of any owner and mode can be judged without root's rights or
// a real folder. The fields not set here are zero. The word struct is needed because stat is also
// the name of a function.
struct stat Folder(uid_t uid, gid_t gid, mode_t mode)
{
    struct stat st
    {
    };
    st.st_uid = uid;
    st.st_gid = gid;
    st.st_mode = S_IFDIR | mode;
    return st;
}

TEST(OwnFolder, IsTheUsersWhenNoOtherAccountCanWriteIt)
{
    // Each row is judged twice, for writing and for any access. Mode 0755 in a private group
    // passes the first and fails the second, since others can read. Bob's 0775 folder fails both
    // for different reasons: the group \"users\" can write it, but for any access the bits for
    // others are reported first. A sticky bit does not excuse a folder that all can write.
    const struct
    {
        const char* what;
        uid_t user;
        struct stat folder;
        // With an access list, the group bits of the mode hold the list's mask, the most a named
        // user or group can get. That is why 0770 with a list is refused for writing, while 0750
        // with one is refused only for any access.
        bool accessList;
        FolderFault toWrite;
        FolderFault atAll;
        const char* reason; // a part of the first refusal's reason
    } cases[] = {
        {"private", 1000, Folder(1000, 1000, 0700), false, FolderFault::None, FolderFault::None, ""},
        {"private group may write", 1000, Folder(1000, 1000, 0770), false, FolderFault::None,
         FolderFault::None, ""},
        {"others may read", 1000, Folder(1000, 1000, 0755), false, FolderFault::None,
         FolderFault::OpenToOthers, ""},
        {"open to all", 1000, Folder(1000, 1000, 0777), false, FolderFault::OpenToOthers,
         FolderFault::OpenToOthers, "can be written by other users (mode 0777)"},
        {"sticky and open to all", 1000, Folder(1000, 1000, 01777), false, FolderFault::OpenToOthers,
         FolderFault::OpenToOthers, "(mode 1777)"},
        {"others may write only", 1000, Folder(1000, 1000, 0702), false, FolderFault::OpenToOthers,
         FolderFault::OpenToOthers, "(mode 0702)"},
        {"an access list with write", 1000, Folder(1000, 1000, 0770), true, FolderFault::AccessList,
         FolderFault::AccessList, "access list"},
        {"an access list that reads", 1000, Folder(1000, 1000, 0750), true, FolderFault::None,
         FolderFault::AccessList, ""},
        {"users, written by the group", 1001, Folder(1001, 100, 0775), false, FolderFault::OpenToGroup,
         FolderFault::OpenToOthers,
         "the group \"users\" (mode 0775), which is not the user's private group: it "
         "is the main group of other accounts"},
        {"users, read by the group", 1001, Folder(1001, 100, 0750), false, FolderFault::None,
         FolderFault::OpenToGroup, ""},
        {"users, private mode", 1001, Folder(1001, 100, 0700), false, FolderFault::None, FolderFault::None,
         ""},
        {"a group listing members", 1003, Folder(1003, 1003, 0770), false, FolderFault::OpenToGroup,
         FolderFault::OpenToGroup, "it lists members"},
        {"a group that is another's main group", 1006, Folder(1006, 1006, 0770), false,
         FolderFault::OpenToGroup, FolderFault::OpenToGroup, "main group of other accounts"},
        {"a main group not named as the user", 1008, Folder(1008, 1009, 0770), false,
         FolderFault::OpenToGroup, FolderFault::OpenToGroup, "not named as the user"},
        {"a group other than the main one", 1000, Folder(1000, 50, 0770), false, FolderFault::OpenToGroup,
         FolderFault::OpenToGroup, "not the user's main group"},
        {"a user without an entry", 1010, Folder(1010, 1010, 0770), false, FolderFault::OpenToGroup,
         FolderFault::OpenToGroup, "no account entry"},
        {"a user without an entry, private", 1010, Folder(1010, 1010, 0700), false, FolderFault::None,
         FolderFault::None, ""},
        {"another user's", 1000, Folder(1001, 100, 0700), false, FolderFault::OtherOwner,
         FolderFault::OtherOwner, "belongs to user 1001 (bob), not to user 1000 (alice)"},
        {"root's, for a user", 1000, Folder(0, 0, 0755), false, FolderFault::OtherOwner,
         FolderFault::OtherOwner, "belongs to user 0 (root)"},
        {"root's, for root", 0, Folder(0, 0, 0770), false, FolderFault::None, FolderFault::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The accounts are built anew for each row, because the user they stand for changes with
        // it.
        const detest::FakeAccounts world = World(c.user);
        const plat::FolderVerdict toWrite =
            plat::JudgeFolder(c.folder, c.accessList, FolderAccess::Write, world);
        const plat::FolderVerdict atAll = plat::JudgeFolder(c.folder, c.accessList, FolderAccess::Any, world);
        EXPECT_EQ(toWrite.fault, c.toWrite) << toWrite.reason;
        EXPECT_EQ(atAll.fault, c.atAll) << atAll.reason;
        // A verdict carries a reason exactly when it refuses, so callers may show the reason
        // without looking at the fault first.
        EXPECT_EQ(toWrite.reason.empty(), toWrite.IsOwn());
        EXPECT_EQ(atAll.reason.empty(), atAll.IsOwn());
        // The refusal for writing comes first; the one for any access is read only when writing
        // was allowed.
        const std::string& reason = toWrite.IsOwn() ? atAll.reason : toWrite.reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    // Owner and mode would pass for a folder, so the file type alone must bring the refusal.
    struct stat file = Folder(1000, 1000, 0600);
    file.st_mode = S_IFREG | 0600;
    EXPECT_EQ(plat::JudgeFolder(file, false, FolderAccess::Write, World(1000)).fault, FolderFault::NotFolder);
    // Whose main group the private group is cannot be told: not the user's alone.
    detest::FakeAccounts unread = World(1000);
    // The same 0770 folder passes in the table above, so the failed walk over the accounts is all
    // that differs. A group whose users cannot be listed has to count as shared, and the cause
    // must reach the reason.
    unread.FailWalk("an account entry is larger than 1 MiB");
    const plat::FolderVerdict unknown =
        plat::JudgeFolder(Folder(1000, 1000, 0770), false, FolderAccess::Write, unread);
    EXPECT_EQ(unknown.fault, FolderFault::OpenToGroup);
    EXPECT_NE(unknown.reason.find("not known: an account entry is larger than 1 MiB"), std::string::npos)
        << unknown.reason;
}

// Holds a temporary folder in which the tests make real ones. GoogleTest builds a new fixture for
// each test, so none sees the folders or links of another.
class OwnFolderPlaces : public testing::Test
{
  protected:
    // Makes one level only: the parent has to exist, and a folder that is already there is kept as
    // it is. The mode follows the umask, so a test that needs a certain mode sets it itself.
    fs::path Made(const char* name) const
    {
        fs::path folder = fs::path(m_temp.path().toStdString()) / name;
        fs::create_directory(folder);
        return folder;
    }

  private:
    // Removes the folder with all its contents when the fixture is destroyed.
    QTemporaryDir m_temp;
};

// A folder not made yet is judged where it would be made, or passes when
// whoever reads there would find nothing; one that stands is judged itself.
TEST_F(OwnFolderPlaces, AFolderNotMadeYetIsJudgedWhereItWouldBeMade)
{
    const fs::path open = Made("open");
    ::chmod(open.c_str(), 0777);
    // Neither \"not\" nor \"made\" exists, so the check has to climb two levels to the nearest
    // folder that stands. The result names that folder, not the path asked for, and the refusal
    // text quotes it too.
    const plat::FolderCheck below =
        plat::CheckFolder(open / "not" / "made", plat::MissingFolder::JudgesWhereMade);
    EXPECT_EQ(below.folder, open);
    EXPECT_EQ(below.verdict.fault, FolderFault::OpenToOthers);
    EXPECT_EQ(below.Refusal("the store's folder"),
              "the store's folder \"" + open.string() + "\" can be written by other users (mode 0777)");
    EXPECT_TRUE(plat::CheckFolder(open / "not" / "made", plat::MissingFolder::Passes).IsOwn());
    // Passes excuses only what is missing: the same setting still refuses an existing folder that
    // all can write.
    EXPECT_EQ(plat::CheckFolder(open, plat::MissingFolder::Passes).verdict.fault, FolderFault::OpenToOthers);
    const fs::path link = Made("links") / "to-open";
    fs::create_directory_symlink(open, link);
    EXPECT_EQ(plat::CheckFolder(link, plat::MissingFolder::Passes).verdict.fault, FolderFault::OpenToOthers)
        << "a link is judged by the folder it leads to";
}

// Every link followed on the way is judged by its owner, wherever it leads:
// one in the middle of the path, and one that another link leads to.
TEST_F(OwnFolderPlaces, ALinkOnThePathIsFollowedOnlyWhenTheUsersOrRoots)
{
    const fs::path target = Made("target");
    fs::create_directory(target / "sub");
    const fs::path links = Made("links");
    fs::create_directory_symlink(target, links / "mine");
    fs::create_directory_symlink(target, links / "theirs");
    fs::create_directory_symlink(links / "theirs", links / "to-theirs");
    // lchown changes the link itself, where chown would follow it and change the target. Giving a
    // link to another account needs root's rights; without them the test stops here, as the cases
    // below would mean nothing.
    ASSERT_EQ(::lchown((links / "theirs").c_str(), 1001, 100), 0);
    const std::string theirs = "is reached through the symbolic link \"" + (links / "theirs").string() +
                               "\", which belongs to user 1001 (bob), not to the user or root";
    // The \"..\" row shows that links are followed before the step up: links/mine leads to target,
    // its parent is the temporary folder, and no \"theirs\" stands there, so there is nothing to
    // refuse. Shortening the path as text would arrive at links/theirs instead. In the last row
    // the same foreign link is fine for user 1001, who owns it.
    const struct
    {
        fs::path path;
        uid_t user;
        std::string reason;
    } cases[] = {
        {links / "mine" / "sub", 1000, ""},           {links / "theirs", 1000, theirs},
        {links / "theirs" / "sub", 1000, theirs},     {links / "to-theirs" / "sub", 1000, theirs},
        {links / "mine" / ".." / "theirs", 1000, ""}, {links / "to-theirs" / "sub", 1001, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string() + " for " + std::to_string(c.user));
        // An empty text means that no link on the way belongs to a stranger; otherwise it names
        // the link at fault, which for to-theirs is the second one followed.
        EXPECT_EQ(plat::ForeignLinkOnPath(c.path, World(c.user)), c.reason);
    }
}

// The IPC folder keeps out every other account, not only their writes.
TEST_F(OwnFolderPlaces, TheIpcFolderRefusesWhatTheRuleRefusesForAnyAccess)
{
    const fs::path folder = Made("ipc");
    struct stat st
    {
    };
    // The real owner and group are read once, since a test cannot choose them freely, and the
    // accounts of each case are made to fit them.
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    for (const detest::FolderCase& c : detest::kFolderCases) {
        SCOPED_TRACE(c.what);
        // One folder serves all cases. chmod replaces the whole mode, so nothing is left over from
        // the case before.
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        std::string error;
        // Only whether it opened is kept: the opened object is gone at the end of this statement,
        // before the next case changes the mode.
        const bool opened = plat::IpcDir::Open(folder, &error, detest::AccountsFor(c, st)).has_value();
        // The flag for any access decides here, so a folder that others can merely read must be
        // refused as well.
        EXPECT_EQ(opened, !c.refusedAtAll) << error;
        if (c.refusedAtAll) {
            EXPECT_NE(error.find("IPC folder \"" + folder.string() + "\""), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

} // namespace
