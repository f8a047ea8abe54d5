// State mode's access to the library on disk: the pictures of a static
// gallery with their text files, and template files written whole, only
// inside the data folder.
#include "editview/state/stateeditor.h"
#include "gallery/statelibraryfiles.h"
#include "gallery/symbollibrary.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/format.h"
#include "platform/picturebudget.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"
#include "res/resourceids.h"
#include "tests/gallery/libraryfixture.h"
#include "tests/res/defaultbundle.h"
#include "tests/support/hostiletarget.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using detest::LibraryFixture;

// Exercises CStateLibraryFiles, through which state mode lists and reads the pictures of a static
// gallery and writes template files, on a small library made in the fixture's data folder. Some
// tests call it directly; others give it to a CStateEditor and check the messages the user would
// see. The library, the files object and the editor share the fixture's settings. For a save the
// order matters: a test puts the template on disk, selects its gallery in the settings and calls
// LoadGallery, because SaveTemplate accepts only a template that this load showed, with its file
// still as it was read.
class StateLibraryFiles : public ::testing::Test
{
  protected:
    StateLibraryFiles()
    {
        fixture.AddGallery("bmp\\States", "States");
        fixture.AddGallery("bml\\Lamps", "Lamps");
    }

    // Must stay the first member: the library and the files object are built from its settings,
    // and members are destroyed in reverse order, so the settings outlive both.
    LibraryFixture fixture;
    CSymbolLibrary library{fixture.m_settings, 'a'};
    // Counts the calls of the callback given to files below, which reports that a symbol shown in
    // the gallery has changed.
    int changes = 0;
    CStateLibraryFiles files{library, fixture.m_settings, [this] { ++changes; }};
};

TEST_F(StateLibraryFiles, ListsPicturesWithTheirTextFilesWhateverTheCase)
{
    const std::filesystem::path folder = fixture.Folder("bmp\\States");
    detest::WriteBytes(folder / "on.bmp", plat::WriteMonoBmp(detest::Picture(16, 16, 1)));
    detest::WriteText(folder / "ON.TXT", "Lamp on\r\n");
    detest::WriteBytes(folder / "OFF.BMP", plat::WriteMonoBmp(detest::Picture(16, 16, 2)));
    detest::WriteText(folder / "bad.bmp", "not a picture");
    // A text file without a picture must not appear in the listing, while bad.bmp must, since the
    // listing goes by names and does not open the pictures to judge them.
    detest::WriteText(folder / "note.txt", "no picture\r\n");

    const auto listed = files.ListPictures("bmp\\States");
    ASSERT_TRUE(listed);
    std::vector<std::pair<std::string, std::string>> seen;
    for (const StatePictureFile& file : *listed)
        seen.emplace_back(file.fileName, file.textFile);
    // Sorted without regard to case: by plain bytes OFF.BMP would come before bad.bmp, as a
    // capital O is less than a small b. OFF.BMP has no text file and gets an empty name for it.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"bad.bmp", ""}, {"OFF.BMP", ""}, {"on.bmp", "ON.TXT"}}));
    EXPECT_EQ(files.ReadPicture("bmp\\States", "on.bmp"), detest::Picture(16, 16, 1));
    // Whether a listed file is a picture shows only when it is read.
    EXPECT_FALSE(files.ReadPicture("bmp\\States", "bad.bmp"));
    EXPECT_EQ(files.ReadName("bmp\\States", "ON.TXT"), "Lamp on");
}

TEST_F(StateLibraryFiles, NoGalleryPathLeadsOutOfTheDataFolder)
{
    // A good picture directly in bmp. Paths such as "bmp\\." or "bmp\\States\\.." would reach it
    // if they were simply followed, so a refusal there comes from the path and not from a missing
    // file.
    detest::WriteBytes(fixture.DataDir() / "bmp" / "x.bmp", plat::WriteMonoBmp(detest::Picture(8, 8)));
    for (const char* path : {"bml\\Lamps", "bmp\\..", "bmp\\.", "bmp\\States\\..", "..\\bmp\\States",
                             "bmp/States", "bmp\\", "", "bmp\\Missing"}) {
        EXPECT_FALSE(files.ListPictures(path)) << path;
        EXPECT_FALSE(files.ReadPicture(path, "x.bmp")) << path;
    }
    // The file name is checked apart from the gallery path, with either kind of slash: both names
    // would lead from bmp/States up to the picture planted in bmp.
    EXPECT_FALSE(files.ReadPicture("bmp\\States", "..\\x.bmp"));
    EXPECT_FALSE(files.ReadPicture("bmp\\States", "../x.bmp"));

    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
    const std::pair<const char*, const char*> refused[] = {
        {"bmp\\States", "a"},   {"bml\\..", "a"},   {"bml\\Lamps\\x", "a"},
        {"bml\\Lamps", "../a"}, {"bml\\Lamps", ""}, {"bml\\Missing", "a"},
    };
    for (const auto& [gallery, name] : refused)
        EXPECT_FALSE(files.SaveTemplate(gallery, name, object)) << gallery << " " << name;
    // This is where "bml\\Lamps" with the name "../a" would have ended: bml/Lamps/../a.bml is
    // bml/a.bml.
    EXPECT_FALSE(std::filesystem::exists(fixture.DataDir() / "bml" / "a.bml"));
}

TEST_F(StateLibraryFiles, ATemplateIsWrittenWholeOrTheOldFileStays)
{
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    // Templates the gallery shows: a file spelt in capitals on disk is
    // replaced, not joined by a second one.
    fixture.AddBml("bml\\Lamps", "00000001", object, "One");
    fixture.AddBml("bml\\Lamps", "00000003", object, "Three");
    const std::filesystem::path upper = fixture.Folder("bml\\Lamps") / "00000003.BML";
    // Renamed before the gallery is loaded, so the library learns the file under its spelling in
    // capitals.
    std::filesystem::rename(fixture.Folder("bml\\Lamps") / "00000003.bml", upper);
    fixture.m_settings.m_strSelGallery = "bml\\Lamps";
    ASSERT_TRUE(library.LoadGallery());

    // Changed after both files were written, so the state and picture read back below can only
    // come from SaveTemplate.
    object.SetStateBitmap(2, std::make_unique<plat::MonoBitmap>(detest::Picture(16, 16, 3)));
    object.SetState(2);
    ASSERT_TRUE(files.SaveTemplate("bml\\Lamps", "00000001", object));
    CQuObject read;
    const std::filesystem::path file = fixture.Folder("bml\\Lamps") / "00000001.bml";
    ASSERT_TRUE(read.LoadFromBml(file.string()));
    EXPECT_EQ(read.GetState(), 2);
    EXPECT_EQ(*read.GetStateBitmap(2), detest::Picture(16, 16, 3));
    // The next write finds the file this one wrote still as it was written.
    EXPECT_TRUE(files.SaveTemplate("bml\\Lamps", "00000001", object));

    ASSERT_TRUE(files.SaveTemplate("bml\\Lamps", "00000003", object));
    ASSERT_TRUE(read.LoadFromBml(upper.string()));
    // On a file system that tells case apart, a save under the usual small extension would leave
    // two files for one template.
    EXPECT_FALSE(std::filesystem::exists(fixture.Folder("bml\\Lamps") / "00000003.bml"));

    // A template the gallery does not show is not written.
    EXPECT_FALSE(files.SaveTemplate("bml\\Lamps", "00000002", object));
    EXPECT_FALSE(std::filesystem::exists(fixture.Folder("bml\\Lamps") / "00000002.bml"));
}

// Apply writes only the template file the gallery read: whatever was put in
// its place since (a pipe, a link, a read-only file, a folder) is left as it
// is; and a file this user may not write is refused with the reason.
TEST_F(StateLibraryFiles, ApplyRefusesWhatStandsAtTheTemplateAndSaysWhy)
{
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    const std::filesystem::path file = fixture.Folder("bml\\Lamps") / "00000001.bml";
    // The planted link points to a place outside the data folder, whose parent must exist first.
    std::filesystem::create_directories(fixture.Outside());
    fixture.m_settings.m_strSelGallery = "bml\\Lamps";
    for (const detest::HostileTarget target : detest::HostileTargets()) {
        SCOPED_TRACE(detest::HostileLabel(target));
        // Takes away what the round before planted; remove_all because that may be a folder.
        std::filesystem::remove_all(file);
        fixture.AddBml("bml\\Lamps", "00000001", object, "One");
        // The load must come before the planting: the library has to know the real file in order
        // to notice that something else stands there now.
        ASSERT_TRUE(library.LoadGallery());
        const detest::PlantedTarget planted(target, file, fixture.Outside() / "file");
        const plat::WriteResult refused = files.SaveTemplate("bml\\Lamps", "00000001", object);
        EXPECT_FALSE(refused);
        // Tells the caller that the save was refused because the file is no longer the one the
        // gallery read, and not for a failed write.
        EXPECT_TRUE(library.WasStale());
        EXPECT_TRUE(planted.Unchanged());
    }

    // Another user's file that root could write is refused to an unprivileged one.
    std::filesystem::remove_all(file);
    fixture.AddBml("bml\\Lamps", "00000001", object, "One");
    ASSERT_TRUE(library.LoadGallery());
    const auto kept = plat::ReadFileBounded(file, 1u << 20);
    // Opens the four folders from Lamps up to the data folder's parent to everyone. Otherwise the
    // unprivileged user could already fail to reach the file, and the refusal would say nothing
    // about the file's own permissions.
    for (std::filesystem::path folder = file.parent_path();
         folder != fixture.DataDir().parent_path().parent_path(); folder = folder.parent_path())
        ::chmod(folder.c_str(), 0777);
    EXPECT_TRUE(detest::RunAsNobody([&] {
        return files.SaveTemplate("bml\\Lamps", "00000001", object).fault == plat::WriteFault::NoPermission;
    }));
    EXPECT_EQ(plat::ReadFileBounded(file, 1u << 20), kept);
}

// A template's file that Apply cannot read leaves it as it was, and the
// message gives the reason as every failed write does.
TEST_F(StateLibraryFiles, ApplySaysWhyTheTemplatesFileCannotBeRead)
{
    namespace fs = std::filesystem;
    detest::ScopedMessageRecorder messages;
    // The real texts are needed here, as the test compares the whole message with the one built
    // from the resources.
    plat::InstallLanguageBundle(detest::DefaultBundle(), plat::StringTable::Run());
    const fs::path file = fixture.Folder("bml\\Lamps") / "00000001.bml";
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    ASSERT_TRUE(object.SaveToBml(file.string()));
    const auto whole = plat::ReadFileBounded(file, 1u << 20);
    ASSERT_TRUE(whole);
    // Keeps the first half of a good template, so the file begins correctly and fails only further
    // on.
    const auto cutShort = [&] {
        detest::WriteBytes(file,
                           std::vector<std::uint8_t>(whole->begin(), whole->begin() + whole->size() / 2));
    };
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        int reason;
    };
    // Each plant runs when nothing stands at the path. mkfifo, create_directory and create_symlink
    // depend on that, since they do not replace a file.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, IDS_WRITE_NOT_REGULAR},
        {"a folder", [&] { fs::create_directory(file); }, IDS_WRITE_NOT_REGULAR},
        {"a dangling link", [&] { fs::create_symlink(fixture.Outside() / "gone", file); },
         IDS_WRITE_SYMBOLIC_LINK},
        {"a cut-short file", cutShort, IDS_TEMPLATE_UNREADABLE},
        {"a template of another size",
         [&] {
             // A complete and readable template, but 24 x 16 where the one being edited is 16 x
             // 16: the refusal must rest on the size alone.
             ASSERT_TRUE(CQuObject(OBJ_KIND_SYMBOL, {0, 0, 24, 16}).SaveToBml(file.string()));
         },
         IDS_TEMPLATE_OTHER_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        // Each round starts from a good file, opens it in a new editor and only then swaps it, so
        // the fault is met by Apply and not by LoadObject.
        ASSERT_TRUE(object.SaveToBml(file.string()));
        CStateEditor editor(fixture.m_settings, &files);
        ASSERT_TRUE(editor.LoadObject(object, "bml\\Lamps", "00000001", "Lamp"));
        fs::remove_all(file);
        c.plant();
        // Marks the states as edited without going through the editor's tools. The flag must still
        // be set after the failed Apply, so that the edits go on counting as unsaved.
        editor.m_bStatesModified = true;
        messages->shown.clear();
        EXPECT_FALSE(editor.OnApplyStates());
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, plat::Format(plat::LoadResString(IDS_SYMBOL_NOT_SAVED), "Lamp") +
                                               "\n" + plat::LoadResString(c.reason));
        // With an empty reason the comparison above would still hold, as both sides would end
        // after the line break. This makes sure that the user is really told something.
        EXPECT_FALSE(plat::LoadResString(c.reason).empty());
        EXPECT_TRUE(editor.m_bStatesModified);
    }
    EXPECT_FALSE(fs::exists(fixture.Outside() / "gone")) << "nothing written through the link";
    // The string table is shared by the whole run, so the texts installed above are taken out for
    // the tests that follow.
    plat::StringTable::Run().Clear();
}

TEST_F(StateLibraryFiles, TheGalleryShowsASavedTemplateOnlyWhileItListsIt)
{
    CQuObject old(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    old.SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(detest::Picture(16, 16, 1)));
    ASSERT_TRUE(old.SaveToBml((fixture.Folder("bml\\Lamps") / "00000000.bml").string()));
    detest::WriteText(fixture.Folder("bml\\Lamps") / "00000000.txt", "Lamp\r\n");
    fixture.m_settings.m_strSelGallery = "bml\\Lamps";
    ASSERT_TRUE(library.LoadGallery());

    // A copy with another current state and picture. It is not written to disk, so what the
    // gallery shows afterwards comes from the object handed to TemplateSaved.
    CQuObject applied(old);
    applied.SetStateBitmap(3, std::make_unique<plat::MonoBitmap>(detest::Picture(16, 16, 5)));
    applied.SetState(3);
    // The name exists in the gallery shown, but the path is another gallery's: both must match
    // before the item is replaced and the callback runs.
    files.TemplateSaved("bml\\Other", "00000000", applied);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(library.GetItem(0)->pObject->GetState(), 0);

    files.TemplateSaved("bml\\Lamps", "00000000", applied);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(library.GetItem(0)->pObject->GetState(), 3);
    // The item's picture is made anew as well: it is that of state 3, now the current one, and no
    // longer that of state 0.
    EXPECT_EQ(*library.GetItem(0)->pBitmap, detest::Picture(16, 16, 5));
}

// The state gallery read while another editor deletes one of its symbols,
// after the listing named its files: a picture that is gone is simply not
// there, without a word; one that still stands there and cannot be read
// still fails the read.
TEST_F(StateLibraryFiles, APictureRemovedAfterTheListingIsSimplyNotThere)
{
    namespace fs = std::filesystem;
    // Acts on the gallery's folder once it is listed, as the other editor would.
    class ActingAfterListing : public CStateLibraryFiles
    {
      public:
        using CStateLibraryFiles::CStateLibraryFiles;
        std::optional<std::vector<StatePictureFile>>
        ListPictures(const std::string& galleryPath) const override
        {
            auto listed = CStateLibraryFiles::ListPictures(galleryPath);
            // Runs between the listing and the reads that follow it, so the caller holds names of
            // files that have since gone or changed.
            act();
            return listed;
        }
        std::function<void()> act;
    };
    detest::ScopedMessageRecorder messages;
    plat::StringTable::Run().Set(IDS_GAL_FILES_UNREADABLE, "%d of %d unreadable.");
    const fs::path folder = fixture.Folder("bmp\\States");
    const fs::path picture = folder / "00000000.bmp";
    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool loads;
        std::vector<std::string> shown;
    };
    // The first two cases load with no message, though one symbol is missing. In the third the
    // file is still there but damaged, so the load returns false and counts 1 of the 3 listed, yet
    // keeps the other two.
    const Case cases[] = {
        {"the picture removed", [&] { fs::remove(picture); }, true, {}},
        {"both files removed, as a delete does",
         [&] {
             fs::remove(picture);
             fs::remove(folder / "00000000.txt");
         },
         true,
         {}},
        {"the picture cut short",
         [&] { fs::resize_file(picture, fs::file_size(picture) / 2); },
         false,
         {"1 of 3 unreadable."}},
    };
    fixture.m_settings.m_strSelDynGallery = "bmp\\States";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, which restores the files that the case before removed or
        // cut short.
        for (int i = 0; i < 3; ++i)
            fixture.AddBmp("bmp\\States", plat::Format("%08d", i), detest::Picture(16, 16, i),
                           "State " + std::to_string(i));
        ActingAfterListing acting(library, fixture.m_settings, {});
        acting.act = c.act;
        CStateEditor editor(fixture.m_settings, &acting);
        ASSERT_TRUE(
            editor.LoadObject(CQuObject(OBJ_KIND_SYMBOL, {0, 0, 16, 16}), "bml\\Lamps", "00000000", "Lamp"));
        // Drops what LoadObject may have shown, so that the check covers LoadStateGallery alone.
        messages->shown.clear();

        EXPECT_EQ(editor.LoadStateGallery(), c.loads);
        EXPECT_EQ(editor.GetStateGalleryCount(), 2);
        std::vector<std::string> shown;
        for (const plat::MessageRequest& request : messages->shown)
            shown.push_back(request.text);
        EXPECT_EQ(shown, c.shown);
    }
}

// 600 hard links to one 4096 x 4096 picture: state mode keeps what the
// gallery's bound on pictures admits and names what it left out.
TEST_F(StateLibraryFiles, TheStateGalleryKeepsToTheGallerysPictureBound)
{
    namespace fs = std::filesystem;
    detest::ScopedMessageRecorder messages;
    plat::StringTable::Run().Set(3972, "%d left out, bound %d MiB: %s");
    const fs::path folder = fixture.Folder("bmp\\States");
    // At one bit a pixel this is 2 MiB. If the budget counts just that, 64 MiB hold 32 of them and
    // 568 of the 600 are left out; the test takes the true cost from PictureBudget.
    const plat::MonoBitmap picture(4096, 4096);
    detest::WriteBytes(folder / "big.bmp", plat::WriteMonoBmp(picture));
    constexpr int kLinks = 600;
    for (int i = 0; i < kLinks; ++i) {
        const std::string base = plat::Format("%08d", i);
        // A hard link is a regular file under another name, so the gallery reads each one in full
        // while the disk holds the picture once.
        fs::create_hard_link(folder / "big.bmp", folder / (base + ".bmp"));
        detest::WriteBytes(folder / (base + ".txt"), EncodeSymbolText("Big " + std::to_string(i)));
    }
    fixture.m_settings.m_strSelDynGallery = "bmp\\States";
    CStateEditor editor(fixture.m_settings, &files);
    const CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 4096, 4096});
    ASSERT_TRUE(editor.LoadObject(object, "bml\\Lamps", "00000000", "Lamp"));

    EXPECT_TRUE(editor.LoadStateGallery());
    // Whole pictures only: the division drops the remainder.
    const auto kept = static_cast<int>(plat::PictureBudget::kMaxBytes / plat::PictureBudget::Bytes(&picture));
    EXPECT_EQ(editor.GetStateGalleryCount(), kept);
    // One message for the whole load, not one for each picture left out. The load still counts as
    // a success.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].stringId, 3972);
    // rfind from position 0 tests for a prefix, so the names that follow are left open. The number
    // left out is reckoned from the 600 links; big.bmp itself, which has no text file, does not
    // enter it.
    EXPECT_EQ(messages->shown[0].text.rfind(std::to_string(kLinks - kept) + " left out, bound 64 MiB: ", 0),
              0u)
        << messages->shown[0].text;
}

} // namespace
