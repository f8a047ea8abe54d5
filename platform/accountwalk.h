#pragma once
// The walk through every account the system lists, to learn whether a group
// is the main group of an account other than the user's. Each step is taken
// as getpwent_r takes it, so that tests can hand in entries of their making.
#include <pwd.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace plat {

// An account or group entry longer than this is not read.
inline constexpr std::size_t kMaxAccountEntryBytes = 1 << 20;

// Whether another account has the group as its main group; unknown says why
// that could not be learned (the walk did not finish), and is empty otherwise.
struct MainGroupUse
{
    bool byAnother = false;
    std::string unknown;
};

using AccountStep = std::function<int(passwd* entry, char* buffer, std::size_t size, passwd** found)>;

MainGroupUse WalkMainGroups(gid_t gid, uid_t user, const AccountStep& next);

} // namespace plat
