// The files of the IPC folder with any content, or something else in their
// place: the first byte chooses the event, the mutex or the host's mailbox,
// the second what stands under its name (a file with the rest as content, a
// FIFO, a link to such a file, a folder). Nothing may block or crash; an
// event works whatever its file held, a mutex whatever stands at its name,
// and only a regular file is read.
#include "hostapi/hostparams.h"
#include "platform/ipcevent.h"
#include "platform/ipcmutex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Kind { File, Fifo, Link, Folder };

struct Folders
{
    fs::path ipc;
    fs::path outside;
};

// Removed at exit; a plain array, as the handler runs after static objects are gone.
char g_base[] = "/tmp/fuzz-ipcfiles-XXXXXX";

const Folders& Setup()
{
    static const Folders folders = [] {
        if (!::mkdtemp(g_base))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(g_base, ec);
        });
        const Folders f{fs::path(g_base) / "ipc", fs::path(g_base) / "outside"};
        fs::create_directory(f.ipc);
        fs::permissions(f.ipc, fs::perms::owner_all);
        ::setenv("DISPLAYEDITOR_IPC_DIR", f.ipc.c_str(), 1);
        return f;
    }();
    return folders;
}

void Put(const fs::path& path, std::string_view content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        std::abort();
    ::close(fd);
}

void Place(const std::string& name, Kind kind, std::string_view content)
{
    const Folders& f = Setup();
    const fs::path path = f.ipc / name;
    fs::remove_all(path);
    switch (kind) {
    case Kind::File:
        Put(path, content);
        break;
    case Kind::Fifo:
        ::mkfifo(path.c_str(), 0600);
        break;
    case Kind::Link:
        Put(f.outside, content);
        fs::create_symlink(f.outside, path);
        break;
    case Kind::Folder:
        fs::create_directory(path);
        break;
    }
}

void Event(const plat::IpcDir& dir, Kind kind, std::string_view content)
{
    Place("Fuzz.event", kind, content);
    std::optional<plat::NamedEvent> event = plat::NamedEvent::Create(dir, "Fuzz");
    if (event.has_value() != (kind == Kind::File))
        __builtin_trap();
    if (!event)
        return;
    if (content.size() < 8 && !event->IsSet()) // a lost state reads as set
        __builtin_trap();
    if (event->Wait(0ms) == plat::WaitResult::Failed)
        __builtin_trap();
    if (!event->Set() || !event->IsSet() || event->Wait(0ms) != plat::WaitResult::Signalled)
        __builtin_trap();
    if (!event->Reset() || event->IsSet() ||
        event->WaitForReset(plat::DeadlineAfter(0ms)) != plat::WaitResult::Signalled)
        __builtin_trap();
}

void Mutex(const plat::IpcDir& dir, Kind kind, std::string_view content)
{
    Place("Fuzz.mutex", kind, content);
    // Whatever stands at its name, the mutex works; only a regular file keeps
    // the record that says the holder before let go.
    const std::optional<plat::NamedMutex> mutex = plat::NamedMutex::Create(dir, "Fuzz");
    if (!mutex)
        __builtin_trap();
    std::optional<plat::NamedMutexLock> held = mutex->TryLock(0ms);
    if (!held || (kind != Kind::File && !held->Abandoned()))
        __builtin_trap();
    held->Unlock();
    if (!mutex->TryLock(0ms))
        __builtin_trap();
}

void Mailbox(Kind kind, std::string_view content)
{
    Place("channel2.cmd", kind, content);
    VIZUrizezeZodaveRez host;
    std::string text;
    const bool read = host.ReadCommand("", text, 2);
    const bool valid =
        kind == Kind::File && !content.empty() && content.size() <= 256 &&
        std::all_of(content.begin(), content.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (read != valid || (read && text != content))
        __builtin_trap();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(Setup().ipc / "channel2.cmd", ec)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Setup().ipc);
    if (!dir)
        std::abort();
    const Kind kind = static_cast<Kind>(data[1] % 4);
    const std::string_view content(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[0] % 3) {
    case 0:
        Event(*dir, kind, content);
        break;
    case 1:
        Mutex(*dir, kind, content);
        break;
    default:
        Mailbox(kind, content);
        break;
    }
    return 0;
}
