#pragma once
// The user's settings in the section "Settings" of the settings store
// (organisation "Velmont", application "Zurazer Arivir"). Every value read is
// taken into the range the editor can work with; whatever is missing or
// cannot be read takes its default.
#include "model/editorsettings.h"

#include <QSettings>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The user's own store. Tests never open it: they hand LoadSettings and
// SaveSettings a store on a file of their own.
std::unique_ptr<QSettings> OpenUserSettings();

RegistrySettings LoadSettings(QSettings& store, const SettingsContext& context);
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
