// The main window as the frame makes it: menus and tool bars by command
// id, the status bar's panes, the splitter with its two panes, and the
// device picture.
#include "app/flattoolbar.h"
#include "app/lockkeys.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/stringtable.h"
#include "res/toolbars.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using frametest::FrameTest;

// The command ids of a widget's actions in order, 0 for a separator.
std::vector<int> Ids(const QWidget* widget)
{
    std::vector<int> ids;
    // The object name holds the command id in decimal. A name that is no number also becomes 0 and
    // would look like a separator.
    for (const QAction* action : widget->actions())
        ids.push_back(action->isSeparator() ? 0 : action->objectName().toInt());
    return ids;
}

// Reduces a button table to its commands in table order, for comparison with Ids(). A separator in
// a bar matches only an entry whose command is 0.
template <std::size_t N> std::vector<int> Commands(const std::array<res::BarButton, N>& buttons)
{
    std::vector<int> ids;
    for (const res::BarButton& button : buttons)
        ids.push_back(button.command);
    return ids;
}

struct Popup
{
    QString title;
    std::vector<int> ids;
};

// Takes the menu bar's entries from left to right and skips those without a menu, so an index into
// the result counts popups, not actions.
std::vector<Popup> Popups(const QMenuBar& bar)
{
    std::vector<Popup> popups;
    for (const QAction* entry : bar.actions())
        if (entry->menu() != nullptr)
            popups.push_back({entry->menu()->title(), Ids(entry->menu())});
    return popups;
}

class FrameWindow : public FrameTest
{
  protected:
    // Bars are found by their id in decimal as object name: 0xE800 is looked up as "59392". An id
    // without a bar gives null.
    CFlatToolBar* Bar(int id) const { return frame->findChild<CFlatToolBar*>(QString::number(id)); }

    // Destroyed before the base fixture's own members, so what FrameTest holds outlives the frame.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameWindow, MenusBarsAndPanesCarryTheirIds)
{
    WriteConfig("StartImport 1\n");
    frame = MakeFrame();
    ASSERT_TRUE(frame->LoadFrame());
    EXPECT_EQ(frame->windowTitle(), "Zurazer Arivir");

    const std::vector<Popup> popups = Popups(*frame->menuBar());
    // Has to stop the test on a mismatch, as the titles and the popups below are read by fixed
    // index.
    ASSERT_EQ(popups.size(), 7u);
    const QString titles[] = {"&File", "&Edit", "&View", "&Gallery", "&Device", "&Tools", "&Help"};
    for (std::size_t i = 0; i < popups.size(); ++i)
        EXPECT_EQ(popups[i].title, titles[i]);
    EXPECT_EQ(popups[0].ids, (std::vector<int>{57600, 0, 2057, 2058, 0, 57607, 57609, 0, 57665}));
    EXPECT_EQ(popups[4].ids, (std::vector<int>{2005, 2063, 0, 2006}));
    // The mode menu of layout mode, by its handle, before Help.
    EXPECT_EQ(popups[5].ids,
              (std::vector<int>{2028, 2029, 2030, 2031, 0, 2033, 2034, 0, 2050, 2051, 2052, 2053, 2054}));
    EXPECT_EQ(popups[6].ids, (std::vector<int>{57667, 57669, 0, 57664}));

    // The five bars: their buttons in the order of their tables.
    EXPECT_EQ(Ids(Bar(0xE800)), Commands(res::kMainToolbar));
    EXPECT_EQ(Ids(Bar(0xE805)), Commands(res::kLayoutBar));
    EXPECT_EQ(Ids(Bar(0xE806)), Commands(res::kSymbolBar));
    // Without a symbol library the gallery bars hold what a failed scan leaves.
    EXPECT_EQ(Ids(Bar(0xE804)), std::vector<int>{2021});
    EXPECT_EQ(Ids(Bar(0xE807)), std::vector<int>{2062});
    // isVisibleTo tells whether a bar would show along with the frame, so the result does not
    // depend on the frame being on the screen.
    for (const int id : {0xE800, 0xE804, 0xE805})
        EXPECT_TRUE(Bar(id)->isVisibleTo(frame.get())) << id;
    for (const int id : {0xE806, 0xE807})
        EXPECT_FALSE(Bar(id)->isVisibleTo(frame.get())) << id;
    EXPECT_EQ(frame->toolBarArea(Bar(0xE804)), Qt::LeftToolBarArea);
    EXPECT_EQ(Bar(0xE800)->windowTitle(), "Main Toolbar");
    // The button is reached through its action, as the bar makes the widget; the cast gives null
    // if the action has no tool button there.
    const auto* button = qobject_cast<QToolButton*>(Bar(0xE800)->widgetForAction(frame->CommandAction(2011)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), CFlatToolBar::kButtonSize);
    EXPECT_EQ(button->toolTip(), "Zoom in");

    // The status bar: the message pane, then the frame's five panes; the
    // offscreen platform tells no lock keys, so there are no panes for them.
    QStatusBar* status = frame->statusBar();
    EXPECT_EQ(status->objectName(), "59393");
    std::vector<QString> panes;
    // Direct children only, so labels nested deeper in other widgets of the status bar do not
    // count as panes.
    for (const QLabel* label : status->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        panes.push_back(label->objectName());
    EXPECT_EQ(panes, (std::vector<QString>{"0", "113", "114", "117", "118", "119"}));
    EXPECT_EQ(status->findChild<QLabel*>("0")->text(), "Ready");

    // Gallery pane left, edit view right, each the one the frame knows.
    const auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), frame->m_pGallery);
    EXPECT_EQ(splitter->widget(1), frame->m_pEditView);
    EXPECT_TRUE(frame->m_bInitialized);
    EXPECT_TRUE(frame->m_bStartupDocument);
    EXPECT_TRUE(frame->m_bFirstActivate);

    // The panes after an idle update.
    frame->m_pEditView->ResetPages();
    // Called by hand, so the pane texts are current without waiting for the event loop to become
    // idle.
    frame->UpdateCommandUI();
    EXPECT_EQ(status->findChild<QLabel*>("113")->text(), "Page 1 of 1");
    EXPECT_EQ(status->findChild<QLabel*>("114")->text(), "0 free codes");
    EXPECT_EQ(status->findChild<QLabel*>("117")->text(), "");
    EXPECT_EQ(status->findChild<QLabel*>("119")->text(), "2:1");
}

// A lock-key pane shows its string while its key is on, and nothing else.
TEST(LockKeyPanes, ShowTheirStringWhileTheirKeyIsOn)
{
    // LockKeyPaneText is not handed a table, so the strings it shows are set in the one that Run()
    // returns.
    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(59137, "CAP");
    strings.Set(59138, "NUM");
    strings.Set(59139, "SCRL");
    struct Case
    {
        LockKeyStates states;
        std::vector<std::string> texts; // caps, num, scroll
    };
    const std::vector<Case> cases = {
        {{false, false, false}, {"", "", ""}},
        {{true, false, false}, {"CAP", "", ""}},
        {{false, true, true}, {"", "NUM", "SCRL"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        // The ids run in the order of the expected texts: 59137 caps, 59138 num, 59139 scroll.
        for (const int id : {59137, 59138, 59139})
            texts.push_back(LockKeyPaneText(id, c.states));
        EXPECT_EQ(texts, c.texts);
    }
    // An id that is no lock-key pane gives an empty text even with all three keys on.
    EXPECT_EQ(LockKeyPaneText(113, {true, true, true}), "");
    EXPECT_FALSE(ReadLockKeyStates()) << "the offscreen platform tells no lock keys";
}

TEST_F(FrameWindow, TheBarMenuListsTheBars)
{
    WriteConfig("StartImport 0\n");
    frame = MakeFrame();
    ASSERT_TRUE(frame->LoadFrame());
    // createPopupMenu hands the menu over to its caller, so the test has to delete it.
    const std::unique_ptr<QMenu> menu(frame->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    // The bars' ids in decimal: 59392 is 0xE800, and 59396 to 59399 are 0xE804 to 0xE807. 59393 is
    // the status bar, and 2016 follows after a separator.
    EXPECT_EQ(Ids(menu.get()), (std::vector<int>{59392, 59396, 59397, 59398, 59399, 59393, 0, 2016}));
}

TEST_F(FrameWindow, TheDevicePictureComesFromTheDataFolder)
{
    struct Case
    {
        std::string name;
        bool shown;
    };
    // The name works with or without its extension, but the case must match. A name with a folder
    // in it is refused, even though "../data/panel" leads back to the same picture.
    const Case cases[] = {{"panel", true},
                          {"panel.bmp", true},
                          {"PANEL.BMP", false},
                          {"../data/panel", false},
                          {"missing", false}};
    for (const Case& c : cases) {
        WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) +
                    "/sample/data\nShowDevBitmap 1\nDevBitmapName " + c.name + "\n");
        // From the second case on, the new frame is made while the previous one still exists; the
        // assignment deletes the old one afterwards.
        frame = MakeFrame();
        ASSERT_TRUE(frame->LoadFrame()) << c.name;
        // The configuration asks for the picture in all the cases, so a false here means that
        // loading the frame turned the setting off.
        EXPECT_EQ(frame->m_settings.m_bShowDevBitmap, c.shown) << c.name;
        if (c.shown) {
            ASSERT_NE(frame->m_pDevBitmap, nullptr);
            EXPECT_EQ(frame->m_sizeDevBitmap, (plat::Size{320, 200}));
            EXPECT_EQ(frame->m_palette.size(), 14u + 6u) << "its colours and the six fixed ones";
        } else {
            EXPECT_EQ(frame->m_pDevBitmap, nullptr) << c.name;
            EXPECT_EQ(frame->m_palette.size(), 6u) << c.name;
        }
        // In that order red is the lowest byte, so 0x004080FF reads as red FF, green 80, blue 40.
        // The entry is last with a picture and without one.
        EXPECT_EQ(frame->m_palette.back(), qRgb(0xFF, 0x80, 0x40)) << "the active colour, 0x00BBGGRR";
    }
}

TEST_F(FrameWindow, FlatToolBarsAndToolTipsFollowTheSettings)
{
    // The two settings come from different places, flat bars from the configuration and tool tips
    // from the store. They are given opposite values, so mixing them up would fail in both rounds.
    for (const bool flat : {false, true}) {
        WriteConfig(flat ? "FlatToolbars 1\n" : "FlatToolbars 0\n");
        auto store = OpenStore();
        store->setValue("Settings/ToolTips", flat ? 0 : 1);
        frame = MakeFrame(store.get());
        ASSERT_TRUE(frame->LoadFrame());
        for (const int id : {0xE800, 0xE804, 0xE805, 0xE806, 0xE807}) {
            EXPECT_EQ(Bar(id)->IsFlat(), flat) << id;
            EXPECT_EQ(Bar(id)->HasToolTips(), !flat) << id;
        }
        const auto* button =
            qobject_cast<QToolButton*>(Bar(0xE800)->widgetForAction(frame->CommandAction(2011)));
        EXPECT_EQ(button->autoRaise(), flat);
        // The frame was given a plain pointer to the store, which ends with this round of the
        // loop, so the frame has to go first.
        frame.reset();
    }
}

} // namespace
