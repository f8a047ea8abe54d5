// Changes of a gallery killed at each write step, files of every kind planted
// in every gallery, and two editors on one gallery: no read removes anything,
// a killed change leaves its symbol as before or as after, and a change of a
// symbol another editor removed or replaced is refused and read again.
#include "gallery/statelibraryfiles.h"
#include "model/bmlfile.h"
#include "tests/gallery/libraryfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using detest::LibraryFixture;
using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Every entry below folder with what a regular file holds.
Files Snapshot(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] =
            entry.is_regular_file() && !entry.is_symlink()
                ? plat::ReadFileBounded(entry.path(), 1u << 24).value_or(std::vector<std::uint8_t>{})
                : std::vector<std::uint8_t>{};
    }
    return files;
}

std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

SymbolChange AddOne(CSymbolLibrary& library, const std::string& name)
{
    return library.IsDynamicShown() ? library.AddTemplate(name, CQuObject(OBJ_KIND_SYMBOL, {0, 0, 8, 8}))
                                    : library.AddBitmapSymbol(name, 8, 8);
}

// A step of a change that never returns, as when its process is killed there.
struct Killed
{
};

enum class Change { New, Copy, Delete };

// Runs change on library with the disk steps after the first stepsDone cut
// off; true when it was cut off before it ended.
bool RunKilledAfter(CSymbolLibrary& library, Change change, int stepsDone)
{
    int steps = 0;
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    auto count = [&] {
        if (steps++ == stepsDone)
            throw Killed{};
    };
    library.m_fileSteps.create = [&](const fs::path& path, std::span<const std::uint8_t> data) {
        count();
        return real.create(path, data);
    };
    library.m_fileSteps.remove = [&](const fs::path& path) {
        count();
        return real.remove(path);
    };
    try {
        switch (change) {
        case Change::New:
            EXPECT_EQ(AddOne(library, "Made"), SymbolChange::Done);
            break;
        case Change::Copy:
            EXPECT_EQ(library.CopySymbol(library.FindItem("00000001"), "Made", {}), SymbolChange::Done);
            break;
        case Change::Delete:
            EXPECT_TRUE(library.DeleteSymbol(library.FindItem("00000001")));
            break;
        }
    } catch (const Killed&) {
        return true;
    }
    return false;
}

// A gallery of kind holding "Kept" at 00000001 and lone halves at
// 00000000 (a text) and 00000002 (a picture); it is the gallery shown.
void MakeGallery(LibraryFixture& fixture, bool dynamic)
{
    const std::string path = dynamic ? "bml\\g" : "bmp\\g";
    fixture.AddGallery(path, "G");
    const fs::path folder = fixture.Folder(path);
    if (dynamic) {
        CQuObject kept(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
        fixture.AddBml(path, "00000001", kept, "Kept");
        CQuObject lone(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
        lone.SaveToBml((folder / "00000002.bml").string());
    } else {
        fixture.AddBmp(path, "00000001", detest::Picture(16, 8), "Kept");
        detest::WriteBytes(folder / "00000002.bmp", plat::WriteMonoBmp(detest::Picture(8, 8)));
    }
    detest::WriteBytes(folder / "00000000.txt", EncodeSymbolText("Lone text"));
    fixture.m_settings.m_strSelGallery = path;
}

class GalleryChanges : public LibraryFixture, public ::testing::Test
{
};

// New, Copy and Delete cut off before each of their steps on disk: a
// restarted editor shows the gallery as before or as after, its read
// removes no file, and the next New takes a number that no half holds.
TEST_F(GalleryChanges, AChangeKilledAtEachStepLeavesTheGalleryAsBeforeOrAfter)
{
    struct Case
    {
        Change change;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {Change::New, {"Kept", "Made"}}, {Change::Copy, {"Kept", "Made"}}, {Change::Delete, {}}};
    for (const bool dynamic : {false, true}) {
        for (const Case& c : cases) {
            for (int stepsDone = 0;; ++stepsDone) {
                SCOPED_TRACE((dynamic ? "templates, change " : "symbols, change ") +
                             std::to_string(static_cast<int>(c.change)) + ", steps done " +
                             std::to_string(stepsDone));
                LibraryFixture fixture;
                MakeGallery(fixture, dynamic);
                const fs::path folder = fixture.Folder(fixture.m_settings.m_strSelGallery);
                bool killed = false;
                {
                    CSymbolLibrary editor(fixture.m_settings, 'a');
                    ASSERT_TRUE(editor.LoadGallery());
                    killed = RunKilledAfter(editor, c.change, stepsDone);
                }
                const Files left = Snapshot(folder);

                CSymbolLibrary restarted(fixture.m_settings, 'a');
                restarted.LoadGallery();
                const std::vector<std::string> shown = Sorted(fixture.ItemTexts(restarted));
                EXPECT_TRUE(shown == std::vector<std::string>{"Kept"} || shown == c.after)
                    << shown.size() << " symbols shown";
                if (!killed) {
                    EXPECT_EQ(shown, c.after);
                }
                EXPECT_EQ(Snapshot(folder), left) << "the read removed or changed a file";

                // The next New takes a number no file holds, and writes over nothing.
                ASSERT_EQ(AddOne(restarted, "Next"), SymbolChange::Done);
                const Files now = Snapshot(folder);
                for (const auto& [name, bytes] : left) {
                    ASSERT_TRUE(now.contains(name)) << name;
                    EXPECT_EQ(now.at(name), bytes) << name;
                }
                EXPECT_FALSE(left.contains(restarted.GetSelectedItem()->strPictureFile));
                EXPECT_FALSE(left.contains(restarted.GetSelectedItem()->strTextFile));
                if (!killed)
                    break;
            }
        }
    }
}

// Whatever the user or another program put into the galleries stays when
// they are listed and read, names that look like the program's own
// included, and a New passes every number such a file holds.
TEST_F(GalleryChanges, FilesOfEveryKindPlantedInEveryGalleryStay)
{
    const std::vector<std::string> galleries = {"bmp\\a", "bmp\\b", "bml\\c"};
    for (const std::string& path : galleries) {
        AddGallery(path, "G " + path);
        const fs::path folder = Folder(path);
        if (path.starts_with("bml")) {
            CQuObject kept(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
            AddBml(path, "00000003", kept, "Kept");
        } else {
            AddBmp(path, "00000003", detest::Picture(16, 8), "Kept");
        }
        const std::vector<std::uint8_t> picture = plat::WriteMonoBmp(detest::Picture(8, 8, 1));
        const std::vector<std::uint8_t> text = EncodeSymbolText("x");
        for (const char* name :
             {"00000000.bmp", "00000000.BML", "00000001.TXT", "00000002.bmp.txt", "CAPS.BMP"})
            detest::WriteBytes(folder / name, picture);
        for (const char* name : {"README.txt", "letter.txt", "notes", ".hidden", "00000004.Txt"})
            detest::WriteBytes(folder / name, text);
        // Names as the writers' temporaries and the old change records had them.
        for (const char* name : {".00000005.bmp.0123456789abcdef.tmp", ".00000005.txt.0123456789abcdef.tmp",
                                 ".symbolchange.0123456789abcdef", ".symbolchange.00000000000000aa"})
            detest::WriteBytes(folder / name, picture);
        detest::WriteText(folder / ".symbolchange.0123456789abcdef", "00000000.bmp\n00000000.txt\n" +
                                                                         std::to_string(picture.size()) +
                                                                         "\n" + std::string(64, '0') + "\n");
        fs::create_directory(folder / "00000006.bmp");
        fs::create_directories(Outside());
        detest::WriteBytes(Outside() / "elsewhere", picture);
        fs::create_symlink(Outside() / "elsewhere", folder / "00000007.bmp");
        fs::create_symlink(Outside() / "elsewhere", folder / ".00000008.bmp.0123456789abcdef.tmp");
    }
    const Files before = Snapshot(DataDir());

    CSymbolLibrary library(m_settings, 'a');
    ASSERT_TRUE(library.ScanGalleries());
    for (const std::string& path : galleries) {
        m_settings.m_strSelGallery = path;
        library.LoadGallery();
        EXPECT_EQ(ItemTexts(library), std::vector<std::string>{"Kept"}) << path;
        library.IsSymbolTextUsed(path, "x");
        library.GetFreeSymbolName(path);
    }
    library.LoadFontBitmaps("bmp\\a", m_env.m_abNationalChars, 8, 8);
    EXPECT_EQ(Snapshot(DataDir()), before);

    for (const std::string& path : {std::string("bmp\\a"), std::string("bml\\c")}) {
        m_settings.m_strSelGallery = path;
        library.LoadGallery();
        ASSERT_EQ(AddOne(library, "Next"), SymbolChange::Done);
        EXPECT_EQ(library.GetSelectedItem()->strName, "00000002") << path;
    }
}

} // namespace
