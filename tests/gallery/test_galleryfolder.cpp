// Gallery paths and folder listings: only plain folders of the data folder
// are galleries, links are passed over, and listings are in name order.
#include "gallery/galleryfolder.h"
#include "tests/gallery/libraryfixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stored gallery paths separate kind and folder with a backslash whatever the platform, and
// ToString gives that spelling back. Folder turns the same path into a real one below the data
// folder, so "bmp\Pumps and valves" under /data becomes /data/bmp/Pumps and valves.
TEST(GalleryPath, AcceptsOnlyAKindAndOnePlainFolderName)
{
    const auto dynamic = ParseGalleryPath("bml\\templates");
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic->kind, GalleryKind::Dynamic);
    EXPECT_EQ(dynamic->folder, "templates");
    EXPECT_EQ(dynamic->ToString(), "bml\\templates");
    const auto staticGallery = ParseGalleryPath("bmp\\Pumps and valves");
    ASSERT_TRUE(staticGallery);
    EXPECT_EQ(staticGallery->kind, GalleryKind::Static);
    EXPECT_EQ(staticGallery->Folder("/data"), std::filesystem::path("/data/bmp/Pumps and valves"));

    // The kind is matched by exact case, and the folder name may hold neither kind of slash nor be
    // a dot name. A path such as "bmp\..\..\home" would otherwise climb out of the data folder
    // once joined to it.
    for (const char* refused :
         {"", "bmp", "bmp\\", "bmp\\.", "bmp\\..", "bmp\\..\\..\\home", "bmp\\a\\b", "bmp\\a/b", "bmp/arrows",
          "BMP\\arrows", "xyz\\arrows", "\\bmp\\arrows", "/etc", "bmp\\../../etc"})
        EXPECT_FALSE(ParseGalleryPath(refused)) << refused;
    // The length 7 is given because a plain literal would end at the NUL and arrive as "bmp\a",
    // which is a well-formed path.
    EXPECT_FALSE(ParseGalleryPath(std::string("bmp\\a\0b", 7)));
}

TEST(GalleryFolder, ListsEntriesInNameOrderWithLinksNeitherFileNorFolder)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // The name with a backslash is a legal file name here but is missing from the expected
    // listing, since gallery paths use that character as their separator.
    for (const char* name : {"b.bmp", "A.txt", "a.bmp", "C", "back\\slash.bmp"})
        detest::WriteText(folder / name, "x");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(folder / "a.bmp", folder / "link.bmp");
    std::filesystem::create_directory_symlink(folder / "sub", folder / "linkdir");

    const auto entries = ListFolder(folder);
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    // Folders are marked "/" and entries that are neither file nor folder "@", so one comparison
    // checks names, order and kinds together.
    for (const FolderEntry& entry : *entries)
        names.push_back(entry.name + (entry.isFolder ? "/" : entry.isFile ? "" : "@"));
    // The order ignores case: a plain byte comparison would put "A.txt" and "C" ahead of "a.bmp".
    EXPECT_EQ(names,
              (std::vector<std::string>{"a.bmp", "A.txt", "b.bmp", "C", "link.bmp@", "linkdir@", "sub/"}));
    EXPECT_FALSE(ListFolder(folder / "missing"));
    EXPECT_FALSE(ListFolder(folder / "a.bmp"));
}

TEST(GalleryFolder, GalleriesBehindLinksAreNotListed)
{
    detest::LibraryFixture library;
    library.AddGallery("bmp\\real", "Real");
    // The link's target exists and is a folder, so the refusal below comes from the link and not
    // from a dangling target.
    std::filesystem::create_directories(library.Outside() / "secret");
    std::filesystem::create_directory_symlink(library.Outside() / "secret", library.Folder("bmp\\linked"));

    EXPECT_TRUE(ListGallery(library.DataDir(), "bmp\\real"));
    EXPECT_FALSE(ListGallery(library.DataDir(), "bmp\\linked"));
    EXPECT_FALSE(ListGallery(library.DataDir(), "bmp\\missing"));
    EXPECT_FALSE(ListGallery(library.DataDir(), "bmp\\..\\outside"));

    // The real folder must go first, as a link cannot be created over an existing name. Here the
    // link stands one level higher, at the kind folder itself, and the other kind still lists.
    std::filesystem::remove_all(library.DataDir() / "bml");
    std::filesystem::create_directory_symlink(library.Outside(), library.DataDir() / "bml");
    EXPECT_FALSE(ListKindFolder(library.DataDir(), GalleryKind::Dynamic));
    EXPECT_TRUE(ListKindFolder(library.DataDir(), GalleryKind::Static));
}

TEST(GalleryFolder, FindsCompanionsWhateverTheirCase)
{
    // The flags are isFolder, then isFile. The last entry leaves both false, which is how a
    // listing reports a link.
    const std::vector<FolderEntry> entries{{"X.BMP", false, true},
                                           {"x.TXT", false, true},
                                           {"x.txt", false, true},
                                           {"sub.txt", true, false},
                                           {"l.txt"}};
    const FileIndex files(entries);
    ASSERT_TRUE(files.Find("X.txt"));
    EXPECT_EQ(*files.Find("X.txt"), "x.TXT") << "the one listed first";
    EXPECT_EQ(*files.Find("x.bmp"), "X.BMP");
    EXPECT_FALSE(files.Find("sub.txt")) << "a folder is no companion";
    EXPECT_FALSE(files.Find("l.txt")) << "nor is a link";

    // The split is at the last dot, so "a.b.bml" keeps "a.b" as its base. The extension comes back
    // in lower case without its dot, and a name without a dot has an empty one.
    const std::pair<const char*, FileName> splits[] = {
        {"00000001.BMP", {"00000001", "bmp"}},
        {"a.b.bml", {"a.b", "bml"}},
        {".bmp", {"", "bmp"}},
        {"noext", {"noext", ""}},
    };
    for (const auto& [name, expected] : splits) {
        EXPECT_EQ(SplitFileName(name).base, expected.base) << name;
        EXPECT_EQ(SplitFileName(name).extension, expected.extension) << name;
    }
}

} // namespace
