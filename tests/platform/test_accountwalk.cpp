// The walk through the accounts that tells whether a group is another
// account's main group: an entry that does not fit is read again in a larger
// buffer, and a walk that cannot finish says so rather than "no other".
#include "platform/accountwalk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One step of the scripted account list: an entry that needs a buffer of
// `bytes`, or an error that getpwent_r answers in its place.
struct Step
{
    uid_t uid = 0;
    gid_t gid = 0;
    std::size_t bytes = 64;
    int error = 0;
};

// getpwent_r over steps: an entry that does not fit answers ERANGE and is
// given again at the next call, as the system's does.
plat::AccountStep Scripted(const std::vector<Step>& steps)
{
    return [steps, at = std::size_t{0}](passwd* entry, char* /*buffer*/, std::size_t size,
                                        passwd** found) mutable {
        *found = nullptr;
        if (at == steps.size())
            return ENOENT;
        const Step& step = steps[at];
        if (step.error != 0) {
            ++at;
            return step.error;
        }
        if (size < step.bytes)
            return ERANGE;
        ++at;
        entry->pw_uid = step.uid;
        entry->pw_gid = step.gid;
        *found = entry;
        return 0;
    };
}

TEST(AccountWalk, FindsAnotherAccountOrSaysWhyItCannot)
{
    constexpr uid_t kUser = 1000;
    constexpr gid_t kGroup = 100;
    const std::size_t huge = plat::kMaxAccountEntryBytes + 1;
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        bool byAnother;
        const char* unknown; // a part of why it is not known; empty when known
    } cases[] = {
        {"nobody else", {{0, 0}, {kUser, kGroup}, {1001, 1001}}, false, ""},
        {"another account", {{kUser, kGroup}, {1001, kGroup}}, true, ""},
        {"a large entry is read again, then another account",
         {{1002, 1002, 300000}, {1001, kGroup}},
         true,
         ""},
        {"an entry beyond the bound first", {{1002, 1002, huge}, {1001, kGroup}}, false, "larger than 1 MiB"},
        {"an error midway", {{0, 0}, {0, 0, 64, EIO}, {1001, kGroup}}, false, std::strerror(EIO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::MainGroupUse use = plat::WalkMainGroups(kGroup, kUser, Scripted(c.steps));
        EXPECT_EQ(use.byAnother, c.byAnother);
        EXPECT_EQ(use.unknown.empty(), std::string(c.unknown).empty()) << use.unknown;
        EXPECT_NE(use.unknown.find(c.unknown), std::string::npos) << use.unknown;
    }
}

} // namespace
