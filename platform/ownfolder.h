#pragma once
// Whether a folder is the user's own: whoever else may write in a folder may
// put a link or a file of theirs at any name the program reads or writes
// there. One rule for every folder whose content the program trusts: the
// folder belongs to the user, and no other account can write it (no write
// bit for others; a group write bit only for the user's private group, the
// user's main group named as the user, listing no members and the main group
// of no other account).
#include "platform/accountwalk.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The accounts and groups as the rule asks about them. Tests hand in a book
// of their own, so that every owner and group can be tried without root.
class AccountBook
{
  public:
    struct Account
    {
        std::string name;
        gid_t mainGroup = 0;
    };
    struct Group
    {
        std::string name;
        bool listsMembers = false;
    };

    virtual ~AccountBook() = default;

    // The account the program runs as.
    virtual uid_t User() const = 0;
    virtual std::optional<Account> AccountOf(uid_t uid) const = 0;
    virtual std::optional<Group> GroupOf(gid_t gid) const = 0;
    // Whether an account other than user has gid as its main group, or why
    // that is not known.
    virtual MainGroupUse MainGroupOfAnother(gid_t gid, uid_t user) const = 0;

    // The system's account and group databases.
    static const AccountBook& System();
};

// What another account must not do in the folder: write (what stands there
// could be replaced), or anything at all (what stands there is not for
// other eyes either).
enum class FolderAccess { Write, Any };

enum class FolderFault { None, NotFolder, OtherOwner, OpenToOthers, OpenToGroup, AccessList };

struct FolderVerdict
{
    FolderFault fault = FolderFault::None;
    // Why, as the user reads it after the folder's name; empty when the folder is the user's.
    std::string reason;

    bool IsOwn() const { return fault == FolderFault::None; }
};

// The folder that st describes; accessList when it carries an access list
// beyond its mode bits.
FolderVerdict JudgeFolder(const struct stat& st, bool accessList, FolderAccess access,
                          const AccountBook& book);

// The folder open as fd.
FolderVerdict JudgeOpenFolder(int fd, FolderAccess access, const AccountBook& book = AccountBook::System());

// What CheckFolder judges when the folder is not there: nothing (whatever
// would read there finds nothing), or the nearest folder above it that
// stands, where it would be made.
enum class MissingFolder { Passes, JudgesWhereMade };

// The folder at path, a link to it followed: the folder judged and the
// verdict. A path that cannot be looked at is refused by whatever tries to
// use it, not here.
struct FolderCheck
{
    std::filesystem::path folder;
    FolderVerdict verdict;

    bool IsOwn() const { return verdict.IsOwn(); }
    // "WHAT "PATH" REASON"; empty when the folder is the user's.
    std::string Refusal(std::string_view what = "the folder") const;
};
FolderCheck CheckFolder(const std::filesystem::path& path, MissingFolder missing,
                        FolderAccess access = FolderAccess::Write,
                        const AccountBook& book = AccountBook::System());

// A symbolic link on the way to path, its last name included, that neither
// the user nor root owns: whoever owns a link may aim it elsewhere at any
// time, whatever the folder it leads to. Why, as the user reads it after
// the path ("is reached through ..."); empty when every link followed is
// the user's or root's. The walk stops where nothing stands.
std::string ForeignLinkOnPath(const std::filesystem::path& path,
                              const AccountBook& book = AccountBook::System());

} // namespace plat
