// Transferring the sample device's level 1 display back into its parameter
// file: the round trip, changes that survive a reload, objects the device
// cannot take, the command's announcements and the file's mode.
#include "devicelink/displayloader.h"
#include "devicelink/hostglobals.h"
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"
#include "hostapi/parleaf.h"
#include "hostsim/editorparamsfile.h"
#include "model/quobject.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using transfertest::Pages;
using transfertest::PageState;
using transfertest::ReadFile;
using transfertest::Transfer;

// The node of a parameter file whose line starts at `at`, through its closing brace.
std::string NodeAt(const std::string& file, std::size_t at)
{
    const std::string indent = file.substr(at, file.find_first_not_of(' ', at) - at);
    const std::size_t end = file.find("\n" + indent + "}\n", at);
    return end == std::string::npos ? std::string() : file.substr(at, end + indent.size() + 3 - at);
}

// The node whose line holds marker.
std::string Node(const std::string& file, const std::string& marker)
{
    const std::size_t found = file.find(marker);
    return found == std::string::npos ? std::string() : NodeAt(file, file.rfind('\n', found) + 1);
}

// The record of the user character set with that number.
std::string SetNode(const std::string& file, int number)
{
    const std::size_t found = file.find("int @number " + std::to_string(number) + "\n");
    const std::size_t record = found == std::string::npos ? found : file.rfind("struc 536 255", found);
    return record == std::string::npos ? std::string() : NodeAt(file, file.rfind('\n', record) + 1);
}

TEST_F(Transfer, AnUnchangedDisplayComesBackAsItWas)
{
    const std::string fileBefore = ReadFile(ParFile());
    const std::string dumpBefore = Dump();
    Modify();
    ASSERT_TRUE(Frame().ExportToDevice());
    EXPECT_TRUE(ShownIds().empty());

    // Only the stamp changes, and the host's plain text that now has a
    // universal number.
    const std::string fileAfter = ReadFile(ParFile());
    const std::string dumpAfter = Dump();
    EXPECT_EQ(
        dumpAfter.substr(0, dumpAfter.find('\n')).rfind("written by \"Plotan V4.10\" \"V02.41.17\" ", 0), 0u);
    EXPECT_NE(dumpAfter.find("\"TAVERLON.ERR\"\n"), std::string::npos);
    std::string expected = dumpBefore.substr(dumpBefore.find('\n'));
    const std::string plainText = "at 6,2: text 800:50 plain \"Valve\"";
    ASSERT_NE(expected.find(plainText), std::string::npos);
    expected.replace(expected.find(plainText), plainText.size(), "at 6,2: text 800:65534 \"Valve\"");
    expected.insert(expected.find("unitext 800:65535"), "unitext 800:65534 \"Valve\"\n");
    EXPECT_EQ(dumpAfter.substr(dumpAfter.find('\n')), expected);

    // What the editor does not own stays byte for byte.
    for (const char* marker : {"@device {", "@display3 {"}) {
        EXPECT_FALSE(Node(fileBefore, marker).empty()) << marker;
        EXPECT_EQ(Node(fileAfter, marker), Node(fileBefore, marker)) << marker;
    }
    for (const int number : {1, 2, 100}) {
        EXPECT_FALSE(SetNode(fileBefore, number).empty()) << number;
        EXPECT_EQ(SetNode(fileAfter, number), SetNode(fileBefore, number)) << number;
    }
    for (const char* line : {"text 800 50 \"Valve\"\n", "dir 801\n", "unitext 322 1 \"Level 1\"\n"})
        EXPECT_NE(fileAfter.find(line), std::string::npos) << line;

    EXPECT_EQ(Sent(), "CMD_EXPORT 1");
    EXPECT_TRUE(ResponseSignalled());
    EXPECT_EQ(m_pauses, 1);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
    EXPECT_TRUE(LockFree());
    EXPECT_EQ(Page(0).GetCodes(), nullptr);
}

// A link the load cleared, because the host does not route it to the level,
// goes back as no link; level 3's unrouted link is not the transfer's.
TEST_F(Transfer, ALinkTheLoadClearedGoesBackAsNone)
{
    UseUnroutedLinks();
    Load();
    const std::string before = Dump();
    Modify();
    ASSERT_TRUE(Frame().ExportToDevice());
    const std::string after = Dump();
    for (const char* link : {"message text link 0x0601", "status link 0x0A04"})
        ASSERT_NE(before.find(link), std::string::npos) << link;
    EXPECT_EQ(after.find("message text link 0x0601"), std::string::npos);
    EXPECT_NE(after.find("at 16,4: message text link 0x0000"), std::string::npos);
    EXPECT_NE(after.find("status link 0x0A04"), std::string::npos);
}

// The first record of type T in list.
template <class T> T& First(CPListWHead& list)
{
    for (int i = 0; i < list.GetChildCount(); ++i) {
        if (auto* record = dynamic_cast<T*>(list.GetChild(i)))
            return *record;
    }
    throw std::runtime_error("no such record");
}

TEST_F(Transfer, RecordsTakenOverWriteWhatNewOnesWrite)
{
    const std::string original = ReadFile(ParFile());
    using Prepare = std::function<void(CPListWHead&)>;
    // The level 1 list as a transfer of the pages shown writes it over the
    // original file that prepare has changed.
    const auto writtenList = [&](const Prepare& prepare) {
        CPSet set;
        set.ReadPcSetFromMemory(original, ParFileMode::Byte);
        prepare(*CDisplayLoader::FindDisplayList(set, 1));
        set.WritePcSet(ParFile(), ParFileMode::Byte);
        Modify();
        edit.messages->shown.clear();
        EXPECT_TRUE(Frame().ExportToDevice());
        EXPECT_TRUE(ShownIds().empty());
        return Node(ReadFile(ParFile()), "@display1 {");
    };
    const auto firstBackground = [](CPListWHead& list) -> CBP_Background& {
        return dynamic_cast<CBP_Background&>(*list.GetChild(1));
    };
    const struct
    {
        const char* what;
        std::function<void(CPageList&)> edit;
        Prepare old;
    } cases[] = {
        {"as many pages", [](CPageList&) {}, [](CPListWHead&) {}},
        {"a page more", [](CPageList& pages) { pages.InsertPage(1); }, [](CPListWHead&) {}},
        {"a page fewer",
         [](CPageList& pages) {
             pages.GoToPage(1, false);
             pages.OnDeletePage();
             ASSERT_EQ(pages.GetPageCount(), 2);
         },
         [](CPListWHead&) {}},
        {"a background labelled otherwise", [](CPageList&) {},
         [&](CPListWHead& list) { firstBackground(list).SetLabel("bg"); }},
        {"a background with a field more", [](CPageList&) {},
         [&](CPListWHead& list) { firstBackground(list).AppendNew<CPInt>(5); }},
        {"a background whose count is no number", [](CPageList&) {},
         [&](CPListWHead& list) {
             CBP_Background& background = firstBackground(list);
             background.EraseChild(1);
             background.InsertNew<CPStr>(1, "7")->SetLabel("count");
         }},
        {"labelled and foreign run values", [](CPageList&) {},
         [&](CPListWHead& list) {
             CParList& runs = *firstBackground(list).GetRunList();
             runs.GetChild(3)->SetLabel("run");
             runs.InsertNew<CPStr>(5, "x");
         }},
        {"objects removed", [](CPageList& pages) { pages.GetPage(0)->RemoveObject(3); }, [](CPListWHead&) {}},
        {"every record with a field more", [](CPageList&) {},
         [](CPListWHead& list) {
             for (int i = 1; i < list.GetChildCount(); ++i)
                 dynamic_cast<CPObj&>(*list.GetChild(i)).AppendNew<CPInt>(1);
         }},
        {"a value whose format is no number", [](CPageList&) {},
         [](CPListWHead& list) {
             CBP_DOWert& value = First<CBP_DOWert>(list);
             value.EraseChild(2);
             value.InsertNew<CPStr>(2, "3")->SetLabel("format");
         }},
        {"old values everywhere", [](CPageList&) {},
         [](CPListWHead& list) {
             for (int i = 1; i < list.GetChildCount(); ++i) {
                 auto& record = dynamic_cast<CPStruc&>(*list.GetChild(i));
                 for (int f = 0; f < record.GetChildCount(); ++f) {
                     record.SetIntField(f, 77);
                     record.SetBoolField(f, true);
                     record.SetTextRefField(f, {7, 7});
                 }
             }
         }},
        {"a text labelled otherwise", [](CPageList&) {},
         [](CPListWHead& list) { First<CBP_StaticText>(list).SetLabel("t"); }},
        {"a symbol state with a field more", [](CPageList&) {},
         [](CPListWHead& list) { First<CBP_AnimatedSymbol>(list).GetState(0)->AppendNew<CPInt>(9); }},
    };
    // One background that cannot be taken over, by which the list is found.
    const Prepare nothingOld = [&](CPListWHead& list) {
        while (list.GetChildCount() > 2)
            list.EraseChild(list.GetChildCount() - 1);
        firstBackground(list).SetLabel("old");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(ParFile(), std::ios::binary) << original;
        Load();
        c.edit(edit.Pages());
        const std::string takenOver = writtenList(c.old);
        EXPECT_EQ(takenOver, writtenList(nothingOld));
        EXPECT_NE(takenOver.find("@background {"), std::string::npos);
    }
}

TEST_F(Transfer, ChangesSurviveAReloadAndNothingElseMoves)
{
    // Page 2: a symbol and a text move; page 3 gets a text and ink in its background.
    CQuObject& symbol = *Page(1).GetObjectAt(2);
    ASSERT_EQ(symbol.GetKind(), OBJ_KIND_SYMBOL);
    symbol.SetRect(26 * 8, 16, 28 * 8, 32);
    CQuObject& pump = *Page(1).GetObjectAt(6);
    ASSERT_EQ(pump.GetText(), "Pump");
    pump.SetRect(11 * 8, 16, 15 * 8, 32);
    auto text = std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{16, 16, 40, 32});
    text->SetText("NEW");
    text->SetCurrentBitmap(edit.RenderText("NEW"));
    Page(2).AddObject(std::move(text));
    for (int i = 0; i < 8; ++i)
        Page(2).GetBackground()->SetPixel(28 * 8 + i, 6 * 8 + i, false);
    const std::vector<PageState> edited = Pages(edit.Pages());

    Modify();
    ASSERT_TRUE(Frame().ExportToDevice());
    Load();
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(Pages(edit.Pages()) == edited);
}

// Each object the device cannot take is named with its place and the reason,
// then the page's count; the rest is written, and nothing announced.
TEST_F(Transfer, AnObjectTheDeviceCannotTakeIsNamedWithItsReasonAndNotAnnounced)
{
    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(3243, "Page %d, row %d, column %d: %d cells, at most %d.");
    strings.Set(3244, "Page %d, row %d, column %d: not taken.");
    const struct
    {
        std::uint16_t kind;
        plat::Rect rect;
        const char* reason;
    } cases[] = {
        {12, {0, 16, 32, 32}, "Page 3, row 3, column 1: not taken."},
        // 21 x 20 cells: more than the device takes for one four-state object.
        {OBJ_KIND_SYMBOL,
         {16, 24, 16 + 21 * 8, 24 + 20 * 8},
         "Page 3, row 4, column 3: 420 cells, at most 400."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Load();
        edit.messages->shown.clear();
        Page(2).AddObject(std::make_unique<CQuObject>(c.kind, c.rect));
        Modify();
        EXPECT_FALSE(Frame().ExportToDevice());
        ASSERT_EQ(ShownIds(),
                  (std::vector<int>{c.kind == 12 ? 3244 : 3243, transfertest::IDS_OBJECTS_NOT_TRANSFERRED}));
        EXPECT_EQ(edit.messages->shown[0].text, c.reason);
        // The rest is written all the same.
        EXPECT_NE(ReadFile(ParFile()).find("\"Plotan V4.10\""), std::string::npos);
        EXPECT_EQ(Sent(), "");
        EXPECT_FALSE(ResponseSignalled());
        EXPECT_TRUE(Modified());
        EXPECT_EQ(m_pauses, 0);
        EXPECT_TRUE(LockFree());
    }
}

// A title longer than its cells is shown cut and kept whole, so an unchanged
// display goes back with its title texts untouched.
TEST_F(Transfer, ALongTitleComesBackWhole)
{
    const std::string title = "STATION 1 NORTH FEEDER";
    EditSet([&title](CPSet& set) { set.SetUniText({315, 1}, std::u16string(title.begin(), title.end())); });
    Load();
    const CQuObject& line = *Page(0).GetObjectAt(0);
    EXPECT_EQ(line.GetText(), title);
    EXPECT_EQ(edit.ReadText(*line.GetCurrentBitmap()), title.substr(0, 14));
    const std::string before = Dump();
    Modify();
    ASSERT_TRUE(Frame().ExportToDevice());
    auto titles = [](const std::string& dump) {
        std::string lines;
        std::istringstream in(dump);
        for (std::string text; std::getline(in, text);)
            if (text.find("315") != std::string::npos)
                lines += text + "\n";
        return lines;
    };
    EXPECT_EQ(titles(Dump()), titles(before));
}

// A display written whole is saved even when the host cannot be told of it:
// the user hears of the host, for the transfer and for the repeated command,
// and is not asked to transfer the same display again.
TEST_F(Transfer, AHostThatCannotBeToldIsNamedAndTheWrittenDisplayIsSaved)
{
    commandLink.Close();
    Modify();
    EXPECT_TRUE(Frame().ExportToDevice());
    EXPECT_EQ(ShownIds(), std::vector<int>{3990});
    EXPECT_FALSE(Modified());
    EXPECT_EQ(m_pauses, 0);
    EXPECT_TRUE(LockFree());

    Messages()->shown.clear();
    edit.Pages().MarkSaved();
    Frame().OnExportToDevice();
    EXPECT_EQ(ShownIds(), std::vector<int>{3990});
    EXPECT_EQ(m_pauses, 0);
}

// The channel held by another process that does not let go costs the
// transfer a wait of seconds, with the device locked: then the user hears
// that the host was not told, nothing is sent, and the device is free.
TEST_F(Transfer, AChannelHeldElsewhereLeavesTheHostUntoldAndTheDeviceFree)
{
    const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
    const plat::NamedMutex channel = plat::NamedMutex::Create(*dir, plat::CommandLink::kChannelMutex).value();
    std::promise<void> held;
    plat::StopSignal release;
    std::thread other([&] {
        const std::optional<plat::NamedMutexLock> lock = channel.Lock();
        held.set_value();
        release.WaitFor(std::chrono::seconds(30)); // a guard against a wait without end
    });
    held.get_future().wait();
    Modify();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Frame().ExportToDevice());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(LockFree());
    release.Trigger();
    other.join();
    EXPECT_EQ(ShownIds(), std::vector<int>{3990});
    EXPECT_EQ(Sent(), "");
    EXPECT_FALSE(ResponseSignalled());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(m_pauses, 0);
}

TEST_F(Transfer, TheCommandAnnouncesAnUnchangedDisplayOnceAndAChangedOneOnce)
{
    EXPECT_TRUE(Frame().OnUpdateExportToDevice());
    const std::string before = ReadFile(ParFile());
    EXPECT_TRUE(Frame().ExportToDevice());
    EXPECT_EQ(Sent(), "");
    EXPECT_TRUE(Frame().OnExportToDevice());
    EXPECT_EQ(ReadFile(ParFile()), before) << "nothing to transfer";
    EXPECT_EQ(Sent(), "CMD_EXPORT 1");
    EXPECT_EQ(m_pauses, 1);

    Modify();
    EXPECT_TRUE(Frame().OnExportToDevice());
    EXPECT_NE(ReadFile(ParFile()), before);
    EXPECT_EQ(Sent(), "CMD_EXPORT 1");
    EXPECT_EQ(m_pauses, 2);
    EXPECT_FALSE(Modified());

    Frame().m_env.m_bDisplayLoaded = false;
    EXPECT_FALSE(Frame().OnUpdateExportToDevice());
}

// The engineering tool holding the device is named as such, whether the
// display changed or is only announced again; the command reports no success.
TEST_F(Transfer, TheDeviceInUseByTheEngineeringToolIsSaidSo)
{
    for (const bool modified : {false, true}) {
        if (modified)
            Modify();
        Messages()->shown.clear();
        const transfertest::ForeignLock lock(Host() / "device.lock");
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_FALSE(Frame().OnExportToDevice()) << modified;
        EXPECT_EQ(ShownIds(), std::vector<int>{3180}) << modified;
        EXPECT_EQ(Sent(), "");
    }
}

TEST_F(Transfer, AFileInTextModeStaysInTextMode)
{
    std::string error;
    hostsim::EditorParams params;
    ASSERT_TRUE(hostsim::ParseEditorParams(ReadFile(Host() / "editor.par"), params, error)) << error;
    params.parFileFormat = 2;
    WriteHostFile("editor.par", hostsim::FormatEditorParams(params));
    CPSet set;
    set.ReadPcSet(ParFile(), ParFileMode::Byte);
    set.WritePcSet(ParFile(), ParFileMode::Text);
    Load();

    Modify();
    ASSERT_TRUE(Frame().ExportToDevice());
    const std::string file = ReadFile(ParFile());
    EXPECT_EQ(file.rfind("#DPS 1 text\r\n", 0), 0u);
    EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1);
}

} // namespace
