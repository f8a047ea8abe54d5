// The command channel: one mailbox file per channel in the private IPC
// folder. A write replaces the mailbox whole, through the checked folder; a read takes the file out of
// the folder first, so a command is read once and never half, and takes
// nothing but a regular file of this user.
#include "hostsim/commandchannel.h"

#include "hostapi/hostparams.h"
#include "platform/files.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::size_t kMaxCommand = 256;

bool IsValidCommand(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxCommand &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::optional<std::string> MailboxName(int channel)
{
    if (channel != 1 && channel != 2)
        return std::nullopt;
    return "channel" + std::to_string(channel) + ".cmd";
}

} // namespace

std::optional<std::string> hostsim::TakeCommand(const plat::IpcDir& dir, int channel)
{
    const std::optional<std::string> name = MailboxName(channel);
    std::optional<std::string> content = name ? dir.TakeFile(*name, kMaxCommand) : std::nullopt;
    if (!content || !IsValidCommand(*content))
        return std::nullopt;
    return content;
}

bool VIZUrizezeZodaveRez::ReadCommand(const std::string& /*folder*/, std::string& text, int channel)
{
    text.clear();
    const std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault();
    const std::optional<std::string> content = dir ? hostsim::TakeCommand(*dir, channel) : std::nullopt;
    if (!content)
        return false;
    text = *content;
    return true;
}

bool VIZUrizezeZodaveRez::WriteCommand(const std::string& /*folder*/, const std::string& text, int channel)
{
    if (!IsValidCommand(text))
        return false;
    const std::optional<std::string> name = MailboxName(channel);
    const std::optional<plat::IpcDir> dir = name ? plat::IpcDir::OpenDefault() : std::nullopt;
    return dir && dir->PutFile(*name, text);
}
