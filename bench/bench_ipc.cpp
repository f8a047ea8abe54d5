// 10,000 host commands in one burst from one process to another through the
// command link and the host library's channel, as devhost sends them to the
// editor. The receiver checks that every command arrives once and in order,
// and reports its CPU time and the times it woke up while it waited idle (a
// wait that polled would wake up again and again) and its CPU time during the
// burst.
#include "hostapi/hostparams.h"
#include "platform/ipclink.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kCommands = 10000;
constexpr auto kIdle = 500ms;

struct ReceiverReport
{
    int received = 0;
    bool inOrder = true;
    double idleCpuMs = 0;
    long idleWakeups = 0;
    double burstCpuMs = 0;
};

rusage Usage()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuMs(const rusage& usage)
{
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::string CommandText(int i)
{
    return "CMD_SEL_DISPLAY " + std::to_string(i);
}

// The editor's side: takes commands until all have come or none comes for a while.
ReceiverReport Receive(int readyFd)
{
    plat::CommandLink link = plat::CommandLink::Open(plat::IpcDir::OpenDefault().value()).value();
    VIZUrizezeZodaveRez host;
    ReceiverReport report;
    [[maybe_unused]] const ssize_t n = ::write(readyFd, "r", 1);
    rusage before = Usage();
    for (int i = 0; i < kCommands; ++i) {
        std::string text;
        const auto read = [&] { return host.ReadCommand("", text, 2); };
        if (link.Receive(link.Command(), read, plat::DeadlineAfter(10s)) != plat::WaitResult::Signalled)
            break;
        if (i == 0) {
            const rusage woken = Usage();
            report.idleCpuMs = CpuMs(woken) - CpuMs(before);
            report.idleWakeups = woken.ru_nvcsw - before.ru_nvcsw;
            before = woken;
        }
        report.inOrder = report.inOrder && text == CommandText(i);
        ++report.received;
    }
    report.burstCpuMs = CpuMs(Usage()) - CpuMs(before);
    return report;
}

// A folder on tmpfs where there is one, as the user's runtime folder is.
std::filesystem::path MakeIpcFolder()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/bench_ipc.XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return std::filesystem::path(pattern) / "ipc";
}

void BM_CommandBurst(benchmark::State& state)
{
    const std::filesystem::path ipc = MakeIpcFolder();
    ::setenv("DISPLAYEDITOR_IPC_DIR", ipc.c_str(), 1);
    plat::CommandLink link = plat::CommandLink::Open(plat::IpcDir::OpenDefault().value()).value();
    VIZUrizezeZodaveRez host;
    ReceiverReport report;
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            std::abort();
        const pid_t child = ::fork();
        if (child == 0) {
            report = Receive(pipeFds[1]);
            _exit(::write(pipeFds[1], &report, sizeof report) == sizeof report ? 0 : 1);
        }
        char ready = 0;
        if (::read(pipeFds[0], &ready, 1) != 1)
            std::abort();
        std::this_thread::sleep_for(kIdle);
        const auto start = std::chrono::steady_clock::now();
        int sent = 0;
        for (; sent < kCommands; ++sent) {
            const std::string text = CommandText(sent);
            const auto write = [&] { return host.WriteCommand("", text, 2); };
            if (link.Send(link.Command(), write, plat::DeadlineAfter(10s)) !=
                plat::CommandLink::SendResult::Sent)
                break;
        }
        const bool got = ::read(pipeFds[0], &report, sizeof report) == sizeof report;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (!got || sent != kCommands || report.received != kCommands || !report.inOrder) {
            state.SkipWithError("a command was lost, repeated or out of order");
            break;
        }
    }
    state.counters["commands"] = kCommands;
    state.counters["receiver_idle_cpu_ms"] = report.idleCpuMs;
    state.counters["receiver_idle_wakeups"] = static_cast<double>(report.idleWakeups);
    state.counters["receiver_burst_cpu_ms"] = report.burstCpuMs;
    state.SetItemsProcessed(state.iterations() * kCommands);
    std::filesystem::remove_all(ipc.parent_path());
}
BENCHMARK(BM_CommandBurst)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
