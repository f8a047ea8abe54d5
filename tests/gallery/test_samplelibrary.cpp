// The committed sample library: made again from its sources it is the same,
// it lists and loads as the editor shows it, and its faulty galleries give
// their messages.
#include "platform/files.h"
#include "res/resourceids.h"
#include "tests/gallery/libraryfixture.h"
#include "tests/res/defaultbundle.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Compares the sample library kept in the source tree with what its tool makes, and loads its
// galleries through CSymbolLibrary to check titles, symbol names, kinds and messages. The fixture
// points its settings at the kept folder itself, not at a copy, so a test added here must not
// write through the library. The library takes the gallery to load from those shared settings,
// while messages gather in the fixture over a whole test, so they stand in the order of the loads.
const std::filesystem::path kSample = std::filesystem::path(DE_SOURCE_DIR) / "sample" / "data";

// Reads a tree into a map from relative path to bytes, so that two trees compare by name and
// content. A folder gets an entry without bytes, so a missing empty folder counts too. A file that
// cannot be read within 1 MiB has no value, and value() throws rather than letting it pass as
// empty.
std::map<std::string, std::vector<std::uint8_t>> Files(const std::filesystem::path& root)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        files[relative] = entry.is_regular_file() ? plat::ReadFileBounded(entry.path(), 1u << 20).value()
                                                  : std::vector<std::uint8_t>{};
    }
    return files;
}

class SampleLibrary : public ::testing::Test
{
  protected:
    SampleLibrary() { fixture.m_settings.m_strDataDir = kSample.string(); }

    // Loads a gallery in language letter and says what it showed.
    std::vector<std::string> Load(const std::string& path, char letter, bool expectLoaded = true)
    {
        CSymbolLibrary library(fixture.m_settings, letter);
        // Set after the library is built and still in time, because the library looks at the
        // shared settings when it loads.
        fixture.m_settings.m_strSelGallery = path;
        EXPECT_EQ(library.LoadGallery(), expectLoaded) << path;
        // The set describes the latest load alone, so a test must check it before it loads the
        // next gallery.
        kinds.clear();
        for (const CGalleryItem& item : library.m_arrItems) {
            if (item.pObject)
                kinds.insert(item.pObject->GetKind());
        }
        return fixture.ItemTexts(library);
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const plat::MessageRequest& request : fixture.messages->shown)
            texts.push_back(request.text);
        return texts;
    }

    detest::LibraryFixture fixture;
    std::set<int> kinds;
};

TEST_F(SampleLibrary, IsMadeAgainByteForByte)
{
    QTemporaryDir temp;
    const std::filesystem::path out = std::filesystem::path(temp.path().toStdString()) / "data";
    QProcess process;
    process.start(QStringLiteral(DE_BINARY_DIR "/bin/make-sample-library"),
                  {QString::fromStdString(out.string())});
    // Also false when the tool could not be started, so a missing program ends the test here and
    // not at the exit code.
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const auto made = Files(out);
    // The symbol library is the galleries; the data folder also holds the
    // device picture, which the library's tool does not make.
    auto committed = Files(kSample);
    // The prefix test keeps the folder entries "bml" and "bmp" themselves as well as what lies
    // below them; the tool's output has these entries too.
    std::erase_if(committed, [](const auto& entry) {
        return !entry.first.starts_with("bml") && !entry.first.starts_with("bmp");
    });
    for (const auto& [name, bytes] : committed) {
        const auto it = made.find(name);
        ASSERT_NE(it, made.end()) << name << " is not made: run tools/make-sample-library.sh";
        EXPECT_EQ(it->second, bytes) << name << ": run tools/make-sample-library.sh";
    }
    // The loop finds what is missing or differs in the made tree. Equal sizes then rule out the
    // reverse, a made file that is not committed.
    EXPECT_EQ(made.size(), committed.size()) << "run tools/make-sample-library.sh";
}

TEST_F(SampleLibrary, ListsItsGalleriesByTitleInEachLanguage)
{
    CSymbolLibrary english(fixture.m_settings, 'b');
    ASSERT_TRUE(english.ScanGalleries());
    std::vector<std::string> titles;
    for (const CGalleryEntry& entry : english.m_arrGalleries)
        titles.push_back(entry.strTitle + " = " + entry.strPath);
    // Template galleries come first, then the static ones, each group sorted by title. The font
    // gallery bmp\Font lies in the same data folder but is not listed.
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Templates: Data fields = bml\\Fields",
                          "Templates: Faulty templates = bml\\Faulty",
                          "Templates: Indicators = bml\\Indicators",
                          "Arrows = bmp\\Arrows",
                          "Faulty symbols = bmp\\Faulty",
                          "Frames = bmp\\Frames",
                          "Lines = bmp\\Lines",
                          "Pumps and valves = bmp\\Pumps",
                          "Symbols = bmp\\Symbols",
                          "Units = bmp\\Units",
                      }));
    EXPECT_EQ(english.m_nDynGalleries, 3);
    for (int i = 0; i < english.GetGalleryCount(); ++i)
        EXPECT_TRUE(english.GetGalleryButtonPath(i)) << i;

    CSymbolLibrary german(fixture.m_settings, 'a');
    ASSERT_TRUE(german.ScanGalleries());
    // Index 3 is the first static gallery, after the three of templates. The order follows the
    // language: Arrows stands at 3 in English, but as Pfeile at 6 in German.
    EXPECT_EQ(german.m_arrGalleries[3].strTitle, "Einheiten");
    EXPECT_EQ(german.m_arrGalleries[6].strTitle, "Pfeile");
}

TEST_F(SampleLibrary, GoodGalleriesLoadWithoutAMessage)
{
    EXPECT_EQ(Load("bmp\\Arrows", 'b').size(), 11u);
    EXPECT_EQ(Load("bmp\\Pumps", 'a').front(), "Beh\xE4lter") << "code page 1252";
    EXPECT_EQ(Load("bmp\\Units", 'b').size(), 12u);
    EXPECT_EQ(Load("bmp\\Symbols", 'b').front(), "Bell");
    EXPECT_EQ(Load("bmp\\Symbols", 'c').front(), "Glocke") << "no line for c: the first line";
    EXPECT_EQ(Load("bmp\\Frames", 'b').size(), 9u);
    EXPECT_EQ(Load("bmp\\Lines", 'a').front(), "Abzweig links");
    EXPECT_EQ(Load("bml\\Indicators", 'b'), (std::vector<std::string>{"Lamp", "Pump", "Switch", "Valve"}));
    EXPECT_EQ(kinds, (std::set<int>{2, 3}));
    EXPECT_EQ(Load("bml\\Fields", 'b').size(), 8u);
    EXPECT_EQ(kinds, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SampleLibrary, FaultyGalleriesShowTheirMessages)
{
    EXPECT_EQ(Load("bmp\\Faulty", 'a', false),
              (std::vector<std::string>{"Gutes Symbol", "One line for every language"}));
    EXPECT_EQ(Load("bmp\\Faulty", 'b', false),
              (std::vector<std::string>{"Good symbol", "One line for every language", "English only"}));
    EXPECT_EQ(Load("bml\\Faulty", 'b', false), (std::vector<std::string>{"Good template"}));
    // Each total is the symbols shown plus the failures: 2 + 3 = 5 for letter a, 3 + 3 = 6 for
    // letter b, 1 + 4 = 5 for the templates. The symbol with only an English text is not counted
    // at all under letter a.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3 of 5 symbol files could not be read.",
                                                 "3 of 6 symbol files could not be read.",
                                                 "4 of 5 symbol files could not be read."}));
}

TEST_F(SampleLibrary, HoldsTheGalleriesTheDefaultBundleNames)
{
    CSymbolLibrary library(fixture.m_settings, 'b');
    for (const int id :
         {IDS_DEF_FONT_DEFAULT, IDS_SEL_GALLERY_DEFAULT, IDS_SPECIAL_GALLERY, IDS_SPECIAL_GALLERY2}) {
        const std::string* path = detest::DefaultBundle().String(id);
        ASSERT_TRUE(path) << id;
        EXPECT_TRUE(ListGallery(kSample, *path)) << *path;
        EXPECT_TRUE(path->starts_with("bmp\\"))
            << *path << ": also the default state gallery, which is static";
    }
}

TEST_F(SampleLibrary, TheFontGalleryHoldsEveryAsciiAndNationalGlyph)
{
    CSymbolLibrary library(fixture.m_settings, 'a');
    EXPECT_TRUE(library.LoadFontBitmaps("bmp\\Font", fixture.m_env.m_abNationalChars, 8, 8));
    for (int code = 32; code < 160; ++code) {
        // Of the 128 codes from 32 to 159, 95 ASCII and 7 national ones have a glyph. Code 127 and
        // the codes from 0x87 on must stay null. The table starts at code 32, so code 0x80 is
        // found at index 96.
        const bool expected = code <= 126 || (code >= 0x80 && code <= 0x86);
        EXPECT_EQ(library.FontBitmaps()[static_cast<std::size_t>(code - 32)] != nullptr, expected) << code;
    }
}

} // namespace
