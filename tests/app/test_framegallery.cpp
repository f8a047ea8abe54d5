// The gallery in the started frame: the left pane on the sample library,
// a bar button per gallery folder, its selection taken by the edit view and
// shown in the status bar, its commands, menus and glyphs.
#include "app/flattoolbar.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/langbundle.h"
#include "res/resourceids.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace {

// Runs the gallery pane inside a started frame on the sample data and follows a selection from a
// mouse click to the library, the edit view and the status panes. Commands are triggered through
// the frame's actions, whose state and the pane texts are current only after UpdateCommandUI. A
// gallery's index in the library ties the parts together: gallery i has the button 2900 + i on one
// bar and, from index 3 on, 2950 + i - 3 on the other. Tests look that index up by folder path, so
// most of them do not depend on the order of the folders.
std::vector<int> Ids(const QWidget* widget)
{
    std::vector<int> ids;
    for (const QAction* action : widget->actions())
        ids.push_back(action->isSeparator() ? 0 : action->objectName().toInt());
    return ids;
}

// The text of a menu's entry for a command; empty when it has none.
QString EntryText(const QMenu& menu, int id)
{
    // The command id is kept as decimal text in the object name. A name that is no number converts
    // to 0, so such an entry matches no real id.
    for (const QAction* action : menu.actions())
        if (action->objectName().toInt() == id)
            return action->text();
    return {};
}

class FrameGallery : public frametest::FrameTest
{
  protected:
    // The clicks need cells that have been laid out, so the constructor waits for the window to be
    // exposed. The result of the wait is dropped on purpose: a timeout is no failure in itself.
    // The edit view then starts from fresh pages.
    FrameGallery()
    {
        WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\nStartImport 0\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        static_cast<void>(QTest::qWaitForWindowExposed(frame.get()));
        frame->m_pEditView->ResetPages();
    }

    CViewGallery& Gallery() const { return *frame->m_pGallery; }
    const CSymbolLibrary& Library() const { return frame->m_pGallery->Library(); }
    CViewEdit& View() const { return *frame->m_pEditView; }
    QString Pane(int id) const
    {
        // The labels are filled by the command update, so it has to run before the text is read.
        frame->UpdateCommandUI();
        return frame->statusBar()->findChild<QLabel*>(QString::number(id))->text();
    }
    QWidget* Bar(int id) const { return frame->findChild<QWidget*>(QString::number(id)); }
    int GalleryIndex(const std::string& path) const { return Library().FindGallery(path); }
    // The item is an index in the order now shown, so the same number can mean another symbol
    // after a sort or a change of gallery.
    void Click(Qt::MouseButton button, int item)
    {
        QTest::mouseClick(Gallery().viewport(), button, {}, Gallery().GetItemRect(item).center());
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameGallery, TheLeftPaneIsTheGalleryOnTheSampleLibrary)
{
    const auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    ASSERT_NE(frame->m_pGallery, nullptr);
    EXPECT_EQ(splitter->widget(0), frame->m_pGallery);
    EXPECT_EQ(frame->m_pGalleryLink, frame->m_pGallery) << "the edit view's link";

    EXPECT_EQ(Library().GetGalleryCount(), 10);
    EXPECT_EQ(Library().m_nDynGalleries, 3);
    EXPECT_EQ(frame->m_settings.m_strSelGallery, "bmp\\Symbols") << "the bundle's default";
    EXPECT_GT(Library().GetItemCount(), 0);
    // -1 means that nothing is selected; loading a gallery does not pick an item.
    EXPECT_EQ(Library().m_nSel, -1);
    const auto& glyphs = Gallery().Library().FontBitmaps();
    ASSERT_EQ(glyphs.size(), 128u);
    constexpr int kCode = 'A';
    // The glyph table starts at the space character, code 32, so 'A' with code 65 is found at
    // index 33.
    EXPECT_NE(glyphs[kCode - 32], nullptr) << "the font gallery \"DefFont\" names";
    EXPECT_FALSE(Gallery().GetItemRect(0).isEmpty()) << "the first symbol has a cell in the pane";
}

TEST_F(FrameGallery, TheBarsHoldAButtonPerGalleryWithTheSpecialGalleriesLast)
{
    const int frames = GalleryIndex("bmp\\Frames");
    const int lines = GalleryIndex("bmp\\Lines");
    // The loop below starts at 3, after the dynamic galleries. Were one of these two below that,
    // the expected list would name it twice.
    ASSERT_GE(frames, 3);
    ASSERT_GE(lines, 3);
    // Zeros stand for separators, as Ids returns them. The order is magnify, the three dynamic
    // galleries, the others by index, and at the end the two special ones in a group of their own.
    std::vector<int> expected{2021, 0, 2900, 2901, 2902, 0};
    for (int i = 3; i < 10; ++i)
        if (i != frames && i != lines)
            expected.push_back(2900 + i);
    expected.insert(expected.end(), {0, 2900 + frames, 2900 + lines});
    EXPECT_EQ(Ids(Bar(0xE804)), expected);
    // Ten galleries less the three dynamic ones leave seven buttons, 2950 to 2956.
    EXPECT_EQ(Ids(Bar(0xE807)), (std::vector<int>{2950, 2951, 2952, 2953, 2954, 2955, 2956, 0, 2062}));

    const int units = GalleryIndex("bmp\\Units");
    // Both bars have a button for the same folder. At index 5, for example, the ids would be 2905
    // and 2952.
    for (const int id : {2900 + units, 2950 + units - 3}) {
        const QAction* button = frame->CommandAction(id);
        EXPECT_EQ(button->toolTip(), "Units") << id;
        EXPECT_EQ(button->statusTip(), "Shows the symbols of this gallery") << id;
        EXPECT_FALSE(button->icon().isNull()) << id;
    }
    // The shown gallery's button is down.
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->CommandAction(2900 + GalleryIndex("bmp\\Symbols"))->isChecked());
    EXPECT_FALSE(frame->CommandAction(2900 + units)->isChecked());
}

TEST_F(FrameGallery, ASelectedSymbolReachesTheEditViewAndTheStatusPanes)
{
    EXPECT_EQ(Pane(117), "");
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->CommandAction(2009)->isEnabled()) << "nothing to switch to yet";

    Click(Qt::LeftButton, 1);
    ASSERT_EQ(Library().m_nSel, 1);
    const CGalleryItem& item = *Library().GetSelectedItem();
    EXPECT_TRUE(View().Symbol().IsLoaded());
    // The pictures are compared by their contents, so this holds whether or not the view keeps a
    // copy.
    EXPECT_EQ(View().Symbol().Picture(), *item.pBitmap);
    EXPECT_EQ(frame->m_settings.m_nLayoutTool, 1) << "a symbol clicked is a symbol to stamp";
    // Item texts are stored as bytes in the current code page and have to be converted before they
    // can equal the label's text.
    EXPECT_EQ(Pane(117), plat::CodePage::Current().ToQString(item.strText));
    EXPECT_FALSE(Pane(118).isEmpty());
    // No separate update is needed here, since reading the panes has just run one.
    EXPECT_TRUE(frame->CommandAction(2009)->isEnabled());
    frame->CommandAction(2009)->trigger();
    EXPECT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
}

TEST_F(FrameGallery, GalleryButtonsSwitchTheGalleryAndTheMenuFollowsItsKind)
{
    // The entry is looked up again at each call, in whichever top-level menu holds it, because its
    // text changes with the kind of gallery shown.
    const auto newSymbolText = [&] {
        for (const QAction* popup : frame->menuBar()->actions())
            if (popup->menu() != nullptr && !EntryText(*popup->menu(), 2017).isEmpty())
                return EntryText(*popup->menu(), 2017);
        return QString();
    };
    EXPECT_EQ(newSymbolText(), "&New Symbol...");
    // With the focus in the edit view, the switch below shows that a gallery button does not need
    // the gallery to be active.
    View().setFocus();
    QApplication::processEvents();

    const int indicators = GalleryIndex("bml\\Indicators");
    frame->UpdateCommandUI();
    frame->CommandAction(2900 + indicators)->trigger();
    EXPECT_EQ(frame->m_settings.m_strSelGallery, "bml\\Indicators") << "from the edit pane as well";
    EXPECT_TRUE(Library().IsDynamicShown());
    EXPECT_EQ(Library().GetItemCount(), 4);
    EXPECT_EQ(newSymbolText(), "&New Object...");

    // A template taken over: its object, no picture.
    Click(Qt::LeftButton, 0);
    const CGalleryLink::Item item = frame->m_pGalleryLink->GetSelectedItem();
    EXPECT_EQ(item.index, 0);
    // The link hands out the library's own object and not a copy, so the addresses must be equal.
    EXPECT_EQ(item.object, Library().GetSelectedItem()->pObject.get());
    // The picture is null for this template, so code that reads an item from the link has to allow
    // for an object without a picture.
    EXPECT_EQ(item.picture, nullptr);
    EXPECT_TRUE(View().States().m_bStateObjectLoaded);
}

TEST_F(FrameGallery, ADoubleClickOpensTheSymbolAndGalleryCommandsReachTheGalleryFromEitherPane)
{
    // The first click of the two selects, the second opens.
    Click(Qt::LeftButton, 1);
    QTest::mouseDClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(1).center());
    ASSERT_EQ(Library().m_nSel, 1);
    EXPECT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
    EXPECT_EQ(View().Symbol().Picture(), *Library().GetSelectedItem()->pBitmap);

    // With the edit view's focus the sort still goes to the gallery, and the
    // selected symbol stays what the edit view shows.
    View().setFocus();
    QApplication::processEvents();
    // Sorting can move the selected item to another index, so the name is copied first and used
    // afterwards to recognise the same symbol.
    const std::string name = Library().GetSelectedItem()->strText;
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->CommandAction(2023)->isEnabled());
    frame->CommandAction(2023)->trigger();
    EXPECT_FALSE(frame->m_settings.m_bGalByName);
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->CommandAction(2023)->isChecked());
    EXPECT_FALSE(frame->CommandAction(2022)->isChecked());
    EXPECT_EQ(Library().GetSelectedItem()->strText, name);
    EXPECT_FALSE(frame->CommandAction(2026)->isEnabled()) << "renaming wants the gallery's mark";

    // A four-state template opens in state mode, from the layout only.
    frame->CommandAction(2900 + GalleryIndex("bml\\Indicators"))->trigger();
    // The first double click left the view in symbol mode, and a template opens in state mode only
    // from the layout, so the mode is set back first.
    View().SetEditMode(EDIT_MODE_LAYOUT);
    Click(Qt::LeftButton, 0);
    QTest::mouseDClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
    EXPECT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    EXPECT_TRUE(View().States().m_bStateObjectLoaded);
}

TEST_F(FrameGallery, TheContextMenusComeFromTheBundleWithTheNewEntryRenamed)
{
    struct Case
    {
        std::string gallery;
        QString title;
        QString newEntry;
    };
    const Case cases[] = {{"bmp\\Symbols", "Symbol", "&New Symbol..."},
                          {"bml\\Fields", "Object", "&New Object..."}};
    for (const Case& c : cases) {
        // LoadGallery reads the gallery to show from this setting, so the path must be set before
        // the call.
        frame->m_settings.m_strSelGallery = c.gallery;
        Gallery().LoadGallery();
        Click(Qt::RightButton, 0);
        // The menu opens without blocking the click, so it can be picked up as the active popup
        // and examined while it is open.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << c.gallery;
        EXPECT_EQ(menu->title(), c.title);
        EXPECT_EQ(EntryText(*menu, 2017), c.newEntry);
        // It is closed before the next round, or the search for the active popup could find the
        // old menu again.
        menu->close();
        QApplication::processEvents();
    }
    // Renamed however the bundle names it.
    const std::unique_ptr<QMenu> none = frame->LoadPopup(IDR_GALLERY_NONE, {{2017, "&Other"}});
    // Only the entry named in the list gets a new text; 2019 keeps the one from the bundle.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(EntryText(*none, 2017), "&Other");
    EXPECT_EQ(EntryText(*none, 2019), "C&hoose Gallery...");
}

// The sample's data folder has no icon files: each data-object template
// shows its kind's picture from the bundle.
TEST_F(FrameGallery, DataObjectTemplatesShowTheBundlesKindIcons)
{
    frame->m_settings.m_strSelGallery = "bml\\Fields";
    Gallery().LoadGallery();
    std::set<unsigned> kinds;
    for (const CGalleryItem& item : Library().m_arrItems) {
        ASSERT_NE(item.pObject, nullptr);
        const unsigned kind = item.pObject->GetKind();
        // The folder may also hold templates of other kinds, which this rule about icons does not
        // cover.
        if (!IsDataObjectKind(kind))
            continue;
        SCOPED_TRACE(kind);
        // The icons lie in order of kind starting with kind 4, so kind 4 takes the first bitmap
        // and kind 6 the one two places after it.
        const QImage* picture =
            frame->m_hResourceDll->Bitmap(IDB_KIND_ICON_FIRST + static_cast<int>(kind) - 4);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(item.pBitmap, nullptr);
        EXPECT_EQ(*item.pBitmap, plat::MonoBitmap::FromImage(*picture));
        kinds.insert(kind);
    }
    // Guards against a loop that skipped everything: at least five different kinds must have been
    // compared.
    EXPECT_GE(kinds.size(), 5u);
}

TEST_F(FrameGallery, TheLoadedDevicesGlyphsReplaceTheFontGallery)
{
    constexpr int kCode = 'A';
    // 0x81 sets just the first and last bit of each byte, a pattern unlike the letter, so a glyph
    // still taken from the font gallery would be noticed.
    std::ranges::fill(frame->m_env.m_abCharPatterns[kCode], std::uint8_t{0x81});
    // The patterns were written straight into the environment, so the glyphs have to be rebuilt by
    // hand before the library can show them.
    frame->BuildGalleryGlyphs();
    const auto& glyphs = Gallery().Library().FontBitmaps();
    ASSERT_EQ(glyphs.size(), 128u);
    ASSERT_NE(glyphs[kCode - 32], nullptr);
    EXPECT_EQ(*glyphs[kCode - 32], *frame->CreateGlyphBitmap(kCode));
}

} // namespace
