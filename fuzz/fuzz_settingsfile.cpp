// Whatever stands where the configuration file and the settings store are
// looked for, and whatever they hold: the start reads them without waiting
// on them and gets settings within their bounds. The first byte chooses what
// stands there (a file with the rest as its text, a pipe without a writer, a
// folder, a link to a device), and what stands at the store's lock. A store
// that is opened takes the settings back without waiting on its lock.
#include "app/configfile.h"
#include "app/settingsstore.h"

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_settingsfile.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Place(const std::filesystem::path& path, std::uint8_t kind, const char* data, std::size_t size)
{
    std::filesystem::remove_all(path);
    switch (kind % 4) {
    case 0:
        std::ofstream(path, std::ios::binary).write(data, static_cast<std::streamsize>(size));
        break;
    case 1:
        ::mkfifo(path.c_str(), 0600);
        break;
    case 2:
        std::filesystem::create_directory(path);
        break;
    default:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t kind = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::filesystem::path config = Folder() / "displayeditor.cfg";
    const std::filesystem::path storeFile = Folder() / "Zurazer Arivir.conf";
    Place(config, kind, text, size - 1);
    Place(storeFile, kind, text, size - 1);
    const std::uint8_t lockKind = (kind / 4) % 4;
    const std::filesystem::path lock = StoreLockFile(storeFile);
    std::filesystem::remove_all(lock);
    if (lockKind != 0)
        Place(lock, lockKind, "", 0);

    const ConfigRead read = ReadConfigFile(config, DefaultConfigSettings(Folder()));
    if ((kind % 4 != 0) != (read.status == ConfigStatus::NotRead) || read.settings.m_nUndoLevels < 0 ||
        read.settings.m_nUndoLevels > 50 || read.settings.m_strDataDir.empty())
        __builtin_trap();

    const std::unique_ptr<QSettings> store = OpenSettingsFile(storeFile);
    if ((kind % 4 != 0 || lockKind != 0) != (store == nullptr))
        __builtin_trap();
    if (store != nullptr) {
        const SettingsContext context{{0, 0, 1280, 800}, "bmp\\Font", "bmp\\Symbols"};
        const RegistrySettings s = LoadSettings(*store, context);
        if (s.m_nLayoutTool < 0 || s.m_nLayoutTool > 3 || s.m_nSymbolTool < 0 || s.m_nSymbolTool > 7 ||
            s.m_nDisplayZoom < 1 || s.m_nLineWidth < 1 || s.m_nLineWidth > 8 || s.m_nGalWidth < 0 ||
            s.m_nGalWidth > 1280)
            __builtin_trap();
        if (!IsStoreLockFree(storeFile, std::chrono::milliseconds(100)))
            __builtin_trap();
        SaveSettings(*store, s);
        store->sync();
    }
    return 0;
}
