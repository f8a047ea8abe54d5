// Loading the sample device's displays, and the loads that fail.
#include "devicelink/hostglobals.h"
#include "devicelink/usercharset.h"
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parset.h"
#include "hostsim/sampledevice.h"
#include "hostsim/samplepictures.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"

#include "tests/devicelink/devicehostfixture.h"
#include <fstream>
#include <iterator>

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <utility>

namespace {

// Loads the sample device's displays through the frame and compares the resulting pages, objects,
// links and messages with fixed expectations. The fixture sets the title strings and empties the
// document; Load then keeps the outcome that the tests and CloseRequested read. EditSet and
// WriteHostFile change the host files on disk, so they must run before the load that is to see the
// change. One parameterised fixture pairs a preparation step with its messages, and another writes
// a larger sample to reach the page limit.
struct Expected
{
    std::uint16_t kind;
    plat::Rect rect;
    std::uint32_t link;
};

// Records, for every message, whether the device was busy while it showed.
class BusySpy : public plat::MessageService
{
  public:
    explicit BusySpy(const std::atomic<bool>& busy) : m_busy(busy) {}
    plat::MsgAnswer Show(const plat::MessageRequest& request) override
    {
        // The flag is sampled at the moment of the call; after the load it reads false again, so a
        // later look could not tell.
        shown.push_back({request.stringId, m_busy.load()});
        return plat::MsgAnswer::Ok;
    }
    std::vector<std::pair<int, bool>> shown;

  private:
    const std::atomic<bool>& m_busy;
};

class Loader : public devtest::DeviceHostTest
{
  protected:
    Loader()
    {
        // The title is put together from these: 57344 comes first, then 3136 for level 1 or 3135
        // for level 3, as in "Zurazer Arivir - Level 1 - Sample feeder".
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(57344, "Zurazer Arivir");
        strings.Set(3135, "Level 3");
        strings.Set(3136, "Level 1");
        edit.ResetPages(); // the new document
    }

    void Load(int level) { m_outcome = Frame().LoadDisplay(level); }
    bool CloseRequested() const { return m_outcome.result == CDisplayLoader::Result::Unusable; }
    // Reads the parameter file into a local set, applies the change and writes it back in the same
    // byte mode. The frame sees nothing of it until the next Load.
    void EditSet(const std::function<void(CPSet&)>& change) const
    {
        CPSet set;
        set.ReadPcSet(Host() / "device.dps", ParFileMode::Byte);
        change(set);
        set.WritePcSet(Host() / "device.dps", ParFileMode::Byte);
    }
    const CDisplayPage& Page(int i) const { return *edit.Pages().GetPage(i); }

    // The first two objects of a page are left out, so expected[0] stands for object 2; index 0 is
    // the title. A wrong count ends only this helper, not the calling test, but it keeps the loop
    // from reading past the page.
    void ExpectObjects(int page, const std::vector<Expected>& expected) const
    {
        ASSERT_EQ(Page(page).GetObjectCount(), static_cast<int>(expected.size()) + 2) << "page " << page;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const CQuObject& object = *Page(page).GetObjectAt(static_cast<int>(i) + 2);
            EXPECT_EQ(object.GetKind(), expected[i].kind) << page << ":" << i;
            EXPECT_EQ(object.GetRect(), expected[i].rect) << page << ":" << i;
            EXPECT_EQ(object.GetLink(), expected[i].link) << page << ":" << i;
        }
    }
    // The picture the device shows under the title band and above the bottom row.
    static plat::MonoBitmap Shown(plat::MonoBitmap picture)
    {
        // Works on a copy passed by value. With a height of 64 it clears rows 0 to 15 and 56 to
        // 63.
        picture.Fill({0, 0, picture.Width(), 16}, plat::RasterOp::Whiteness);
        picture.Fill({0, picture.Height() - 8, picture.Width(), picture.Height()}, plat::RasterOp::Whiteness);
        return picture;
    }

    CDisplayLoader::Outcome m_outcome;
};

TEST_F(Loader, Level1ShowsEveryPageWithTitleBackgroundAndObjects)
{
    Load(1);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 1);
    EXPECT_EQ(m_outcome.title.value_or(""), "Zurazer Arivir - Level 1 - Sample feeder");
    ASSERT_EQ(edit.Pages().GetPageCount(), 3);

    const plat::DisplayGeometry g = hostsim::kSampleGeometry;
    const plat::MonoBitmap pictures[] = {hostsim::StationPicture(g), hostsim::MotorPicture(g),
                                         hostsim::ChartPicture(g)};
    for (int p = 0; p < 3; ++p) {
        const CQuObject& title = *Page(p).GetObjectAt(0);
        EXPECT_EQ(title.GetText(), "STATION 1     ");
        EXPECT_EQ(title.GetRect(), (plat::Rect{0, 0, 112, 16}));
        // Reads the text back from the pixels, which proves that the title was drawn and not
        // merely stored.
        EXPECT_EQ(edit.ReadText(*title.GetCurrentBitmap()), "STATION 1     ");
        const plat::MonoBitmap expected = Shown(pictures[p]);
        // Guards the next check: if the expected picture were blank, a background that was never
        // drawn could pass.
        EXPECT_NE(expected, plat::MonoBitmap(240, 64));
        EXPECT_EQ(*Page(p).GetBackground(), expected) << "page " << p + 1;
    }
    // Objects are matched by index, not by place on the display: the text at x 144 comes last,
    // behind the symbol at x 184. Two objects may share one link, as 0x0102 does here.
    ExpectObjects(0, {{OBJ_KIND_MDTEXT, {0, 16, 32, 32}, 0x0102},
                      {OBJ_KIND_TSWERT, {40, 16, 80, 32}, 0x0202},
                      {OBJ_KIND_WERT, {88, 16, 128, 32}, 0x0301},
                      {OBJ_KIND_ZEIT, {136, 16, 200, 32}, 0x0304},
                      {OBJ_KIND_SYMBOL, {208, 16, 216, 24}, 0x0205},
                      {OBJ_KIND_STATUS, {0, 32, 72, 48}, 0x0103},
                      {OBJ_KIND_VERRIEGELUNG, {80, 32, 136, 48}, 0x0501},
                      {OBJ_KIND_SYMBOL, {184, 32, 200, 48}, 0x0102},
                      {OBJ_KIND_BMWERT, {208, 32, 224, 48}, 0x0401},
                      {OBJ_KIND_TEXT, {144, 32, 176, 48}, 0}});
    ExpectObjects(1, {{OBJ_KIND_SYMBOL, {96, 16, 112, 32}, 0x0104},
                      {OBJ_KIND_BMWERT, {0, 32, 128, 48}, 0x0402},
                      {OBJ_KIND_MDTEXT, {128, 32, 160, 48}, 0x0101},
                      {OBJ_KIND_STATUS, {160, 32, 232, 48}, 0xFFFF},
                      {OBJ_KIND_TEXT, {0, 16, 32, 32}, 0},
                      {OBJ_KIND_TEXT, {48, 16, 88, 32}, 0},
                      {OBJ_KIND_TEXT, {120, 16, 184, 32}, 0}});
    ExpectObjects(2, {});
    EXPECT_TRUE(m_outcome.removedLinks.empty());
    EXPECT_EQ(Page(1).GetObjectAt(7)->GetText(), "Valve");
    EXPECT_EQ(Page(1).GetObjectAt(8)->GetText(), "Motor M1");
    // The first object behind the leading two carries the start flag.
    EXPECT_EQ(Page(0).GetObjectAt(2)->GetStartFlag(), 1);
    EXPECT_EQ(Page(1).GetObjectAt(2)->GetStartFlag(), 1);

    const auto indicator = hostsim::IndicatorStates();
    const auto lamp = hostsim::LampStates();
    for (unsigned s = 0; s < 4; ++s) {
        EXPECT_EQ(*Page(0).GetObjectAt(6)->GetStateBitmap(s), indicator[s]) << s;
        EXPECT_EQ(*Page(1).GetObjectAt(2)->GetStateBitmap(s), lamp[s]) << s;
    }
}

TEST_F(Loader, Level3ShowsItsOwnPage)
{
    Load(3);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_EQ(m_outcome.title.value_or(""), "Zurazer Arivir - Level 3 - Sample feeder");
    ASSERT_EQ(edit.Pages().GetPageCount(), 1);
    EXPECT_EQ(Page(0).GetObjectAt(0)->GetText(), "BAY 3         ");
    EXPECT_EQ(*Page(0).GetBackground(), Shown(hostsim::BayPicture(hostsim::kSampleGeometry)));
    ExpectObjects(0, {{OBJ_KIND_MDTEXT, {0, 16, 32, 32}, 0x0A01},
                      {OBJ_KIND_WERT, {48, 16, 88, 32}, 0x0A02},
                      {OBJ_KIND_SYMBOL, {176, 16, 184, 24}, 0x0A03},
                      {OBJ_KIND_STATUS, {0, 32, 72, 48}, 0x0A03},
                      {OBJ_KIND_TSWERT, {80, 32, 120, 48}, 0x0A05},
                      {OBJ_KIND_TEXT, {96, 16, 168, 32}, 0},
                      {OBJ_KIND_TEXT, {128, 32, 176, 48}, 0}});
    EXPECT_EQ(Page(0).GetObjectAt(6)->GetText(), "***  ");
    // The umlaut is one byte, so nine characters give 72 pixels, from x 96 to 168. The escape ends
    // by itself because h is no hexadecimal digit.
    EXPECT_EQ(Page(0).GetObjectAt(7)->GetText(), "Zuf\xFChrung");
    EXPECT_TRUE(m_outcome.removedLinks.empty());
}

// A link to a data object that the level does not route is cleared and
// named, at either level; the objects beside it keep theirs.
TEST_F(Loader, LinksTheLevelDoesNotRouteAreCleared)
{
    UseUnroutedLinks();
    Load(1);
    // Page, row and column are counted from 1: object 4 of page index 1 lies at x 128, y 32, which
    // is cell 16 and row 4, hence column 17 and row 5.
    EXPECT_EQ(m_outcome.removedLinks, (std::vector<RemovedLink>{{2, 5, 17, 0x0601}}));
    EXPECT_EQ(Page(1).GetObjectAt(4)->GetLink(), 0u);
    // The clearing must pass over a link of 0xFFFF.
    EXPECT_EQ(Page(1).GetObjectAt(5)->GetLink(), 0xFFFFu);

    edit.ResetPages();
    Load(3);
    EXPECT_EQ(m_outcome.removedLinks, (std::vector<RemovedLink>{{1, 5, 1, 0x0A04}}));
    EXPECT_EQ(Page(0).GetObjectAt(5)->GetLink(), 0u);
    EXPECT_EQ(Page(0).GetObjectAt(6)->GetLink(), 0x0A05u);
}

// The user hears of the removed links in one message, one line each; a load
// that removed none says nothing.
TEST_F(Loader, RemovedLinksAreNamedInOneMessage)
{
    // 3971 formats one line per link and 3970 wraps the joined lines, so only 3970 appears as a
    // message.
    plat::StringTable::Run().Set(3970, "Removed:\n%s");
    plat::StringTable::Run().Set(3971, "Page %d, row %d, column %d: data object %s");
    ReportRemovedLinks({});
    EXPECT_TRUE(ShownIds().empty());

    // The two data objects differ in size to fix the number format: at least four hexadecimal
    // digits, zero-filled, and more when needed.
    ReportRemovedLinks({{2, 5, 17, 0x0601}, {3, 1, 30, 0x80000102}});
    ASSERT_EQ(ShownIds(), std::vector<int>{3970});
    EXPECT_EQ(edit.messages->shown[0].text, "Removed:\nPage 2, row 5, column 17: data object 0x0601\nPage 3, "
                                            "row 1, column 30: data object 0x80000102");
}

// Level 1 is loaded first so that a set 201 with 16 patterns is in memory; the second load must
// not go on using it.
TEST_F(Loader, EachLoadUsesTheSetsOfTheFileReadNow)
{
    Load(1);
    ASSERT_EQ(Frame().FindUserCharSet(201)->GetPatternCount(), 16);
    EditSet([](CPSet& set) {
        CParList* sets = dynamic_cast<CBP_UserCharSets*>(set.GetPSidStruc(parid::SidUserSets))->GetSetList();
        for (int i = 0; i < sets->GetChildCount(); ++i)
            if (static_cast<CPSidStruc*>(sets->GetChild(i))->GetIntField(0) == 201)
                sets->EraseChild(i);
    });
    edit.ResetPages();
    Load(3);
    EXPECT_EQ(Frame().FindUserCharSet(201)->GetPatternCount(), 0);
    EXPECT_EQ(Frame().FindUserCharSet(200)->GetPatternCount(), 44);
    // Without its set the symbol has nothing to show.
    EXPECT_EQ(*Page(0).GetObjectAt(4)->GetStateBitmap(0), plat::MonoBitmap(8, 8));
}

// A position followed by an unknown structure is put in as the list's children 2 and 3. The load
// must drop that pair, report it once for the page and keep the rest.
TEST_F(Loader, MalformedPairsAreReportedPerPageWhileTheDeviceIsBusy)
{
    EditSet([](CPSet& set) {
        CPListWHead* list = CDisplayLoader::FindDisplayList(set, 3);
        auto* position = list->InsertNew<CBP_Position>(2);
        position->SetColumn(1);
        list->InsertNew<CPSidStruc>(3, 999, 1999);
    });
    // Install hands back the service it replaces. The old one is kept and put back straight after
    // the load, and that second call returns the spy, which makes the static_cast below valid.
    auto previous = plat::MessageService::Install(std::make_unique<BusySpy>(Frame().m_run.m_bDeviceBusy));
    Load(3);
    const auto spy = plat::MessageService::Install(std::move(previous));
    const auto* busy = static_cast<const BusySpy*>(spy.get());
    ASSERT_EQ(busy->shown.size(), 1u);
    EXPECT_EQ(busy->shown[0], (std::pair<int, bool>{3110, true}));
    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_EQ(Page(0).GetObjectCount(), 9);
}

// Codes run from 100, so 28 characters end at 127 and fit, while 29 would reach 128. The font is
// then dropped as a whole, not cut short.
TEST_F(Loader, TakesTheFixedFontOnlyWhenItFitsBelowCode128)
{
    // Each glyph is a hollow square of eight row bytes: ff is a full line, 81 has ink in the
    // outermost pixels only.
    auto font = [](int offset, int count) {
        std::string text = "#FIXEDCHARS 1\noffset " + std::to_string(offset) + "\n";
        for (int i = 0; i < count; ++i)
            text += "char " + std::to_string(offset + i) + " ff818181818181ff\n";
        return text;
    };
    WriteHostFile("fixedcharset.txt", font(100, 28));
    Load(1);
    EXPECT_EQ(Frame().m_env.m_abCharPatterns[100][0], 0xFF);
    EXPECT_EQ(Frame().m_env.m_abCharPatterns[127][1], 0x81);
    EXPECT_EQ(Frame().m_env.m_abCharPatterns[65][0], 0);
    // A glyph is white where the pattern has no ink.
    const std::unique_ptr<plat::MonoBitmap> glyph = Frame().CreateGlyphBitmap(100);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetSize(), (plat::Size{8, 8}));
    EXPECT_FALSE(glyph->GetPixel(3, 0));
    EXPECT_FALSE(glyph->GetPixel(7, 1));
    EXPECT_TRUE(glyph->GetPixel(3, 1));
    EXPECT_EQ(Frame().CreateGlyphBitmap(256), nullptr);

    WriteHostFile("fixedcharset.txt", font(100, 29));
    edit.ResetPages();
    Load(1);
    // Zero also shows that the patterns of the previous load were cleared.
    EXPECT_EQ(Frame().m_env.m_abCharPatterns[100][0], 0);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
}

// Declared ahead because FailureCase points to members of a class that itself takes FailureCase as
// its parameter.
class LoaderFailure;

struct FailureCase
{
    const char* name;
    void (LoaderFailure::*prepare)();
    int level;
    std::vector<int> messages;
    bool closes;
};

class LoaderFailure : public Loader, public testing::WithParamInterface<FailureCase>
{
  public:
    // Takes the list of level 3 out of its parent, so that the file stays readable but holds no
    // display for that level.
    void EraseLevel3()
    {
        EditSet([](CPSet& set) {
            CPListWHead* list = CDisplayLoader::FindDisplayList(set, 3);
            CPObj* parent = list->GetParent();
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (parent->GetChild(i) == list)
                    parent->EraseChild(i);
        });
    }
    void BreakParFile() { WriteHostFile("device.dps", "#DPS 1 byte\nroot {\n"); }
    void SixPixelCells() { Frame().m_env.m_geometry.charWidth = 6; }
};

TEST_P(LoaderFailure, ShowsItsMessageAndLeavesTheDisplayUnloaded)
{
    (this->*GetParam().prepare)();
    Load(GetParam().level);
    EXPECT_EQ(ShownIds(), GetParam().messages);
    EXPECT_EQ(CloseRequested(), GetParam().closes);
    // The flag stays false because nothing was loaded before; a failed load does not clear it, as
    // the large sample shows further down.
    EXPECT_FALSE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
}

// GoogleTest puts the case name into the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoaderFailure,
    testing::Values(FailureCase{"NoDisplayForTheLevel", &LoaderFailure::EraseLevel3, 3, {3107}, true},
                    FailureCase{"DamagedParameterFile", &LoaderFailure::BreakParFile, 1, {3991, 3104}, true},
                    FailureCase{"CellsNot8x8", &LoaderFailure::SixPixelCells, 1, {3100}, false}),
    [](const testing::TestParamInfo<FailureCase>& test) { return test.param.name; });

class LargeLoader : public Loader
{
  protected:
    LargeLoader()
    {
        std::string error;
        EXPECT_TRUE(hostsim::WriteSampleDevice(
            Host(), std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host", {.large = true}, error))
            << error;
        Frame().m_env.m_geometry.height = 128;
        edit.ResetPages();
    }
};

// The display shown stays as it was when the next load fails.
TEST_F(LargeLoader, NinetyNinePagesLoadAndAHundredthClosesTheFrame)
{
    Load(1);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_EQ(edit.Pages().GetPageCount(), 99);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);

    // A background starts a page, so one more of them makes the hundredth.
    EditSet([](CPSet& set) { CDisplayLoader::FindDisplayList(set, 1)->AppendNew<CBP_Background>(); });
    // The pointer is kept to show that the page itself survives, not an equal copy. The document
    // is not reset before the second load, as that would remove what is being checked.
    const CDisplayPage* first = edit.Pages().GetPage(0);
    Load(1);
    EXPECT_EQ(ShownIds(), std::vector<int>{3108});
    EXPECT_TRUE(CloseRequested());
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_EQ(edit.Pages().GetPageCount(), 99);
    EXPECT_EQ(edit.Pages().GetPage(0), first);
}

} // namespace

namespace {

// A host file that is there but damaged is named, with what is wrong, and the
// display still loads with what is left.
TEST_F(Loader, DamagedHostFilesAreNamedToTheUser)
{
    plat::StringTable::Run().Set(3991, "The device file %s is damaged and was not used: %s");
    for (const char* file : {"dolist.txt", "linklist.txt", "fixedcharset.txt"}) {
        SCOPED_TRACE(file);
        std::ifstream in(Host() / file, std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WriteHostFile(file, "#NOT A HOST FILE\nline two\n");
        // Messages add up across the loop, so those of the earlier pass must not be counted.
        edit.messages->shown.clear();
        Load(1);
        std::vector<std::string> damaged;
        for (const plat::MessageRequest& request : edit.messages->shown)
            if (request.stringId == 3991)
                damaged.push_back(request.text);
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_NE(damaged[0].find(file), std::string::npos) << damaged[0];
        EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
        // Puts the original bytes back, so that one file at a time is damaged.
        WriteHostFile(file, original);
    }
}

} // namespace
