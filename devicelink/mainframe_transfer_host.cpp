// Telling the host about a transfer, and the pause that gives it time to react.
#include "app/stringconstants.h"
#include "devicelink/mainframe_transfer.h"
#include "hostapi/hostparams.h"
#include "platform/format.h"
#include "platform/ipcdir.h"
#include "platform/ipcevent.h"
#include "platform/ipclink.h"

#include <optional>
#include <thread>
#include <utility>

namespace {

// The editor's channel to the host.
constexpr int kEditorChannel = 1;

transfer::Pause& CurrentPause()
{
    static transfer::Pause pause = [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    };
    return pause;
}

} // namespace

transfer::Pause transfer::SetPause(Pause pause)
{
    return std::exchange(CurrentPause(), std::move(pause));
}

void transfer::PauseAfterExport()
{
    if (CurrentPause())
        CurrentPause()(kPauseAfterExport);
}

bool transfer::TellHostExported(const std::string& exeDir, int level)
{
    VIZUrizezeZodaveRez host;
    if (!host.WriteCommand(exeDir, plat::Format(csFmtCmdExport, level), kEditorChannel))
        return false;
    // The host waits on the response event and then reads the channel.
    const std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault();
    std::optional<plat::NamedEvent> response =
        dir ? plat::NamedEvent::Create(*dir, plat::CommandLink::kResponseEvent) : std::nullopt;
    return response && response->Set();
}
