// Editors side by side on one gallery: a change of a symbol that another
// editor deleted and whose number it gave a new symbol is refused, says so,
// and the gallery is read again; a save of edits asks what to do about the
// files as they stand; processes making, copying, renaming and deleting at
// once lose none of each other's symbols.
#include "res/galleryids.h"
#include "tests/gallery/viewfixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files Snapshot(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            plat::ReadFileBounded(entry.path(), 1u << 24).value_or(std::vector<std::uint8_t>{});
    return files;
}

class TwoEditors : public ::testing::Test, public detest::ViewFixture
{
  protected:
    TwoEditors() { plat::StringTable::Run().Set(IDS_GAL_CHANGED_ON_DISK, "<%s> changed on disk."); }

    // Gallery path holds A and Keep; the view shows it with A selected, and
    // the other editor deletes A and makes B, which takes A's number.
    void ReplaceAByB(const std::string& path)
    {
        AddGallery(path, "G");
        const bool dynamic = path.starts_with("bml");
        if (dynamic) {
            CQuObject a(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
            CQuObject keep(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
            AddBml(path, "00000000", a, "A");
            AddBml(path, "00000001", keep, "Keep");
        } else {
            AddBmp(path, "00000000", detest::Picture(16, 8), "A");
            AddBmp(path, "00000001", detest::Picture(8, 8), "Keep");
        }
        Load(path);
        view.Library().SetSel(view.Library().FindItem("00000000"));
        CSymbolLibrary other(m_settings, 'a');
        ASSERT_TRUE(other.LoadGallery());
        ASSERT_TRUE(other.DeleteSymbol(other.FindItem("00000000")));
        const SymbolChange made = dynamic ? other.AddTemplate("B", CQuObject(OBJ_KIND_SYMBOL, {0, 0, 16, 16}))
                                          : other.AddBitmapSymbol("B", 16, 8);
        ASSERT_EQ(made, SymbolChange::Done);
        ASSERT_EQ(other.GetSelectedItem()->strName, "00000000");
        messages->shown.clear();
    }
};

TEST_F(TwoEditors, EachChangeOfTheSymbolTheOtherReplacedIsRefusedAndTheGalleryReadAgain)
{
    struct Case
    {
        const char* change;
        const char* gallery;
        // Runs the change on the view's symbol at index i; true when it was made.
        std::function<bool(TwoEditors&, int)> run;
    };
    const Case cases[] = {
        {"Delete", "bmp\\g", [](TwoEditors& t, int i) { return t.view.Library().DeleteSymbol(i); }},
        {"Delete", "bml\\g", [](TwoEditors& t, int i) { return t.view.Library().DeleteSymbol(i); }},
        {"Rename", "bmp\\g", [](TwoEditors& t, int i) { return t.view.Library().RenameSymbol(i, "A2"); }},
        {"Rename", "bml\\g", [](TwoEditors& t, int i) { return t.view.Library().RenameSymbol(i, "A2"); }},
        {"Copy", "bmp\\g",
         [](TwoEditors& t, int i) { return t.view.Library().CopySymbol(i, "C", {}) == SymbolChange::Done; }},
        {"Copy", "bml\\g",
         [](TwoEditors& t, int i) { return t.view.Library().CopySymbol(i, "C", {}) == SymbolChange::Done; }},
        {"Properties", "bml\\g",
         [](TwoEditors& t, int i) {
             CQuObject backup(*t.view.Library().GetItem(i)->pObject);
             t.view.Library().m_arrItems[static_cast<std::size_t>(i)].pObject->SetOption(1);
             return t.view.Library().SaveTemplate(i, backup);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " in " + c.gallery);
        fs::remove_all(Folder(c.gallery));
        ReplaceAByB(c.gallery);
        const Files before = Snapshot(Folder(c.gallery));

        EXPECT_FALSE(c.run(*this, view.Library().m_nSel));
        EXPECT_TRUE(view.Library().WasStale());
        EXPECT_EQ(Snapshot(Folder(c.gallery)), before) << "B's files stay as the other editor made them";
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->shown.back().stringId, IDS_GAL_CHANGED_ON_DISK);
        EXPECT_EQ(messages->shown.back().text, "<A> changed on disk.");
        QApplication::processEvents();
        std::vector<std::string> texts = ItemTexts(view.Library());
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{"B", "Keep"})) << "read again";
        EXPECT_EQ(view.Library().m_nSel, -1);
    }
}

// Another editor deletes symbol A while this one reads the gallery, after
// the listing named A's files: what is gone is simply not there, without a
// word, and the rest reads and sorts as usual. A file that still stands
// there and cannot be read is one that failed, as ever.
TEST_F(TwoEditors, ASymbolRemovedBetweenTheListingAndItsReadIsSimplyNotThere)
{
    using Act = std::function<void(const fs::path& picture, const fs::path& text)>;
    struct Case
    {
        const char* what;
        Act act;
        std::vector<std::string> texts;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"its picture removed", [](auto& picture, auto&) { fs::remove(picture); }, {"Keep", "Z"}, {}},
        {"its text removed", [](auto&, auto& text) { fs::remove(text); }, {"Keep", "Z"}, {}},
        {"both removed, as a delete does",
         [](auto& picture, auto& text) {
             fs::remove(picture);
             fs::remove(text);
         },
         {"Keep", "Z"},
         {}},
        {"its picture cut short",
         [](auto& picture, auto&) { fs::resize_file(picture, fs::file_size(picture) / 2); },
         {"Keep", "Z"},
         {"1 of 3 symbol files could not be read."}},
    };
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    for (const char* gallery : {"bmp\\g", "bml\\g"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + gallery);
            fs::remove_all(Folder(gallery));
            AddGallery(gallery, "G");
            const bool dynamic = std::string_view(gallery).starts_with("bml");
            for (const auto& [base, text] :
                 {std::pair{"00000000", "A"}, {"00000001", "Keep"}, {"00000002", "Z"}}) {
                if (dynamic) {
                    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
                    AddBml(gallery, base, object, text);
                } else {
                    AddBmp(gallery, base, detest::Picture(16, 8), text);
                }
            }
            const fs::path picture = Folder(gallery) / (dynamic ? "00000000.bml" : "00000000.bmp");
            bool acted = false;
            view.Library().m_fileSteps.read = [&](const fs::path& path, std::uint64_t maxBytes) {
                if (!std::exchange(acted, true))
                    c.act(picture, Folder(gallery) / "00000000.txt");
                return real.read(path, maxBytes);
            };
            messages->shown.clear();
            m_settings.m_strSelGallery = gallery;

            EXPECT_EQ(view.Library().LoadGallery(), c.shown.empty());
            EXPECT_TRUE(acted);
            std::vector<std::string> texts = ItemTexts(view.Library());
            std::sort(texts.begin(), texts.end());
            EXPECT_EQ(texts, c.texts);
            std::vector<std::string> shown;
            for (const plat::MessageRequest& request : messages->shown)
                shown.push_back(request.text);
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// The gallery read again after a refused change meets the other editor's
// next delete between its listing and its reads: the user is told once.
TEST_F(TwoEditors, TheReadAfterARefusalSaysNothingOfASymbolDeletedMeanwhile)
{
    ReplaceAByB("bmp\\g");
    CSymbolLibrary other(m_settings, 'a');
    ASSERT_TRUE(other.LoadGallery());
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    bool deleted = false;
    view.Library().m_fileSteps.read = [&](const fs::path& path, std::uint64_t maxBytes) {
        if (!std::exchange(deleted, true)) {
            EXPECT_TRUE(other.DeleteSymbol(other.FindItem("00000001")));
        }
        return real.read(path, maxBytes);
    };

    EXPECT_FALSE(view.Library().RenameSymbol(view.Library().m_nSel, "A2"));
    QApplication::processEvents();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(MessageIds(), std::vector<int>{IDS_GAL_CHANGED_ON_DISK});
    EXPECT_EQ(ItemTexts(view.Library()), std::vector<std::string>{"B"});
}

// A save of edits over a symbol another editor renamed goes over its files
// only as the user was told they stand: renamed once more meanwhile, the
// user is asked again, and the edits land under the latest name.
TEST_F(TwoEditors, ASaveOverHoldsOnlyForTheFilesTheUserWasAskedAbout)
{
    AddGallery("bmp\\g", "G");
    AddBmp("bmp\\g", "00000000", detest::Picture(16, 8), "A");
    Load("bmp\\g");
    CSymbolLibrary other(m_settings, 'a');
    ASSERT_TRUE(other.LoadGallery());
    ASSERT_TRUE(other.RenameSymbol(0, "B"));

    CSymbolLibrary& library = view.Library();
    library.SetSel(0);
    std::vector<std::pair<SymbolNow, std::string>> asked;
    const auto ask = library.m_askStaleSave;
    library.m_askStaleSave = [&](const std::string& name, const SymbolOnDisk& now) {
        asked.emplace_back(now.now, now.name);
        if (asked.size() == 1) {
            EXPECT_TRUE(other.RenameSymbol(0, "C"));
        }
        return ask(name, now);
    };
    messages->answers = {plat::MsgAnswer::Yes, plat::MsgAnswer::Yes};
    const plat::MonoBitmap drawn = detest::Picture(16, 8, 4);
    ASSERT_TRUE(view.SaveSymbolPicture(0, "00000000", drawn).Ok());
    EXPECT_EQ(asked, (std::vector<std::pair<SymbolNow, std::string>>{{SymbolNow::Renamed, "B"},
                                                                     {SymbolNow::Renamed, "C"}}));
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].stringId, IDS_GAL_SAVE_RENAMED);
    EXPECT_EQ(messages->shown[1].stringId, IDS_GAL_SAVE_RENAMED);
    EXPECT_EQ(plat::ReadMonoBmp(Snapshot(Folder("bmp\\g"))["00000000.bmp"]), drawn);
    QApplication::processEvents();
    EXPECT_EQ(ItemTexts(library), std::vector<std::string>{"C"});
    EXPECT_EQ(library.m_nSel, 0) << "the symbol saved stays selected";
}

// The symbol shown, still as the gallery read it, takes each change; and the
// change after it finds the files this editor wrote its own.
TEST_F(TwoEditors, ChangesOfASymbolStillAsReadGoAheadOneAfterTheOther)
{
    AddGallery("bmp\\g", "G");
    AddBmp("bmp\\g", "00000000", detest::Picture(16, 8), "A");
    Load("bmp\\g");
    CSymbolLibrary& library = view.Library();
    ASSERT_TRUE(view.SaveSymbolPicture(0, "00000000", detest::Picture(16, 8, 3)).Ok());
    ASSERT_TRUE(library.RenameSymbol(0, "A2"));
    ASSERT_TRUE(view.SaveSymbolPicture(0, "00000000", detest::Picture(16, 8, 1)).Ok());
    ASSERT_EQ(library.CopySymbol(0, "C", {}), SymbolChange::Done);
    ASSERT_TRUE(library.DeleteSymbol(library.FindItem("00000000")));
    EXPECT_FALSE(library.WasStale());
    EXPECT_EQ(ItemTexts(library), std::vector<std::string>{"C"});
    EXPECT_TRUE(messages->shown.empty());
}

// What one process of the run did, by the unique names it gave.
struct Log
{
    std::map<std::string, int> made; // name -> picture width
    std::map<std::string, std::string> renamed;
    std::set<std::string> deleted;
};

// One editor process: random changes of any symbol for seconds; each
// reported only once made. Its log goes to logFile.
void RunEditor(const CEditorSettings& settings, int editor, double seconds, const fs::path& logFile)
{
    std::ofstream log(logFile);
    CSymbolLibrary library(settings, 'a');
    library.m_onStale = [](const std::string&) {};
    library.LoadGallery();
    std::mt19937 rng(static_cast<unsigned>(editor * 7919 + ::getpid()));
    int counter = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const std::string name = "p" + std::to_string(editor) + "-" + std::to_string(counter++);
        const int count = library.GetItemCount();
        const int i = count > 0 ? static_cast<int>(rng() % static_cast<unsigned>(count)) : -1;
        const std::string old = i >= 0 ? library.GetItem(i)->strText : std::string();
        const int width = i >= 0 ? library.GetItem(i)->pBitmap->Width() : 0;
        bool failed = false;
        switch (rng() % 4) {
        case 0: {
            const int w = 1 + static_cast<int>(rng() % 40);
            if (library.AddBitmapSymbol(name, w, 8) == SymbolChange::Done)
                log << "M " << name << " " << w << "\n";
            else
                failed = true;
            break;
        }
        case 1:
            if (i >= 0 && library.CopySymbol(i, name, {}) == SymbolChange::Done)
                log << "M " << name << " " << width << "\n";
            else
                failed = true;
            break;
        case 2:
            if (i >= 0 && library.RenameSymbol(i, name))
                log << "R " << old << " " << name << "\n";
            else
                failed = true;
            break;
        default:
            if (i >= 0 && library.DeleteSymbol(i))
                log << "D " << old << "\n";
            else
                failed = true;
            break;
        }
        log.flush();
        // A refused change, or now and then none, reads the gallery as it is now.
        if (failed || rng() % 8 == 0)
            library.LoadGallery();
    }
}

Log ReadLog(const fs::path& file)
{
    Log log;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, a, b;
        words >> kind >> a >> b;
        if (kind == "M")
            log.made[a] = std::stoi(b);
        else if (kind == "R")
            log.renamed[a] = b;
        else if (kind == "D")
            log.deleted.insert(a);
    }
    return log;
}

TEST_F(TwoEditors, ThreeProcessesChangingAnySymbolAtOnceLoseNothing)
{
    // Seconds of the run; DE_GALLERY_RUN_SECONDS=60 for a longer one.
    const char* asked = std::getenv("DE_GALLERY_RUN_SECONDS");
    const double seconds = asked != nullptr ? std::atof(asked) : 3.0;
    AddGallery("bmp\\g", "G");
    m_settings.m_strSelGallery = "bmp\\g";
    constexpr int kEditors = 3;
    std::vector<pid_t> children;
    for (int editor = 0; editor < kEditors; ++editor) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunEditor(m_settings, editor, seconds,
                      Outside().parent_path() / ("log" + std::to_string(editor)));
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int ended = 0;
        ASSERT_EQ(::waitpid(child, &ended, 0), child);
        ASSERT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0);
    }

    // Every name made, renamed to, and not deleted or renamed away, once each.
    std::map<std::string, int> alive;
    std::set<std::string> gone;
    std::map<std::string, std::string> renamed;
    std::size_t changes = 0;
    for (int editor = 0; editor < kEditors; ++editor) {
        const Log log = ReadLog(Outside().parent_path() / ("log" + std::to_string(editor)));
        alive.insert(log.made.begin(), log.made.end());
        renamed.insert(log.renamed.begin(), log.renamed.end());
        gone.insert(log.deleted.begin(), log.deleted.end());
        changes += log.made.size() + log.renamed.size() + log.deleted.size();
    }
    // A renamed symbol keeps the picture it was made with; renames follow one another.
    bool moved = true;
    while (moved) {
        moved = false;
        for (const auto& [from, to] : renamed) {
            const auto found = alive.find(from);
            if (found != alive.end()) {
                alive[to] = found->second;
                alive.erase(found);
                moved = true;
            }
        }
    }
    for (const std::string& name : gone)
        alive.erase(name);
    EXPECT_GT(changes, 30u) << "the editors made few changes";

    CSymbolLibrary reader(m_settings, 'a');
    reader.LoadGallery();
    std::map<std::string, int> shown;
    for (const CGalleryItem& item : reader.m_arrItems)
        EXPECT_TRUE(shown.emplace(item.strText, item.pBitmap->Width()).second) << item.strText << " twice";
    EXPECT_EQ(shown, alive);
}

} // namespace

namespace {

// A 4-bit ".bmp" of 8 x 8: a yellow ground with a red box of 4 x 4 in its middle.
std::vector<std::uint8_t> YellowGroundRedBox()
{
    std::vector<std::uint8_t> file;
    auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t offset = 14 + 40 + 16 * 4;
    put(0x4d42, 2), put(offset + 32, 4), put(0, 4), put(offset, 4);
    put(40, 4), put(8, 4), put(8, 4), put(1, 2), put(4, 2), put(0, 4), put(32, 4), put(0, 4), put(0, 4);
    put(16, 4), put(0, 4);
    put(0x00ffff00, 4); // 0: yellow (blue, green, red, 0 from the low byte)
    put(0x00ff0000, 4); // 1: red
    for (int i = 2; i < 16; ++i)
        put(0, 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; x += 2) {
            auto index = [y](int px) { return px >= 2 && px < 6 && y >= 2 && y < 6 ? 1 : 0; };
            file.push_back(static_cast<std::uint8_t>(index(x) << 4 | index(x + 1)));
        }
    }
    return file;
}

// A data folder's colour kind icon is shown as it stands; a one-colour icon takes the ink.
TEST_F(TwoEditors, AColourKindIconIsShownInItsOwnColours)
{
    AddGallery("bml\\t", "T");
    CQuObject value(OBJ_KIND_WERT, {});
    AddBml("bml\\t", "00000000", value, "Value");
    detest::WriteBytes(DataDir() / "dowert.bmp", YellowGroundRedBox());
    m_settings.m_nSymMagMin = 40;
    Load("bml\\t");
    ASSERT_EQ(view.Library().GetItemCount(), 1);
    const QImage& colour = view.Library().GetItem(0)->colourPicture;
    ASSERT_FALSE(colour.isNull());
    EXPECT_EQ(colour.pixel(0, 0) & RGB_MASK, qRgb(255, 255, 0) & RGB_MASK);
    EXPECT_EQ(colour.pixel(3, 3) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK);

    const QImage shown = view.viewport()->grab().toImage();
    const QRect cell = view.GetItemRect(0);
    std::set<QRgb> seen;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            seen.insert(shown.pixel(x, y) & RGB_MASK);
    EXPECT_TRUE(seen.contains(qRgb(255, 255, 0) & RGB_MASK)) << "the yellow ground";
    EXPECT_TRUE(seen.contains(qRgb(255, 0, 0) & RGB_MASK)) << "the red box";

    // Black and white alone is a one-colour picture, drawn in the gallery's ink.
    QImage mono(8, 8, QImage::Format_RGB32);
    mono.fill(qRgb(255, 255, 255));
    mono.setPixel(1, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(mono.save(QString::fromStdString((DataDir() / "dowert.bmp").string()), "BMP"));
    Load("bml\\t");
    EXPECT_TRUE(view.Library().GetItem(0)->colourPicture.isNull());
}

} // namespace
