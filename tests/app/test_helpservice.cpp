// The help file beside the program and the help requests as the viewer's commands.
#include "app/helpservice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(HelpService, TheHelpFileIsTheProgramsNameWithTheLanguageAndFallsBackToB)
{
    QTemporaryDir temp;
    const std::filesystem::path folder = temp.path().toStdString() + "/.local.d";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "displayeditord.chm") << "help";
    std::ofstream(folder / "prog.exed.chm") << "not this one";
    std::ofstream(folder / "progd.chm") << "help";
    EXPECT_EQ(HelpFilePath(folder / "displayeditor", 'd'), folder / "displayeditord.chm");
    EXPECT_EQ(HelpFilePath(folder / "displayeditor", 'c'), folder / "displayeditorB.chm");
    EXPECT_EQ(HelpFilePath(folder / "prog.exe", 'd'), folder / "progd.chm");
    // No length limit: the whole path is kept.
    const std::filesystem::path deep =
        folder / std::string(200, 'a') / std::string(200, 'b') / "displayeditor";
    EXPECT_EQ(HelpFilePath(deep, 'e'), deep.parent_path() / "displayeditorB.chm");
}

TEST(HelpService, RequestsMapToTheViewersCommands)
{
    EXPECT_EQ(MapHelpRequest(HELP_CONTEXT, 42), (HelpCall{HH_HELP_CONTEXT, 42}));
    EXPECT_EQ(MapHelpRequest(HELP_QUIT, 42), (HelpCall{HH_CLOSE_ALL, 0}));
    EXPECT_EQ(MapHelpRequest(HELP_INDEX, 42), (HelpCall{HH_DISPLAY_TOPIC, 0}));
    EXPECT_EQ(MapHelpRequest(HELP_FINDER, 42), (HelpCall{HH_DISPLAY_TOPIC, 0}));
    EXPECT_EQ(MapHelpRequest(HELP_KEY, 42), (HelpCall{HH_KEYWORD_LOOKUP, 42}));
    for (const unsigned other : {0u, 4u, 8u, 0x102u})
        EXPECT_FALSE(MapHelpRequest(other, 1)) << other;
}

} // namespace
