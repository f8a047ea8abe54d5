#pragma once
// The language bundle: the strings, menus, accelerators, pictures and cursors
// of one language, read from the module "quresX<letter>.dll" in the program's
// folder. The module carries data only; its bytes are checked like any other
// outside input before anything of it is used.
#include "platform/geometry.h"

#include <QImage>
#include <QKeyCombination>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class StringTable;

// One entry of a menu: a command, a separator, or a popup with entries of
// its own. Texts are in the bundle's code page; '&' marks the mnemonic and a
// TAB starts the text of the shortcut.
struct MenuEntry
{
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string text;
    int command = 0;                // Command
    std::vector<MenuEntry> entries; // Popup
};

struct Accelerator
{
    QKeyCombination key;
    int command = 0;
};

// Pictures are pixel art at their natural size (ARGB32 with transparency);
// PixelArtAt gives them crisp at twice the size.
struct BundleCursor
{
    QImage image;
    Point hotSpot;
};

class LanguageBundle
{
  public:
    int CodePage() const { return m_codePage; }
    const std::map<int, std::string>& Strings() const { return m_strings; }
    // Null when the bundle has no such resource.
    const std::string* String(int id) const;
    const std::vector<MenuEntry>* Menu(int id) const;
    const std::vector<Accelerator>* Accelerators(int id) const;
    const QImage* Bitmap(int id) const;
    const QImage* Icon(int id) const;
    const BundleCursor* Cursor(int id) const;

  private:
    friend class BundleParser;

    int m_codePage = 1252;
    std::map<int, std::string> m_strings;
    std::map<int, std::vector<MenuEntry>> m_menus;
    std::map<int, std::vector<Accelerator>> m_accelerators;
    std::map<int, QImage> m_bitmaps;
    std::map<int, QImage> m_icons;
    std::map<int, BundleCursor> m_cursors;
};

// Null, with the reason in *error when given, for bytes that are no bundle
// of the known version or break one of its limits.
std::unique_ptr<LanguageBundle> ParseLanguageBundle(std::span<const std::uint8_t> data,
                                                    std::string* error = nullptr);

enum class BundleStatus {
    Loaded,
    NotFound,  // no such file in the program folder
    NotUsable, // the file is there but is no module, or holds no valid bundle
};

struct BundleLoad
{
    BundleStatus status = BundleStatus::NotFound;
    std::unique_ptr<LanguageBundle> bundle; // set exactly when Loaded
    std::string detail;                     // why it was not loaded
};

// Loads fileName from programFolder, which must be an absolute path; the
// file name must be one plain path component. No search path is ever used.
// The module is unloaded again before this returns: the bundle is a copy.
BundleLoad LoadLanguageBundle(const std::filesystem::path& programFolder, std::string_view fileName);

// Makes the bundle's code page the run's and puts its strings into the
// table; strings already in the table under other ids stay.
void InstallLanguageBundle(const LanguageBundle& bundle, StringTable& table);

} // namespace plat
