/*
 * Plants an obstacle at a path where a test is about to write, then checks on disk that the write
 * left it alone. The PlantedTarget constructor clears the path, writes a known text to the outside
 * file and creates the obstacle. Unchanged() later compares both paths with what was planted, and
 * Refusal() gives the fault that belongs to the kind. RunAsNobody() uses none of this: it runs a
 * body in a forked child that has given up root, whom file modes such as 0444 do not stop.
 */
#include "tests/support/hostiletarget.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace detest {

namespace {

namespace fs = std::filesystem;

constexpr const char* kOutsideText = "outside";
constexpr const char* kReadOnlyText = "read-only";

// A file that cannot be opened gives an empty string, which equals neither constant, so a deleted
// file counts as changed.
std::string Text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

const std::vector<HostileTarget>& HostileTargets()
{
    static const std::vector<HostileTarget> all = {HostileTarget::Fifo, HostileTarget::DanglingLink,
                                                   HostileTarget::OutsideLink, HostileTarget::ReadOnlyFile,
                                                   HostileTarget::Folder};
    return all;
}

const char* HostileLabel(HostileTarget target)
{
    switch (target) {
    case HostileTarget::Fifo:
        return "FIFO";
    case HostileTarget::DanglingLink:
        return "dangling link";
    case HostileTarget::OutsideLink:
        return "link to an outside file";
    case HostileTarget::ReadOnlyFile:
        return "0444 file";
    case HostileTarget::Folder:
        return "folder";
    }
    return "";
}

PlantedTarget::PlantedTarget(HostileTarget target, fs::path path, fs::path outside)
    : m_target(target), m_path(std::move(path)), m_outside(std::move(outside))
{
    std::error_code ignored;
    // Clears the way for mkfifo and create_symlink, which fail on an existing name. A link is
    // removed itself, not what it leads to.
    fs::remove_all(m_path, ignored);
    // Written for every kind, not just OutsideLink, because Unchanged() checks this text first
    // whatever the kind.
    std::ofstream(m_outside, std::ios::binary) << kOutsideText;
    switch (target) {
    case HostileTarget::Fifo:
        ::mkfifo(m_path.c_str(), 0600);
        break;
    case HostileTarget::DanglingLink:
        // "nowhere" is not created here, so its later existence shows that a write followed the
        // link.
        fs::create_symlink(m_outside.parent_path() / "nowhere", m_path);
        break;
    case HostileTarget::OutsideLink:
        fs::create_symlink(m_outside, m_path);
        break;
    case HostileTarget::ReadOnlyFile:
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the mode changes.
        std::ofstream(m_path, std::ios::binary) << kReadOnlyText;
        ::chmod(m_path.c_str(), 0444);
        break;
    case HostileTarget::Folder:
        fs::create_directory(m_path);
        break;
    }
}

::testing::AssertionResult PlantedTarget::Unchanged() const
{
    // symlink_status looks at the link itself; status() would report on its target, and is_symlink
    // could never hold.
    const fs::file_status status = fs::symlink_status(m_path);
    if (Text(m_outside) != kOutsideText)
        return ::testing::AssertionFailure() << "the outside file was written";
    bool same = false;
    switch (m_target) {
    case HostileTarget::Fifo:
        same = fs::is_fifo(status);
        break;
    case HostileTarget::DanglingLink:
        same = fs::is_symlink(status) && !fs::exists(m_outside.parent_path() / "nowhere");
        break;
    case HostileTarget::OutsideLink:
        same = fs::is_symlink(status) && fs::read_symlink(m_path) == m_outside;
        break;
    case HostileTarget::ReadOnlyFile:
        // The mode must be exactly 0444: a replacement with the same text but mode 0644 still
        // counts as a change.
        same =
            fs::is_regular_file(status) && Text(m_path) == kReadOnlyText &&
            status.permissions() == (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    case HostileTarget::Folder:
        same = fs::is_directory(status) && fs::is_empty(m_path);
        break;
    }
    if (!same)
        return ::testing::AssertionFailure()
               << "the " << HostileLabel(m_target) << " was replaced or changed";
    return ::testing::AssertionSuccess();
}

plat::WriteFault PlantedTarget::Refusal() const
{
    switch (m_target) {
    case HostileTarget::Fifo:
    case HostileTarget::Folder:
        return plat::WriteFault::NotRegularFile;
    case HostileTarget::DanglingLink:
    case HostileTarget::OutsideLink:
        return plat::WriteFault::SymbolicLink;
    case HostileTarget::ReadOnlyFile:
        return plat::WriteFault::NoPermission;
    }
    return plat::WriteFault::None;
}

::testing::AssertionResult RunAsNobody(const std::function<bool()>& body)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr)
        return ::testing::AssertionSuccess() << "skipped: not root, or no user nobody";
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: after setuid the process may no longer change its groups. The chain
        // stops at the first failure, so body never runs with root's rights. Only its bool reaches
        // the parent, as exit code 0 or 1.
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                        ::setuid(nobody->pw_uid) == 0 && body();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "no child process";
    // The message shows the raw wait status: a body that gives false exits with 1, which appears
    // as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the write as nobody went wrong (status " << status << ")";
    return ::testing::AssertionSuccess();
}

} // namespace detest
