// The start-up read of the device environment from a copy of the sample
// device, and each way it can fail.
#include "devicelink/deviceenv.h"
#include "devicelink/displayloader.h"
#include "devicelink/hostglobals.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "platform/stringtable.h"
#include "tests/devicelink/devicehostfixture.h"

#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <tuple>

namespace {

// The tests tell failures apart by these message ids. Wording is compared only where a test has
// set its own text for an id.
constexpr int IDS_PARFILE_UNREADABLE = 3104;
constexpr int IDS_NO_HOST_FOLDER = 3240;
constexpr int IDS_START_DEVICE_BUSY = 3241;
constexpr int IDS_HOST_FILE_DAMAGED = 3991;
constexpr int IDS_HOST_FOLDER_REFUSED = 3320;
constexpr int IDS_START_DEVICE_UNLOCKABLE = 3321;
constexpr int IDS_LOAD_DEVICE_UNLOCKABLE = 3322;
constexpr int IDS_TRANSFER_DEVICE_UNLOCKABLE = 3323;

// Every member the read writes.
auto Written(const detest::DeviceRig& f)
{
    // The tuple holds copies, so one taken before a read can be compared with one taken after it.
    // The glyph table is left out, since a failed read may still put a new one in place;
    // ExpectFailure checks that pointer by itself.
    return std::make_tuple(f.m_env.m_strParFilePath, f.m_env.m_nParFileFormat, f.m_env.m_nOperatingLevel,
                           f.m_env.m_strCatalogDir, f.m_env.m_geometry.width, f.m_env.m_geometry.height,
                           f.m_env.m_geometry.charWidth, f.m_env.m_geometry.charHeight,
                           f.m_env.m_geometry.titleHeight, f.m_env.m_geometry.footerHeight,
                           f.m_env.m_docGeometry.width, f.m_env.m_docGeometry.height,
                           f.m_env.m_docGeometry.charWidth, f.m_env.m_docGeometry.charHeight);
}

class DeviceEnvironment : public devtest::DeviceHostTest
{
  protected:
    DeviceEnvironment()
    {
        // Values no device has, so that every member the read sets shows.
        detest::DeviceRig& f = Frame();
        // The sample has 240 by 64 with cells of 8 by 8 and bands of 16 and 32. All of these
        // differ from the markers, so a failed read that had already stored part of its result
        // shows up in Written.
        f.m_env.m_geometry.width = f.m_env.m_docGeometry.width = 96;
        f.m_env.m_geometry.height = f.m_env.m_docGeometry.height = 32;
        f.m_env.m_geometry.charWidth = f.m_env.m_docGeometry.charWidth = 6;
        f.m_env.m_geometry.charHeight = f.m_env.m_docGeometry.charHeight = 6;
        f.m_env.m_geometry.titleHeight = f.m_env.m_geometry.footerHeight = 0;
    }

    std::filesystem::path ParFile() const { return Host() / "device.dps"; }

    // Takes the parameter file through a CPSet and back, in byte mode both ways, so the file must
    // still be in that mode when this is called.
    void EditSet(const std::function<void(CPSet&)>& change) const
    {
        CPSet set;
        set.ReadPcSet(ParFile(), ParFileMode::Byte);
        change(set);
        set.WritePcSet(ParFile(), ParFileMode::Byte);
    }
    // Goes through the parent, since a record is erased by its index there. The ASSERT ends only
    // this function, and the caller goes on.
    static void RemoveGeometry(CPSet& set)
    {
        CPSidStruc* record = set.GetPSidStruc(parid::SidGeometry);
        ASSERT_NE(record, nullptr);
        CPObj* parent = record->GetParent();
        // GetChildCount is asked again in each round, so going on after the erase stays within the
        // shortened list.
        for (int i = 0; i < parent->GetChildCount(); ++i)
            if (parent->GetChild(i) == record)
                parent->EraseChild(i);
    }
    // Replaces one whole line of editor.par, found by its key. The key must already be there, and
    // not on the first line, because the search starts from a line break.
    void SetEditorParam(const std::string& line) const
    {
        std::ifstream in(Host() / "editor.par", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The equals sign stays in the key, so "ParFileFormat=2" gives "ParFileFormat=" and a
        // longer name that begins alike does not match. The line break put in front shuts out
        // names that merely end alike.
        const std::string key = line.substr(0, line.find('=') + 1);
        const std::size_t at = text.find("\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        // Here at is the line break before the key. With at 10 and the next break at 26, the 15
        // characters from 11 to 25 are replaced and both breaks stay. If the last line has no
        // break, find gives npos and replace stops at the end of the text.
        text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
        WriteHostFile("editor.par", text);
    }

    // Reads and expects the failure: its message (after the damaged file's
    // when the file is there) and every member as it was.
    void ExpectFailure(const char* what, bool damaged = false, int message = IDS_PARFILE_UNREADABLE)
    {
        SCOPED_TRACE(what);
        edit.messages->shown.clear();
        detest::DeviceRig& frame = Frame();
        const auto before = Written(frame);
        EXPECT_FALSE(frame.ReadDeviceParameters());
        // The order counts too: the damaged file is named first, then the failure it caused.
        const std::vector<int> expected =
            damaged ? std::vector<int>{IDS_HOST_FILE_DAMAGED, message} : std::vector<int>{message};
        EXPECT_EQ(ShownIds(), expected);
        EXPECT_EQ(Written(frame), before);
        // A failed read still leaves a table behind. It may be empty, but a look-up after the
        // failure has an object to ask.
        ASSERT_NE(frame.m_env.m_pCharDefTable, nullptr);
        EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
    }

    // Whatever happened, the read never leaves the host lock held.
    void TearDown() override { ExpectLockFree(); }

    // flock treats a second open of the same file as another holder, even within one process, so a
    // lock the read left behind makes this attempt fail. LOCK_NB makes it fail at once instead of
    // hanging the test, and closing the descriptor gives the lock back.
    void ExpectLockFree() const
    {
        // O_CREAT lets the probe work where no read got as far as making the lock file. The file
        // exists afterwards, so a test that expects none must look before the probe runs.
        const int fd = ::open((Host() / "device.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the host lock was left held";
        ::close(fd);
    }
};

} // namespace

TEST_F(DeviceEnvironment, TheSampleGivesParametersGeometryAndGlyphs)
{
    detest::DeviceRig& frame = Frame();
    // Without the reset, a table from before the read could pass for the one the read has to make.
    frame.m_env.m_pCharDefTable.reset();
    ASSERT_TRUE(frame.ReadDeviceParameters());
    EXPECT_TRUE(ShownIds().empty());

    EXPECT_EQ(frame.m_env.m_strParFilePath, ParFile().string());
    EXPECT_EQ(frame.m_env.m_nParFileFormat, 0);
    EXPECT_EQ(frame.m_env.m_nOperatingLevel, 1);
    EXPECT_EQ(frame.m_env.m_strCatalogDir, (Host() / "catalog").string());
    EXPECT_EQ(std::make_tuple(frame.m_env.m_geometry.width, frame.m_env.m_geometry.height,
                              frame.m_env.m_geometry.charWidth, frame.m_env.m_geometry.charHeight,
                              frame.m_env.m_geometry.titleHeight, frame.m_env.m_geometry.footerHeight),
              std::make_tuple(240, 64, 8, 8, 16, 32));
    EXPECT_EQ(std::make_tuple(frame.m_env.m_docGeometry.width, frame.m_env.m_docGeometry.height,
                              frame.m_env.m_docGeometry.charWidth, frame.m_env.m_docGeometry.charHeight),
              std::make_tuple(240, 64, 8, 8));

    // A glyph is a text cell: one cell wide, two rows high, with ink in it.
    ASSERT_NE(frame.m_env.m_pCharDefTable, nullptr);
    // Starts at 1 by 1, so the 8 by 16 found below can only come from GetBitmap.
    plat::MonoBitmap glyph(1, 1);
    ASSERT_TRUE(frame.m_env.m_pCharDefTable->GetBitmap(glyph, 'A'));
    EXPECT_EQ(glyph.Width(), 8);
    EXPECT_EQ(glyph.Height(), 16);
    // A pixel that GetPixel reports as false counts as ink, so a glyph of nothing but true pixels
    // fails.
    bool ink = false;
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            ink = ink || !glyph.GetPixel(x, y);
    EXPECT_TRUE(ink);

    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
}

TEST_F(DeviceEnvironment, ALevelOverrideReplacesTheHostsLevel)
{
    // The sample's own level is 1, so a 3 can only have come from the argument.
    ASSERT_TRUE(Frame().ReadDeviceParameters(3));
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 3);
}

TEST_F(DeviceEnvironment, FormatsZeroAndOneReadByteModeAndOthersTextMode)
{
    for (const int format : {0, 1}) {
        SetEditorParam("ParFileFormat=" + std::to_string(format));
        ASSERT_TRUE(Frame().ReadDeviceParameters()) << format;
        EXPECT_EQ(Frame().m_env.m_nParFileFormat, format);
    }
    // The sample's file was written in byte mode; a text-mode format cannot read it.
    SetEditorParam("ParFileFormat=2");
    ExpectFailure("byte-mode file, format 2", true);

    // Rewrites the same set in text mode, after which 2 and -1 must both read it. The -1 shows
    // that a negative number means text mode too, so the choice is not a plain "up to 1".
    CPSet set;
    set.ReadPcSet(ParFile(), ParFileMode::Byte);
    set.WritePcSet(ParFile(), ParFileMode::Text);
    for (const int format : {2, -1}) {
        SetEditorParam("ParFileFormat=" + std::to_string(format));
        ASSERT_TRUE(Frame().ReadDeviceParameters()) << format;
        EXPECT_EQ(Frame().m_env.m_geometry.charWidth, 8);
    }
}

TEST_F(DeviceEnvironment, HostLockHeldElsewhereFailsWithATableThatDrawsNothing)
{
    // flock locks belong to an open file, so this holds the lock against the stand-in as another process
    // would.
    const int fd = ::open((Host() / "device.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // Drops the old table, so the empty one checked below must have been made by the read that
    // failed.
    Frame().m_env.m_pCharDefTable.reset();
    ExpectFailure("lock held", false, IDS_START_DEVICE_BUSY);
    // The descriptor has to be closed after this, or TearDown would find the lock held by the test
    // itself.
    EXPECT_EQ(Frame().m_env.m_pCharDefTable->GetCount(), 0u);
    ::close(fd);
}

// A device lock that cannot be taken at all is no busy device: the start,
// a level's load and a transfer each say once what stands in the way and
// the system's reason, and offer no retry in a moment.
TEST_F(DeviceEnvironment, ALockThatCannotBeTakenIsNamedWithItsReason)
{
    namespace fs = std::filesystem;
    const fs::path lockFile = Host() / "device.lock";
    const std::string why = "the device lock \"" + lockFile.string() + "\" cannot be opened: Is a directory";
    const struct
    {
        const char* what;
        // Brings three calls with different results down to one bool that is true on success, so
        // the loop can expect false from each.
        std::function<bool()> run;
        int message;
    } cases[] = {
        {"the start", [this] { return Frame().ReadDeviceParameters(); }, IDS_START_DEVICE_UNLOCKABLE},
        {"a level's load", [this] { return Frame().LoadDisplay(1).result == CDisplayLoader::Result::Loaded; },
         IDS_LOAD_DEVICE_UNLOCKABLE},
        {"a transfer", [this] { return Frame().OnExportToDevice(); }, IDS_TRANSFER_DEVICE_UNLOCKABLE},
    };
    for (const auto& c : cases)
        plat::StringTable::Run().Set(c.message, "Not locked: %s");
    // The failed start leaves the marker cells of 6 by 6 in place, so the sample's cell size for
    // the load and the transfer has to be set here.
    Frame().m_env.m_geometry.charWidth = Frame().m_env.m_geometry.charHeight = 8;
    // A directory in the place of the lock file makes an open for writing fail with EISDIR,
    // whatever rights the user has, so the case holds for root as well. The system's text for that
    // error ends the reason expected above.
    fs::create_directory(lockFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit.messages->shown.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(ShownIds(), std::vector<int>{c.message});
        // EXPECT does not stop the test, and taking element 0 of an empty list would be undefined.
        // With the check, the other cases still run and the directory is still removed.
        if (!edit.messages->shown.empty()) {
            EXPECT_EQ(edit.messages->shown[0].text, "Not locked: " + why);
        }
    }
    // TearDown opens the same path for writing, which would fail on a directory.
    fs::remove(lockFile);
}

TEST_F(DeviceEnvironment, TheCommandLineHostHoldingTheLockFailsTheRead)
{
    QProcess host;
    host.start(QStringLiteral(DE_BINARY_DIR "/bin/devhost"), {"lock", "--hold", "30"});
    ASSERT_TRUE(host.waitForReadyRead(10000)) << "devhost did not start";
    // Waiting for this line keeps the read from starting before the other process has the lock.
    ASSERT_EQ(host.readLine().trimmed(), "locked");
    ExpectFailure("devhost lock --hold", false, IDS_START_DEVICE_BUSY);
    // The system drops a flock when the process that holds it ends, so the end must be waited for
    // before the lock is probed.
    host.kill();
    host.waitForFinished();
    ExpectLockFree();
}

TEST_F(DeviceEnvironment, AnUnreadableParameterFileFails)
{
    // The broken file is there, so two messages are due. Once it is removed, no file can be named
    // as damaged and just the general message remains.
    WriteHostFile("device.dps", "#DPS 1 byte\n{ broken");
    ExpectFailure("malformed", true);
    std::filesystem::remove(ParFile());
    ExpectFailure("missing");
}

// A damaged parameter file or glyph file is named to the user with the line
// of its fault; damaged glyphs only leave texts blank.
TEST_F(DeviceEnvironment, DamagedFilesAreNamedWithTheirLine)
{
    plat::StringTable::Run().Set(IDS_HOST_FILE_DAMAGED, "The device file %s is damaged and was not used: %s");
    struct Case
    {
        const char* file;
        const char* content;
        const char* line;
        bool reads;
    };
    const Case cases[] = {
        {"device.dps", "#DPS 1 byte\n# a comment\nroot {\n  nonsense\n", "line 4", false},
        {"catalog/chardefs.txt", "#CHARDEF 1\nglyph 0x41 00\n", "line 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = Host() / c.file;
        std::ifstream in(path, std::ios::binary);
        // Put back at the end of the round, so that the second case has a whole parameter file and
        // the glyph file is the one at fault.
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WriteHostFile(c.file, c.content);
        edit.messages->shown.clear();
        EXPECT_EQ(Frame().ReadDeviceParameters(), c.reads);
        ASSERT_FALSE(edit.messages->shown.empty());
        const plat::MessageRequest& shown = edit.messages->shown.front();
        EXPECT_EQ(shown.stringId, IDS_HOST_FILE_DAMAGED);
        EXPECT_NE(shown.text.find(path.filename().string()), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(c.line), std::string::npos) << shown.text;
        WriteHostFile(c.file, original);
    }
    // The table comes from the last round's read, the one with damaged glyphs; putting the file
    // back on disk does not change it.
    EXPECT_EQ(Frame().m_env.m_pCharDefTable->GetCount(), 0u);
}

// Where no host keeps its parameters, the message names the folder and how
// the editor finds its host, and no lock file is left there.
TEST_F(DeviceEnvironment, WithoutAHostTheFolderIsNamedAndNothingIsMade)
{
    plat::StringTable::Run().Set(IDS_NO_HOST_FOLDER,
                                 "No host in <%s>: DISPLAYEDITOR_HOST_DIR, devhost start");
    std::filesystem::remove(Host() / "editor.par");
    ExpectFailure("no editor parameters", false, IDS_NO_HOST_FOLDER);
    EXPECT_EQ(edit.messages->shown[0].text,
              "No host in <" + Host().string() + ">: DISPLAYEDITOR_HOST_DIR, devhost start");
    // Must come before TearDown, whose probe would create the file.
    EXPECT_FALSE(std::filesystem::exists(Host() / "device.lock"));
    // The level's load says the same and makes nothing either.
    edit.messages->shown.clear();
    Frame().m_env.m_geometry.charWidth = Frame().m_env.m_geometry.charHeight = 8;
    EXPECT_EQ(Frame().LoadDisplay(1).result, CDisplayLoader::Result::Unusable);
    EXPECT_EQ(ShownIds(), std::vector<int>{IDS_NO_HOST_FOLDER});
    EXPECT_FALSE(std::filesystem::exists(Host() / "device.lock"));
}

// Whoever else may write the host folder could make its editor.par name any
// device file: the start refuses such a folder, and one that editor.par
// names, with the folder and the reason, before anything there is read;
// the other device's file stays as it was, and a level's load refuses alike.
TEST_F(DeviceEnvironment, AHostFolderOthersCanWriteIsRefusedBeforeItIsRead)
{
    namespace fs = std::filesystem;
    plat::StringTable::Run().Set(IDS_HOST_FOLDER_REFUSED, "Not read: %s");
    const fs::path elsewhere = Host().parent_path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::copy_file(ParFile(), elsewhere / "other.dps");
    // Content and write time together show that the file was neither changed nor written again
    // with the same bytes.
    const auto other = [&] {
        std::ifstream in(elsewhere / "other.dps", std::ios::binary);
        return std::make_pair(std::string(std::istreambuf_iterator<char>(in), {}),
                              fs::last_write_time(elsewhere / "other.dps"));
    };
    const auto before = other();
    SetEditorParam("WorkDir=" + elsewhere.string());
    SetEditorParam("ParFileName=other.dps");
    for (const fs::path& open : {Host(), elsewhere}) {
        SCOPED_TRACE(open);
        fs::permissions(open, fs::perms::all);
        ExpectFailure("a folder open to all", false, IDS_HOST_FOLDER_REFUSED);
        const std::string role = open == Host() ? "the host folder" : "the work folder";
        EXPECT_EQ(edit.messages->shown.at(0).text, "Not read: " + role + " \"" + open.string() +
                                                       "\" can be written by other users (mode 0777)");
        edit.messages->shown.clear();
        Frame().m_env.m_geometry.charWidth = Frame().m_env.m_geometry.charHeight = 8;
        EXPECT_EQ(Frame().LoadDisplay(1).result, CDisplayLoader::Result::Unusable);
        EXPECT_EQ(ShownIds(), std::vector<int>{IDS_HOST_FOLDER_REFUSED});
        // Back to 0755 before the next round. Otherwise the host folder would still be open then,
        // and its refusal could hide that of the work folder.
        fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        EXPECT_EQ(other(), before);
    }
    edit.messages->shown.clear();
    EXPECT_TRUE(Frame().ReadDeviceParameters()) << "the same folders, the user's alone, are read";
    EXPECT_EQ(Frame().m_env.m_strParFilePath, (elsewhere / "other.dps").string());
}

TEST_F(DeviceEnvironment, AMissingOrUnusableGeometryFails)
{
    const std::string original = [this] {
        std::ifstream in(ParFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    EditSet(RemoveGeometry);
    ExpectFailure("no geometry record");

    struct Case
    {
        const char* what;
        int classId;
        std::vector<int> fields;
    };
    // The fields are display width and height, cell width and height, and two band heights. Apart
    // from its named fault a case is sound: in the first, bands of 16 + 16 = 32 fit a height of
    // 64, so only class 999 can fail it. In the last, 48 + 32 = 80 is more than 64.
    const Case cases[] = {
        {"another class", 999, {240, 64, 8, 8, 16, 16}},
        {"five fields", parid::ClassGeometry, {240, 64, 8, 8, 16}},
        {"cells of 0", parid::ClassGeometry, {240, 64, 0, 0, 16, 16}},
        {"cell wider than the display", parid::ClassGeometry, {12, 64, 16, 8, 16, 16}},
        {"negative height", parid::ClassGeometry, {240, -64, 8, 8, 16, 16}},
        {"bands taller than the display", parid::ClassGeometry, {240, 64, 8, 8, 48, 32}},
    };
    for (const Case& c : cases) {
        // Starts again from the good file: RemoveGeometry needs a record to remove, and the
        // failure tested above left a file without one.
        WriteHostFile("device.dps", original);
        EditSet([&c](CPSet& set) {
            RemoveGeometry(set);
            auto* record = set.AppendNew<CPSidStruc>(parid::SidGeometry, c.classId);
            for (const int value : c.fields)
                record->AppendNew<CPInt>(value);
        });
        ExpectFailure(c.what);
    }
}

// The start-up's set is handed to the next read only while its file stays as
// it was read; a file written in the last moments is read anew, since a
// later write could leave its times as they are.
TEST_F(DeviceEnvironment, TheNextReadTakesTheKeptSetOnlyWhileItsFileIsUnchanged)
{
    const std::optional<EditorParameters> params = ReadEditorParameters(Host().string(), -1);
    ASSERT_TRUE(params);
    HostFileDamage damage;
    CKeptParameterSet kept;
    const auto readMarkedAndKeep = [&] {
        std::optional<plat::FileStamp> stamp;
        std::unique_ptr<CPSet> set = ReadParameterSet(*params, damage, &stamp, &kept);
        ASSERT_NE(set, nullptr);
        // The label is set in memory and not written to the file, so a later set that carries it
        // can only be the kept one.
        ASSERT_TRUE(set->SetLabel("kept"));
        kept.Keep(*params, std::move(set), stamp);
    };
    // Asking uses up the kept set, so two calls in a row can give different answers.
    const auto nextReadIsKept = [&] {
        const std::unique_ptr<CPSet> set = ReadParameterSet(*params, damage, nullptr, &kept);
        return set != nullptr && set->GetLabel() == "kept";
    };
    // Sets the write time an hour back, so that the file no longer counts as just written.
    const auto age = [&] {
        std::filesystem::last_write_time(ParFile(), std::filesystem::file_time_type::clock::now() -
                                                        std::chrono::hours(1));
    };

    readMarkedAndKeep();
    EXPECT_FALSE(nextReadIsKept()) << "a file written just now";

    age();
    readMarkedAndKeep();
    EXPECT_TRUE(nextReadIsKept());
    EXPECT_FALSE(nextReadIsKept()) << "only the next read takes it";

    readMarkedAndKeep();
    // The file is aged again after this edit. Without that, the new read could be due to the fresh
    // write time and not to the change. A width of 200 in place of 240 then shows that the set
    // came from the file.
    EditSet([](CPSet& set) { set.GetPSidStruc(parid::SidGeometry)->SetIntField(0, 200); });
    age();
    const std::unique_ptr<CPSet> changed = ReadParameterSet(*params, damage, nullptr, &kept);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed->GetLabel(), "kept");
    EXPECT_EQ(changed->GetPSidStruc(parid::SidGeometry)->GetIntField(0), 200);
}
