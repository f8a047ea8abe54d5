// Every test works on a settings file of its own, never on the user's store.
#include "app/settingsstore.h"
#include "res/resourceids.h"
#include "tests/res/defaultbundle.h"
#include "tests/support/folderaccounts.h"

#include <gtest/gtest.h>

#include <QLockFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// Gives each test a temporary folder and an INI store in it. Tests of reading put raw values in
// with Store and look at what Load makes of them; tests of opening build their own files in the
// same folder.
class SettingsStore : public ::testing::Test
{
  protected:
    // The format is named so that QSettings uses exactly this file and not the platform's own
    // place for settings.
    SettingsStore() : m_store(m_dir.filePath("settings.ini"), QSettings::IniFormat) {}

    void Store(const char* name, const QVariant& value)
    {
        // LoadSettings looks its values up in the Settings group, so callers pass the bare name.
        m_store.setValue(QString("Settings/") + name, value);
    }
    RegistrySettings Load() { return LoadSettings(m_store, m_context); }

    // Must be declared before m_store, whose constructor takes its path from here. The reverse
    // order of destruction also closes the store before the folder is removed.
    QTemporaryDir m_dir;
    QSettings m_store;
    // The work area, the default font and the default gallery. The tests below see them again as
    // fallbacks, and the area's width of 1600 also as the upper limit of GalWidth.
    SettingsContext m_context{{0, 0, 1600, 1000}, "bmp\\Font", "bmp\\Symbols"};
};

// The store's file is opened as every outside file is: something other than
// a regular file in its place (a pipe would hold up the start) or a file too
// large is refused; a file not there yet is made when the settings are saved.
TEST_F(SettingsStore, OnlyARegularFileOrNoneIsOpenedAsTheStore)
{
    const std::filesystem::path folder = m_dir.path().toStdString();
    // Opening a pipe to read waits for a writer, and none comes here, so a store opened before its
    // type is checked would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe.conf").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.conf");
    // A link to a device that never ends: reading it to the end would not return.
    std::filesystem::create_symlink("/dev/zero", folder / "device.conf");
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(folder / "large.conf") << std::string(kMaxSettingsFileBytes + 1, '#');
    for (const char* name : {"pipe.conf", "folder.conf", "device.conf", "large.conf"})
        EXPECT_EQ(OpenSettingsFile(folder / name), nullptr) << name;

    // Neither the file nor its folder exists yet. That is no refusal and no damage, and after the
    // save both have to be there.
    const std::unique_ptr<QSettings> fresh = OpenSettingsFile(folder / "new" / "fresh.conf");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(IsDamagedStore(*fresh));
    SaveSettings(*fresh, LoadSettings(*fresh, m_context));
    // QSettings keeps changes in memory for a while. Without the sync neither the status nor the
    // file on disk would tell whether the write worked.
    fresh->sync();
    EXPECT_EQ(fresh->status(), QSettings::NoError);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "new" / "fresh.conf"));
}

// What stands at the store's folder and lock decides whether it is opened,
// and which message names what; nothing there blocks the look.
TEST_F(SettingsStore, AFolderOrLockThatCannotServeRefusesTheStore)
{
    const std::filesystem::path folder = m_dir.path().toStdString();
    std::ofstream(folder / "file") << "a file where a folder should be";
    const std::filesystem::path plain = folder / "plain.conf";
    std::ofstream(plain) << "[Settings]\nDisplayZoom=3\n";
    // Each store from a to d gets something different at its lock's path: a folder, a pipe, a link
    // to a device and an ordinary file. Only the last can serve as a lock.
    std::filesystem::create_directory(StoreLockFile(folder / "a.conf"));
    ASSERT_EQ(::mkfifo(StoreLockFile(folder / "b.conf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", StoreLockFile(folder / "c.conf"));
    // A lock file with an owner written in it does not refuse the store here. Whether a lock is
    // held is a separate question, which IsStoreLockFree answers.
    std::ofstream(StoreLockFile(folder / "d.conf")) << "12345\nprogram\nhost\n";
    // Message 0 means no refusal, and then no path is named. With a file standing in the way, the
    // path named is the store's own folder, so for file/deeper/s.conf it is file/deeper and not
    // the file above it.
    const struct
    {
        std::filesystem::path store;
        int message;
        std::filesystem::path named;
    } cases[] = {
        {folder / "file" / "s.conf", IDS_SETTINGS_FOLDER_NOT_A_FOLDER, folder / "file"},
        {folder / "file" / "deeper" / "s.conf", IDS_SETTINGS_FOLDER_NOT_A_FOLDER, folder / "file" / "deeper"},
        {folder / "a.conf", IDS_SETTINGS_NOT_A_FILE, StoreLockFile(folder / "a.conf")},
        {folder / "b.conf", IDS_SETTINGS_NOT_A_FILE, StoreLockFile(folder / "b.conf")},
        {folder / "c.conf", IDS_SETTINGS_NOT_A_FILE, StoreLockFile(folder / "c.conf")},
        {folder / "d.conf", 0, {}},
        {plain, 0, {}},
        {folder / "new" / "s.conf", 0, {}},
    };
    for (const auto& c : cases) {
        const StoreRefusal refusal = RefusalOf(c.store);
        EXPECT_EQ(refusal.messageId, c.message) << c.store;
        EXPECT_EQ(refusal.path, c.named.string()) << c.store;
        // Opening has to agree with RefusalOf in every row, or the user would get a refusal
        // without a message or a message for a store that opened.
        EXPECT_EQ(OpenSettingsFile(c.store) == nullptr, c.message != 0) << c.store;
    }
    EXPECT_TRUE(IsStoreLockFree(plain, std::chrono::milliseconds(0)));
    EXPECT_TRUE(IsStoreLockFree(folder / "new" / "s.conf", std::chrono::milliseconds(0)))
        << "a folder not made yet holds no lock";
    // A separate QLockFile object in the same process is enough to hold the lock against the
    // check. It stays held until the test ends.
    QLockFile held(QString::fromStdString(StoreLockFile(plain).string()));
    ASSERT_TRUE(held.tryLock(0));
    // The 50 ms limit how long the check waits for the holder, which never lets go here. The calls
    // above pass 0 and do not wait.
    EXPECT_FALSE(IsStoreLockFree(plain, std::chrono::milliseconds(50)));
}

// The write would follow a link at the store and replace a read-only store,
// and whoever may write or owns the store's folder could aim it anywhere: each
// is refused before anything is read or written, and what stood there stays.
TEST_F(SettingsStore, ALinkAReadOnlyStoreAndAFolderOfOthersAreNotUsed)
{
    const std::filesystem::path folder = m_dir.path().toStdString();
    // The target of link.conf. Its text is compared at the end to prove that nothing was written
    // through the link.
    const std::filesystem::path outside = folder / "outside.txt";
    std::ofstream(outside) << "the user's own file\n";
    const auto made = [&](const char* name) {
        std::filesystem::create_directory(folder / name);
        return folder / name;
    };
    std::filesystem::create_symlink(outside, folder / "link.conf");
    // A test for existence follows links and would call this one missing, like a store not made
    // yet. Writing would then create gone.conf, so the link itself has to be looked at.
    std::filesystem::create_symlink(folder / "gone.conf", folder / "dangling.conf");
    std::ofstream(folder / "readonly.conf") << "[Settings]\nDisplayZoom=3\n";
    // The refusal is expected for root too, who could write the file regardless, so the permission
    // bits have to decide and not a trial of access.
    std::filesystem::permissions(folder / "readonly.conf", std::filesystem::perms(0444));
    const std::filesystem::path open = made("open");
    // Set in a step of its own, because the umask would take bits away from the mode given when
    // the folder is created.
    std::filesystem::permissions(open, std::filesystem::perms(0777));
    // A sticky folder that all may write is still one that all may write.
    const std::filesystem::path sticky = made("sticky");
    std::filesystem::permissions(sticky, std::filesystem::perms(01777));
    const std::filesystem::path others = made("others");
    // Giving a folder away normally needs root. Without that right the folder stays the user's
    // own, and its row below then expects no refusal.
    const bool chowned = ::chown(others.c_str(), 65534, 65534) == 0;
    // A folder refused says why, as the host's and the IPC folder's do.
    const std::string openToAll = "can be written by other users (mode 0777)";
    // The row with open/not/made shows that for folders not made yet the nearest existing one
    // above is judged and named. Otherwise a folder could be created inside one that others
    // control.
    const struct
    {
        std::filesystem::path store;
        int message;
        std::filesystem::path named;
        std::string reason;
    } cases[] = {
        {folder / "link.conf", IDS_SETTINGS_LINK, folder / "link.conf", ""},
        {folder / "dangling.conf", IDS_SETTINGS_LINK, folder / "dangling.conf", ""},
        {folder / "readonly.conf", IDS_SETTINGS_READ_ONLY, folder / "readonly.conf", ""},
        {open / "s.conf", IDS_SETTINGS_FOLDER_OPEN, open, openToAll},
        {open / "not" / "made" / "s.conf", IDS_SETTINGS_FOLDER_OPEN, open, openToAll},
        {sticky / "s.conf", IDS_SETTINGS_FOLDER_OPEN, sticky, "can be written by other users (mode 1777)"},
        {others / "s.conf", chowned ? IDS_SETTINGS_FOLDER_OTHER_USER : 0, chowned ? others : "",
         chowned ? "belongs to user 65534" : ""},
    };
    for (const auto& c : cases) {
        const StoreRefusal refusal = RefusalOf(c.store);
        EXPECT_EQ(refusal.messageId, c.message) << c.store;
        EXPECT_EQ(refusal.path, c.named.string()) << c.store;
        // Any text starts with an empty reason, so the second half is needed: it demands that a
        // row without a reason gets none, and that a row with one does not come back empty.
        EXPECT_TRUE(refusal.reason.starts_with(c.reason) && refusal.reason.empty() == c.reason.empty())
            << c.store << ": " << refusal.reason;
        EXPECT_EQ(OpenSettingsFile(c.store) == nullptr, c.message != 0) << c.store;
    }
    // Opening must not have created the target of the dangling link.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.conf"));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own file\n");
}

// The store's folder is judged as every folder the program trusts: whoever
// else may write it, by the others' bits or a group that is not the user's
// alone (Debian's "users"), keeps the store out.
TEST_F(SettingsStore, ItsFolderIsJudgedAsEveryFolderIs)
{
    const std::filesystem::path folder = std::filesystem::path(m_dir.path().toStdString()) / "judged";
    std::filesystem::create_directory(folder);
    // The word struct is needed here because stat is also the name of a function.
    struct stat st
    {
    };
    // Read once, before the loop changes the mode, so the mode in st is not that of the case being
    // tested.
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    for (const detest::FolderCase& c : detest::kFolderCases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        // The accounts are passed in, so folders of other owners and groups can be judged without
        // root and without changing the machine's users.
        const StoreRefusal refusal = RefusalOf(folder / "s.conf", detest::AccountsFor(c, st));
        // The owner is looked at first: a refused folder that belongs to someone else gets the
        // message about the owner, even if its mode is open as well.
        const int expected = !c.refusedToWrite ? 0
                             : c.ownerIsOther  ? IDS_SETTINGS_FOLDER_OTHER_USER
                                               : IDS_SETTINGS_FOLDER_OPEN;
        EXPECT_EQ(refusal.messageId, expected);
        EXPECT_EQ(refusal.path, c.refusedToWrite ? folder.string() : "");
        // The reason must be the very text CheckFolder gives for write access with missing folders
        // let pass, so the store cannot drift into rules of its own.
        EXPECT_EQ(refusal.reason, plat::CheckFolder(folder, plat::MissingFolder::Passes,
                                                    plat::FolderAccess::Write, detest::AccountsFor(c, st))
                                      .verdict.reason);
    }
}

// A damaged file opens with the damage known, and saving writes it anew.
TEST_F(SettingsStore, ADamagedFileIsKnownAndWrittenAnew)
{
    const std::filesystem::path file = std::filesystem::path(m_dir.path().toStdString()) / "damaged.conf";
    std::ofstream(file, std::ios::binary) << "no setting here\n\x01\x02\xff\n";
    {
        // The inner scope matters: QSettings writes pending changes when it is destroyed, so the
        // file is complete before it is opened again below.
        const std::unique_ptr<QSettings> store = OpenSettingsFile(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(IsDamagedStore(*store));
        // Drops whatever was read from the damaged file. LoadSettings then finds an empty store
        // and returns defaults, and these are what gets saved.
        store->clear();
        SaveSettings(*store, LoadSettings(*store, m_context));
    }
    const std::unique_ptr<QSettings> again = OpenSettingsFile(file);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(IsDamagedStore(*again));
    // The zoom that a store without values gives, so defaults were written and nothing was carried
    // over from the damage.
    EXPECT_EQ(again->value("Settings/DisplayZoom").toInt(), 2);
}

// The store is empty here. The window position is the whole work area of m_context, and both
// gallery choices fall back to its one default gallery.
TEST_F(SettingsStore, MissingValuesTakeTheirDefaults)
{
    const RegistrySettings s = Load();
    EXPECT_EQ(s.m_wpWindow.showCmd, 1u);
    EXPECT_EQ(s.m_wpWindow.flags, 0u);
    EXPECT_EQ(s.m_wpWindow.ptMinPosition, (plat::Point{-1, -1}));
    EXPECT_EQ(s.m_wpWindow.rcNormalPosition, (plat::Rect{0, 0, 1600, 1000}));
    EXPECT_EQ(s.m_nGalWidth, 400);
    EXPECT_EQ(s.m_strDefFont, "bmp\\Font");
    EXPECT_EQ(s.m_strSelGallery, "bmp\\Symbols");
    EXPECT_EQ(s.m_strSelDynGallery, "bmp\\Symbols");
    EXPECT_TRUE(s.m_bToolTips && s.m_bShowObj && s.m_bSymMagText && s.m_bGalByName && s.m_bGalAscending &&
                s.m_bDisplayGrid && s.m_bSymbolGrid);
    EXPECT_FALSE(s.m_bGalMagnify);
    EXPECT_EQ(s.m_nLineWidth, 1);
    EXPECT_EQ(s.m_nBrushSize, 2);
    EXPECT_EQ(s.m_nSymMagMin, 40);
    EXPECT_EQ(s.m_nSymMagMax, 80);
    EXPECT_EQ(s.m_nLayoutTool, 0);
    EXPECT_EQ(s.m_nDisplayZoom, 2);
    EXPECT_EQ(s.m_nSymbolTool, 1);
    EXPECT_EQ(s.m_nSymbolZoom, 10);
}

TEST_F(SettingsStore, WhatIsSavedComesBack)
{
    // Every value set here differs from its default, for example a brush of 5 against 2. A value
    // lost on the way would come back as the default and fail its check.
    RegistrySettings saved;
    saved.m_wpWindow.flags = 2;
    saved.m_wpWindow.showCmd = 3;
    saved.m_wpWindow.rcNormalPosition = {10, 20, 810, 620};
    saved.m_nGalWidth = 250;
    saved.m_bToolTips = false;
    saved.m_strDefFont = "bmp\\Big";
    saved.m_nLineWidth = 3;
    saved.m_nBrushSize = 5;
    saved.m_nSymMagMin = 50;
    saved.m_nSymMagMax = 120;
    saved.m_strSelGallery = "bml\\Valves";
    saved.m_bGalMagnify = true;
    saved.m_nLayoutTool = 3;
    saved.m_nDisplayZoom = 4;
    saved.m_nSymbolTool = 7;
    saved.m_nSymbolZoom = 6;
    saved.m_strSelDynGallery = "bmp\\Lines";
    SaveSettings(m_store, saved);
    // The order is flags, show command, minimized x and y, maximized x and y, then left, top,
    // right and bottom. The four -1 were not set above, so they are the placement's own initial
    // values.
    EXPECT_EQ(m_store.value("Settings/WindowPos").toString(), "2,3,-1,-1,-1,-1,10,20,810,620");
    EXPECT_EQ(m_store.value("Settings/RegVersion").toInt(), 1);
    m_store.sync();

    // A second object on the same file, read after the sync, so the values come from what was
    // stored and not from the struct.
    QSettings again(m_dir.filePath("settings.ini"), QSettings::IniFormat);
    const RegistrySettings s = LoadSettings(again, m_context);
    EXPECT_EQ(s.m_wpWindow.flags, 2u);
    EXPECT_EQ(s.m_wpWindow.showCmd, 3u);
    EXPECT_EQ(s.m_wpWindow.rcNormalPosition, saved.m_wpWindow.rcNormalPosition);
    EXPECT_EQ(s.m_nGalWidth, 250);
    EXPECT_FALSE(s.m_bToolTips);
    EXPECT_EQ(s.m_strDefFont, "bmp\\Big");
    EXPECT_EQ(s.m_nLineWidth, 3);
    EXPECT_EQ(s.m_nBrushSize, 5);
    EXPECT_EQ(s.m_nSymMagMin, 50);
    EXPECT_EQ(s.m_nSymMagMax, 120);
    EXPECT_EQ(s.m_strSelGallery, "bml\\Valves");
    EXPECT_TRUE(s.m_bGalMagnify);
    EXPECT_EQ(s.m_nLayoutTool, 3);
    EXPECT_EQ(s.m_nDisplayZoom, 4);
    EXPECT_EQ(s.m_nSymbolTool, 7);
    EXPECT_EQ(s.m_nSymbolZoom, 6);
    EXPECT_EQ(s.m_strSelDynGallery, "bmp\\Lines");
}

// One stored value and what must hold after loading. The name is the bare key that Store
// completes, and the check looks at a single field.
struct StoredCase
{
    const char* name;
    QVariant stored;
    std::function<bool(const RegistrySettings&)> holds;
};

TEST_F(SettingsStore, ValuesReadAreKeptToWhatTheEditorCanUse)
{
    // Numbers out of range go one of two ways. A tool falls back to its default: DisplayMode 9
    // gives 0 and SymbolMode 8 gives 1. A size or zoom goes to the nearest limit: DisplayZoom 0
    // gives 1 and 100000 gives 16. SymMagMax 20 becomes 40 because the minimum, not stored in that
    // case, is 40 by default. Text that is a number counts as one, other text gives the default,
    // and a gallery that is not a plain folder key gives the default gallery.
    const std::vector<StoredCase> cases = {
        {"DisplayMode", 9, [](auto& s) { return s.m_nLayoutTool == 0; }},
        {"DisplayMode", -1, [](auto& s) { return s.m_nLayoutTool == 0; }},
        {"SymbolMode", -1, [](auto& s) { return s.m_nSymbolTool == 1; }},
        {"SymbolMode", 8, [](auto& s) { return s.m_nSymbolTool == 1; }},
        {"DisplayZoom", 9, [](auto& s) { return s.m_nDisplayZoom == 9; }},
        {"DisplayZoom", 0, [](auto& s) { return s.m_nDisplayZoom == 1; }},
        {"DisplayZoom", 100000, [](auto& s) { return s.m_nDisplayZoom == 16; }},
        {"SymbolZoom", -4, [](auto& s) { return s.m_nSymbolZoom == 1; }},
        {"SymbolZoom", 50, [](auto& s) { return s.m_nSymbolZoom == 10; }},
        {"LineWidth", 0, [](auto& s) { return s.m_nLineWidth == 1; }},
        {"BrushSize", 99, [](auto& s) { return s.m_nBrushSize == 8; }},
        {"SymMagMin", 0, [](auto& s) { return s.m_nSymMagMin == 10; }},
        {"SymMagMax", 20, [](auto& s) { return s.m_nSymMagMax == 40; }},
        {"GalWidth", -5, [](auto& s) { return s.m_nGalWidth == 0; }},
        {"GalWidth", 99999, [](auto& s) { return s.m_nGalWidth == 1600; }},
        {"ToolTips", 5, [](auto& s) { return s.m_bToolTips; }},
        {"ShowObj", 0, [](auto& s) { return !s.m_bShowObj; }},
        {"ShowObj", "abc", [](auto& s) { return s.m_bShowObj; }},
        {"LineWidth", "4", [](auto& s) { return s.m_nLineWidth == 4; }},
        {"DefFont", "bmp\\..\\..\\etc", [](auto& s) { return s.m_strDefFont == "bmp\\Font"; }},
        {"DefFont", "/etc", [](auto& s) { return s.m_strDefFont == "bmp\\Font"; }},
        {"SelGallery", "bml\\", [](auto& s) { return s.m_strSelGallery == "bmp\\Symbols"; }},
        {"SelGallery", "bml\\..", [](auto& s) { return s.m_strSelGallery == "bmp\\Symbols"; }},
        {"SelDynGallery", "bml\\Valves", [](auto& s) { return s.m_strSelDynGallery == "bml\\Valves"; }},
        {"SelDynGallery", QString(2000, 'a'), [](auto& s) { return s.m_strSelDynGallery == "bmp\\Symbols"; }},
    };
    for (const StoredCase& c : cases) {
        // Each case must stand alone. A value left from an earlier one, such as SymMagMin 0, would
        // change the limit that SymMagMax is held to.
        m_store.clear();
        Store(c.name, c.stored);
        // The text is cut to 40 characters for the message, as one case stores 2000.
        EXPECT_TRUE(c.holds(Load())) << c.name << " = " << c.stored.toString().left(40).toStdString();
    }
}

struct PlacementCase
{
    const char* stored;
    WindowPlacement expected;
};

TEST_F(SettingsStore, AStoredPlacementIsShownOnTheWorkArea)
{
    // What a placement that cannot be used turns into: fewer than ten numbers, a space before a
    // comma, a rectangle without width (300 to 300) or a number too large for an int.
    const WindowPlacement fill = DefaultPlacement(m_context);
    // A usable rectangle is moved onto the area before it is cut. 5000 to 5800 is 800 wide and
    // becomes 800 to 1600; -900 to 100 is 1000 wide and becomes 0 to 1000. From -2147483648 to
    // 2147483647 the width itself overflows an int, so it has to be worked out in a wider type
    // before it is limited to 1600. An eleventh number is ignored, show commands 0 and 2 become 1,
    // and flag 1 is dropped while flag 2 is kept.
    const std::vector<PlacementCase> cases = {
        {"0,1,-1,-1,-1,-1,10,20,810,620", {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"2,3,-1,-1,-1,-1,10,20,810,620,99", {2, 3, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"0,1,-1,-1,-1,-1,10,20,810", fill},
        {"", fill},
        {"0, 1, -1 ,-1,-1,-1,10,20,810,620", fill},
        {" 0,1,-1,-1,-1,-1,10,20,810,620", {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"0,0,-1,-1,-1,-1,10,20,810,620", {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"0,2,-1,-1,-1,-1,10,20,810,620", {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"1,1,-1,-1,-1,-1,10,20,810,620", {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}}},
        {"0,1,-1,-1,-1,-1,5000,4000,5800,4600", {0, 1, {-1, -1}, {-1, -1}, {800, 400, 1600, 1000}}},
        {"0,1,-1,-1,-1,-1,-900,-900,100,100", {0, 1, {-1, -1}, {-1, -1}, {0, 0, 1000, 1000}}},
        {"0,1,-1,-1,-1,-1,300,300,300,500", fill},
        {"0,1,-1,-1,-1,-1,-2147483648,0,2147483647,10", {0, 1, {-1, -1}, {-1, -1}, {0, 0, 1600, 10}}},
        {"0,1,-1,-1,-1,-1,99999999999,0,5,5", fill},
    };
    for (const PlacementCase& c : cases) {
        m_store.clear();
        Store("WindowPos", QString(c.stored));
        const WindowPlacement p = Load().m_wpWindow;
        EXPECT_EQ(p.flags, c.expected.flags) << c.stored;
        EXPECT_EQ(p.showCmd, c.expected.showCmd) << c.stored;
        EXPECT_EQ(p.ptMinPosition, c.expected.ptMinPosition) << c.stored;
        EXPECT_EQ(p.ptMaxPosition, c.expected.ptMaxPosition) << c.stored;
        EXPECT_EQ(p.rcNormalPosition, c.expected.rcNormalPosition) << c.stored;
    }
}

// The key becomes a path below the program's folders, so exactly one name may follow bml or bmp.
// The prefix is matched by case, a space in the name is allowed, and both kinds of slash count as
// separators, since either could lead to a deeper folder.
TEST(GalleryKey, OnlyOnePlainFolderBelowBmlOrBmp)
{
    EXPECT_TRUE(IsGalleryKey("bml\\Valves"));
    EXPECT_TRUE(IsGalleryKey("bmp\\Font 8x8"));
    EXPECT_FALSE(IsGalleryKey("BML\\Valves"));
    EXPECT_FALSE(IsGalleryKey("bml"));
    EXPECT_FALSE(IsGalleryKey("bml\\"));
    EXPECT_FALSE(IsGalleryKey("bmp\\a\\b"));
    EXPECT_FALSE(IsGalleryKey("bmp\\a/b"));
    EXPECT_FALSE(IsGalleryKey("bmp\\.."));
    EXPECT_FALSE(IsGalleryKey("gif\\Valves"));
}

// The galleries the default bundle names are keys the store takes.
TEST(BundleStrings, DefaultGalleriesAreGalleryKeys)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    for (const int id :
         {IDS_DEF_FONT_DEFAULT, IDS_SEL_GALLERY_DEFAULT, IDS_SPECIAL_GALLERY, IDS_SPECIAL_GALLERY2}) {
        const std::string* key = bundle.String(id);
        // Stops the test at a missing string, because the next check reads through the pointer.
        ASSERT_NE(key, nullptr) << id;
        EXPECT_TRUE(IsGalleryKey(*key)) << id << ": " << *key;
    }
}

} // namespace
