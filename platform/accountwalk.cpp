#include "platform/accountwalk.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {

MainGroupUse WalkMainGroups(gid_t gid, uid_t user, const AccountStep& next)
{
    // An account the walk did not see may be the one that shares the group,
    // so a walk that stops short answers nothing.
    passwd entry{};
    std::vector<char> buffer(16384);
    for (;;) {
        passwd* found = nullptr;
        const int rc = next(&entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE) {
            if (buffer.size() >= kMaxAccountEntryBytes)
                return {false, "an account entry is larger than " +
                                   std::to_string(kMaxAccountEntryBytes >> 20) + " MiB"};
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc == ENOENT || (rc == 0 && found == nullptr))
            return {};
        if (rc != 0)
            return {false, std::string("the accounts cannot all be read: ") + std::strerror(rc)};
        if (found->pw_gid == gid && found->pw_uid != user)
            return {true, {}};
    }
}

} // namespace plat
