// The gallery's dialogs driven as the user drives them, on a small library
// of one dynamic and two static galleries: entries typed or chosen, OK
// clicked, then the accessors, the settings, or the message that kept the
// dialog open.
#include "gallery/symboldialogs.h"
#include "model/objectkind.h"
#include "res/gallerydialogids.h"
#include "res/resourceids.h"
#include "tests/gallery/libraryfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture that builds a small gallery library, shows one of its static galleries and hands the
// dialogs a context pointing back into the fixture. A test constructs a dialog from that context,
// enters text through the child widgets, clicks OK, and then reads the dialog's accessors, the
// settings, the recorded message ids or the recorded callbacks. Settings, callback log and message
// list are shared by all dialogs of one test, so a test with several steps has to empty the logs
// between them.
class GalleryDialogs : public detest::LibraryFixture, public ::testing::Test
{
  protected:
    // The galleries are added before the scan, and the scan runs before a gallery is shown. Pump
    // and Valve sit in S and Motor in T, so a name can be taken in one static gallery and free in
    // the other.
    GalleryDialogs()
    {
        AddGallery("bml\\d", "D");
        CQuObject lamp(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
        AddBml("bml\\d", "00000000", lamp, "Lamp");
        AddGallery("bmp\\s", "S");
        AddBmp("bmp\\s", "00000000", detest::Picture(8, 8), "Pump");
        AddBmp("bmp\\s", "00000001", detest::Picture(8, 8, 1), "Valve");
        AddGallery("bmp\\t", "T");
        AddBmp("bmp\\t", "00000000", detest::Picture(8, 8, 2), "Motor");
        EXPECT_TRUE(library.ScanGalleries());
        Show("bmp\\s");
        // The state gallery is a static one here although the setting's name says Dyn. It starts
        // equal to the shown gallery, so a test that changes one setting can check that the other
        // stayed at S.
        m_settings.m_strSelDynGallery = "bmp\\s";
        // Names and kinds are parallel arrays: the row picked in the kind list is the index into
        // both. Row 2, "Message text", therefore yields OBJ_KIND_MDTEXT.
        m_settings.m_arrObjectKindNames = {"Four-state object", "Four state texts", "Message text"};
        m_settings.m_arrObjectKinds = {OBJ_KIND_SYMBOL, OBJ_KIND_ANWTEXT, OBJ_KIND_MDTEXT};
    }

    // LoadGallery takes no path, so the setting must be written first. Tests that write the
    // setting without calling this leave the library listing the symbols of the gallery loaded
    // before.
    void Show(const std::string& galleryPath)
    {
        m_settings.m_strSelGallery = galleryPath;
        library.LoadGallery();
    }

    // The context holds pointers to the fixture's library and settings, and its callbacks capture
    // this, so a dialog must not outlive the test. The cell of 8 by 6 has unequal sides, so
    // swapped width and height would show up in the pixel sizes.
    GalleryDialogContext Context()
    {
        GalleryDialogContext context;
        context.library = &library;
        context.settings = &m_settings;
        context.cell = {8, 6};
        // Answers yes after logging itself, so the view list goes on to load the chosen gallery.
        context.querySaveEditedSymbol = [this] {
            calls.push_back("query save");
            return true;
        };
        // Logs the setting as it stands when the callback runs, and loads nothing. An entry such
        // as "load bmp\t" thus also proves that the dialog stored the new path before calling.
        context.loadGallery = [this] { calls.push_back("load " + m_settings.m_strSelGallery); };
        context.loadStateGallery = [this] { calls.push_back("state " + m_settings.m_strSelDynGallery); };
        return context;
    }

    // Controls are found by their resource id written in decimal as the object name. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value; it logs the id
    // before a caller uses the null pointer.
    template <typename Control> static Control* Find(QDialog& dialog, int id)
    {
        auto* control = dialog.findChild<Control*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Type(QDialog& dialog, int id, const QString& text)
    {
        Find<QLineEdit>(dialog, id)->setText(text);
    }
    // A spin box shows its value again when it is shown: typed into a dialog on screen.
    static void TypeCells(QDialog& dialog, int id, const QString& text)
    {
        dialog.show();
        // The text goes into the spin box's inner line edit because setValue would clamp it to the
        // range. This way "9" or an empty entry reaches OK's check as typed.
        Find<QSpinBox>(dialog, id)->findChild<QLineEdit*>()->setText(text);
    }
    // Clicks OK; true when the dialog closed with it.
    static bool ClickOk(QDialog& dialog)
    {
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        // Both conditions count: a cancelled dialog is hidden too, and a dialog opened a second
        // time may still carry Accepted from its first closing.
        return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    }
    // The message ids shown since the last call.
    std::vector<int> TakeMessages()
    {
        // The ids are copied before the list is emptied, so the next check sees just what its own
        // step raised.
        std::vector<int> ids = MessageIds();
        messages->shown.clear();
        return ids;
    }
    static std::vector<std::string> Entries(QComboBox* combo)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i).toStdString());
        return texts;
    }

    // Takes the base class's settings, which are constructed before this member; the member in
    // turn is ready when the constructor body scans.
    CSymbolLibrary library{m_settings, 'b'};
    std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;
using Ids = std::vector<int>;

// Names are compared with case: "Pump" is refused as used, while "pump" differs from it and
// passes. A name with a slash or made of dots gets the same message as an empty one.
TEST_F(GalleryDialogs, RenameRefusesEmptyAndUsedNamesAndTakesANameOfAnotherCase)
{
    CSymbolNameDlg dialog(SYMNAME_RENAME, "Rename Symbol", "Pump", Context());
    EXPECT_EQ(dialog.windowTitle(), "Rename Symbol");
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_OLD_NAME)->text(), "Pump");
    QComboBox* galleries = Find<QComboBox>(dialog, IDC_TARGET_GALLERY);
    EXPECT_FALSE(galleries->isEnabled());
    EXPECT_EQ(galleries->currentIndex(), 0);

    // Each refusal keeps the dialog open with the entry as typed.
    const std::pair<QString, int> refused[] = {
        {"", IDS_GAL_NAME_EMPTY},     {"a/b", IDS_GAL_NAME_EMPTY}, {"..", IDS_GAL_NAME_EMPTY},
        {"Valve", IDS_GAL_NAME_USED}, {"Pump", IDS_GAL_NAME_USED}, // its own name changes nothing
    };
    // One dialog serves all refusals, so each round also shows that the one before left it usable.
    // Taking the messages empties the list, which would otherwise carry the previous id into the
    // next comparison.
    for (const auto& [typed, message] : refused) {
        Type(dialog, IDC_NEW_NAME, typed);
        EXPECT_FALSE(ClickOk(dialog)) << typed.toStdString();
        EXPECT_EQ(TakeMessages(), Ids{message}) << typed.toStdString();
        EXPECT_EQ(Find<QLineEdit>(dialog, IDC_NEW_NAME)->text(), typed);
    }
    Type(dialog, IDC_NEW_NAME, "pump");
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(dialog.GetNewName(), "pump");
    // A rename stays within its gallery, so the target is reported as empty.
    EXPECT_EQ(dialog.GetTargetGallery(), "");
}

TEST_F(GalleryDialogs, CopyChecksTheNameAgainstTheChosenGalleryOnDisk)
{
    CSymbolNameDlg dialog(SYMNAME_COPY, "Copy Symbol", "Pump", Context());
    QComboBox* galleries = Find<QComboBox>(dialog, IDC_TARGET_GALLERY);
    EXPECT_TRUE(galleries->isEnabled());
    EXPECT_EQ(Entries(galleries), (Strings{"S", "T"})) << "the static galleries only";
    EXPECT_EQ(galleries->currentIndex(), 0);

    // Row 1 is T, which the library has not loaded; S is the gallery shown. Refusing "Motor"
    // therefore needs T's own names, not the loaded symbol list.
    galleries->setCurrentIndex(1);
    Type(dialog, IDC_NEW_NAME, "Motor");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
    // The shown gallery's names do not count for another gallery.
    Type(dialog, IDC_NEW_NAME, "Pump");
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(dialog.GetNewName(), "Pump");
    EXPECT_EQ(dialog.GetTargetGallery(), "bmp\\t");
    EXPECT_TRUE(messages->shown.empty());

    // Row 0, the gallery shown, is left selected here. "Pump" was free for T in the dialog above
    // but is taken in S.
    CSymbolNameDlg same(SYMNAME_COPY, "Copy Symbol", "Pump", Context());
    Type(same, IDC_NEW_NAME, "Pump");
    EXPECT_FALSE(ClickOk(same)) << "the gallery shown holds the name";
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
    Type(same, IDC_NEW_NAME, "Pump 2");
    EXPECT_TRUE(ClickOk(same));
    EXPECT_EQ(same.GetTargetGallery(), "") << "the gallery shown is no other target";
}

TEST_F(GalleryDialogs, CopyFromADynamicGalleryOffersTheDynamicOnes)
{
    // The kind of the gallery shown decides which targets are listed: with D shown, S and T drop
    // out and D remains under its "Templates: " label.
    Show("bml\\d");
    CSymbolNameDlg dialog(SYMNAME_COPY, "Copy Symbol", "Lamp", Context());
    EXPECT_EQ(Entries(Find<QComboBox>(dialog, IDC_TARGET_GALLERY)), (Strings{"Templates: D"}));
    Type(dialog, IDC_NEW_NAME, "Lamp");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
}

TEST_F(GalleryDialogs, AGalleryShownThatIsNotListedIsTheCopyTarget)
{
    // The setting is changed without a reload, so its path matches no list entry while the library
    // still holds S's symbols. The combo box has no current row, and the name check falls back on
    // those symbols.
    m_settings.m_strSelGallery = "bmp\\gone";
    CSymbolNameDlg dialog(SYMNAME_COPY, "Copy Symbol", "Pump", Context());
    EXPECT_EQ(Find<QComboBox>(dialog, IDC_TARGET_GALLERY)->currentIndex(), -1);
    // The symbols still listed are the shown gallery's.
    Type(dialog, IDC_NEW_NAME, "Valve");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
    // "Motor" exists in T but not in S, so it passes, and the empty target again stands for the
    // gallery shown.
    Type(dialog, IDC_NEW_NAME, "Motor");
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(dialog.GetTargetGallery(), "");
}

TEST_F(GalleryDialogs, NewSymbolGivesItsNameAndSizeInPixels)
{
    CNewSymbolDlg dialog(Context());
    EXPECT_EQ(Find<QSpinBox>(dialog, IDC_NEW_SYMBOL_CELLS_X)->value(), 1);
    Type(dialog, IDC_NEW_SYMBOL_NAME, "");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_EMPTY});

    Type(dialog, IDC_NEW_SYMBOL_NAME, "Valve");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
    // A refused name does not reach the accessor, although the edit field keeps it.
    EXPECT_EQ(dialog.GetName(), "");
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_NEW_SYMBOL_NAME)->text(), "Valve");

    Type(dialog, IDC_NEW_SYMBOL_NAME, "valve");
    TypeCells(dialog, IDC_NEW_SYMBOL_CELLS_X, "2");
    TypeCells(dialog, IDC_NEW_SYMBOL_CELLS_Y, "3");
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(dialog.GetName(), "valve");
    // Cells times the context's cell size: 2 * 8 = 16 wide and 3 * 6 = 18 high.
    EXPECT_EQ(dialog.GetSymbolSize(), (plat::Size{16, 18}));
}

// Both ends of the range are tried with their neighbours: 1 and 8 pass, 0 and 9 do not, and an
// empty count is refused with the same message.
TEST_F(GalleryDialogs, CellCountsOutsideOneToEightAreRefusedWithTheirRange)
{
    const std::pair<QString, bool> counts[] = {
        {"0", false}, {"9", false}, {"", false}, {"1", true}, {"8", true}};
    for (const auto& [typed, taken] : counts) {
        for (const int id : {IDC_NEW_SYMBOL_CELLS_X, IDC_NEW_SYMBOL_CELLS_Y}) {
            // A new dialog for each pair keeps the other count at its initial value, so a refusal
            // can come from the tested field alone.
            CNewSymbolDlg dialog(Context());
            Type(dialog, IDC_NEW_SYMBOL_NAME, "New");
            TypeCells(dialog, id, typed);
            EXPECT_EQ(ClickOk(dialog), taken) << typed.toStdString() << " in " << id;
            EXPECT_EQ(TakeMessages(), taken ? Ids{} : Ids{IDS_INT_RANGE}) << typed.toStdString();
            if (!taken) {
                EXPECT_EQ(Find<QSpinBox>(dialog, id)->findChild<QLineEdit*>()->text(), typed);
            }
        }
    }
}

// Typed key by key as the user types: Return runs OK's check, and a count
// the range cannot hold is still shown for the message to refuse.
TEST_F(GalleryDialogs, ReturnInACellCountChecksItsRangeAsOkDoes)
{
    const std::pair<QString, bool> counts[] = {{"0", false}, {"9", false}, {"12", false}, {"3", true}};
    for (const auto& [typed, taken] : counts) {
        for (const int id : {IDC_NEW_SYMBOL_CELLS_X, IDC_NEW_SYMBOL_CELLS_Y}) {
            SCOPED_TRACE(testing::Message() << typed.toStdString() << " in " << id);
            CNewSymbolDlg dialog(Context());
            Type(dialog, IDC_NEW_SYMBOL_NAME, "New");
            dialog.show();
            auto* spin = Find<QSpinBox>(dialog, id);
            spin->setFocus();
            // Selecting the old value lets the keys replace it. Without this, typing "3" would add
            // a digit to the initial count instead of giving 3.
            spin->selectAll();
            QTest::keyClicks(spin, typed);
            EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), typed) << "no keystroke is swallowed";
            QTest::keyClick(spin, Qt::Key_Return);
            EXPECT_EQ(!dialog.isVisible() && dialog.result() == QDialog::Accepted, taken);
            EXPECT_EQ(TakeMessages(), taken ? Ids{} : Ids{IDS_INT_RANGE});
            if (taken) {
                EXPECT_EQ(spin->value(), typed.toInt());
            } else {
                EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), typed);
                // The size is still zero after a refusal; it is worked out once the counts have
                // passed.
                EXPECT_EQ(dialog.GetSymbolSize(), (plat::Size{0, 0}));
            }
        }
    }
}

TEST_F(GalleryDialogs, NewDynamicSymbolTakesTheChosenKindAndSizesOnlyTheFourStateObject)
{
    CNewDynamicSymbolDlg dialog(Context());
    QComboBox* kinds = Find<QComboBox>(dialog, IDC_NEW_DYN_KIND);
    QSpinBox* width = Find<QSpinBox>(dialog, IDC_NEW_DYN_CELLS_X);
    QSpinBox* height = Find<QSpinBox>(dialog, IDC_NEW_DYN_CELLS_Y);
    EXPECT_EQ(Entries(kinds), (Strings{"Four-state object", "Four state texts", "Message text"}));
    EXPECT_EQ(kinds->currentIndex(), 0);
    EXPECT_TRUE(width->isEnabled());
    EXPECT_TRUE(height->isEnabled());

    // The width of 3 is entered while the four-state object is chosen. It survives the refused
    // name and the change of kind, and comes back below as 3 * 8 = 24, with the untouched height
    // giving 1 * 6 = 6.
    TypeCells(dialog, IDC_NEW_DYN_CELLS_X, "3");
    Type(dialog, IDC_NEW_DYN_NAME, "Pump");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_USED});
    EXPECT_EQ(dialog.GetName(), "");

    kinds->setCurrentIndex(2);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    Type(dialog, IDC_NEW_DYN_NAME, "Alarm text");
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(dialog.GetName(), "Alarm text");
    EXPECT_EQ(dialog.GetKind(), OBJ_KIND_MDTEXT);
    EXPECT_EQ(dialog.GetSymbolSize(), (plat::Size{24, 6})) << "worked out for every kind";

    // The size fields follow the kind list in both directions, not just when they are switched
    // off.
    kinds->setCurrentIndex(0);
    EXPECT_TRUE(width->isEnabled());
}

TEST_F(GalleryDialogs, NewDynamicSymbolChecksItsSizesWhileTheyAreDisabled)
{
    CNewDynamicSymbolDlg dialog(Context());
    // The 9 stays in the height field when the kind changes to row 1, and OK still checks it. A
    // bad count therefore blocks even a kind that is not sized by it.
    TypeCells(dialog, IDC_NEW_DYN_CELLS_Y, "9");
    Find<QComboBox>(dialog, IDC_NEW_DYN_KIND)->setCurrentIndex(1);
    Type(dialog, IDC_NEW_DYN_NAME, "Texts");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_INT_RANGE});
}

TEST_F(GalleryDialogs, NewDynamicSymbolWithoutAKindAsksForOne)
{
    // The two arrays are cleared together because they are matched by index. With no row to
    // choose, the size fields start disabled.
    m_settings.m_arrObjectKindNames.clear();
    m_settings.m_arrObjectKinds.clear();
    CNewDynamicSymbolDlg dialog(Context());
    EXPECT_FALSE(Find<QSpinBox>(dialog, IDC_NEW_DYN_CELLS_X)->isEnabled());
    // With both name and kind missing, the name's message comes first and is the one shown.
    Type(dialog, IDC_NEW_DYN_NAME, "");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NAME_EMPTY});
    Type(dialog, IDC_NEW_DYN_NAME, "Anything");
    EXPECT_FALSE(ClickOk(dialog));
    EXPECT_EQ(TakeMessages(), Ids{IDS_GAL_NO_KIND});
    // The name is stored once it passes its own check, before the kind is looked at, so it is
    // readable although the dialog stayed open. Accessors are meaningful after acceptance, not as
    // a sign of it.
    EXPECT_EQ(dialog.GetName(), "Anything");
}

TEST_F(GalleryDialogs, GalleryListShowsTheChosenGalleryAfterTheSaveQuestion)
{
    CSelectGalleryDlg dialog(GALSEL_VIEW, Context());
    QListWidget* list = Find<QListWidget>(dialog, IDC_GALLERY_LIST);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Templates: D");
    // The dynamic gallery is listed first, so S, the gallery shown, is row 1.
    EXPECT_EQ(list->currentRow(), 1);

    EXPECT_TRUE(ClickOk(dialog)) << "the gallery shown again";
    // Confirming the gallery already shown raises neither the save question nor a reload.
    EXPECT_TRUE(calls.empty());

    list->setCurrentRow(2);
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(m_settings.m_strSelGallery, "bmp\\t");
    // The order matters: the question about the edited symbol has to come before the load that
    // replaces the gallery.
    EXPECT_EQ(calls, (Strings{"query save", "load bmp\\t"}));
    EXPECT_EQ(m_settings.m_strSelDynGallery, "bmp\\s");
}

TEST_F(GalleryDialogs, DoubleClickOnAGalleryChoosesIt)
{
    for (const int mode : {GALSEL_VIEW, GALSEL_STATE_FOLDER}) {
        SCOPED_TRACE(mode);
        calls.clear();
        CSelectGalleryDlg dialog(mode, Context());
        dialog.show();
        // The list must be laid out on screen before an item's rectangle can be used as a click
        // position.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QListWidget* list = Find<QListWidget>(dialog, IDC_GALLERY_LIST);
        // The last row is T in both modes, row 2 of three in the view list and row 1 of two in the
        // state list, so the count is used instead of a fixed row.
        QListWidgetItem* last = list->item(list->count() - 1);
        ASSERT_EQ(last->text(), "T");
        const QPoint at = list->visualItemRect(last).center();
        // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to
        // the list widget itself. The single click comes first, as in a real double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        const std::string& chosen =
            mode == GALSEL_VIEW ? m_settings.m_strSelGallery : m_settings.m_strSelDynGallery;
        EXPECT_EQ(chosen, "bmp\\t");
        // Puts both settings and the loaded gallery back to S, so the second mode does not start
        // from the first one's choice.
        Show("bmp\\s");
        m_settings.m_strSelDynGallery = "bmp\\s";
    }
}

TEST_F(GalleryDialogs, GalleryListWithoutAChoiceChangesNothing)
{
    // No list entry matches this path, so no row is selected. OK still closes the dialog but
    // leaves the setting as it was and calls nothing.
    m_settings.m_strSelGallery = "bmp\\gone";
    CSelectGalleryDlg dialog(GALSEL_VIEW, Context());
    EXPECT_TRUE(Find<QListWidget>(dialog, IDC_GALLERY_LIST)->selectedItems().isEmpty());
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(m_settings.m_strSelGallery, "bmp\\gone");
    EXPECT_TRUE(calls.empty());
}

TEST_F(GalleryDialogs, StateFolderListOffersOnlyStaticGalleries)
{
    CSelectGalleryDlg dialog(GALSEL_STATE_FOLDER, Context());
    QListWidget* list = Find<QListWidget>(dialog, IDC_GALLERY_LIST);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "S");
    EXPECT_EQ(list->item(1)->text(), "T");
    EXPECT_EQ(list->currentRow(), 0);

    list->setCurrentRow(1);
    EXPECT_TRUE(ClickOk(dialog));
    EXPECT_EQ(m_settings.m_strSelDynGallery, "bmp\\t");
    EXPECT_EQ(m_settings.m_strSelGallery, "bmp\\s");
    EXPECT_EQ(calls, (Strings{"state bmp\\t"})) << "no save question for the state gallery";

    // A dynamic gallery held as the state gallery is not listed, so none is chosen.
    m_settings.m_strSelDynGallery = "bml\\d";
    // Drops the "state bmp\t" entry logged above, so the empty log at the end speaks for the
    // second dialog alone.
    calls.clear();
    CSelectGalleryDlg unlisted(GALSEL_STATE_FOLDER, Context());
    EXPECT_TRUE(Find<QListWidget>(unlisted, IDC_GALLERY_LIST)->selectedItems().isEmpty());
    EXPECT_TRUE(ClickOk(unlisted));
    // Accepting without a selection keeps the unlisted path instead of clearing it or taking the
    // first static gallery.
    EXPECT_EQ(m_settings.m_strSelDynGallery, "bml\\d");
    EXPECT_TRUE(calls.empty());
}

} // namespace
