#pragma once
// The user's settings in the section "Settings" of the settings store
// (organisation "Velmont", application "Zurazer Arivir"). Every value read is
// taken into the range the editor can work with; whatever is missing or
// cannot be read takes its default.
#include "model/editorsettings.h"
#include "platform/ownfolder.h"

#include <QSettings>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The values of the section under the frame's member names, with their defaults.
using RegistrySettings = CStoredSettings;

// What the defaults and bounds depend on: the desktop's work area and the
// default galleries (strings 3045 and 3046 of the language bundle).
struct SettingsContext
{
    plat::Rect workArea;
    std::string defFontDefault;
    std::string selGalleryDefault;
};

// The user's own store's file, below the desktop's configuration folder.
// Tests never open it: they hand LoadSettings and SaveSettings a store on a
// file of their own.
std::filesystem::path UserSettingsFile();

// Why a store on this file could not keep the run's settings: the message
// and the path it names; no message when the store can be used. A folder's
// place taken by something else would leave every write to fail, and a lock
// that is no regular file would hold up every write for good. A look that
// never blocks, whatever stands there.
struct StoreRefusal
{
    StoreRefusal() = default;
    StoreRefusal(int id, std::string named, std::string why = {})
        : messageId(id), path(std::move(named)), reason(std::move(why))
    {
    }

    int messageId = 0;
    std::string path;
    // For a folder another account owns or may write: why, as every
    // folder the program trusts says it after the folder's name.
    std::string reason;
};
StoreRefusal RefusalOf(const std::filesystem::path& file,
                       const plat::AccountBook& accounts = plat::AccountBook::System());
// Tells the user of a refusal that has a message.
void ShowStoreRefusal(const StoreRefusal& refusal);
// The lock that the store takes to write its file.
std::filesystem::path StoreLockFile(const std::filesystem::path& file);
// False when another program held the store's lock for the whole limit;
// a lock taken is let go at once. Such a holder keeps this run's settings out.
bool IsStoreLockFree(const std::filesystem::path& file, std::chrono::milliseconds limit);

// Store files larger than this are not read.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;

// The store on file, opened as every outside file is: null when it is
// refused (see RefusalOf; a pipe would hold up the start, a folder or a
// device can neither be read nor replaced) or the file is too large. A file
// not there yet is made when the settings are saved.
std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file);
// Whether the store's file could not be read as a store; the store reads
// its file only when first asked, at the latest here.
bool IsDamagedStore(QSettings& store);

RegistrySettings LoadSettings(QSettings& store, const SettingsContext& context);
// What an empty store gives.
RegistrySettings DefaultSettings(const SettingsContext& context);
void SaveSettings(QSettings& store, const RegistrySettings& settings);
// Everything the editor keeps in the store goes: the settings, the bar
// layout and whatever else lies under the program's key.
void DeleteSettings(QSettings& store);

// The placement when none is stored: shown normally, filling the work area.
WindowPlacement DefaultPlacement(const SettingsContext& context);
// The ten numbers of "WindowPos"; nullopt unless all ten are there.
std::optional<WindowPlacement> ParseWindowPos(std::string_view text);
std::string FormatWindowPos(const WindowPlacement& placement);
// A stored placement made safe to show: shown normally or maximized, never
// hidden or minimized, its normal rectangle not empty and on the work area.
WindowPlacement ShowablePlacement(WindowPlacement placement, const SettingsContext& context);
// A gallery setting is "bml\NAME" or "bmp\NAME" with NAME one plain folder name.
bool IsGalleryKey(std::string_view key);
