// A gallery read after New, Copy or Delete was killed at each step: the
// half that a change's record proves its own goes, the rest of the folder
// stays whatever it holds (the user's notes, pictures copied in by hand,
// another user's files), and no temporary of the writers is left. Two
// editors on one folder lose nothing of each other's, and no swap of the
// folder for a link aims the mend elsewhere.
#include "gallery/gallerymend.h"
#include "gallery/symbolrecord.h"
#include "model/bmlfile.h"
#include "tests/gallery/libraryfixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <set>

namespace {

namespace fs = std::filesystem;
using detest::LibraryFixture;

constexpr const char* kHex = "0123456789abcdef";
constexpr const char* kRecord = ".symbolchange.0123456789abcdef";
// A user other than the one the tests run as.
constexpr uid_t kOtherUser = 4242;

std::string Temporary(const std::string& name)
{
    return "." + name + "." + kHex + ".tmp";
}

std::set<std::string> Listed(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::uint8_t> Content(const std::string& name)
{
    if (name.ends_with(".txt"))
        return EncodeSymbolText("New");
    if (name.ends_with(".bml")) {
        CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
        return EncodeBml(object);
    }
    return plat::WriteMonoBmp(detest::Picture(8, 8));
}

// The record a killed change left: loose goes when other is missing.
void WriteRecord(const fs::path& folder, const std::string& loose, const std::string& other,
                 const std::vector<std::uint8_t>& bytes, const std::string& name = kRecord)
{
    detest::WriteBytes(folder / name,
                       EncodeSymbolRecord({loose, other, bytes.size(), SymbolRecordDigest(bytes)}));
}

bool GiveToOtherUser(const fs::path& path)
{
    return ::lchown(path.c_str(), kOtherUser, kOtherUser) == 0;
}

// New's writer in a child process, killed between the picture and the text.
void KillNewBetweenPictureAndText(const fs::path& folder, const std::string& base)
{
    const std::vector<std::uint8_t> picture = plat::WriteMonoBmp(detest::Picture(8, 8, 3));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SymbolFileSteps steps = SymbolFileSteps::Platform();
        steps.create = [create = steps.create](const fs::path& path, std::span<const std::uint8_t> data) {
            if (path.extension() == ".txt")
                ::raise(SIGKILL);
            return create(path, data);
        };
        CreateSymbolFiles(steps, NewSymbolPlace(folder, base, "bmp"), picture, "Killed");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(fs::exists(folder / (base + ".bmp")));
}

struct KillCase
{
    const char* step;
    bool dynamic;
    std::vector<std::string> files; // what the killed change left beside the whole symbol "good"
    // The record left, when the change wrote one: its loose and other file.
    std::vector<std::string> record;
    std::vector<std::string> kept;  // of the files, what stays
    std::vector<std::string> texts; // the symbols shown
};

std::vector<KillCase> KillCases()
{
    std::vector<KillCase> cases;
    for (const bool dynamic : {false, true}) {
        const std::string pic = dynamic ? "00000001.bml" : "00000001.bmp";
        const std::string txt = "00000001.txt";
        const std::vector<std::string> added = {pic, txt};
        const std::vector<std::string> deleted = {txt, pic};
        const std::vector<KillCase> steps = {
            {"New or Copy: the record alone", dynamic, {}, added, {}, {"Good"}},
            {"New or Copy: the picture half written", dynamic, {Temporary(pic)}, added, {}, {"Good"}},
            {"New or Copy: the picture in place, its temporary not yet gone",
             dynamic,
             {pic, Temporary(pic)},
             added,
             {},
             {"Good"}},
            {"New or Copy: the picture alone", dynamic, {pic}, added, {}, {"Good"}},
            {"New or Copy: the text file half written", dynamic, {pic, Temporary(txt)}, added, {}, {"Good"}},
            {"New or Copy: both in place, the record not yet gone",
             dynamic,
             {pic, txt},
             added,
             {pic, txt},
             {"Good", "New"}},
            {"Rename: both in place, the text's temporary not yet gone",
             dynamic,
             {pic, txt, Temporary(txt)},
             {},
             {pic, txt},
             {"Good", "New"}},
            {"Delete: the record written", dynamic, {pic, txt}, deleted, {pic, txt}, {"Good", "New"}},
            {"Delete: the picture removed", dynamic, {txt}, deleted, {}, {"Good"}},
            // Without a record nothing proves a lone file ours: it stays, not shown.
            {"a picture without a record", dynamic, {pic}, {}, {pic}, {"Good"}},
            {"a text file without a record", dynamic, {txt}, {}, {txt}, {"Good"}},
            {"a record naming a picture other than the one there",
             dynamic,
             {pic},
             {pic, "00000009.txt"},
             {pic},
             {"Good"}},
        };
        cases.insert(cases.end(), steps.begin(), steps.end());
    }
    const std::vector<std::string> lookalikes = {"notes.tmp",
                                                 ".00000001.bmp.0123.tmp",
                                                 ".00000001.bmp.0123456789ABCDEF.tmp",
                                                 "00000001.bmp.0123456789abcdef.tmp",
                                                 ".." + std::string(kHex) + ".tmp",
                                                 ".symbolchange.0123"};
    cases.push_back(
        {"names only like the writers' temporaries stay", false, lookalikes, {}, lookalikes, {"Good"}});
    return cases;
}

TEST(GalleryMend, AChangeKilledAtEachStepLosesOnlyItsOwnHalf)
{
    for (const KillCase& c : KillCases()) {
        SCOPED_TRACE(c.step);
        LibraryFixture fixture;
        const std::string path = c.dynamic ? "bml\\g" : "bmp\\g";
        fixture.AddGallery(path, "G");
        if (c.dynamic) {
            CQuObject good(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
            fixture.AddBml(path, "00000000", good, "Good");
        } else {
            fixture.AddBmp(path, "00000000", detest::Picture(8, 8), "Good");
        }
        const fs::path folder = fixture.Folder(path);
        for (const std::string& name : c.files)
            detest::WriteBytes(folder / name, Content(name));
        if (!c.record.empty()) {
            // The last case's record names a picture with other bytes than those there.
            const std::string& loose = c.record[0];
            const bool other = c.record[1] == "00000009.txt";
            WriteRecord(folder, loose, c.record[1], other ? EncodeSymbolText("x") : Content(loose));
        }
        fixture.m_settings.m_strSelGallery = path;
        CSymbolLibrary library(fixture.m_settings, 'a');

        EXPECT_TRUE(library.LoadGallery());
        std::vector<std::string> texts = fixture.ItemTexts(library);
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.texts);
        std::set<std::string> expected(c.kept.begin(), c.kept.end());
        const std::string ext = c.dynamic ? ".bml" : ".bmp";
        expected.insert({"00000000" + ext, "00000000.txt"});
        EXPECT_EQ(Listed(folder), expected);
        EXPECT_TRUE(fixture.messages->shown.empty());
    }
}

// What the user put into a gallery folder, and what another user owns, stays
// when the gallery is read; only the half pair of a killed New goes.
TEST(GalleryMend, OnlyTheHalfOfAKilledNewGoes)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    fixture.AddBmp("bmp\\g", "00000000", detest::Picture(8, 8), "Good");
    const fs::path folder = fixture.Folder("bmp\\g");
    detest::WriteText(folder / "README.txt", "what the gallery holds\n");
    detest::WriteText(folder / "notes.txt", "to draw\n");
    detest::WriteBytes(folder / "00000002.bmp", Content("x.bmp"));
    detest::WriteBytes(folder / "CAPS.BMP", Content("x.bmp"));
    detest::WriteBytes(folder / "00000003.bml", Content("x.bml"));
    // Another user's files, even under a record of ours that names them, and
    // another user's record naming a half of ours.
    const std::string others = ".symbolchange.00000000000000aa";
    detest::WriteBytes(folder / "00000004.txt", Content("x.txt"));
    detest::WriteBytes(folder / "00000005.bmp", Content("x.bmp"));
    WriteRecord(folder, "00000005.bmp", "00000005.txt", Content("x.bmp"));
    detest::WriteBytes(folder / "00000006.bmp", Content("x.bmp"));
    WriteRecord(folder, "00000006.bmp", "00000006.txt", Content("x.bmp"), others);
    if (!GiveToOtherUser(folder / "00000004.txt") || !GiveToOtherUser(folder / "00000005.bmp") ||
        !GiveToOtherUser(folder / others))
        GTEST_SKIP() << "files cannot be given to another user here";
    std::set<std::string> kept = Listed(folder);
    kept.erase(kRecord);
    KillNewBetweenPictureAndText(folder, "00000007");
    fixture.m_settings.m_strSelGallery = "bmp\\g";
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadGallery());
    EXPECT_EQ(fixture.ItemTexts(library), std::vector<std::string>{"Good"});
    EXPECT_EQ(Listed(folder), kept);
    EXPECT_TRUE(fixture.messages->shown.empty());
}

// Links and folders are never removed, whatever their names; a temporary or
// a record whose writer still holds it stays.
TEST(GalleryMend, LinksFoldersAndAWriterAtWorkStay)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    fixture.AddBmp("bmp\\g", "00000000", detest::Picture(8, 8), "Good");
    const fs::path folder = fixture.Folder("bmp\\g");
    fs::create_directories(fixture.Outside());
    detest::WriteBytes(fixture.Outside() / "secret", Content("x.bmp"));
    fs::create_symlink(fixture.Outside() / "secret", folder / Temporary("00000002.bmp"));
    fs::create_symlink(fixture.Outside() / "secret", folder / "00000003.bmp");
    WriteRecord(folder, "00000003.bmp", "00000003.txt", Content("x.bmp"), ".symbolchange.0000000000000003");
    fs::create_symlink(fixture.Outside() / "secret", folder / ".symbolchange.0000000000000004");
    fs::create_directory(folder / Temporary("00000005.bmp"));
    fs::create_directory(folder / "00000006.bmp");
    detest::WriteBytes(folder / "00000006.txt", Content("x.txt"));
    detest::WriteBytes(folder / Temporary("00000007.bmp"), Content("x.bmp"));
    detest::WriteBytes(folder / "00000008.bmp", Content("x.bmp"));
    WriteRecord(folder, "00000008.bmp", "00000008.txt", Content("x.bmp"), ".symbolchange.0000000000000008");
    std::vector<int> held;
    for (const char* name : {".00000007.bmp.0123456789abcdef.tmp", ".symbolchange.0000000000000008"}) {
        held.push_back(::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_GE(held.back(), 0);
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
    std::set<std::string> before = Listed(folder);
    before.erase(".symbolchange.0000000000000003");
    fixture.m_settings.m_strSelGallery = "bmp\\g";
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadGallery());
    for (const int fd : held)
        ::close(fd);
    EXPECT_EQ(Listed(folder), before);
    EXPECT_TRUE(fs::exists(fixture.Outside() / "secret"));
    EXPECT_EQ(fixture.ItemTexts(library), std::vector<std::string>{"Good"});
}

// A gallery folder swapped for a link to another folder of the user's, after
// the mend opened it or before: what the mend removes, it removes inside the
// folder it opened, and nothing in the other folder.
TEST(GalleryMend, ASwapForALinkCannotAimTheMendElsewhere)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    const fs::path folder = fixture.Folder("bmp\\g");
    const fs::path victim = fixture.Outside() / "letters";
    for (const fs::path& where : {folder, victim}) {
        fs::create_directories(where);
        detest::WriteText(where / "letter.txt", "Dear ...\n");
        detest::WriteBytes(where / "00000001.bmp", Content("x.bmp"));
        WriteRecord(where, "00000001.bmp", "00000001.txt", Content("x.bmp"));
        detest::WriteBytes(where / Temporary("00000002.bmp"), Content("x.bmp"));
    }
    const std::set<std::string> untouched = Listed(victim);

    auto listing = ListGallery(fixture.DataDir(), "bmp\\g");
    ASSERT_TRUE(listing);
    const plat::UniqueFd opened = OpenGalleryFolder(listing->folder);
    ASSERT_TRUE(opened.Valid());
    const fs::path moved = folder.parent_path() / "g.old";
    fs::rename(folder, moved);
    fs::create_directory_symlink(victim, folder);
    EXPECT_FALSE(MendGalleryFolder(*listing)) << "a link at the gallery's place is not opened";
    EXPECT_TRUE(MendGalleryFolder(opened.Get(), listing->entries));
    EXPECT_EQ(Listed(moved), (std::set<std::string>{"letter.txt"}));
    EXPECT_EQ(Listed(victim), untouched);

    // The kind folder swapped for a link to a folder that holds a gallery "g".
    const fs::path kinds = fixture.Outside() / "kinds";
    fs::create_directories(kinds);
    fs::create_directory_symlink(victim, kinds / "g");
    fs::rename(fixture.DataDir() / "bmp", fixture.DataDir() / "bmp.old");
    fs::create_directory_symlink(kinds, fixture.DataDir() / "bmp");
    EXPECT_FALSE(OpenGalleryFolder(listing->folder).Valid());
    fs::remove(kinds / "g");
    fs::create_directory(kinds / "g");
    EXPECT_FALSE(OpenGalleryFolder(listing->folder).Valid());
    EXPECT_EQ(Listed(victim), untouched);
}

// Two editors on one data folder, each with a library of its own: one held
// or killed between the picture and the text, the other reading the gallery
// and adding symbols meanwhile. Nothing either made is lost.
class TwoEditors : public LibraryFixture, public ::testing::Test
{
  protected:
    TwoEditors()
    {
        AddGallery("bmp\\g", "G");
        AddBmp("bmp\\g", "00000000", detest::Picture(8, 8), "Good");
        m_settings.m_strSelGallery = "bmp\\g";
        EXPECT_TRUE(first.LoadGallery());
        EXPECT_TRUE(second.LoadGallery());
    }

    // The symbols on disk by their names, read by a third editor.
    std::vector<std::string> OnDisk()
    {
        CSymbolLibrary reader(m_settings, 'a');
        reader.LoadGallery();
        std::vector<std::string> texts = ItemTexts(reader);
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    CSymbolLibrary first{m_settings, 'a'};
    CSymbolLibrary second{m_settings, 'a'};
};

TEST_F(TwoEditors, OneHeldBetweenPictureAndTextLosesNothing)
{
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    bool held = false;
    first.m_fileSteps.create = [&](const fs::path& path, std::span<const std::uint8_t> data) {
        if (path.extension() == ".txt" && !held) {
            held = true;
            // The other editor reads the gallery and makes a symbol of its own.
            EXPECT_TRUE(second.LoadGallery());
            EXPECT_EQ(second.AddBitmapSymbol("Second", 8, 8), SymbolChange::Done);
        }
        return real.create(path, data);
    };
    EXPECT_EQ(first.AddBitmapSymbol("First", 8, 8), SymbolChange::Done);
    EXPECT_TRUE(held);
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"First", "Good", "Second"}));
}

TEST_F(TwoEditors, ANumberTakenByTheOtherInTheSameMomentIsPassedBy)
{
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    bool taken = false;
    first.m_fileSteps.create = [&](const fs::path& path, std::span<const std::uint8_t> data) {
        if (!taken) {
            taken = true;
            EXPECT_EQ(second.AddBitmapSymbol("Second", 8, 8), SymbolChange::Done);
        }
        return real.create(path, data);
    };
    EXPECT_EQ(first.AddBitmapSymbol("First", 8, 8), SymbolChange::Done);
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"First", "Good", "Second"}));
}

TEST_F(TwoEditors, OneKilledBetweenPictureAndTextLosesNothingOfTheOther)
{
    EXPECT_EQ(second.AddBitmapSymbol("Before", 8, 8), SymbolChange::Done);
    KillNewBetweenPictureAndText(Folder("bmp\\g"), "00000009");
    EXPECT_TRUE(second.LoadGallery());
    EXPECT_FALSE(std::filesystem::exists(Folder("bmp\\g") / "00000009.bmp"));
    EXPECT_EQ(second.AddBitmapSymbol("After", 8, 8), SymbolChange::Done);
    EXPECT_EQ(first.DeleteSymbol(0), true);
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"After", "Before"}));
}

} // namespace
