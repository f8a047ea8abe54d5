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
    // The channel and its event change together, so the host reads the command the event announces.
    const std::optional<plat::NamedMutexLock> channel = link ? link->m_mtxCommand.Lock() : std::nullopt;
    VIZUrizezeZodaveRez host;
    return host.WriteCommand(exeDir, plat::Format(csFmtCmdExport, level), kEditorChannel) && link &&
           link->m_evtResponse.Set();
}
