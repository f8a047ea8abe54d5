#include "hostsim/devhost/editorlog.h"

#include "platform/files.h"
#include "platform/writefailure.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace devhost {

namespace {

// A terminal or /dev/null takes the output as a file does.
bool TakesOutput(const struct stat& st)
{
    return S_ISREG(st.st_mode) || S_ISCHR(st.st_mode);
}

// Why path was refused: also where the kernel refuses a link in a shared
// sticky folder before O_NOFOLLOW is asked ("Permission denied"), or a FIFO
// without a reader ("No such device or address"), the refusal names what
// stands there.
std::string Why(const std::string& path, int error)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return plat::WriteFailureReason({plat::WriteFault::SymbolicLink, ELOOP});
        if (!TakesOutput(st))
            return plat::WriteFailureReason({plat::WriteFault::NotRegularFile, 0});
    }
    return plat::WriteFailureReason(plat::FailedWith(error));
}

} // namespace

plat::UniqueFd OpenEditorLog(const std::string& path, std::string& why)
{
    // Not blocking, so that a FIFO's open waits for no reader.
    plat::UniqueFd log(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!log.Valid()) {
        why = Why(path, errno);
        return log;
    }
    struct stat st
    {
    };
    if (::fstat(log.Get(), &st) != 0) {
        why = plat::WriteFailureReason(plat::FailedWith(errno));
        return {};
    }
    if (!TakesOutput(st)) {
        why = plat::WriteFailureReason({plat::WriteFault::NotRegularFile, 0});
        return {};
    }
    // The editor's writes wait as any program's do.
    if (::fcntl(log.Get(), F_SETFL, O_APPEND) != 0) {
        why = plat::WriteFailureReason(plat::FailedWith(errno));
        return {};
    }
    return log;
}

} // namespace devhost
