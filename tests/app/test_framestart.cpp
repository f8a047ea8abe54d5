// The frame's construction as the program makes it: the language bundle
// from the program folder, the configuration file beside the program, the
// user's settings and the device environment.
#include "app/settingsstore.h"
#include "devicelink/hostglobals.h"
#include "platform/langbundle.h"
#include "res/resourceids.h"
#include "tests/app/framefixture.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLockFile>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using frametest::FrameTest;

// Construction stops at the missing bundle. One message is shown, the environment stays empty, and
// LoadFrame() refuses to go on.
TEST_F(FrameTest, WithoutItsBundleTheFrameSaysSoOnceAndReadsNothingElse)
{
    // The letter becomes part of the bundle's name, here quresXc.dll. It is set first because the
    // frame looks for its bundle while it is constructed.
    theApp.m_chLanguage = 'c';
    // Raised by hand, so that the check after the block can tell whether destroying a frame that
    // was not loaded lowers it.
    commandLink->m_bRunCommandThread = true;
    {
        const std::unique_ptr<CMainFrame> frame = MakeFrame();
        ASSERT_EQ(messages->shown.size(), 1u) << "no configuration file either, and still no 3073";
        // A number of 0 means that the text is no string of the bundle, which isn't there to give
        // one.
        EXPECT_EQ(messages->shown[0].stringId, 0);
        EXPECT_EQ(messages->shown[0].text, "Resource DLL <quresXc.dll> not found!");
        EXPECT_EQ(frame->m_hResourceDll, nullptr);
        EXPECT_TRUE(frame->m_env.m_strExeDir.empty());
        EXPECT_EQ(frame->m_env.m_geometry.width, 0) << "no device read";
        EXPECT_FALSE(frame->LoadFrame());
    }
    EXPECT_TRUE(commandLink->m_bRunCommandThread) << "the destructor leaves the worker's flag alone";
}

// A missing configuration file costs one message and nothing else: the defaults are set, and the
// device is read as usual.
TEST_F(FrameTest, WithoutAConfigurationFileTheDefaultsStandAndTheDeviceIsRead)
{
    const std::unique_ptr<CMainFrame> frame = MakeFrame();
    ASSERT_NE(frame->m_hResourceDll, nullptr);
    ASSERT_EQ(ShownIds(), std::vector<int>{3073});
    EXPECT_NE(messages->shown[0].text.find("<displayeditor.cfg>"), std::string::npos)
        << messages->shown[0].text;

    const CEditorSettings& s = frame->m_settings;
    EXPECT_EQ(frame->m_env.m_strExeDir, ProgramFolder().string());
    EXPECT_EQ(s.m_strDataDir, (ProgramFolder() / "data").string());
    EXPECT_EQ(s.m_strDevBitmapName, "orban.bmp");
    EXPECT_EQ(s.m_nUndoLevels, 20);
    EXPECT_TRUE(s.m_bShowCursors);
    // Loaded whether or not the file was read: the galleries' defaults and the kinds.
    EXPECT_EQ(std::tie(s.m_strDefFontDefault, s.m_strSelGalleryDefault, s.m_strSpecialGallery,
                       s.m_strSpecialGallery2),
              std::make_tuple(std::string("bmp\\Font"), std::string("bmp\\Symbols"),
                              std::string("bmp\\Frames"), std::string("bmp\\Lines")));
    // The kinds and their names are matched by index: kind 2 goes with "Four-state object", kind
    // 11 with "Four state texts".
    EXPECT_EQ(s.m_arrObjectKinds, (std::vector<std::uint32_t>{2, 11, 4, 5, 6, 8, 9, 10}));
    ASSERT_EQ(s.m_arrObjectKindNames.size(), 8u);
    EXPECT_EQ(s.m_arrObjectKindNames[0], "Four-state object");
    EXPECT_EQ(s.m_arrObjectKindNames[1], "Four state texts");
    EXPECT_EQ(s.m_strDefFont, "bmp\\Font") << "the store's default";
    EXPECT_EQ(s.m_strSelGallery, "bmp\\Symbols");

    // These values come from the device environment, so they show that the start went on past the
    // missing file.
    EXPECT_EQ(frame->m_env.m_geometry.width, 240);
    EXPECT_EQ(frame->m_env.m_nOperatingLevel, 1);
    EXPECT_NE(frame->m_env.m_pCharDefTable, nullptr);
    EXPECT_EQ(frame->m_fontSmall.pixelSize(), 14);
    EXPECT_EQ(frame->m_fontLarge.pixelSize(), 18);
}

// Started with no host where it looks, as from the build's own folder: the
// message names that folder and how the editor finds its host, and the run
// leaves nothing there. With the engineering tool holding the device, it
// says so and to start again.
TEST_F(FrameTest, AStartWithoutTheDeviceSaysWhyAndLeavesNothingBehind)
{
    namespace fs = std::filesystem;
    // Lists paths through all subfolders, not contents, so it notices files that were added or
    // removed.
    const auto listing = [this] {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ProgramFolder()))
            files.push_back(entry.path());
        return files;
    };
    {
        // The variable is empty until the block ends. The second half of the test needs the host
        // folder again, so it stands outside the block.
        const hosttest::ScopedEnv programFolder("DISPLAYEDITOR_HOST_DIR", "");
        const std::vector<fs::path> before = listing();
        const std::unique_ptr<CMainFrame> frame = MakeFrame();
        ASSERT_EQ(ShownIds(), (std::vector<int>{3073, IDS_NO_HOST_FOLDER}));
        const std::string& text = messages->shown[1].text;
        for (const std::string& part : {"<" + ProgramFolder().string() + ">",
                                        std::string("DISPLAYEDITOR_HOST_DIR"), std::string("devhost start")})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        // Queued work gets its turn before the folder is listed again, so that a file made late
        // would be seen as well.
        QCoreApplication::processEvents();
        EXPECT_EQ(listing(), before);
    }
    messages->shown.clear();
    // Declared before the frame, so the device stays locked for the frame's whole life and is
    // released after it.
    const transfertest::ForeignLock lock(Host() / "device.lock");
    ASSERT_TRUE(lock.IsHeld());
    const std::unique_ptr<CMainFrame> frame = MakeFrame();
    ASSERT_EQ(ShownIds(), (std::vector<int>{3073, IDS_START_DEVICE_BUSY}));
    EXPECT_NE(messages->shown[1].text.find("engineering tool is using the device"), std::string::npos)
        << messages->shown[1].text;
}

// A start that cannot read the device says why once, and only a device the
// engineering tool is using is to be tried again: the display the start
// would load is not tried, which would only say it again.
TEST_F(FrameTest, AStartThatCannotReadTheDeviceSaysWhyOnce)
{
    namespace fs = std::filesystem;
    // With StartImport on, the start would also load a display from the device, which is where a
    // second message could come from.
    WriteConfig("StartImport 1\n");
    const fs::path lockFile = Host() / "device.lock";
    const struct
    {
        const char* what;
        // Sets the obstacle up and returns the object that takes it away again when released. A
        // shared_ptr holding null still runs its deleter, which is how the first two cases undo
        // their change; in the third the lock object frees itself.
        std::function<std::shared_ptr<void>()> arrange;
        int message;
        std::string says; // a part of the message
    } cases[] = {
        {"a host folder others can write",
         [&] {
             fs::permissions(Host(), fs::perms::all);
             return std::shared_ptr<void>(nullptr,
                                          [&](void*) { fs::permissions(Host(), fs::perms::owner_all); });
         },
         IDS_HOST_FOLDER_REFUSED, "\"" + Host().string() + "\""},
        {"a folder at the device lock's name",
         [&] {
             fs::create_directory(lockFile);
             return std::shared_ptr<void>(nullptr, [&](void*) { fs::remove(lockFile); });
         },
         IDS_START_DEVICE_UNLOCKABLE, "\"" + lockFile.string() + "\" cannot be opened: Is a directory"},
        {"the device in use", [&] { return std::make_shared<transfertest::ForeignLock>(lockFile); },
         IDS_START_DEVICE_BUSY, "Start the editor again in a moment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages->shown.clear();
        // Held until the end of this round. It is declared before the frame, so the obstacle goes
        // after the frame does.
        const std::shared_ptr<void> arranged = c.arrange();
        const std::unique_ptr<CMainFrame> frame = MakeFrame();
        // Failing to read the device doesn't stop the frame from loading, so the editor can still
        // be used.
        ASSERT_TRUE(frame->LoadFrame());
        frame->OnNewDocument();
        // Several turns of the event loop, so that work queued by other queued work also gets its
        // chance to show a message.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(ShownIds(), std::vector<int>{c.message});
        for (const plat::MessageRequest& shown : messages->shown)
            EXPECT_NE(shown.text.find(c.says), std::string::npos) << shown.text;
    }
}

TEST_F(FrameTest, AConfigurationFileThatCannotBeReadAppliesNothing)
{
    // A folder at the file's name exists but cannot be read as a file, so the message is 3074 and
    // not the 3073 of a missing file.
    std::filesystem::create_directory(ProgramFolder() / "displayeditor.cfg");
    const std::unique_ptr<CMainFrame> frame = MakeFrame();
    ASSERT_EQ(ShownIds(), std::vector<int>{3074});
    EXPECT_NE(messages->shown[0].text.find("<displayeditor.cfg>"), std::string::npos);
    EXPECT_EQ(frame->m_settings.m_strDataDir, (ProgramFolder() / "data").string());
    EXPECT_EQ(frame->m_settings.m_nUndoLevels, 20);
    EXPECT_EQ(frame->m_settings.m_strDefFontDefault, "bmp\\Font");
}

TEST_F(FrameTest, TheConfigurationFileSetsTheFramesSettings)
{
    // Each line tries one rule of the format: names match by case, a semicolon starts a comment,
    // and blanks may be spaces or tabs. The carriage return at the end of FlatToolbars does no
    // harm either.
    WriteConfig("; a comment: DataDir /not/this\n"
                "DataDir   /srv/display data ; where the galleries are\n"
                "datadir /wrong/case\n"
                "TemplatesDir\n"
                "DevBitmapName   \n"
                "UndoLevels 80\n"
                "UndoLevels 7\n"
                "StartImport abc\n"
                "ShowCursors off\n"
                "DisplayColor zz\n"
                "BackgroundColor 0x00123456\n"
                "ActiveColor 102030\n"
                "DevBitmapOffset 12\n"
                "FlatToolbars\t1\r\n"
                "AutoInsertText 1;x;y\n"
                "Unknown 1\n");
    const std::unique_ptr<CMainFrame> frame = MakeFrame();
    // Said once, naming the first line that set nothing ("datadir"), and the
    // data folder named is not there.
    ASSERT_EQ(ShownIds(), (std::vector<int>{IDS_CONFIG_LINES_SKIPPED, IDS_DATA_FOLDER_MISSING}));
    EXPECT_NE(messages->shown[0].text.find("line 3"), std::string::npos) << messages->shown[0].text;
    EXPECT_NE(messages->shown[1].text.find("/srv/display data"), std::string::npos)
        << messages->shown[1].text;
    const CEditorSettings& s = frame->m_settings;
    // The value keeps its inner space, ends before the semicolon and loses the blank there. The
    // lower-case "datadir" line changes nothing.
    EXPECT_EQ(s.m_strDataDir, "/srv/display data");
    EXPECT_EQ(s.m_strTemplatesDir, "");
    // A name followed by nothing but blanks leaves the default in place.
    EXPECT_EQ(s.m_strDevBitmapName, "orban.bmp");
    EXPECT_EQ(s.m_nUndoLevels, 7) << "the later line wins";
    // Neither "abc" nor "off" switches anything on, so both settings are false.
    EXPECT_FALSE(s.m_bStartImport);
    EXPECT_FALSE(s.m_bShowCursors);
    // "zz" is not a hexadecimal number, so the colour is 0xC0C0C0. The two colours after it are
    // read as hexadecimal with or without the 0x in front: 102030 means 0x102030.
    EXPECT_EQ(s.m_crDisplayColor, 0xC0C0C0u);
    EXPECT_EQ(s.m_crBackgroundColor, 0x123456u);
    EXPECT_EQ(s.m_crActiveColor, 0x102030u);
    // The second coordinate was left out and becomes 0.
    EXPECT_EQ(s.m_ptDevBitmapOffset, (plat::Point{12, 0}));
    EXPECT_TRUE(s.m_bFlatToolbars);
    // The first semicolon starts a comment, so "1;x;y" is read as 1.
    EXPECT_TRUE(s.m_bAutoInsertText);
    EXPECT_EQ(s.m_strDefFontDefault, "bmp\\Font");
}

TEST_F(FrameTest, AnUndoDepthBeyondFiftyIsCapped)
{
    // Depths up to 50 stand, including 0. 80 is cut to 50, and a negative depth also ends at 50,
    // not at 0.
    for (const auto& [value, depth] : {std::pair{"80", 50}, {"-3", 50}, {"50", 50}, {"0", 0}}) {
        WriteConfig(std::string("UndoLevels ") + value + "\n");
        EXPECT_EQ(MakeFrame()->m_settings.m_nUndoLevels, depth) << value;
    }
}

// A settings store that cannot be used is named once and the defaults
// stand: something other than a file in its place, or a damaged file, which
// the end of the run writes anew.
TEST_F(FrameTest, AStoreThatCannotBeUsedIsNamedAndTheDefaultsStand)
{
    // A configuration file with an existing data folder keeps the messages about those two away,
    // so that the lists below hold just what concerns the store.
    WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\n");
    {
        // No file is made at this path. The refusal handed to the frame is enough for it to name
        // the store.
        const std::string refused = (Host().parent_path() / "Zurazer Arivir.conf").string();
        // Built by hand because the refusal has to be passed in along with a null store: no store
        // to use, and the reason why.
        const auto frame = std::make_unique<CMainFrame>(
            FrameStart{Program(), nullptr, help, [](int) {}, {IDS_SETTINGS_NOT_A_FILE, refused}});
        ASSERT_EQ(ShownIds(), std::vector<int>{IDS_SETTINGS_NOT_A_FILE});
        EXPECT_NE(messages->shown[0].text.find(refused), std::string::npos) << messages->shown[0].text;
        EXPECT_EQ(frame->m_settings.m_nDisplayZoom, 2);
    }
    messages->shown.clear();
    std::ofstream(StoreFile(), std::ios::binary) << "no setting here\n\x01\x02\xff\n";
    const std::unique_ptr<QSettings> store = OpenSettingsFile(StoreFile());
    // A damaged file is still opened, unlike a refused one. The frame reports the damage and can
    // replace the contents at the end.
    ASSERT_NE(store, nullptr);
    {
        const std::unique_ptr<CMainFrame> frame = MakeFrame(store.get());
        ASSERT_EQ(ShownIds(), std::vector<int>{IDS_SETTINGS_DAMAGED});
        EXPECT_NE(messages->shown[0].text.find(StoreFile().string()), std::string::npos)
            << messages->shown[0].text;
        EXPECT_EQ(frame->m_settings.m_nDisplayZoom, 2);
        ASSERT_TRUE(frame->LoadFrame());
        // Ends the run, which writes the settings. The checks below open the file afresh and find
        // the default zoom of 2 in it.
        frame->DestroyWindow();
    }
    EXPECT_FALSE(IsDamagedStore(*OpenStore())) << "written anew at the end";
    EXPECT_EQ(OpenStore()->value("Settings/DisplayZoom").toInt(), 2);
}

// Something planted at the store or its lock while the editor runs, or a
// lock another program keeps, keeps the run's settings out: said at the end,
// which neither waits on it nor touches the store or what a link there names.
TEST_F(FrameTest, AStoreThatCannotTakeTheSettingsAtTheEndIsNamedAndLeftAlone)
{
    WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\n");
    const std::filesystem::path lock = StoreLockFile(StoreFile());
    const std::filesystem::path folder = StoreFile().parent_path();
    const std::filesystem::path outside = Host().parent_path() / "outside.txt";
    const std::string kept = "[Settings]\nDisplayZoom=3\n";
    const auto linkTo = [&](const std::filesystem::path& target) {
        // A link can't be created at a name that is taken, so the store file is removed first.
        std::filesystem::remove(StoreFile());
        std::filesystem::create_symlink(target, StoreFile());
    };
    // Lives outside the loop's steps, so the lock taken by a plant is still held when the frame
    // tries to save. It is released in the clean-up.
    std::unique_ptr<QLockFile> held;
    const std::pair<std::function<void()>, int> plants[] = {
        {[&] { std::filesystem::create_directory(lock); }, IDS_SETTINGS_NOT_A_FILE},
        {[&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, IDS_SETTINGS_NOT_A_FILE},
        {[&] {
             held = std::make_unique<QLockFile>(QString::fromStdString(lock.string()));
             // A timeout of 0 tries once without waiting.
             ASSERT_TRUE(held->tryLock(0));
         },
         IDS_SETTINGS_LOCKED},
        // The user's own file, holding what the store held, stays as it is.
        {[&] {
             std::ofstream(outside, std::ios::binary | std::ios::trunc) << kept;
             linkTo(outside);
         },
         IDS_SETTINGS_LINK},
        {[&] { ::chmod(StoreFile().c_str(), 0444); }, IDS_SETTINGS_READ_ONLY},
        {[&] { ::chmod(folder.c_str(), 0777); }, IDS_SETTINGS_FOLDER_OPEN},
        // Last: the store is gone for good, and nothing takes the link's aim.
        {[&] { linkTo(Host().parent_path() / "gone.conf"); }, IDS_SETTINGS_LINK},
    };
    for (const auto& [plant, message] : plants) {
        // Each round starts from the same known contents, which a save of the frame's settings
        // would change.
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << kept;
        {
            const std::unique_ptr<QSettings> store = OpenSettingsFile(StoreFile());
            ASSERT_NE(store, nullptr);
            const std::unique_ptr<CMainFrame> frame = MakeFrame(store.get());
            ASSERT_TRUE(frame->LoadFrame());
            // Messages from the start are dropped, so the list below shows what the end of the run
            // says. The obstacle comes after the store was opened and loaded, as if it had
            // appeared during the run.
            messages->shown.clear();
            plant();
            frame->DestroyWindow();
            EXPECT_EQ(ShownIds(), std::vector<int>{message});
            // The folder is named with the reason it is not used.
            if (message == IDS_SETTINGS_FOLDER_OPEN && !messages->shown.empty()) {
                EXPECT_NE(messages->shown[0].text.find(folder.string() +
                                                       "> can be written by other users (mode 0777)"),
                          std::string::npos)
                    << messages->shown[0].text;
            }
        }
        // The check stands outside the block because a QSettings object writes pending changes
        // when it is destroyed, and that has happened by now. exists() and the stream both follow
        // a link, so for a link this reads the file it names; a link to nothing is passed over.
        if (std::filesystem::exists(StoreFile())) {
            std::ifstream in(StoreFile(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept) << message;
        }
        // The lock is released before its path is cleared. remove_all() takes away a folder, a
        // pipe or a file alike, and does nothing when there is none.
        held.reset();
        std::filesystem::remove_all(lock);
        ::chmod(folder.c_str(), 0700);
        // A link to an existing file is removed, or the next round would write its contents
        // through it. Otherwise the permissions are given back. The link to nothing isn't removed
        // here, since the checks after the loop look for it.
        if (std::filesystem::is_symlink(StoreFile()) && std::filesystem::exists(StoreFile()))
            std::filesystem::remove(StoreFile());
        else
            ::chmod(StoreFile().c_str(), 0600);
    }
    // Writing through the link would have created gone.conf, and replacing the store would have
    // left a plain file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
    EXPECT_FALSE(std::filesystem::exists(Host().parent_path() / "gone.conf"));
}

// A store refused, whatever stands in its way, gives the frame exactly the
// settings an empty store gives.
TEST_F(FrameTest, ARefusedStoreGivesWhatAnEmptyStoreGives)
{
    WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\n");
    // Creates an empty file, which is also what the "link" case below points to.
    std::ofstream(StoreFile(), std::ios::binary).flush();
    // Copies the stored part of the settings, since the frame itself is gone at the end of this
    // statement.
    const CStoredSettings empty = MakeFrame()->m_settings;
    // Makes sure the comparison means something: an empty store still yields real defaults, not
    // blank fields.
    EXPECT_GT(empty.m_nGalWidth, 0);
    EXPECT_FALSE(empty.m_strDefFont.empty());
    const std::filesystem::path root = Host().parent_path() / "stores";
    // Each kind gets a folder of its own, so opening one to other users or replacing it with a
    // file doesn't disturb the rest.
    const auto store = [&](const char* kind) {
        std::filesystem::create_directories(root / kind);
        return root / kind / "s.conf";
    };
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> kinds[] = {
        {"pipe", [](auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"folder", [](auto& file) { std::filesystem::create_directory(file); }},
        {"link", [&](auto& file) { std::filesystem::create_symlink(StoreFile(), file); }},
        {"readonly",
         [](auto& file) {
             std::ofstream(file) << "[Settings]\nDisplayZoom=3\n";
             ::chmod(file.c_str(), 0444);
         }},
        {"lock", [](auto& file) { std::filesystem::create_directory(StoreLockFile(file)); }},
        {"open", [](auto& file) { ::chmod(file.parent_path().c_str(), 0777); }},
        {"nofolder",
         [](auto& file) {
             // The folder is still empty and can be removed; a file then takes its name, so no
             // store can be reached below it.
             std::filesystem::remove(file.parent_path());
             std::ofstream(file.parent_path()) << "a file";
         }},
    };
    for (const auto& [kind, plant] : kinds) {
        const std::filesystem::path file = store(kind);
        plant(file);
        // RefusalOf() and OpenSettingsFile() have to agree: where one gives a reason, the other
        // opens nothing.
        const StoreRefusal refusal = RefusalOf(file);
        ASSERT_NE(refusal.messageId, 0) << kind;
        ASSERT_EQ(OpenSettingsFile(file), nullptr) << kind;
        messages->shown.clear();
        const auto frame =
            std::make_unique<CMainFrame>(FrameStart{Program(), nullptr, help, [](int) {}, refusal});
        EXPECT_EQ(ShownIds(), std::vector<int>{refusal.messageId}) << kind;
        // The cast limits the comparison to the settings a store can hold, the same part that was
        // copied from the first frame.
        EXPECT_TRUE(static_cast<const CStoredSettings&>(frame->m_settings) == empty) << kind;
    }
}

} // namespace
