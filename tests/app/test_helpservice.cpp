// The help file beside the program and the help requests as the viewer's commands.
#include "app/helpservice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(HelpService, TheHelpFileIsTheProgramsNameWithTheLanguageAndFallsBackToB)
{
    QTemporaryDir temp;
    const std::filesystem::path folder = temp.path().toStdString() + "/.local.d";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "displayeditord.html") << "help";
    std::ofstream(folder / "prog.exed.html") << "not this one";
    std::ofstream(folder / "progd.html") << "help";
    std::filesystem::create_directory(folder / "progc.html");
    EXPECT_EQ(HelpFilePath(folder / "displayeditor", 'd'), folder / "displayeditord.html");
    EXPECT_EQ(HelpFilePath(folder / "displayeditor", 'c'), folder / "displayeditorB.html");
    EXPECT_EQ(HelpFilePath(folder / "prog.exe", 'd'), folder / "progd.html");
    EXPECT_EQ(HelpFilePath(folder / "prog", 'c'), folder / "progB.html") << "a folder is no help file";
    // The default language's guide under its lower-case letter.
    std::ofstream(folder / "progb.html") << "help";
    EXPECT_EQ(HelpFilePath(folder / "prog", 'c'), folder / "progb.html");
    // No length limit: the whole path is kept.
    const std::filesystem::path deep =
        folder / std::string(200, 'a') / std::string(200, 'b') / "displayeditor";
    EXPECT_EQ(HelpFilePath(deep, 'e'), deep.parent_path() / "displayeditorB.html");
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

// The build puts the guide beside the program; a language without a guide of
// its own gets the default language's.
TEST(HelpService, TheBuildShipsTheGuideBesideTheProgram)
{
    const std::filesystem::path program = DE_BINARY_DIR "/bin/displayeditor";
    const std::filesystem::path guide = program.parent_path() / "displayeditorb.html";
    EXPECT_EQ(HelpFilePath(program, 'b'), guide);
    EXPECT_EQ(HelpFilePath(program, 'k'), guide);
    std::ifstream in(guide);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Transfer to Device"), std::string::npos);
}

} // namespace
