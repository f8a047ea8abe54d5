/*
 * Judges whether a folder is the running user's own, from its stat data, its access list and the
 * account databases. CheckFolder and JudgeOpenFolder gather the facts by path or by descriptor and
 * pass them to JudgeFolder, which returns the first fault it meets and asks an AccountBook about
 * owners and groups. ForeignLinkOnPath answers a separate question, who owns the links along a
 * path.
 */
#include "platform/ownfolder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat {

namespace {

namespace fs = std::filesystem;

// Runs lookup(entry, buffer, size, &found) with a buffer that grows while
// the entry does not fit; true when the entry was found.
template <typename Entry, typename Lookup> bool LookUp(Entry& entry, std::vector<char>& buffer, Lookup lookup)
{
    // The strings in entry point into buffer, so the caller owns the buffer and must copy them out
    // before it goes. The size doubles from 4096 up to kMaxAccountEntryBytes.
    for (buffer.resize(4096); buffer.size() <= kMaxAccountEntryBytes; buffer.resize(buffer.size() * 2)) {
        Entry* found = nullptr;
        const int rc = lookup(&entry, buffer.data(), buffer.size(), &found);
        // Only ERANGE is worth another try. A lookup without a match also returns 0 but leaves
        // found null, hence the double test.
        if (rc != ERANGE)
            return rc == 0 && found != nullptr;
    }
    return false;
}

class SystemAccounts final : public AccountBook
{
  public:
    uid_t User() const override { return ::geteuid(); }

    std::optional<Account> AccountOf(uid_t uid) const override
    {
        passwd entry{};
        std::vector<char> buffer;
        if (!LookUp(entry, buffer, [uid](passwd* e, char* b, std::size_t n, passwd** f) {
                return ::getpwuid_r(uid, e, b, n, f);
            }))
            return std::nullopt;
        return Account{entry.pw_name, entry.pw_gid};
    }

    std::optional<Group> GroupOf(gid_t gid) const override
    {
        group entry{};
        std::vector<char> buffer;
        if (!LookUp(entry, buffer, [gid](group* e, char* b, std::size_t n, group** f) {
                return ::getgrgid_r(gid, e, b, n, f);
            }))
            return std::nullopt;
        // gr_mem is a list ended by a null pointer, so a null first element means no members.
        return Group{entry.gr_name, entry.gr_mem != nullptr && entry.gr_mem[0] != nullptr};
    }

    MainGroupUse MainGroupOfAnother(gid_t gid, uid_t user) const override
    {
        // The walk through the accounts is one per process.
        static std::mutex walk;
        // getpwent_r advances a position shared by the whole process, so two walks at once would
        // each skip accounts.
        const std::scoped_lock hold(walk);
        ::setpwent();
        MainGroupUse use = WalkMainGroups(gid, user, ::getpwent_r);
        ::endpwent();
        return use;
    }
};

// The mask keeps the setuid, setgid and sticky bits and drops the file type: 040775 becomes
// "0775".
std::string ModeText(const struct stat& st)
{
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return mode;
}

std::string UserText(uid_t uid, const AccountBook& book)
{
    const std::optional<AccountBook::Account> account = book.AccountOf(uid);
    return "user " + std::to_string(uid) + (account ? " (" + account->name + ")" : std::string());
}

// Why the group is not the user's alone; empty when it is.
std::string SharedGroup(gid_t gid, const AccountBook& book)
{
    // A lookup without an answer yields a reason too, so an account database that cannot be read
    // refuses the folder instead of passing it.
    const uid_t user = book.User();
    const std::optional<AccountBook::Account> account = book.AccountOf(user);
    if (!account)
        return "the user has no account entry";
    if (account->mainGroup != gid)
        return "it is not the user's main group";
    const std::optional<AccountBook::Group> group = book.GroupOf(gid);
    if (!group)
        return "it has no group entry";
    if (group->listsMembers)
        return "it lists members";
    const MainGroupUse use = book.MainGroupOfAnother(gid, user);
    // Tested before byAnother, since a walk that could not tell proves nothing by having found no
    // other account.
    if (!use.unknown.empty())
        return "whether other accounts have it as their main group is not known: " + use.unknown;
    if (use.byAnother)
        return "it is the main group of other accounts";
    if (group->name != account->name)
        return "it is not named as the user";
    return {};
}

std::string GroupText(gid_t gid, const AccountBook& book)
{
    const std::optional<AccountBook::Group> group = book.GroupOf(gid);
    return group ? "\"" + group->name + "\"" : std::to_string(gid);
}

bool HasAccessList(int fd)
{
    // With size 0 the call only reports the attribute's length. An absent attribute or a failed
    // call gives -1 and reads as no list.
    return ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) > 0;
}

// getxattr follows links as the stat in CheckFolder does, so both describe the same folder.
bool HasAccessList(const fs::path& path)
{
    return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

} // namespace

const AccountBook& AccountBook::System()
{
    static const SystemAccounts accounts;
    return accounts;
}

FolderVerdict JudgeFolder(const struct stat& st, bool accessList, FolderAccess access,
                          const AccountBook& book)
{
    if (!S_ISDIR(st.st_mode))
        return {FolderFault::NotFolder, "is not a folder"};
    const uid_t user = book.User();
    // The owner is tested before the mode because an owner can change the mode bits at any time. A
    // folder of root's fails here as well unless the program runs as root.
    if (st.st_uid != user)
        return {FolderFault::OtherOwner,
                "belongs to " + UserText(st.st_uid, book) + ", not to " + UserText(user, book)};
    const bool any = access == FolderAccess::Any;
    const std::string may = any ? "can be reached by" : "can be written by";
    // Under Write only the w bits count: 0755 passes and 0775 goes on to the group tests. Under
    // Any, 0755 already fails here.
    const mode_t others = any ? S_IRWXO : S_IWOTH;
    const mode_t group = any ? S_IRWXG : S_IWGRP;
    const std::string mode = " (mode " + ModeText(st) + ")";
    if ((st.st_mode & others) != 0)
        return {FolderFault::OpenToOthers, may + " other users" + mode};
    // This holds with an access list too: the group bits then show the list's mask, and what the
    // mask lacks no named account or group gets.
    if ((st.st_mode & group) == 0)
        return {};
    // With an access list the group bits only bound what the list grants
    // to other accounts.
    if (accessList)
        return {FolderFault::AccessList, may + " the other accounts its access list names" + mode};
    // Left to the end because it may walk through all the accounts.
    if (const std::string shared = SharedGroup(st.st_gid, book); !shared.empty())
        return {FolderFault::OpenToGroup, may + " the members of the group " + GroupText(st.st_gid, book) +
                                              mode + ", which is not the user's private group: " + shared};
    return {};
}

FolderVerdict JudgeOpenFolder(int fd, FolderAccess access, const AccountBook& book)
{
    struct stat st
    {
    };
    // A failure to look is a fault here, whereas CheckFolder lets it pass.
    if (::fstat(fd, &st) != 0)
        return {FolderFault::NotFolder, std::string("cannot be looked at: ") + std::strerror(errno)};
    return JudgeFolder(st, HasAccessList(fd), access, book);
}

std::string FolderCheck::Refusal(std::string_view what) const
{
    return IsOwn() ? std::string() : std::string(what) + " \"" + folder.string() + "\" " + verdict.reason;
}

FolderCheck CheckFolder(const fs::path& path, MissingFolder missing, FolderAccess access,
                        const AccountBook& book)
{
    fs::path folder = path.empty() ? fs::path(".") : path;
    struct stat st
    {
    };
    // With JudgesWhereMade each ENOENT moves one name up: for a/b/c where only a stands, a is
    // judged. Other errors return the default verdict, which counts as own.
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || missing == MissingFolder::Passes)
            return {folder, {}};
        fs::path above = folder.parent_path();
        if (above.empty())
            above = ".";
        // The root is its own parent, and "." comes back as "." from the line above; without this
        // test the loop would not end for them.
        if (above == folder)
            return {folder, {}};
        folder = above;
    }
    return {folder, JudgeFolder(st, HasAccessList(folder), access, book)};
}

std::string ForeignLinkOnPath(const fs::path& path, const AccountBook& book)
{
    // As the kernel follows links, one name at a time: `done` holds no link,
    // so ".." after a link leads where the kernel would lead.
    constexpr int kMaxLinks = 40;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return {};
    // The names still to follow, the next one last.
    std::vector<fs::path> rest;
    // Names go on in reverse, so for a/b the a is taken first. The root is dropped here because
    // done carries it.
    const auto push = [&rest](const fs::path& names) {
        const fs::path relative = names.relative_path();
        for (auto it = relative.end(); it != relative.begin();)
            rest.push_back(*--it);
    };
    push(absolute);
    fs::path done = absolute.root_path();
    const uid_t user = book.User();
    for (int links = 0; !rest.empty();) {
        const fs::path name = rest.back();
        rest.pop_back();
        // A trailing slash leaves an empty last name.
        if (name.empty() || name == ".")
            continue;
        // At the root parent_path gives the root again, so a surplus ".." stays there, as in the
        // kernel.
        if (name == "..") {
            done = done.parent_path();
            continue;
        }
        const fs::path next = done / name;
        struct stat st
        {
        };
        // lstat looks at the link itself, not at its target.
        if (::lstat(next.c_str(), &st) != 0)
            return {};
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (st.st_uid != user && st.st_uid != 0)
            return "is reached through the symbolic link \"" + next.string() + "\", which belongs to " +
                   UserText(st.st_uid, book) + ", not to the user or root";
        // A loop fails whoever follows the path anyway.
        const fs::path target = fs::read_symlink(next, error);
        if (error || ++links > kMaxLinks)
            return {};
        // A relative target starts from done, which is still the folder holding the link: /a/l
        // aimed at ../b goes from /a to / and then to /b.
        if (target.is_absolute())
            done = target.root_path();
        push(target);
    }
    return {};
}

} // namespace plat
