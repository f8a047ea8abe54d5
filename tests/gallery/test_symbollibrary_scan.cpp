// The gallery list: which folders are galleries, their titles and order,
// and a library that lacks one of its two kinds.
#include "tests/gallery/libraryfixture.h"

#include <gtest/gtest.h>

namespace {

// Keeps the list order, so one comparison checks which galleries are there, their order and their
// number.
std::vector<std::string> Paths(const CSymbolLibrary& library)
{
    std::vector<std::string> paths;
    for (const CGalleryEntry& entry : library.m_arrGalleries)
        paths.push_back(entry.strPath);
    return paths;
}

TEST(ScanGalleries, ListsDynamicGalleriesFirstEachKindByTitle)
{
    detest::LibraryFixture fixture;
    // The static galleries go in first and neither kind in title order, so the list expected below
    // cannot come from the order of adding.
    fixture.AddGallery("bmp\\units", "units");
    fixture.AddGallery("bmp\\arrows", "Arrows");
    fixture.AddGallery("bmp\\pumps", "Pumps and valves");
    fixture.AddGallery("bml\\values", "Values");
    fixture.AddGallery("bml\\lamps", "Lamps");
    CSymbolLibrary library(fixture.m_settings, 'b');

    ASSERT_TRUE(library.ScanGalleries());
    EXPECT_EQ(Paths(library), (std::vector<std::string>{"bml\\lamps", "bml\\values", "bmp\\arrows",
                                                        "bmp\\pumps", "bmp\\units"}));
    // The count is also the border in the list: entries 0 and 1 are dynamic, 2 to 4 static.
    EXPECT_EQ(library.m_nDynGalleries, 2);
    EXPECT_EQ(library.m_arrGalleries[0].strTitle, "Templates: Lamps");
    EXPECT_EQ(library.m_arrGalleries[4].strTitle, "units") << "one line serves every language";
    for (const CGalleryEntry& entry : library.m_arrGalleries)
        EXPECT_EQ(entry.nSel, -1);
}

TEST(ScanGalleries, PassesOverFoldersWithoutATitleInTheLanguage)
{
    detest::LibraryFixture fixture;
    fixture.AddGallery("bmp\\shown", "Shown");
    fixture.AddGallery("bmp\\untitled", "");
    fixture.AddGallery("bmp\\english", "");
    // Letter 'b' takes the second line. It is there but empty, so the folder is passed over and
    // the first line does not stand in.
    detest::WriteText(fixture.Folder("bmp\\english").string() + ".txt", "English\r\n\r\n");
    fixture.AddGallery("bmp\\comment", "");
    detest::WriteText(fixture.Folder("bmp\\comment").string() + ".txt", "// no title\r\n");
    fixture.AddGallery("bmp\\upper", "");
    detest::WriteText(fixture.Folder("bmp\\upper").string() + ".TXT", "Upper\r\n");
    detest::WriteText(fixture.DataDir() / "bmp" / "file.txt", "Not a folder\r\n");
    // The backslash is part of one folder name here, but the separator in gallery paths; such a
    // folder stays out even with a title.
    std::filesystem::create_directories(fixture.DataDir() / "bmp" / "back\\slash");
    detest::WriteText(fixture.DataDir() / "bmp" / "back\\slash.txt", "Backslash\r\n");
    std::filesystem::create_directories(fixture.Outside());
    // The target exists and the link has a title, so being a link is what keeps it out of the
    // list.
    std::filesystem::create_directory_symlink(fixture.Outside(), fixture.DataDir() / "bmp" / "link");
    detest::WriteText(fixture.DataDir() / "bmp" / "link.txt", "Link\r\n");
    CSymbolLibrary library(fixture.m_settings, 'b');

    ASSERT_TRUE(library.ScanGalleries());
    EXPECT_EQ(Paths(library), (std::vector<std::string>{"bmp\\shown", "bmp\\upper"}));
}

TEST(ScanGalleries, FindsTheButtonPictureBesideTheFolder)
{
    detest::LibraryFixture fixture;
    fixture.AddGallery("bmp\\arrows", "Arrows");
    fixture.AddGallery("bmp\\plain", "Plain");
    // The file name differs in case from the folder's; it is found all the same, and the path
    // returned is spelt as the file is.
    detest::WriteBytes(fixture.DataDir() / "bmp" / "Arrows.BMP",
                       plat::WriteMonoBmp(plat::MonoBitmap(16, 15)));
    CSymbolLibrary library(fixture.m_settings, 'a');

    ASSERT_TRUE(library.ScanGalleries());
    EXPECT_EQ(library.GetGalleryButtonPath(0), fixture.DataDir() / "bmp" / "Arrows.BMP");
    EXPECT_FALSE(library.GetGalleryButtonPath(1));
    // With two galleries, 2 is an index past the end, which gives no path.
    EXPECT_FALSE(library.GetGalleryButtonPath(2));
}

TEST(ScanGalleries, ALibraryWithoutBothKindsListsNothing)
{
    detest::LibraryFixture fixture;
    fixture.AddGallery("bml\\templates", "Templates");
    // The titled template gallery is still there; the missing folder alone makes the scan fail.
    std::filesystem::remove_all(fixture.DataDir() / "bmp");
    CSymbolLibrary library(fixture.m_settings, 'a');
    EXPECT_FALSE(library.ScanGalleries());
    EXPECT_TRUE(library.m_arrGalleries.empty()) << "no half list after a failed scan";
    EXPECT_EQ(library.m_nDynGalleries, 0);

    // An empty folder is enough for the static kind, as the one template gallery fills the list.
    std::filesystem::create_directories(fixture.DataDir() / "bmp");
    EXPECT_TRUE(library.ScanGalleries());
    std::filesystem::remove_all(fixture.Folder("bml\\templates"));
    EXPECT_FALSE(library.ScanGalleries()) << "both folders there, but no gallery";
    EXPECT_TRUE(fixture.messages->shown.empty());
}

} // namespace
