// Holds the host's device lock, as the host does while it works on the device.
#include "hostapi/hostparams.h"
#include "hostsim/devhost/arguments.h"
#include "hostsim/devhost/commandtable.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace devhost {

namespace {

int Lock(const std::vector<std::string>& words)
{
    Arguments args(words, {"--hold"});
    const auto seconds = args.IntOption("--hold", 0, 24 * 3600);
    // --hold has no default: without it the command ends in the usage message, while 0 takes the
    // lock and releases it at once.
    if (!args.Ok() || !seconds || !args.Words().empty())
        return Usage("lock");
    const std::string folder = HostFolder().string();
    VIZUrizezeZodaveRez host;
    // Lock returns 0 when the lock was not taken. The failure text tells the two cases apart:
    // empty means that another process holds it.
    if (host.Lock(folder) == 0) {
        const std::string failure = host.GetLockFailure();
        if (failure.empty())
            std::cerr << "devhost: another process holds the device lock of " << folder << "\n";
        else
            std::cerr << "devhost: cannot take the device lock: " << failure << "\n";
        return kFailed;
    }
    // std::endl flushes, so whoever reads devhost through a pipe sees the line while the lock is
    // held, not just when the process ends.
    std::cout << "locked" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(*seconds));
    host.UnLock(folder);
    std::cout << "released" << std::endl;
    return kOk;
}

const CommandRegistration kCommands{
    {"lock", "--hold SECONDS", "takes the host's device lock, prints \"locked\", holds it, then releases it",
     &Lock},
};

} // namespace

} // namespace devhost
