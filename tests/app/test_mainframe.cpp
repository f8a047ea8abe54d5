/*
 * Checks the state a newly built CMainFrame holds and two yes/no queries it answers from its
 * settings. Each test builds its own frame and reads its members directly, without running an
 * event loop. The query tests change m_settings on one frame between calls, so the answer has to
 * follow the current settings and not those at construction. A QGuiApplication with a primary
 * screen must exist, because the work area is compared with that screen.
 */
#include "app/mainframe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <string>
#include <tuple>
#include <vector>

TEST(MainFrame, ConstructionSetsBlanksFlagsAndWorkArea)
{
    const CMainFrame frame;
    EXPECT_EQ(frame.m_strBlanks, std::string(50, ' '));
    EXPECT_FALSE(frame.m_env.m_bDisplayLoaded);
    EXPECT_EQ(frame.m_env.m_nOperatingLevel, 0);
    EXPECT_EQ(frame.m_session.GetChosenLevel(), -1);
    EXPECT_TRUE(frame.m_settings.m_bMultiPage);
    EXPECT_EQ(frame.m_codes.m_nFreeCodes, 0);
    EXPECT_EQ(frame.m_hResourceDll, nullptr);
    EXPECT_EQ(frame.m_pGallery, nullptr);
    EXPECT_EQ(frame.m_pEditView, nullptr);
    // The available geometry leaves out space the desktop reserves, such as a task bar, so the
    // full screen size would not match there.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(frame.m_cxWorkArea, area.width());
    EXPECT_EQ(frame.m_cyWorkArea, area.height());
    EXPECT_GT(frame.m_cxWorkArea, 0);
}

TEST(MainFrame, DataObjectCacheStartsWithTwoPlaceholders)
{
    const CMainFrame frame;
    const std::vector<CDOEntry>& entries = frame.m_doCache.GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string text = i == 0 ? "A" : "B";
        EXPECT_EQ(std::make_tuple(entries[i].strGroup, entries[i].strText, entries[i].strType),
                  std::make_tuple(text, text, text));
        // The numbers rise with the index: entry 0 has 100 and 10, entry 1 has 101 and 11.
        EXPECT_EQ(entries[i].dwHObj, 100 + i);
        EXPECT_EQ(entries[i].dwObjAdr, 10 + i);
        EXPECT_EQ(std::make_tuple(entries[i].dwInfoArt, entries[i].dwInfoType), std::make_tuple(1u, 1u));
        EXPECT_FALSE(entries[i].dwDisplayTypes.has_value());
    }
}

TEST(MainFrame, NationalTableHoldsSevenPairsThenTheEndMark)
{
    const CMainFrame frame;
    // The closing pair of zeros is compared as well, so a table without its end mark fails.
    const std::uint8_t expected[8][2] = {{0xC4, 0x80}, {0xD6, 0x81}, {0xDC, 0x82}, {0xDF, 0x83},
                                         {0xE4, 0x84}, {0xF6, 0x85}, {0xFC, 0x86}, {0x00, 0x00}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frame.m_env.m_abNationalChars[i][0], expected[i][0]) << i;
        EXPECT_EQ(frame.m_env.m_abNationalChars[i][1], expected[i][1]) << i;
    }
}

TEST(MainFrame, BmlGalleryIsSelectedOnlyByTheLowerCasePrefix)
{
    // Only the first three characters count: "bmlx" passes without a separator, while "bm" and the
    // empty key are too short to match.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"bml", true}, {"bml\\x", true}, {"bmlx", true},    {"BML\\x", false},
        {"", false},   {"bm", false},    {"bmp\\x", false},
    };
    CMainFrame frame;
    for (const auto& [key, selected] : cases) {
        frame.m_settings.m_strSelGallery = key;
        EXPECT_EQ(frame.IsBmlGallerySelected(), selected) << key;
    }
}

TEST(MainFrame, DeviceBitmapIsShownOnlyAtZoomOneWithTheFlagSet)
{
    struct Case
    {
        bool flag;
        int zoom;
        bool shown;
    };
    const Case cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, false}, {false, 2, false}};
    CMainFrame frame;
    for (const Case& c : cases) {
        frame.m_settings.m_bShowDevBitmap = c.flag;
        frame.m_settings.m_nDisplayZoom = c.zoom;
        EXPECT_EQ(frame.IsDevBitmapShown(), c.shown) << c.flag << " " << c.zoom;
    }
}
