// The gallery's symbol commands on a copy of the sample library: the files
// on disk, the gallery's symbols and what the edit view was told after each,
// the changes that fail part way and leave the library as it was, and the
// commands that choose, magnify and sort the gallery.
#include "gallery/symboldialogs.h"
#include "model/bmlfile.h"
#include "platform/bmpfile.h"
#include "platform/commandrouter.h"
#include "platform/files.h"
#include "platform/ipcfd.h"
#include "res/gallerydialogids.h"
#include "res/galleryids.h"
#include "res/resourceids.h"
#include "tests/gallery/viewfixture.h"
#include "tests/support/hostiletarget.h"

#include <fcntl.h>
#include <sys/file.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Drives the gallery view's commands through its command map and compares the data folder, the
// library's symbols, the messages and what the edit view was told before and after. Each test
// works on its own copy of the sample library. Its usual course is to load a gallery, select a
// symbol, take a snapshot, set fill to what the user would type and run the command; the dialog
// runner then fills and accepts the dialog without showing it. Failures are made by replacing
// single steps in the library's m_fileSteps. The fixture's taken holds the selections passed to
// the edit view, and editMode the mode it was put in.
const fs::path kSample = fs::path(DE_SOURCE_DIR) / "sample" / "data";

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// A missing or unreadable file gives no bytes, so a comparison with expected content fails with a
// message and does not throw.
std::vector<std::uint8_t> Bytes(const fs::path& path)
{
    return plat::ReadFileBounded(path, 1u << 20).value_or(std::vector<std::uint8_t>{});
}

class SymbolCommands : public ::testing::Test, public detest::ViewFixture
{
  protected:
    SymbolCommands()
    {
        // Copied so that the commands can write and delete without touching the source tree; files
        // already in the folder give way to the sample's.
        fs::copy(kSample, DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        plat::StringTable& strings = plat::StringTable::Run();
        // Short texts with the names in angle brackets, so that a test can compare a whole message
        // and see which name went where.
        for (const auto& [id, text] : std::map<int, std::string>{{3005, "Rename"},
                                                                 {3006, "Copy"},
                                                                 {3076, "Please enter a name."},
                                                                 {3078, "Name used."},
                                                                 {3079, "<%s> not renamed to <%s>."},
                                                                 {3080, "<%s> not copied as <%s>."},
                                                                 {3081, "Delete <%s>?"},
                                                                 {3083, "<%s> not deleted."},
                                                                 {3085, "<%s> not saved."},
                                                                 {3087, "No picture for <%s>."}})
            strings.Set(id, text);
        // The two lists run in parallel, and their order is that of the kind box in the new
        // template dialog: entry 0 is the four-state kind 2, entry 4 is kind 6, "Value".
        m_settings.m_arrObjectKinds = {2, 11, 4, 5, 6, 8, 9, 10};
        m_settings.m_arrObjectKindNames = {"Four-state", "State texts", "Text",   "TS",
                                           "Value",      "Energy",      "Status", "Lock"};
        m_settings.m_strSpecialGallery = "bmp\\Frames";
        // Takes the place of a modal dialog, which would wait for a user. accept() can be refused
        // by the dialog's own checks, so the result is read from the dialog and not taken for
        // granted.
        view.m_runDialog = [this](QDialog& dlg) {
            ++dialogs;
            if (fill)
                fill(dlg);
            dlg.accept();
            return dlg.result();
        };
    }

    // Runs a command as the frame's routing would: only when it is enabled.
    bool Run(int id) { return Router().Route(id); }
    plat::CmdUI Update(int id) { return Router().Update(id); }
    // Made anew for each call and given the gallery view's map alone, so no other view can answer
    // for a command.
    plat::CommandRouter Router()
    {
        return plat::CommandRouter([this] { return std::vector<const plat::CommandMap*>{&view.Commands()}; });
    }

    // Selects the symbol named text, as a click would: the edit view is
    // told and the gallery holds the active-pane mark.
    void Select(const std::string& text)
    {
        // The focus change must be delivered before a command runs, because rename and copy are
        // enabled only while the gallery holds the mark.
        view.setFocus();
        QApplication::processEvents();
        const std::vector<std::string> texts = ItemTexts(view.Library());
        const auto found = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(found, texts.end()) << text;
        // The texts come in the order of the items, so a position in one is an index into the
        // other.
        view.Library().SetSel(static_cast<int>(found - texts.begin()));
        // Forgets the selection just made, so that taken holds only what the command under test
        // tells the edit view.
        taken.clear();
    }
    const CGalleryItem* Selected() const { return view.Library().GetSelectedItem(); }

    Files Snapshot() const
    {
        // Folders are entered without bytes, so a folder that a command makes or removes shows up
        // as well.
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(DataDir()))
            files[fs::relative(entry.path(), DataDir()).string()] =
                entry.is_regular_file() ? Bytes(entry.path()) : std::vector<std::uint8_t>{};
        return files;
    }
    // The files of the snapshot after that are not in before, or differ.
    static std::vector<std::string> Changed(const Files& before, const Files& after)
    {
        // New and altered files come first under their plain names, then the removed ones with a
        // leading "-", each group in name order as the map gives it. A deleted template thus reads
        // "-bml/Indicators/00000002.bml".
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            if (old == before.end() || old->second != bytes)
                changed.push_back(name);
        }
        for (const auto& [name, bytes] : before) {
            if (!after.contains(name))
                changed.push_back("-" + name);
        }
        return changed;
    }

    template <typename Control> static Control* Find(QDialog& dlg, int id)
    {
        // The dialogs give each control its resource number as object name, so a test can find it
        // without knowing the layout.
        auto* control = dlg.findChild<Control*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Type(QDialog& dlg, int id, const QString& text) { Find<QLineEdit>(dlg, id)->setText(text); }

    // What the test types into a dialog before it is accepted. While it is empty, the dialog is
    // accepted with its defaults.
    std::function<void(QDialog&)> fill;
    // Counts the dialogs run, including any that the user would not have expected to see.
    int dialogs = 0;
};

std::vector<std::uint8_t> Encoded(const std::string& name)
{
    // The name given in a dialog is stored for all languages alike, so one name determines the
    // whole text file.
    return EncodeSymbolText(name);
}

TEST_F(SymbolCommands, NewStaticSymbolIsAWhiteBitmapUnderTheFirstFreeNumberOpenedInSymbolMode)
{
    Load("bmp\\Arrows");
    // The gallery holds 11 symbols numbered from 00000000 to 00000010, so 00000011 is the first
    // free number.
    const Files before = Snapshot();
    fill = [](QDialog& dlg) {
        Type(dlg, IDC_NEW_SYMBOL_NAME, "Neu");
        Find<QSpinBox>(dlg, IDC_NEW_SYMBOL_CELLS_X)->setValue(2);
        Find<QSpinBox>(dlg, IDC_NEW_SYMBOL_CELLS_Y)->setValue(3);
    };
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));

    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"bmp/Arrows/00000011.bmp", "bmp/Arrows/00000011.txt"}));
    const std::vector<std::uint8_t> picture = Bytes(Folder("bmp\\Arrows") / "00000011.bmp");
    // A BMP with two colours has a header of 14 + 40 + 2 x 4 = 62 bytes. A row of 16 pixels takes
    // 2 bytes and is padded to 4, and there are 24 rows: 62 + 96 = 158.
    EXPECT_EQ(picture.size(), 62u + 24u * 4u);
    const auto bitmap = plat::ReadMonoBmp(picture);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(*bitmap, plat::MonoBitmap(16, 24)) << "white, 2 x 3 cells of 8 x 8";
    EXPECT_EQ(Bytes(Folder("bmp\\Arrows") / "00000011.txt"), Encoded("Neu"));

    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->strName, "00000011");
    EXPECT_EQ(Selected()->strText, "Neu");
    EXPECT_EQ(view.Library().GetItemCount(), 12);
    // The last entry counts, not the whole list, as the edit view may have been told of other
    // selections on the way.
    EXPECT_EQ(taken.back(), view.Library().m_nSel) << "the edit view takes the new symbol";
    // Mode 1 is symbol mode, where a bitmap is drawn; state mode, used for four-state templates,
    // is 2.
    EXPECT_EQ(editMode, 1);
}

TEST_F(SymbolCommands, NewFourStateTemplateShowsNoPropertiesAndOpensInStateMode)
{
    Load("bml\\Indicators");
    const Files before = Snapshot();
    fill = [](QDialog& dlg) {
        Type(dlg, IDC_NEW_DYN_NAME, "Neu");
        // Entry 0 of the kind box is the four-state object.
        Find<QComboBox>(dlg, IDC_NEW_DYN_KIND)->setCurrentIndex(0);
        Find<QSpinBox>(dlg, IDC_NEW_DYN_CELLS_X)->setValue(2);
        Find<QSpinBox>(dlg, IDC_NEW_DYN_CELLS_Y)->setValue(1);
    };
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL2));

    EXPECT_EQ(dialogs, 1) << "the four-state object's dialog takes its defaults unseen";
    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"bml/Indicators/00000004.bml", "bml/Indicators/00000004.txt"}));
    EXPECT_EQ(Bytes(Folder("bml\\Indicators") / "00000004.bml").size(), 64u) << "no state pictures yet";
    ASSERT_NE(Selected(), nullptr);
    ASSERT_NE(Selected()->pObject, nullptr);
    EXPECT_EQ(Selected()->pObject->GetKind(), OBJ_KIND_SYMBOL);
    // The item has a picture although the object has none for its states: a white one of 2 x 1
    // cells, each 8 x 8.
    EXPECT_EQ(*Selected()->pBitmap, plat::MonoBitmap(16, 8));
    EXPECT_EQ(taken.back(), view.Library().m_nSel);
    EXPECT_EQ(editMode, 2);
}

TEST_F(SymbolCommands, NewDataTemplateGoesThroughItsPropertiesAndCancelWritesNothing)
{
    Load("bml\\Fields");
    const Files before = Snapshot();
    // Captured by reference in the runner below, so changing it later changes how the second run
    // answers.
    bool cancel = true;
    view.m_runDialog = [&](QDialog& dlg) {
        ++dialogs;
        // Two dialogs follow one another here and need different answers, so the runner tells them
        // apart by the dialog's resource number. The second is the properties dialog of the kind
        // chosen.
        if (dlg.objectName() == QString::number(IDD_NEW_DYN_SYMBOL)) {
            Type(dlg, IDC_NEW_DYN_NAME, "Neuer Wert");
            Find<QComboBox>(dlg, IDC_NEW_DYN_KIND)->setCurrentIndex(4);
            dlg.accept();
        } else if (cancel) {
            dlg.reject();
        } else {
            dlg.accept();
        }
        return dlg.result();
    };
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));
    // Both dialogs were run, so the command got as far as the properties. That nothing was written
    // shows that the files are made only after the second dialog is accepted.
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(view.Library().GetItemCount(), 8);

    cancel = false;
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));
    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"bml/Fields/00000008.bml", "bml/Fields/00000008.txt"}));
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->pObject->GetKind(), OBJ_KIND_WERT);
    EXPECT_EQ(editMode, 0) << "only a four-state object opens in state mode";
}

TEST_F(SymbolCommands, NewSymbolWithoutRoomOrCellSizeWritesNothing)
{
    Load("bmp\\Arrows");
    const Files before = Snapshot();
    fill = [](QDialog& dlg) { Type(dlg, IDC_NEW_SYMBOL_NAME, "Neu"); };
    // Every number taken on disk.
    for (int n = 11; n < CSymbolLibrary::kMaxItems; ++n)
        detest::WriteText(Folder("bmp\\Arrows") / plat::Format("%08d.txt", n), "");
    // Taken after the planting, so that these files do not count as changes made by the command.
    const Files full = Snapshot();
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));
    EXPECT_EQ(MessageIds(), std::vector<int>{3085});
    EXPECT_TRUE(Changed(full, Snapshot()).empty());

    // A cell size not yet known.
    for (int n = 11; n < CSymbolLibrary::kMaxItems; ++n)
        fs::remove(Folder("bmp\\Arrows") / plat::Format("%08d.txt", n));
    // Without a character width there is no cell size, and the size of a picture given in cells
    // cannot be worked out.
    m_env.m_geometry.charWidth = 0;
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));
    // The recorder keeps the message of the first attempt, so the list holds both in order: not
    // saved, then no picture.
    EXPECT_EQ(MessageIds(), (std::vector<int>{3085, 3087}));
    // Compared with the first snapshot, as the planted files are gone again.
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(view.Library().GetItemCount(), 11);
    EXPECT_EQ(editMode, 0);
}

TEST_F(SymbolCommands, NewSymbolNeverTakesThePlaceOfAFileThatCameMeanwhile)
{
    Load("bmp\\Arrows");
    const fs::path planted = Folder("bmp\\Arrows") / "00000011.bmp";
    const SymbolFileSteps real = SymbolFileSteps::Platform();
    // Plants the file at the last moment, after the command has chosen number 11 and just before
    // it creates the picture. A check made earlier could not see it; the create step itself has to
    // refuse a path that exists.
    view.Library().m_fileSteps.create = [&](const fs::path& path, std::span<const std::uint8_t> data) {
        if (path == planted)
            detest::WriteText(planted, "another writer's");
        return real.create(path, data);
    };
    fill = [](QDialog& dlg) { Type(dlg, IDC_NEW_SYMBOL_NAME, "Neu"); };
    ASSERT_TRUE(Run(ID_GAL_NEW_SYMBOL));
    EXPECT_EQ(Bytes(planted), std::vector<std::uint8_t>(std::string_view("another writer's").begin(),
                                                        std::string_view("another writer's").end()));
    // The number is given up as a whole: no text file may be left beside the other writer's
    // picture, or the two would show as one symbol.
    EXPECT_FALSE(fs::exists(Folder("bmp\\Arrows") / "00000011.txt"));
    // The number free after it is taken instead.
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(Bytes(Folder("bmp\\Arrows") / "00000012.txt"), Encoded("Neu"));
    EXPECT_EQ(view.Library().GetItemCount(), 12);
}

TEST_F(SymbolCommands, RenameRewritesEveryLanguageAndTheSymbolKeepsItsPlaceInTheEditView)
{
    Load("bmp\\Arrows");
    Select("Links");
    const Files before = Snapshot();
    fill = [](QDialog& dlg) {
        EXPECT_EQ(Find<QLineEdit>(dlg, IDC_OLD_NAME)->text(), "Links");
        Type(dlg, IDC_NEW_NAME, "Aaa links");
    };
    ASSERT_TRUE(Run(ID_GAL_RENAME_SYMBOL));

    // The number and the picture stay as they are; a rename touches the text file alone.
    EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{"bmp/Arrows/00000002.txt"});
    EXPECT_EQ(Bytes(Folder("bmp\\Arrows") / "00000002.txt"), Encoded("Aaa links")) << "twelve equal lines";
    EXPECT_EQ(view.Library().m_nSel, 0) << "sorted by name, the symbol moved first and stays selected";
    EXPECT_EQ(Selected()->strName, "00000002");
    // Told once, although the selected index changed: the edit view holds an index, which would
    // otherwise point at another symbol after the sorting.
    EXPECT_EQ(taken, std::vector<int>{0}) << "the edit view takes it at its new place";
}

TEST_F(SymbolCommands, RenameOrCopyThatFailsPartWayLeavesTheLibraryAsItWas)
{
    Load("bmp\\Arrows");
    Select("Links");
    const Files before = Snapshot();
    const std::vector<std::string> texts = ItemTexts(view.Library());
    // A reference into the library, so what is assigned below takes effect in the next command.
    SymbolFileSteps& steps = view.Library().m_fileSteps;
    const SymbolFileSteps real = SymbolFileSteps::Platform();

    // The new text file cannot be put in place.
    steps.replace = [](const fs::path&, std::span<const std::uint8_t>) {
        return plat::WriteResult{plat::WriteFault::DiskFull, ENOSPC};
    };
    fill = [](QDialog& dlg) { Type(dlg, IDC_NEW_NAME, "Anders"); };
    ASSERT_TRUE(Run(ID_GAL_RENAME_SYMBOL));
    EXPECT_EQ(MessageIds().back(), 3079);
    EXPECT_EQ(messages->shown.back().text, "<Links> not renamed to <Anders>.");

    // The copy's picture is written, its text file is not: the picture goes again.
    int created = 0;
    // Lets the first create through and fails the second: the picture reaches the disk, the text
    // file does not.
    steps.create = [&](const fs::path& path, std::span<const std::uint8_t> data) {
        return created++ == 0 ? real.create(path, data)
                              : plat::WriteResult{plat::WriteFault::DiskFull, ENOSPC};
    };
    // Once into the gallery shown and once into another, since only the first also has items on
    // show that must stay as they were.
    for (const char* target : {"bmp\\Arrows", "bmp\\Pumps"}) {
        created = 0;
        fill = [target](QDialog& dlg) {
            Type(dlg, IDC_NEW_NAME, "Kopie");
            auto* combo = Find<QComboBox>(dlg, IDC_TARGET_GALLERY);
            // The box lists the galleries by title in German, not by path.
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i) ==
                    (std::string(target) == "bmp\\Arrows" ? "Pfeile" : "Pumpen und Ventile"))
                    combo->setCurrentIndex(i);
        };
        ASSERT_TRUE(Run(ID_GAL_COPY_SYMBOL));
        // Exactly two attempts: after the failure the command does not go on to the next number,
        // as it does when a number is taken.
        EXPECT_EQ(created, 2) << target;
        EXPECT_EQ(MessageIds().back(), 3080) << target;
    }
    // Covers the rename and both copies at once. The picture each copy had written must be gone,
    // or it would be listed here.
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(ItemTexts(view.Library()), texts);
    EXPECT_EQ(Selected()->strText, "Links");
    EXPECT_TRUE(taken.empty()) << "the edit view keeps what it has";
}

// Another program holds the gallery folder's lock (a lock of a second open
// of the folder here, as another process's would be): each change gives up
// after a short wait, not seconds, says that the gallery is busy rather than
// the system's word for it, and writes nothing.
TEST_F(SymbolCommands, ChangesWhileAnotherProgramHoldsTheGallerySaySoSoonAndWriteNothing)
{
    // Both texts are set so that the wrong reason would show: a message built from the system's
    // error would begin with "System:".
    plat::StringTable::Run().Set(IDS_WRITE_HELD, "The gallery is busy.");
    plat::StringTable::Run().Set(IDS_WRITE_SYSTEM_REASON, "System: %s.");
    Load("bmp\\Arrows");
    const plat::UniqueFd holder(::open(Folder("bmp\\Arrows").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A flock lock belongs to the open file and not to the process, so the program's own open of
    // the folder is locked out even within this process. LOCK_NB makes the test fail rather than
    // hang if the lock is taken. The holder keeps it until the test ends.
    ASSERT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0);
    const Files before = Snapshot();
    const std::vector<std::string> texts = ItemTexts(view.Library());

    struct Case
    {
        int command;
        std::function<void(QDialog&)> fill;
        const char* said;
    };
    const Case cases[] = {
        {ID_GAL_NEW_SYMBOL, [](QDialog& dlg) { Type(dlg, IDC_NEW_SYMBOL_NAME, "Neu"); }, "<Neu> not saved."},
        {ID_GAL_RENAME_SYMBOL, [](QDialog& dlg) { Type(dlg, IDC_NEW_NAME, "Anders"); },
         "<Links> not renamed to <Anders>."},
        {ID_GAL_COPY_SYMBOL, [](QDialog& dlg) { Type(dlg, IDC_NEW_NAME, "Kopie"); },
         "<Links> not copied as <Kopie>."},
        {ID_OBJECT_DELETE, nullptr, "<Links> not deleted."},
    };
    for (const Case& c : cases) {
        // Selected anew for each command, since the command before may have read the gallery
        // again.
        Select("Links");
        fill = c.fill;
        // Started after the selection, so that only the command is timed.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Run(c.command)) << c.said;
        // Far above the wait, far below the seconds the window once froze for.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.said;
        // Two lines: what failed with its names, then the reason.
        EXPECT_EQ(messages->shown.back().text, std::string(c.said) + "\nThe gallery is busy.");
    }
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(ItemTexts(view.Library()), texts);
}

TEST_F(SymbolCommands, CopyIntoTheGalleryShownAddsASymbolUnderANewNumber)
{
    Load("bmp\\Arrows");
    Select("Links");
    const Files before = Snapshot();
    fill = [](QDialog& dlg) { Type(dlg, IDC_NEW_NAME, "Links 2"); };
    ASSERT_TRUE(Run(ID_GAL_COPY_SYMBOL));

    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"bmp/Arrows/00000011.bmp", "bmp/Arrows/00000011.txt"}));
    // The copy takes the picture byte for byte; only the text file is written with the new name.
    // No target is chosen in the dialog, so the gallery shown is its default.
    EXPECT_EQ(Bytes(Folder("bmp\\Arrows") / "00000011.bmp"), Bytes(Folder("bmp\\Arrows") / "00000002.bmp"));
    EXPECT_EQ(Bytes(Folder("bmp\\Arrows") / "00000011.txt"), Encoded("Links 2"));
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->strName, "00000011");
    EXPECT_EQ(Selected()->strText, "Links 2");
    EXPECT_EQ(taken, std::vector<int>{view.Library().m_nSel});
}

TEST_F(SymbolCommands, CopyIntoAnotherGalleryLeavesNothingSelectedAndNeverOverwrites)
{
    Load("bmp\\Pumps");
    // Gives Pumps a remembered selection, which the copy below has to clear.
    view.Library().SetSel(1);
    // A picture that came without its text file since the target was read
    // holds its first free number.
    detest::WriteText(Folder("bmp\\Pumps") / "00000009.BMP", "left over");
    m_settings.m_strSelGallery = "bmp\\Arrows";
    view.LoadGallery();
    Select("Links");
    const int pumps = view.Library().FindGallery("bmp\\Pumps");
    // On leaving a gallery the library stores its selection in the gallery's entry; the test
    // relies on that before it copies.
    ASSERT_EQ(view.Library().m_arrGalleries[static_cast<std::size_t>(pumps)].nSel, 1);
    const Files before = Snapshot();
    fill = [](QDialog& dlg) {
        Type(dlg, IDC_NEW_NAME, "Links");
        auto* combo = Find<QComboBox>(dlg, IDC_TARGET_GALLERY);
        combo->setCurrentIndex(combo->findText("Pumpen und Ventile"));
    };
    ASSERT_TRUE(Run(ID_GAL_COPY_SYMBOL));

    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"bmp/Pumps/00000010.bmp", "bmp/Pumps/00000010.txt"}));
    EXPECT_EQ(Bytes(Folder("bmp\\Pumps") / "00000010.bmp"), Bytes(Folder("bmp\\Arrows") / "00000002.bmp"));
    EXPECT_EQ(view.Library().m_nSel, -1);
    EXPECT_EQ(taken, std::vector<int>{-1});
    EXPECT_EQ(view.Library().GetItemCount(), 11);
    // The copy is sorted in among the symbols of Pumps, so an index remembered from before could
    // now mean another symbol.
    EXPECT_EQ(view.Library().m_arrGalleries[static_cast<std::size_t>(pumps)].nSel, -1);
    Load("bmp\\Pumps");
    // The nine symbols there before and the copy. The picture left over without a text file is not
    // shown.
    EXPECT_EQ(ItemTexts(view.Library()).size(), 10u) << "the copy shows there";
}

TEST_F(SymbolCommands, DeleteAsksAndRemovesBothFiles)
{
    Load("bml\\Indicators");
    Select("Pumpe");
    const Files before = Snapshot();

    // Serves one question only. The deletes further down set no answer and go ahead.
    messages->answers = {plat::MsgAnswer::No};
    ASSERT_TRUE(Run(ID_OBJECT_DELETE));
    EXPECT_EQ(messages->shown.back().text, "Delete <Pumpe>?");
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(Selected()->strText, "Pumpe");

    // The file system keeps the picture: the symbol stays.
    view.Library().m_fileSteps.remove = [](const fs::path&) { return false; };
    ASSERT_TRUE(Run(ID_OBJECT_DELETE));
    EXPECT_EQ(MessageIds().back(), 3083);
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(view.Library().GetItemCount(), 4);

    view.Library().m_fileSteps = SymbolFileSteps::Platform();
    ASSERT_TRUE(Run(ID_OBJECT_DELETE));
    EXPECT_EQ(Changed(before, Snapshot()),
              (std::vector<std::string>{"-bml/Indicators/00000002.bml", "-bml/Indicators/00000002.txt"}));
    EXPECT_EQ(ItemTexts(view.Library()), (std::vector<std::string>{"Lampe", "Schalter", "Ventil"}));
    EXPECT_EQ(view.Library().m_nSel, -1);
    EXPECT_EQ(taken.back(), -1);

    // The last symbol of a gallery leaves it empty.
    for (int left = 3; left > 0; --left) {
        view.Library().SetSel(0);
        ASSERT_TRUE(Run(ID_OBJECT_DELETE));
    }
    EXPECT_EQ(view.Library().GetItemCount(), 0);
    // With no symbol left there is nothing to select, and the command is disabled.
    EXPECT_FALSE(Update(ID_OBJECT_DELETE).enabled);
}

// A picture removed outside the program after the gallery was read: the
// delete acts on nothing it did not read, says so, and the gallery is read
// again; the text file left stays, shown nowhere.
TEST_F(SymbolCommands, DeleteOfASymbolWhosePictureIsGoneIsRefusedAndTheGalleryReadAgain)
{
    plat::StringTable::Run().Set(IDS_GAL_CHANGED_ON_DISK, "<%s> changed on disk.");
    Load("bml\\Indicators");
    Select("Pumpe");
    fs::remove(Folder("bml\\Indicators") / "00000002.bml");
    // Taken after the picture was removed, so that an empty difference means the text file is
    // still there.
    const Files before = Snapshot();

    ASSERT_TRUE(Run(ID_OBJECT_DELETE));
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    EXPECT_EQ(messages->shown.back().text, "<Pumpe> changed on disk.");
    // Lists the symbols as they are on disk now: the one without a picture has dropped out.
    EXPECT_EQ(ItemTexts(view.Library()), (std::vector<std::string>{"Lampe", "Schalter", "Ventil"}));
    const std::vector<int> ids = MessageIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3083), 0) << "no \"not deleted\" message";
}

TEST_F(SymbolCommands, PropertiesWriteTheTemplateAndAFailedWriteKeepsItAsItsFileHoldsIt)
{
    Load("bml\\Indicators");
    Select("Lampe");
    const fs::path file = Folder("bml\\Indicators") / "00000000.bml";
    const std::vector<std::uint8_t> old = Bytes(file);
    const bool option = Selected()->pObject->GetOption() != 0;
    // Turns over whatever the box shows when the dialog opens. After the failed write it must show
    // the old value again; had the change stuck, the second run would turn it back and the last
    // two checks would fail.
    fill = [](QDialog& dlg) {
        auto* box = dlg.findChildren<QCheckBox*>().front();
        box->setChecked(!box->isChecked());
    };

    view.Library().m_fileSteps.replace = [](const fs::path&, std::span<const std::uint8_t>) {
        return plat::WriteResult{plat::WriteFault::DiskFull, ENOSPC};
    };
    ASSERT_TRUE(Run(ID_OBJECT_PROPERTIES));
    EXPECT_EQ(MessageIds().back(), 3085);
    EXPECT_EQ(Bytes(file), old);
    EXPECT_EQ(Selected()->pObject->GetOption() != 0, option) << "the template stays as its file holds it";

    view.Library().m_fileSteps = SymbolFileSteps::Platform();
    ASSERT_TRUE(Run(ID_OBJECT_PROPERTIES));
    CQuObject read;
    ASSERT_TRUE(read.LoadFromBml(file.string()));
    // Checked in the file and then in the gallery's own object, as the two must agree after a
    // write.
    EXPECT_EQ(read.GetOption() != 0, !option);
    EXPECT_EQ(Selected()->pObject->GetOption() != 0, !option);
}

// What was planted at a symbol's file after the gallery was read (a pipe, a
// link out of the data folder, a read-only file, a folder) is not the file
// the gallery read: the change is refused, the planted thing left as it
// was, and the message says the gallery changed on disk.
TEST_F(SymbolCommands, RenameAndPropertiesRefuseWhatStandsAtTheFileAndSayWhy)
{
    const std::map<plat::WriteFault, std::string> reasons = {
        {plat::WriteFault::NoPermission, "No permission."},
        {plat::WriteFault::NotRegularFile, "No file."},
        {plat::WriteFault::SymbolicLink, "A link."}};
    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(3150, reasons.at(plat::WriteFault::NoPermission));
    strings.Set(3152, reasons.at(plat::WriteFault::NotRegularFile));
    strings.Set(3153, reasons.at(plat::WriteFault::SymbolicLink));
    struct Case
    {
        const char* gallery;
        const char* symbol;
        const char* file;
        int command;
        std::string message;
        std::function<void(QDialog&)> fill;
    };
    const Case cases[] = {
        {"bmp\\Arrows", "Links", "00000002.txt", ID_GAL_RENAME_SYMBOL, "<Links> not renamed to <Anders>.",
         [](QDialog& dlg) { Type(dlg, IDC_NEW_NAME, "Anders"); }},
        {"bml\\Indicators", "Lampe", "00000000.bml", ID_OBJECT_PROPERTIES, "<Lampe> not saved.",
         [](QDialog& dlg) {
             auto* box = dlg.findChildren<QCheckBox*>().front();
             box->setChecked(!box->isChecked());
         }},
    };
    strings.Set(IDS_GAL_CHANGED_ON_DISK, "<%s> changed on disk.");
    fs::create_directories(Outside());
    for (const Case& c : cases) {
        const fs::path file = Folder(c.gallery) / c.file;
        // Read before anything is planted; each round puts these bytes back, so that the next one
        // can load a good gallery.
        const std::vector<std::uint8_t> original = Bytes(file);
        for (const detest::HostileTarget target : detest::HostileTargets()) {
            SCOPED_TRACE(std::string(c.file) + " is a " + detest::HostileLabel(target));
            Load(c.gallery);
            Select(c.symbol);
            // Planted after the load, so that the gallery has read the real file and the command
            // meets another.
            const detest::PlantedTarget planted(target, file, Outside() / "file");
            fill = c.fill;
            messages->shown.clear();
            ASSERT_TRUE(Run(c.command));
            ASSERT_FALSE(messages->shown.empty());
            const std::vector<int> ids = MessageIds();
            // Looked for among all messages, as the check does not depend on how many are shown or
            // in what order.
            EXPECT_NE(std::find(ids.begin(), ids.end(), IDS_GAL_CHANGED_ON_DISK), ids.end());
            EXPECT_TRUE(planted.Unchanged());
            // remove_all, since a folder may stand there, and before the write, which might
            // otherwise go through the planted link.
            fs::remove_all(file);
            detest::WriteBytes(file, original);
        }
    }
}

// The level hides the Optional box whoever opens the dialog.
TEST_F(SymbolCommands, PropertiesHideTheOptionalBoxAtLevelOne)
{
    struct Case
    {
        const char* gallery;
        const char* symbol;
        int optionId;
    };
    for (const Case& c :
         {Case{"bml\\Fields", "Wert", 1062}, Case{"bml\\Indicators", "Lampe", IDC_ANIM_OPTION}}) {
        for (const int level : {1, 2}) {
            m_env.m_nOperatingLevel = level;
            Load(c.gallery);
            Select(c.symbol);
            // Stays empty if no dialog ran or the box was not found, so that neither can pass for
            // a hidden box.
            std::optional<bool> shown;
            fill = [&](QDialog& dlg) {
                if (auto* box = dlg.findChild<QCheckBox*>(QString::number(c.optionId)))
                    shown = !box->isHidden();
            };
            ASSERT_TRUE(Run(ID_OBJECT_PROPERTIES));
            ASSERT_TRUE(shown.has_value()) << c.symbol;
            EXPECT_EQ(*shown, level != 1) << c.symbol << " at level " << level;
        }
    }
}

TEST_F(SymbolCommands, EditOpensBitmapsAndFourStateObjectsFromTheLayoutOnly)
{
    struct Case
    {
        const char* gallery;
        const char* symbol;
        int modeBefore;
        bool enabled;
        int modeAfter;
    };
    // Mode 0 is the layout, 1 symbol mode and 2 state mode. From the layout a bitmap opens in 1
    // and a four-state object in 2, while a data field stays where it is; from another mode
    // nothing opens.
    for (const Case& c :
         {Case{"bmp\\Arrows", "Links", 0, true, 1}, Case{"bml\\Indicators", "Lampe", 0, true, 2},
          Case{"bml\\Fields", "Wert", 0, false, 0}, Case{"bmp\\Arrows", "Links", 2, false, 2},
          Case{"bml\\Indicators", "Lampe", 1, false, 1}}) {
        Load(c.gallery);
        Select(c.symbol);
        editMode = c.modeBefore;
        EXPECT_EQ(Update(ID_GAL_EDIT_SYMBOL).enabled, c.enabled) << c.symbol;
        // Called directly, since Run stops at a disabled command: the handler has to refuse by
        // itself and leave the mode alone.
        view.OnGalEditSymbol();
        EXPECT_EQ(editMode, c.modeAfter) << c.symbol << " from mode " << c.modeBefore;
    }
}

TEST_F(SymbolCommands, UpdateHandlersFollowTheSelectionTheGalleryAndTheMark)
{
    Load("bml\\Fields");
    for (int id : {ID_GAL_RENAME_SYMBOL, ID_GAL_COPY_SYMBOL, ID_OBJECT_DELETE, ID_OBJECT_PROPERTIES})
        EXPECT_FALSE(Update(id).enabled) << id << " without a selection";
    EXPECT_TRUE(Update(ID_GAL_NEW_SYMBOL).enabled);
    EXPECT_TRUE(Update(ID_GAL_CHOOSE).enabled);
    Select("Wert");
    // Delete and properties need just a selection, but rename and copy also need the mark.
    view.ReleaseActivePaneMark();
    EXPECT_TRUE(Update(ID_OBJECT_DELETE).enabled);
    EXPECT_TRUE(Update(ID_OBJECT_PROPERTIES).enabled);
    EXPECT_FALSE(Update(ID_GAL_RENAME_SYMBOL).enabled) << "the edit view holds the mark";
    // Sent by hand, so that the mark comes back without depending on the window system giving
    // focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&view, &focusIn);
    ASSERT_TRUE(view.HasActivePaneMark());
    EXPECT_TRUE(Update(ID_GAL_RENAME_SYMBOL).enabled);
    EXPECT_TRUE(Update(ID_GAL_COPY_SYMBOL).enabled);

    Load("bmp\\Arrows");
    Select("Links");
    EXPECT_FALSE(Update(ID_OBJECT_PROPERTIES).enabled) << "a bitmap symbol has no properties";
}

TEST_F(SymbolCommands, ChoosingTheGalleryShownDoesNothingAndTheSpecialToggleComesBackToTheSymbol)
{
    Load("bmp\\Arrows");
    Select("Oben");
    const int oben = view.Library().m_nSel;
    const int shown = view.Library().FindGallery("bmp\\Arrows");
    // With unsaved edits a real change of gallery would first have to ask; choosing the one
    // already shown must not get that far.
    symbolModified = true;
    // The command numbers of the galleries follow one another in the order of the list, so the
    // index is added to the first.
    ASSERT_TRUE(Run(ID_GAL_SELECT_FIRST + shown));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(saved, 0) << "no question either";
    // Put back, so that the toggles below are not held up by a question.
    symbolModified = false;

    EXPECT_FALSE(Update(ID_GAL_SPECIAL).checked);
    ASSERT_TRUE(Run(ID_GAL_SPECIAL));
    EXPECT_EQ(m_settings.m_strSelGallery, "bmp\\Frames");
    EXPECT_TRUE(Update(ID_GAL_SPECIAL).checked);
    // A selection of its own for the special gallery, unlike the remembered one of Arrows, so that
    // a mix-up of the two would show.
    view.Library().SetSel(3);
    ASSERT_TRUE(Run(ID_GAL_SPECIAL));
    EXPECT_EQ(m_settings.m_strSelGallery, "bmp\\Arrows");
    EXPECT_EQ(view.Library().m_nSel, oben) << "the symbol selected here, not the special gallery's";
    ASSERT_TRUE(Run(ID_GAL_SPECIAL));
    EXPECT_EQ(view.Library().m_nSel, 3) << "and the special gallery keeps its own";

    // Started on the special gallery, the toggle has nowhere to go back to yet.
    CViewGallery fresh(m_env, m_settings, 'a');
    m_settings.m_strSelGallery = "bmp\\Frames";
    // A router for the second view only: the usual one would ask the fixture's view, which does
    // have a gallery to go back to.
    const plat::CommandRouter router(
        [&fresh] { return std::vector<const plat::CommandMap*>{&fresh.Commands()}; });
    EXPECT_FALSE(router.Update(ID_GAL_SPECIAL).enabled);
}

TEST_F(SymbolCommands, SortsChangeOnlyWhatDiffersAndForgetTheRememberedSelections)
{
    Load("bmp\\Arrows");
    Select("Oben");
    // A mark in every entry that shows whether a sort has reset them.
    for (CGalleryEntry& gallery : view.Library().m_arrGalleries)
        gallery.nSel = 2;
    ASSERT_TRUE(Run(ID_GAL_SORT_NAME));
    EXPECT_EQ(view.Library().m_arrGalleries.front().nSel, 2) << "already by name: nothing happens";
    EXPECT_TRUE(Update(ID_GAL_SORT_NAME).checked);

    // Changes the order of the symbols, so indexes remembered for other galleries lose their
    // meaning and go to -1. The selection in the gallery shown is carried over by symbol instead.
    ASSERT_TRUE(Run(ID_GAL_SORT_SIZE));
    EXPECT_FALSE(m_settings.m_bGalByName);
    EXPECT_TRUE(Update(ID_GAL_SORT_SIZE).checked);
    EXPECT_FALSE(Update(ID_GAL_SORT_NAME).checked);
    for (const CGalleryEntry& gallery : view.Library().m_arrGalleries)
        EXPECT_EQ(gallery.nSel, -1) << gallery.strPath;
    EXPECT_EQ(Selected()->strText, "Oben") << "the selection follows its symbol";

    ASSERT_TRUE(Run(ID_GAL_SORT_DESC));
    EXPECT_FALSE(m_settings.m_bGalAscending);
    EXPECT_TRUE(Update(ID_GAL_SORT_DESC).checked);
    const plat::MonoBitmap& first = *view.Library().m_arrItems.front().pBitmap;
    const plat::MonoBitmap& last = *view.Library().m_arrItems.back().pBitmap;
    // Size means area here. Only the two ends are compared, which is enough to tell descending
    // from ascending order as long as the sizes differ.
    EXPECT_GE(first.Width() * first.Height(), last.Width() * last.Height());
}

TEST_F(SymbolCommands, MagnifyTogglesAndTellsTheEditViewTheCellsChanged)
{
    Load("bmp\\Arrows");
    int told = 0;
    // A copy of the fixture's links with one callback replaced, so the other links go on working.
    CGalleryLinks links = Links();
    links.galleryCellsChanged = [&told] { ++told; };
    view.SetLinks(links);
    ASSERT_TRUE(Run(ID_GAL_MAGNIFY));
    EXPECT_TRUE(m_settings.m_bGalMagnify);
    EXPECT_TRUE(Update(ID_GAL_MAGNIFY).checked);
    ASSERT_TRUE(Run(ID_GAL_MAGNIFY));
    EXPECT_FALSE(m_settings.m_bGalMagnify);
    // Told once for each toggle, on the way back as well, since the cells change size both times.
    EXPECT_EQ(told, 2);
}

TEST_F(SymbolCommands, NamesThatCouldNameAPathOrNotComeBackAreRefusedAndNothingIsWritten)
{
    Load("bmp\\Arrows");
    Select("Links");
    const Files before = Snapshot();
    // Path parts and separators, device names that Windows reserves with or without an extension,
    // the empty name, and one of 81 characters.
    for (const char* name :
         {"a/b", "a\\b", "..", "x//y", "CON", "lpt1.txt", "",
          "12345678901234567890123456789012345678901234567890123456789012345678901234567890x"}) {
        messages->shown.clear();
        bool refused = false;
        view.m_runDialog = [&](QDialog& dlg) {
            Type(dlg, IDC_NEW_NAME, QString::fromUtf8(name));
            dlg.accept();
            // Read after accept(): the dialog's own check refuses the name, so its result does not
            // become Accepted and the command gets no name to write.
            refused = dlg.result() != QDialog::Accepted;
            return dlg.result();
        };
        ASSERT_TRUE(Run(ID_GAL_RENAME_SYMBOL));
        EXPECT_TRUE(refused) << name;
        EXPECT_EQ(MessageIds(), std::vector<int>{3076}) << name;
    }
    // A name used in the gallery in another case is another name; the same one is not.
    for (const auto& [name, id] : std::map<std::string, int>{{"Oben", 3078}, {"OBEN", 0}}) {
        // The map gives "OBEN" first, as a capital B sorts before a small b. The selected "Links"
        // takes that name although "Oben" exists; the second round then tries "Oben", which
        // another symbol holds, and is refused with 3078.
        messages->shown.clear();
        const QString typed = QString::fromStdString(name);
        view.m_runDialog = [&typed](QDialog& dlg) {
            Type(dlg, IDC_NEW_NAME, typed);
            dlg.accept();
            return dlg.result();
        };
        ASSERT_TRUE(Run(ID_GAL_RENAME_SYMBOL));
        EXPECT_EQ(MessageIds(), id == 0 ? std::vector<int>{} : std::vector<int>{id}) << name;
    }
    // The one change is the accepted rename to "OBEN"; none of the refused names reached the disk.
    EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{"bmp/Arrows/00000002.txt"});
    EXPECT_EQ(Selected()->strText, "OBEN");
}

} // namespace
