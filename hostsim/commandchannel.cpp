// The command channel: one mailbox file per channel in the private IPC
// folder. A write replaces the mailbox whole; a read takes the file out of
// the folder first, so a command is read once and never half.
#include "hostapi/hostparams.h"

#include "platform/files.h"
#include "platform/ipcdir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

namespace {

constexpr std::size_t kMaxCommand = 256;

bool IsValidCommand(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxCommand &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::optional<std::filesystem::path> Mailbox(int channel)
{
    if (channel != 1 && channel != 2)
        return std::nullopt;
    auto dir = plat::IpcDir::OpenDefault();
    if (!dir)
        return std::nullopt;
    return dir->Path() / ("channel" + std::to_string(channel) + ".cmd");
}

// Reads at most max + 1 bytes of a regular file without following a link.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t max)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string buffer(max + 1, '\0');
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n >= 0)
            text = buffer.substr(0, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

bool VIZUrizezeZodaveRez::ReadCommand(const std::string& /*folder*/, std::string& text, int channel)
{
    text.clear();
    auto mailbox = Mailbox(channel);
    if (!mailbox)
        return false;
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".taken.%016llx", static_cast<unsigned long long>(rng()));
    const std::filesystem::path taken =
        mailbox->parent_path() / ("." + mailbox->filename().string() + suffix);
    if (::rename(mailbox->c_str(), taken.c_str()) != 0)
        return false;
    auto content = ReadSmallFile(taken, kMaxCommand);
    ::unlink(taken.c_str());
    if (!content || !IsValidCommand(*content))
        return false;
    text = *content;
    return true;
}

bool VIZUrizezeZodaveRez::WriteCommand(const std::string& /*folder*/, const std::string& text, int channel)
{
    if (!IsValidCommand(text))
        return false;
    auto mailbox = Mailbox(channel);
    return mailbox && plat::WriteFileAtomic(*mailbox, text.data(), text.size());
}
