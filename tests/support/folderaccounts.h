#pragma once
// Account books of the tests' own making for the rule on whose folder a
// folder is, and the cases that every place checking a folder must judge
// alike: the test's real folder, its mode set as the case says, seen through
// a book in which the folder's owner and group are what the case says.
#include "platform/ownfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

namespace detest {

class FakeAccounts : public plat::AccountBook
{
  public:
    explicit FakeAccounts(uid_t user) : m_user(user) {}

    FakeAccounts& Add(uid_t uid, std::string name, gid_t mainGroup)
    {
        m_accounts[uid] = {std::move(name), mainGroup};
        return *this;
    }
    FakeAccounts& AddGroup(gid_t gid, std::string name, bool listsMembers = false)
    {
        m_groups[gid] = {std::move(name), listsMembers};
        return *this;
    }

    uid_t User() const override { return m_user; }
    std::optional<Account> AccountOf(uid_t uid) const override
    {
        const auto found = m_accounts.find(uid);
        return found != m_accounts.end() ? std::optional<Account>(found->second) : std::nullopt;
    }
    std::optional<Group> GroupOf(gid_t gid) const override
    {
        const auto found = m_groups.find(gid);
        return found != m_groups.end() ? std::optional<Group>(found->second) : std::nullopt;
    }
    // The walk through the accounts stops short, for the reason why.
    FakeAccounts& FailWalk(std::string why)
    {
        m_walkFailure = std::move(why);
        return *this;
    }

    plat::MainGroupUse MainGroupOfAnother(gid_t gid, uid_t user) const override
    {
        if (!m_walkFailure.empty())
            return {false, m_walkFailure};
        for (const auto& [uid, account] : m_accounts)
            if (uid != user && account.mainGroup == gid)
                return {true, {}};
        return {};
    }

  private:
    uid_t m_user;
    std::map<uid_t, Account> m_accounts;
    std::map<gid_t, Group> m_groups;
    std::string m_walkFailure;
};

// Whose the folder's group is in a case.
enum class FolderGroup {
    Private, // the user's own: named as the user, no members, nobody else's main group
    Users,   // the user's main group, which others have as theirs too (Debian's "users")
    Listed,  // the user's main group, named as the user, but listing members
};

struct FolderCase
{
    const char* what;
    mode_t mode;
    FolderGroup group;
    bool ownerIsOther;   // the folder belongs to another account
    bool refusedToWrite; // another account could write it
    bool refusedAtAll;   // another account could reach into it at all
    const char* reason;  // a part of the reason given
};

inline constexpr FolderCase kFolderCases[] = {
    {"private, 0700", 0700, FolderGroup::Private, false, false, false, ""},
    {"private group, 0770", 0770, FolderGroup::Private, false, false, false, ""},
    {"private group, 0755", 0755, FolderGroup::Private, false, false, true, "can be reached by other users"},
    {"private group, 0777", 0777, FolderGroup::Private, false, true, true, "other users (mode 0777)"},
    {"sticky, 01777", 01777, FolderGroup::Private, false, true, true, "other users (mode 1777)"},
    {"others may write, 0702", 0702, FolderGroup::Private, false, true, true, "other users (mode 0702)"},
    {"users, 0775", 0775, FolderGroup::Users, false, true, true, "(mode 0775)"},
    {"users, 0770", 0770, FolderGroup::Users, false, true, true, "the group \"users\" (mode 0770)"},
    {"users, 0755", 0755, FolderGroup::Users, false, false, true, "other users"},
    {"users, 0750", 0750, FolderGroup::Users, false, false, true, "main group of other accounts"},
    {"users, 0700", 0700, FolderGroup::Users, false, false, false, ""},
    {"a group with members, 0770", 0770, FolderGroup::Listed, false, true, true, "it lists members"},
    {"another owner, 0700", 0700, FolderGroup::Private, true, true, true, "belongs to user"},
};

// The book in which the real folder st describes is as the case says: the
// user "me" owns it (or "other" does) and its group is the case's.
inline FakeAccounts AccountsFor(const FolderCase& c, const struct stat& st)
{
    const uid_t other = st.st_uid + 1;
    FakeAccounts accounts(c.ownerIsOther ? other : st.st_uid);
    const uid_t user = accounts.User();
    accounts.Add(user, "me", st.st_gid).Add(user == other ? st.st_uid : other, "other", st.st_gid + 1);
    accounts.AddGroup(st.st_gid + 1, "other");
    switch (c.group) {
    case FolderGroup::Private:
        accounts.AddGroup(st.st_gid, "me");
        break;
    case FolderGroup::Users:
        accounts.AddGroup(st.st_gid, "users").Add(user + 2, "third", st.st_gid);
        break;
    case FolderGroup::Listed:
        accounts.AddGroup(st.st_gid, "me", true);
        break;
    }
    return accounts;
}

} // namespace detest
