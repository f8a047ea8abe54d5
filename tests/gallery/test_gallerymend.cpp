// A gallery read after New, Copy or Delete was killed at each step: the
// state each step leaves on disk, next to a whole symbol, shows whole as the
// change would have ended, and no temporary of the writers is left. Files
// that only look like ours, and a temporary a writer is still at, stay.
#include "model/bmlfile.h"
#include "tests/gallery/libraryfixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;
using detest::LibraryFixture;

constexpr const char* kHex = "0123456789abcdef";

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

struct KillCase
{
    const char* step;
    bool dynamic;
    std::vector<std::string> files; // what the killed change left beside the whole symbol "good"
    std::vector<std::string> kept;  // of those, what stays
    std::vector<std::string> texts; // the symbols shown
};

std::vector<KillCase> KillCases()
{
    const std::string bmp = "00000001.bmp";
    const std::string bml = "00000001.bml";
    const std::string txt = "00000001.txt";
    std::vector<KillCase> cases;
    for (const bool dynamic : {false, true}) {
        const std::string& pic = dynamic ? bml : bmp;
        const std::vector<KillCase> steps = {
            {"New or Copy: the picture half written", dynamic, {Temporary(pic)}, {}, {"Good"}},
            {"New or Copy: the picture in place, its temporary not yet gone",
             dynamic,
             {pic, Temporary(pic)},
             {},
             {"Good"}},
            {"New or Copy: the picture alone", dynamic, {pic}, {}, {"Good"}},
            {"New or Copy: the text file half written", dynamic, {pic, Temporary(txt)}, {}, {"Good"}},
            {"New, Copy or Rename: both in place, the text's temporary not yet gone",
             dynamic,
             {pic, txt, Temporary(txt)},
             {pic, txt},
             {"Good", "New"}},
            {"Delete: the picture removed", dynamic, {txt}, {}, {"Good"}},
        };
        cases.insert(cases.end(), steps.begin(), steps.end());
    }
    cases.push_back({"a whole pair of the other kind stays", true, {bmp, txt}, {bmp, txt}, {"Good"}});
    cases.push_back({"a picture of the other kind stays", true, {bmp}, {bmp}, {"Good"}});
    const std::vector<std::string> lookalikes = {
        "notes.tmp", ".00000001.bmp.0123.tmp", ".00000001.bmp.0123456789ABCDEF.tmp",
        "00000001.bmp.0123456789abcdef.tmp", ".." + std::string(kHex) + ".tmp"};
    cases.push_back(
        {"names only like the writers' temporaries stay", false, lookalikes, lookalikes, {"Good"}});
    return cases;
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

TEST(GalleryMend, AChangeKilledAtEachStepShowsWholeAndLeavesNoTemporary)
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

// Links and folders are never removed, whatever their names; a temporary
// whose writer still holds it stays.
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
    fs::create_symlink(fixture.Outside() / "secret", folder / "00000004.txt");
    fs::create_directory(folder / Temporary("00000005.bmp"));
    fs::create_directory(folder / "00000006.bmp");
    detest::WriteBytes(folder / "00000006.txt", Content("x.txt"));
    detest::WriteBytes(folder / Temporary("00000007.bmp"), Content("x.bmp"));
    const int held = ::open((folder / Temporary("00000007.bmp")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::set<std::string> before = Listed(folder);
    fixture.m_settings.m_strSelGallery = "bmp\\g";
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadGallery());
    ::close(held);
    EXPECT_EQ(Listed(folder), before);
    EXPECT_TRUE(fs::exists(fixture.Outside() / "secret"));
    EXPECT_EQ(fixture.ItemTexts(library), std::vector<std::string>{"Good"});
}

} // namespace
