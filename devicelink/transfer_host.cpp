// Telling the host about a transfer, and the pause that gives it time to react.
#include "devicelink/hostcommandlink.h"
#include "devicelink/transfersteps.h"
#include "hostapi/hostparams.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <optional>

namespace {

// The editor's channel to the host.
constexpr int kEditorChannel = 1;

} // namespace

void transfer::PauseAfterExport(const Pause& pause)
{
    if (pause)
        pause(kPauseAfterExport);
}

bool transfer::TellHostExported(CHostCommandLink* link, const std::string& exeDir, int level)
{
    // The channel and its event change together, so the host reads the
    // command the event announces. The device lock is held meanwhile: a
    // channel that stays taken leaves the host untold rather than the device
    // locked for good.
    plat::CommandLink* open = link ? link->Link() : nullptr;
    const std::optional<plat::NamedMutexLock> channel =
        open ? open->ChannelMutex().TryLock(kChannelWait) : std::nullopt;
    if (!channel)
        return false;
    VIZUrizezeZodaveRez host;
    return host.WriteCommand(exeDir, plat::Format(csFmtCmdExport, level), kEditorChannel) &&
           link->m_evtResponse.Set();
}
