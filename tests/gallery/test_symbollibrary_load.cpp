// Loading a gallery: a table of malformed libraries, each next to one good
// symbol, with what loads and the message it gives; gallery paths that
// would lead out of the data folder; the limit of 500 symbols and the bound
// on the memory of their pictures.
#include "model/bmlfile.h"
#include "tests/gallery/libraryfixture.h"
#include "tests/support/failingallocation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using detest::LibraryFixture;
using Setup = std::function<void(LibraryFixture&, const std::filesystem::path&)>;

// At 16 x 8 this differs in size from the 8 x 8 picture of the good symbol. Cases use it whole or
// damage a copy of its bytes.
std::vector<std::uint8_t> GoodBmp()
{
    return plat::WriteMonoBmp(detest::Picture(16, 8));
}

// The object is encoded with whatever kind and rectangle the caller gives, which lets tests write
// templates that no gallery could show.
std::vector<std::uint8_t> TemplateBytes(std::uint16_t kind, plat::Rect rect)
{
    CQuObject object(kind, rect);
    return EncodeBml(object);
}

// One row of the table. The setup adds its files to a gallery that already holds the good symbol,
// and gets the fixture as well for files outside the gallery.
struct MalformedCase
{
    const char* what;
    bool dynamic;
    Setup setup;
    bool loads;                        // LoadGallery's result
    std::vector<std::string> texts;    // the symbols loaded, in the gallery's order
    std::vector<std::string> messages; // the texts shown
};

// The rows fall into two groups. Files that are no symbol of this gallery, or are hidden, are
// passed over: the load succeeds without a message. Files that should be a symbol but cannot be
// read make the load return false and are counted in one message. In both groups the good symbol
// still loads.
std::vector<MalformedCase> MalformedCases()
{
    // The total counts the good symbol and the bad one, so files that are passed over must not be
    // counted in it.
    const std::string oneFailed = "1 of 2 symbol files could not be read.";
    auto text = [](const std::filesystem::path& folder, const std::string& name, const std::string& content) {
        detest::WriteText(folder / name, content);
    };
    return {
        {"a picture without its text file",
         false,
         [](auto&, auto& folder) { detest::WriteBytes(folder / "00000001.bmp", GoodBmp()); },
         true,
         {"Good"},
         {}},
        {"a text file without its picture",
         false,
         [&](auto&, auto& folder) { text(folder, "00000001.txt", "Lost\r\n"); },
         true,
         {"Good"},
         {}},
        {"a picture and text whose names differ in case",
         false,
         [&](auto&, auto& folder) {
             // Both the extensions and the base names differ in case here, so pairing a picture
             // with its text must ignore case even where the file system does not.
             detest::WriteBytes(folder / "UPPER.BMP", GoodBmp());
             text(folder, "upper.Txt", "Upper\r\n");
         },
         true,
         {"Good", "Upper"},
         {}},
        {"a file named only \".bmp\"",
         false,
         [&](auto&, auto& folder) {
             // Nothing is left of the name once the extension is taken off, so the pair is skipped
             // and not reported as unreadable.
             detest::WriteBytes(folder / ".bmp", GoodBmp());
             text(folder, ".txt", "Nameless\r\n");
         },
         true,
         {"Good"},
         {}},
        {"a name with a dot in it",
         false,
         [&](auto&, auto& folder) {
             // Only the last dot starts the extension: the base name is "a.b", and its text is
             // looked for in "a.b.txt".
             detest::WriteBytes(folder / "a.b.bmp", GoodBmp());
             text(folder, "a.b.txt", "Dotted\r\n");
         },
         true,
         {"Dotted", "Good"},
         {}},
        {"a folder named like a picture",
         false,
         [&](auto&, auto& folder) {
             // The extension fits and a text exists, so only a check for a real file keeps this
             // folder from being counted as unreadable.
             std::filesystem::create_directory(folder / "sub.bmp");
             text(folder, "sub.txt", "Folder\r\n");
         },
         true,
         {"Good"},
         {}},
        {"a link to a picture outside the data folder",
         false,
         [&](LibraryFixture& f, auto& folder) {
             detest::WriteBytes(f.Outside() / "secret.bmp", GoodBmp());
             // The picture behind the link is a good one, so it would load if links were followed.
             // The link is passed over without a message.
             std::filesystem::create_symlink(f.Outside() / "secret.bmp", folder / "secret.bmp");
             text(folder, "secret.txt", "Secret\r\n");
         },
         true,
         {"Good"},
         {}},
        {"a template in a static gallery",
         false,
         [&](auto&, auto& folder) {
             // The gallery's type decides which extension is looked at, so a template among
             // pictures is neither loaded nor counted.
             detest::WriteBytes(folder / "t.bml", TemplateBytes(OBJ_KIND_MDTEXT, {}));
             text(folder, "t.txt", "Template\r\n");
         },
         true,
         {"Good"},
         {}},
        {"a colour picture",
         false,
         [&](auto&, auto& folder) {
             // This picture comes from the source tree, which must be present when the tests run.
             // It counts as unreadable and is not converted to a monochrome one.
             std::filesystem::copy_file(std::filesystem::path(DE_SOURCE_DIR) /
                                            "tests/data/bmp/colour4_5x2.bmp",
                                        folder / "colour.bmp");
             text(folder, "colour.txt", "Colour\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a truncated picture",
         false,
         [&](auto&, auto& folder) {
             std::vector<std::uint8_t> bytes = GoodBmp();
             // The start of the file stays intact and only the end is missing. The file must be
             // refused as a whole, not shown with part of its picture.
             bytes.resize(bytes.size() - 3);
             detest::WriteBytes(folder / "cut.bmp", bytes);
             text(folder, "cut.txt", "Cut\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a picture of width 0",
         false,
         [&](auto&, auto& folder) {
             // A width of 1 fits in the lowest byte of the field, so clearing that one byte is
             // enough to make the width 0.
             std::vector<std::uint8_t> bytes = plat::WriteMonoBmp(plat::MonoBitmap(1, 8));
             bytes[18] = 0; // biWidth
             detest::WriteBytes(folder / "empty.bmp", bytes);
             text(folder, "empty.txt", "Empty\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a text file with fewer lines than the letter needs",
         false,
         [&](auto&, auto& folder) {
             // The library below is made for letter 'b', which reads the second line. This file
             // has only one, so that line is used instead of leaving the symbol without a text.
             detest::WriteBytes(folder / "one.bmp", GoodBmp());
             text(folder, "one.txt", "Only line\r\n");
         },
         true,
         {"Good", "Only line"},
         {}},
        {"a text file whose line of the letter is empty",
         false,
         [&](auto&, auto& folder) {
             // Here the second line exists but is empty, which hides the symbol for this letter.
             // That is a choice of the gallery and not an error, so the load still succeeds.
             detest::WriteBytes(folder / "hidden.bmp", GoodBmp());
             text(folder, "hidden.txt", "Hidden\r\n\r\n");
         },
         true,
         {"Good"},
         {}},
        {"a truncated template",
         true,
         [&](auto&, auto& folder) {
             std::vector<std::uint8_t> bytes = TemplateBytes(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
             bytes.resize(bytes.size() - 5);
             detest::WriteBytes(folder / "cut.bml", bytes);
             text(folder, "cut.txt", "Cut\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a template of a later version",
         true,
         [&](auto&, auto& folder) {
             std::vector<std::uint8_t> bytes = TemplateBytes(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
             // Apart from this byte the template is valid, so the refusal can only come from the
             // changed version.
             bytes[4] = 6;
             detest::WriteBytes(folder / "v6.bml", bytes);
             text(folder, "v6.txt", "Version 6\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a file that is no template",
         true,
         [&](auto&, auto& folder) {
             // The extension makes this file a candidate in a dynamic gallery; its content then
             // fails to decode, so it is counted as unreadable.
             detest::WriteBytes(folder / "bmp.bml", GoodBmp());
             text(folder, "bmp.txt", "Picture\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a four-state template of size zero without pictures",
         true,
         [&](auto&, auto& folder) {
             // Without state pictures a white one of the rectangle's size would be made, but 4 - 4
             // leaves no width and no height. The name sorts before "good", so the failure comes
             // first and must not end the load.
             detest::WriteBytes(folder / "aaa.bml", TemplateBytes(OBJ_KIND_SYMBOL, {4, 4, 4, 4}));
             text(folder, "aaa.txt", "Zero\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a template of a kind without a picture",
         true,
         [&](auto&, auto& folder) {
             // The rectangle is a proper 8 x 8, so it is the kind alone that makes this template
             // fail.
             detest::WriteBytes(folder / "aaa.bml", TemplateBytes(OBJ_KIND_TEXT, {0, 0, 8, 8}));
             text(folder, "aaa.txt", "Text\r\n");
         },
         false,
         {"Good"},
         {oneFailed}},
        {"a picture in a dynamic gallery",
         true,
         [&](auto&, auto& folder) {
             // The reverse of the template in a static gallery: a good picture is passed over, not
             // reported.
             detest::WriteBytes(folder / "pic.bmp", GoodBmp());
             text(folder, "pic.txt", "Picture\r\n");
         },
         true,
         {"Good"},
         {}},
    };
}

TEST(LoadGallery, MalformedLibraries)
{
    for (const MalformedCase& c : MalformedCases()) {
        LibraryFixture fixture;
        const std::string path = c.dynamic ? "bml\\g" : "bmp\\g";
        fixture.AddGallery(path, "G");
        // The folder must exist before the setup runs, because the link case writes its picture
        // there.
        std::filesystem::create_directories(fixture.Outside());
        if (c.dynamic) {
            CQuObject good(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
            fixture.AddBml(path, "good", good, "Good");
        } else {
            fixture.AddBmp(path, "good", detest::Picture(8, 8), "Good");
        }
        c.setup(fixture, fixture.Folder(path));
        fixture.m_settings.m_strSelGallery = path;
        CSymbolLibrary library(fixture.m_settings, 'b');

        EXPECT_EQ(library.LoadGallery(), c.loads) << c.what;
        std::vector<std::string> texts = fixture.ItemTexts(library);
        // Sorting takes the file order out of the comparison, so a row has to list its expected
        // texts in byte order, as "Dotted" before "Good".
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.texts) << c.what;
        std::vector<std::string> shown;
        for (const plat::MessageRequest& request : fixture.messages->shown)
            shown.push_back(request.text);
        // The whole list is compared, so a row with no messages also proves that nothing was
        // shown.
        EXPECT_EQ(shown, c.messages) << c.what;
        EXPECT_EQ(library.m_nSel, -1) << c.what;
        for (const CGalleryItem& item : library.m_arrItems) {
            ASSERT_TRUE(item.pBitmap) << c.what;
            // Each item has a picture to draw, but only those of a dynamic gallery carry an object
            // as well.
            EXPECT_EQ(item.pObject != nullptr, c.dynamic) << c.what;
        }
    }
}

TEST(LoadGallery, PathsThatLeaveTheDataFolderLoadNothing)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    fixture.AddBmp("bmp\\g", "good", detest::Picture(8, 8), "Good");
    std::filesystem::create_directories(fixture.Outside());
    detest::WriteBytes(fixture.Outside() / "secret.bmp", GoodBmp());
    detest::WriteText(fixture.Outside() / "secret.txt", "Secret\r\n");
    // With a title file beside it the linked folder looks like a complete gallery, so it is the
    // link that must cause the refusal.
    std::filesystem::create_directory_symlink(fixture.Outside(), fixture.Folder("bmp\\linked"));
    detest::WriteText(fixture.Folder("bmp\\linked").string() + ".txt", "Linked\r\n");

    CSymbolLibrary library(fixture.m_settings, 'a');
    // The list mixes steps upwards, a link, missing folders, an empty path, a prefix without a
    // gallery and paths without a gallery prefix. "bml\\g" is well formed, but only "bmp\\g" was
    // created.
    for (const char* path : {"bmp\\..\\outside", "bmp\\../outside", "bmp\\..", "bmp\\linked", "bmp\\missing",
                             "bml\\g", "", "bmp\\", "outside", "/tmp"}) {
        fixture.m_settings.m_strSelGallery = "bmp\\g";
        // Loading the good gallery before each path fills the list, so a count of 0 afterwards
        // shows that the failed load emptied it.
        ASSERT_TRUE(library.LoadGallery());
        fixture.m_settings.m_strSelGallery = path;
        EXPECT_FALSE(library.LoadGallery()) << path;
        EXPECT_EQ(library.GetItemCount(), 0) << path;
        EXPECT_EQ(library.m_strLastGallery, "bmp\\g") << path << ": nothing was loaded";
    }
    // Unlike an unreadable symbol file, a refused gallery path is reported by the return value
    // alone.
    EXPECT_TRUE(fixture.messages->shown.empty());
}

TEST(LoadGallery, StopsAtFiveHundredSymbolsWithOneMessage)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\full", "Full");
    const std::vector<std::uint8_t> bmp = plat::WriteMonoBmp(detest::Picture(8, 8));
    const std::filesystem::path folder = fixture.Folder("bmp\\full");
    // One symbol more than the limit, numbered 0 to 500.
    for (int i = 0; i < 501; ++i) {
        const std::string base = plat::Format("%08d", i);
        detest::WriteBytes(folder / (base + ".bmp"), bmp);
        detest::WriteBytes(folder / (base + ".txt"), EncodeSymbolText("S" + base));
    }
    fixture.m_settings.m_strSelGallery = "bmp\\full";
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadGallery());
    EXPECT_EQ(library.GetItemCount(), 500);
    EXPECT_EQ(library.m_arrItems.back().strName, "00000499") << "the first 500 in name order";
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].text, "A gallery shows at most 500 symbols.");

    // Only the picture goes; the text left behind must not count towards the limit.
    std::filesystem::remove(folder / "00000500.bmp");
    fixture.messages->shown.clear();
    EXPECT_TRUE(library.LoadGallery());
    EXPECT_TRUE(fixture.messages->shown.empty()) << "exactly 500 need no message";
}

// One large picture under many names, as a hostile data folder may hold it
// with hard links: the pictures past the bound are left out and named once,
// and what was loaded stays within the bound.
TEST(LoadGallery, PicturesPastTheMemoryBoundAreLeftOutAndNamed)
{
    LibraryFixture fixture;
    // The placeholders stand in the order count, bound, names. The check of the message below
    // relies on this wording.
    plat::StringTable::Run().Set(3972, "%d left out, bound %d MiB: %s");
    fixture.AddGallery("bmp\\huge", "Huge");
    const std::filesystem::path folder = fixture.Folder("bmp\\huge");
    // 8192 x 4096 pixels: 4 MiB each, decoded.
    detest::WriteBytes(folder / "picture.bmp", plat::WriteMonoBmp(plat::MonoBitmap(8192, 4096)));
    constexpr int kNames = 20;
    for (int i = 0; i < kNames; ++i) {
        const std::string base = plat::Format("%08d", i);
        // The links share one file on disk, but each name is decoded to a picture of its own and
        // costs 4 MiB of memory. "picture.bmp" has no text and so is no symbol.
        std::filesystem::create_hard_link(folder / "picture.bmp", folder / (base + ".bmp"));
        detest::WriteBytes(folder / (base + ".txt"), EncodeSymbolText("S" + base));
    }
    fixture.m_settings.m_strSelGallery = "bmp\\huge";
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadGallery());
    // With a bound of 64 MiB this gives 64 / 4 = 16 pictures, so 4 of the 20 names are left out.
    // They do not make the load fail.
    const int fitting = static_cast<int>(CSymbolLibrary::kMaxPictureBytes / (std::size_t{4} << 20));
    // Should the bound be raised to 80 MiB or more, all the names would fit and the test would
    // prove nothing; this stops it instead.
    ASSERT_LT(fitting, kNames);
    EXPECT_EQ(library.GetItemCount(), fitting);
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    const std::string& text = fixture.messages->shown[0].text;
    EXPECT_TRUE(text.starts_with(std::to_string(kNames - fitting) + " left out, bound 64 MiB: ")) << text;
    EXPECT_NE(text.find(plat::Format("%08d.bmp", kNames - 1)), std::string::npos) << text;

    // A gallery within the bound loads whole, without a message.
    for (int i = fitting; i < kNames; ++i)
        std::filesystem::remove(folder / plat::Format("%08d.bmp", i));
    fixture.messages->shown.clear();
    EXPECT_TRUE(library.LoadGallery());
    // Sixteen pictures of 4 MiB use up exactly 64 MiB, so a gallery that just reaches the bound is
    // still whole.
    EXPECT_EQ(library.GetItemCount(), fitting);
    EXPECT_TRUE(fixture.messages->shown.empty());
}

// A template of a few bytes may claim any rectangle: its white picture is
// never made past the gallery's bound, the file counts as one unreadable
// file and the symbols after it still load.
TEST(LoadGallery, TemplatesClaimingHugeRectanglesAreOneUnreadableFileEach)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // At one bit a pixel the bound of 64 MiB is 536,870,912 pixels, or 32768 x 16384, and the last
    // case is one row over it. The sides of the third case are 4,294,967,295 each and do not fit
    // in an int, so the size must be worked out in a wider type before it is compared.
    const struct
    {
        const char* what;
        plat::Rect rect;
    } cases[] = {
        {"150,000 x 150,000", {0, 0, 150000, 150000}},
        {"1,000,000 x 1,000,000", {0, 0, 1000000, 1000000}},
        {"the full range of ints", {kMin, kMin, kMax, kMax}},
        {"a side of one pixel past the bound", {0, 0, 32768, 16385}},
    };
    for (const auto& c : cases) {
        LibraryFixture fixture;
        fixture.AddGallery("bml\\g", "G");
        CQuObject good(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
        fixture.AddBml("bml\\g", "a", good, "First");
        // "huge" sorts between "a" and "z", so "Last" appears only if the load goes on after the
        // failure.
        fixture.AddBml("bml\\g", "z", good, "Last");
        const std::filesystem::path folder = fixture.Folder("bml\\g");
        detest::WriteBytes(folder / "huge.bml", TemplateBytes(OBJ_KIND_SYMBOL, c.rect));
        detest::WriteText(folder / "huge.txt", "Huge\r\n");
        fixture.m_settings.m_strSelGallery = "bml\\g";
        CSymbolLibrary library(fixture.m_settings, 'a');

        EXPECT_FALSE(library.LoadGallery()) << c.what;
        std::vector<std::string> texts = fixture.ItemTexts(library);
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{"First", "Last"})) << c.what;
        ASSERT_EQ(fixture.messages->shown.size(), 1u) << c.what;
        EXPECT_EQ(fixture.messages->shown[0].text, "1 of 3 symbol files could not be read.") << c.what;
    }
}

// Memory that runs out for one file leaves the files after it to load.
TEST(LoadGallery, AFileThatRunsOutOfMemoryIsOneUnreadableFile)
{
    if (!detest::ScopedAllocationFailure::Supported())
        GTEST_SKIP() << "allocations cannot be made to fail here";
    LibraryFixture fixture;
    fixture.AddGallery("bml\\g", "G");
    CQuObject good(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    fixture.AddBml("bml\\g", "a", good, "First");
    fixture.AddBml("bml\\g", "z", good, "Last");
    // The name "m" puts this file between the two good ones. Its picture takes 4096 x 4096 / 8
    // bytes, twice the 1 MiB given to the failure below, while the small symbols stay far under
    // it.
    CQuObject big(OBJ_KIND_SYMBOL, {0, 0, 4096, 4096}); // a white picture of 2 MiB
    fixture.AddBml("bml\\g", "m", big, "Big");
    fixture.m_settings.m_strSelGallery = "bml\\g";
    CSymbolLibrary library(fixture.m_settings, 'a');

    // Starting from true means the check below passes only if LoadGallery itself returned false.
    bool loaded = true;
    {
        // The block ends right after the load, so the checks and their strings are built with
        // allocation working again.
        const detest::ScopedAllocationFailure failure(std::size_t{1} << 20);
        loaded = library.LoadGallery();
    }
    EXPECT_FALSE(loaded);
    std::vector<std::string> texts = fixture.ItemTexts(library);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"First", "Last"}));
    std::vector<std::string> shown;
    for (const plat::MessageRequest& request : fixture.messages->shown)
        shown.push_back(request.text);
    EXPECT_EQ(shown, std::vector<std::string>{"1 of 3 symbol files could not be read."});
}

// The largest white picture within the bound is still made.
TEST(LoadGallery, TemplateOfTheLargestAreaWithinTheBoundLoads)
{
    LibraryFixture fixture;
    fixture.AddGallery("bml\\g", "G");
    // The size is the difference of the edges: 32763 + 5 = 32768 by 16379 + 5 = 16384, exactly 64
    // MiB. Taking the right and bottom edges for the size would give a smaller picture.
    CQuObject big(OBJ_KIND_SYMBOL, {-5, -5, 32763, 16379});
    fixture.AddBml("bml\\g", "big", big, "Big");
    fixture.m_settings.m_strSelGallery = "bml\\g";
    CSymbolLibrary library(fixture.m_settings, 'a');

    ASSERT_TRUE(library.LoadGallery());
    ASSERT_EQ(library.GetItemCount(), 1);
    EXPECT_EQ(library.m_arrItems[0].pBitmap->GetSize(), (plat::Size{32768, 16384}));
    EXPECT_TRUE(fixture.messages->shown.empty());
}

TEST(LoadGallery, TemplatesShowTheirCurrentStateOrTheirKind)
{
    LibraryFixture fixture;
    fixture.AddGallery("bml\\t", "T");
    CQuObject withState(OBJ_KIND_SYMBOL, {0, 0, 16, 8});
    withState.SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(detest::Picture(16, 8, 1)));
    withState.SetStateBitmap(1, std::make_unique<plat::MonoBitmap>(detest::Picture(16, 8, 2)));
    // The two states have different pictures, so the check can tell the current state's from the
    // first one.
    withState.SetState(1);
    fixture.AddBml("bml\\t", "a", withState, "With state");
    // No state picture is set, so the item gets a white picture of the rectangle's size, 24 x 16.
    CQuObject blank(OBJ_KIND_SYMBOL2, {0, 0, 24, 16});
    fixture.AddBml("bml\\t", "b", blank, "Blank");
    // The empty rectangle does no harm here, because this kind takes its picture from the settings
    // and not from its own size.
    CQuObject value(OBJ_KIND_WERT, {});
    fixture.AddBml("bml\\t", "c", value, "Value");
    fixture.m_settings.m_strSelGallery = "bml\\t";
    // The value kind's picture from the bundle: the data folder has no icon file.
    QImage icon(40, 16, QImage::Format_ARGB32);
    icon.fill(qRgb(255, 255, 255));
    // One black pixel off the centre keeps the icon from passing for a blank picture.
    icon.setPixel(3, 5, qRgb(0, 0, 0));
    fixture.m_settings.m_kindIconPictures[208] = icon;
    CSymbolLibrary library(fixture.m_settings, 'a');

    ASSERT_TRUE(library.LoadGallery());
    EXPECT_TRUE(library.IsDynamicShown());
    // The items are ordered by their texts and not by their files: "b.bml" comes first and "a.bml"
    // last. The indexes below follow this order.
    ASSERT_EQ(fixture.ItemTexts(library), (std::vector<std::string>{"Blank", "Value", "With state"}));
    EXPECT_EQ(*library.m_arrItems[0].pBitmap, plat::MonoBitmap(24, 16));
    EXPECT_EQ(*library.m_arrItems[1].pBitmap, plat::MonoBitmap::FromImage(icon));
    EXPECT_EQ(*library.m_arrItems[2].pBitmap, detest::Picture(16, 8, 2));
    // The object read back keeps the state it was saved with, not just the picture of it.
    EXPECT_EQ(library.m_arrItems[2].pObject->GetState(), 1);
    // The third item comes from the first file, so its path must be kept with the item and cannot
    // be derived from its index.
    EXPECT_EQ(library.GetItemPicturePath(2), fixture.Folder("bml\\t") / "a.bml");
}

} // namespace
