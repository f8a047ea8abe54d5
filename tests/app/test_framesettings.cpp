// What a run leaves in the settings store when its window goes, and what
// the next run takes from it.
#include "app/flattoolbar.h"
#include "devicelink/hostglobals.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Each test owns one settings store and makes its frames as locals over it, so a second Start()
// plays the next run and reads what the frame before it wrote. A frame gets a plain pointer to the
// store, so it must be gone before the fixture is.
class FrameSettings : public frametest::FrameTest
{
  protected:
    // Written before a frame exists, since a frame reads the configuration while it is
    // constructed.
    FrameSettings() { WriteConfig("StartImport 0\n"); }

    // A run of the frame on the test's store, as far as its window shows.
    std::unique_ptr<CMainFrame> Start()
    {
        std::unique_ptr<CMainFrame> frame = MakeFrame(store.get());
        // ASSERT needs a function returning void, so a failed load is recorded here and the frame
        // is handed back all the same.
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        QApplication::processEvents();
        return frame;
    }
    QWidget* Bar(const CMainFrame& frame, int id) const
    {
        // A bar is found by its object name, the command number in decimal: 0xE800 is looked up as
        // "59392". A number without a bar gives null.
        return frame.findChild<CFlatToolBar*>(QString::number(id));
    }

    std::unique_ptr<QSettings> store = OpenStore();
};

TEST_F(FrameSettings, WhatARunLeavesTheNextRunTakes)
{
    {
        const std::unique_ptr<CMainFrame> frame = Start();
        frame->setGeometry(40, 30, 700, 500);
        // The first pane's 150 is what m_nGalWidth and the splitter must show in the next run.
        static_cast<QSplitter*>(frame->centralWidget())->setSizes({150, 550});
        CEditorSettings& s = frame->m_settings;
        s.m_nDisplayZoom = 3;
        s.m_nSymbolZoom = 6;
        s.m_nLayoutTool = 2;
        s.m_nSymbolTool = 5;
        s.m_bToolTips = false;
        s.m_bGalMagnify = true;
        frame->Router().Route(0xE801); // the status bar off
        frame->Router().Route(0xE800); // the main tool bar off
        frame->Router().Route(0xE806); // the symbol bar on, as in symbol mode
        // Closing saves the state, and the end of the block destroys this frame before the next
        // one starts on the same store.
        frame->close();
    }
    EXPECT_FALSE(commandLink->m_bRunCommandThread) << "the worker was stopped";
    const std::unique_ptr<CMainFrame> frame = Start();
    const CEditorSettings& s = frame->m_settings;
    EXPECT_EQ(s.m_nDisplayZoom, 3);
    EXPECT_EQ(s.m_nSymbolZoom, 6);
    EXPECT_EQ(s.m_nLayoutTool, 2);
    EXPECT_EQ(s.m_nSymbolTool, 5);
    EXPECT_FALSE(s.m_bToolTips);
    EXPECT_TRUE(s.m_bGalMagnify);
    EXPECT_EQ(s.m_nGalWidth, 150);
    // The rectangle holds edges, not a size: left 40 and width 700 give right 740, top 30 and
    // height 500 give bottom 530.
    EXPECT_EQ(s.m_wpWindow.rcNormalPosition, (plat::Rect{40, 30, 740, 530}));
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 700, 500));
    EXPECT_EQ(static_cast<QSplitter*>(frame->centralWidget())->sizes().front(), 150);
    // isVisibleTo() tells whether the bar would show along with its frame, so the answer doesn't
    // depend on the frame being on screen.
    EXPECT_FALSE(frame->statusBar()->isVisibleTo(frame.get()));
    // The bars of layout mode come back whatever the last run showed.
    EXPECT_TRUE(Bar(*frame, 0xE800)->isVisibleTo(frame.get()));
    EXPECT_FALSE(Bar(*frame, 0xE806)->isVisibleTo(frame.get()));
}

TEST_F(FrameSettings, AMaximizedWindowComesBackMaximizedAndAMinimizedOneNormal)
{
    {
        const std::unique_ptr<CMainFrame> frame = Start();
        frame->showMaximized();
        frame->SaveState();
        EXPECT_EQ(frame->m_settings.m_wpWindow.flags, 2u);
        EXPECT_EQ(frame->m_settings.m_wpWindow.showCmd, 3u);
    }
    {
        const std::unique_ptr<CMainFrame> frame = Start();
        EXPECT_TRUE(frame->isMaximized());
        // This run began maximized, yet saving it while minimized stores a plain normal placement,
        // so the maximized state is not carried on either.
        frame->showMinimized();
        frame->SaveState();
        EXPECT_EQ(frame->m_settings.m_wpWindow.flags, 0u);
        EXPECT_EQ(frame->m_settings.m_wpWindow.showCmd, 1u);
        EXPECT_EQ(frame->m_settings.m_wpWindow.ptMinPosition, (plat::Point{-1, -1}));
    }
    const std::unique_ptr<CMainFrame> frame = Start();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(frame->isMaximized());
}

TEST_F(FrameSettings, TheStateIsSavedOncePerRun)
{
    const std::unique_ptr<CMainFrame> frame = Start();
    const QSignalSpy ended(frame.get(), &CMainFrame::RunEnded);
    frame->OnHostClose();
    EXPECT_EQ(ended.count(), 1) << "the run's loop ends on it";
    ASSERT_TRUE(store->contains("Settings/WindowPos"));
    EXPECT_FALSE(frame->m_bInitialized);
    // With the store emptied and a setting changed, a second save by close() or SaveState() would
    // leave keys behind.
    store->clear();
    frame->m_settings.m_nDisplayZoom = 4;
    frame->close();
    frame->SaveState();
    EXPECT_TRUE(store->allKeys().isEmpty());
}

TEST_F(FrameSettings, TheBarLayoutComesBackUnlessItWasDamaged)
{
    {
        const std::unique_ptr<CMainFrame> frame = Start();
        frame->addToolBar(Qt::BottomToolBarArea, static_cast<QToolBar*>(Bar(*frame, 0xE800)));
        frame->close();
    }
    {
        const std::unique_ptr<CMainFrame> frame = Start();
        EXPECT_EQ(frame->toolBarArea(static_cast<QToolBar*>(Bar(*frame, 0xE800))), Qt::BottomToolBarArea);
    }
    QByteArray layout = store->value("General/ToolBars").toByteArray();
    ASSERT_GT(layout.size(), 20);
    // XOR with 0x7F flips seven bits, so the byte changes whatever it held; the size check above
    // keeps index 12 in range.
    layout[12] = static_cast<char>(layout[12] ^ 0x7F);
    store->setValue("General/ToolBars", layout);
    const std::unique_ptr<CMainFrame> frame = Start();
    EXPECT_EQ(frame->toolBarArea(static_cast<QToolBar*>(Bar(*frame, 0xE800))), Qt::TopToolBarArea);
}

TEST_F(FrameSettings, StoredValuesAreKeptToWhatTheEditorCanUse)
{
    // The zooms move to the nearest bound, 0 to 1 and 99 to 10. DisplayMode 9 gives layout tool 0
    // instead, and the width of -40 becomes 0.
    store->setValue("Settings/DisplayZoom", 0);
    store->setValue("Settings/SymbolZoom", 99);
    store->setValue("Settings/DisplayMode", 9);
    store->setValue("Settings/SymbolMode", -1);
    store->setValue("Settings/GalWidth", -40);
    store->setValue("Settings/WindowPos", "0,0,-1,-1,-1,-1,10,10,900,700"); // shown hidden
    // The ".." steps lead out of the gallery folders, so the default gallery must be taken in
    // place of this path.
    store->setValue("Settings/SelGallery", "bmp\\..\\..\\etc");
    store->setValue("General/ToolBars", QByteArray("no layout"));
    const std::unique_ptr<CMainFrame> frame = Start();
    const CEditorSettings& s = frame->m_settings;
    EXPECT_EQ(s.m_nDisplayZoom, 1);
    EXPECT_EQ(s.m_nSymbolZoom, 10);
    EXPECT_EQ(s.m_nLayoutTool, 0);
    EXPECT_EQ(s.m_nSymbolTool, 1);
    EXPECT_EQ(s.m_nGalWidth, 0);
    EXPECT_EQ(s.m_strSelGallery, "bmp\\Symbols");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(Bar(*frame, 0xE800)->isVisibleTo(frame.get()));
}

} // namespace
