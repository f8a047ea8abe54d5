/*
 * Checks how the editor's configuration text becomes settings, first from strings in memory and
 * then from files on disk. ParseConfigText splits text into entries and numbered problems, and
 * ApplyConfig lays the entries over a set of defaults. ReadConfigFile does both for a path and
 * adds a status, a message number and the file's name. The disk tests share a fixture with a
 * temporary folder, while the last test reads the configuration that the build itself puts beside
 * the program.
 */
#include "app/configfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

ConfigSettings Defaults()
{
    // The folder given here is the base of the default data folder, so an untouched DataDir reads
    // /opt/editor/data in the tests below.
    return DefaultConfigSettings("/opt/editor");
}

struct LineCase
{
    const char* file;
    std::function<bool(const ConfigSettings&)> holds;
    // Expected problem kinds in the order they are reported; empty means the line is accepted
    // without complaint.
    std::vector<ConfigProblem> problems;
};

TEST(ConfigFile, ReadsEachLineAsTheFileDescribes)
{
    using P = ConfigProblem;
    // An undo count out of range becomes 50 with no problem reported, not the default 20. A
    // semicolon starts a comment at the start of a line or after a blank, so "/srv/a;b ;comment"
    // keeps "/srv/a;b". Colours are hexadecimal and keep their low 24 bits: 12345678 gives
    // 0x345678. A bad number turns ShowCursors off although its default is on, whereas a bad
    // colour leaves the default.
    const std::vector<LineCase> cases = {
        {"UndoLevels 80", [](auto& s) { return s.m_nUndoLevels == 50; }, {}},
        {"UndoLevels -3", [](auto& s) { return s.m_nUndoLevels == 50; }, {}},
        {"UndoLevels 7", [](auto& s) { return s.m_nUndoLevels == 7; }, {}},
        {"UndoLevels 99999999999999", [](auto& s) { return s.m_nUndoLevels == 50; }, {}},
        {"DevBitmapOffset 12",
         [](auto& s) {
             // A single number sets x and makes y 0; the default offset of 4,4 does not show
             // through.
             return s.m_ptDevBitmapOffset == plat::Point{12, 0};
         },
         {}},
        {"DevBitmapOffset 12,30",
         [](auto& s) {
             return s.m_ptDevBitmapOffset == plat::Point{12, 30};
         },
         {}},
        {"; DataDir /elsewhere", [](auto& s) { return s.m_strDataDir == "/opt/editor/data"; }, {}},
        {"DataDir /srv/data ;the galleries", [](auto& s) { return s.m_strDataDir == "/srv/data"; }, {}},
        {"DataDir /srv/a;b ;comment", [](auto& s) { return s.m_strDataDir == "/srv/a;b"; }, {}},
        {"datadir /srv/data", [](auto& s) { return s.m_strDataDir == "/opt/editor/data"; }, {P::UnknownKey}},
        {"ShowCursors abc", [](auto& s) { return !s.m_bShowCursors; }, {P::NotANumber}},
        {"ShowDevBitmap\t -2", [](auto& s) { return s.m_bShowDevBitmap; }, {}},
        {"DisplayColor zz", [](auto& s) { return s.m_crDisplayColor == 0xC0C0C0u; }, {P::NotAColour}},
        {"DisplayColor 0x00ff80", [](auto& s) { return s.m_crDisplayColor == 0x00FF80u; }, {}},
        {"BackgroundColor 12345678", [](auto& s) { return s.m_crBackgroundColor == 0x345678u; }, {}},
        {"StartImport", [](auto& s) { return !s.m_bStartImport; }, {P::NoValue}},
        {"StartImport   ;", [](auto& s) { return !s.m_bStartImport; }, {P::NoValue}},
        {"StartImport 1\r\n", [](auto& s) { return s.m_bStartImport; }, {}},
        {"TemplatesDir /srv/templates", [](auto& s) { return s.m_strTemplatesDir == "/srv/templates"; }, {}},
        {"DevBitmapName panel.bmp", [](auto& s) { return s.m_strDevBitmapName == "panel.bmp"; }, {}},
    };
    for (const LineCase& c : cases) {
        const ConfigText text = ParseConfigText(c.file);
        // The line's text is printed on failure, since all the cases share this one assertion.
        EXPECT_TRUE(c.holds(ApplyConfig(text, Defaults()))) << c.file;
        std::vector<ConfigProblem> problems;
        for (const ConfigLineProblem& p : text.problems)
            problems.push_back(p.problem);
        // Whole lists are compared, so an unexpected extra problem fails the case as well as a
        // missing one.
        EXPECT_EQ(problems, c.problems) << c.file;
    }
}

TEST(ConfigFile, ALineWithANulByteIsNotRead)
{
    const char raw[] = "AutoCluster 1\0x\nFlatToolbars 1\n";
    // The length is passed explicitly because a string built from the pointer alone would end at
    // the embedded NUL. The 1 taken off is the literal's own terminator.
    const std::string file(raw, sizeof raw - 1);
    const ConfigText text = ParseConfigText(file);
    ASSERT_EQ(text.problems.size(), 1u);
    EXPECT_EQ(text.problems[0].line, 1);
    EXPECT_EQ(text.problems[0].problem, ConfigProblem::NulByte);
    const ConfigSettings s = ApplyConfig(text, Defaults());
    EXPECT_FALSE(s.m_bAutoCluster);
    // Only the line holding the NUL is dropped; reading goes on with the next one.
    EXPECT_TRUE(s.m_bFlatToolbars);
}

TEST(ConfigFile, EntriesKeepTheirLinesAndALaterLineWins)
{
    // Comments and blank lines yield no entry but still count, which puts the two UndoLevels lines
    // at 3 and 5 and the unknown key at 4.
    const ConfigText text = ParseConfigText("; settings\n\nUndoLevels 5\nColour red\n  UndoLevels 9  \n");
    ASSERT_EQ(text.entries.size(), 2u);
    EXPECT_EQ(text.entries[0].line, 3);
    EXPECT_EQ(text.entries[1].line, 5);
    EXPECT_EQ(text.entries[1].key, "UndoLevels");
    EXPECT_EQ(text.entries[1].value, "9");
    ASSERT_EQ(text.problems.size(), 1u);
    EXPECT_EQ(text.problems[0].line, 4);
    EXPECT_EQ(ApplyConfig(text, Defaults()).m_nUndoLevels, 9);
}

TEST(ConfigFile, DefaultsStandWithoutAFile)
{
    const ConfigSettings s = Defaults();
    EXPECT_EQ(s.m_strDataDir, "/opt/editor/data");
    EXPECT_EQ(s.m_strTemplatesDir, "");
    EXPECT_EQ(s.m_strDevBitmapName, "orban.bmp");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(s.m_ptDevBitmapOffset, (plat::Point{4, 4}));
    EXPECT_EQ(s.m_crDisplayColor, 0xC0C0C0u);
    EXPECT_EQ(s.m_crBackgroundColor, 0x808000u);
    EXPECT_EQ(s.m_crActiveColor, 0x4080FFu);
    EXPECT_EQ(s.m_nUndoLevels, 20);
    EXPECT_TRUE(s.m_bShowCursors);
    EXPECT_FALSE(s.m_bStartImport || s.m_bAutoCluster || s.m_bShowDevBitmap || s.m_bFlatToolbars ||
                 s.m_bShowActivePane || s.m_bAutoInsertText);
}

TEST(ConfigFile, TheFileIsNamedAfterTheProgram)
{
    EXPECT_EQ(ConfigFilePath("/opt/editor/displayeditor"), "/opt/editor/displayeditor.cfg");
    // The dot in ".local" belongs to a folder, so the ending is added to the file name; only a
    // real extension such as ".exe" is replaced.
    EXPECT_EQ(ConfigFilePath("/home/u/.local/bin/displayeditor"), "/home/u/.local/bin/displayeditor.cfg");
    EXPECT_EQ(ConfigFilePath("/opt/editor/editor.exe"), "/opt/editor/editor.cfg");
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder that is
// deleted afterwards.
class ConfigFileOnDisk : public ::testing::Test
{
  protected:
    std::filesystem::path Path(const char* name) const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / name;
    }
    void Write(const std::filesystem::path& path, const std::string& text) const
    {
        // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of this
        // statement, so the file is complete before a test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    QTemporaryDir m_dir;
};

TEST_F(ConfigFileOnDisk, AMissingFileNamesMessage3073AndKeepsTheDefaults)
{
    const ConfigRead read = ReadConfigFile(Path("displayeditor.cfg"), Defaults());
    EXPECT_EQ(read.status, ConfigStatus::NotOpened);
    EXPECT_EQ(read.MessageId(), 3073);
    EXPECT_EQ(read.fileName, "displayeditor.cfg");
    EXPECT_EQ(read.settings.m_nUndoLevels, 20);
}

TEST_F(ConfigFileOnDisk, AFileThatCannotBeReadNamesMessage3074AndAppliesNothing)
{
    std::filesystem::create_directory(Path("folder.cfg"));
    const ConfigRead folder = ReadConfigFile(Path("folder.cfg"), Defaults());
    EXPECT_EQ(folder.status, ConfigStatus::NotRead);
    EXPECT_EQ(folder.MessageId(), 3074);

    // The first line is valid and the filler takes the file 13 bytes past the limit. Undo levels
    // of 3 would show that part of an oversized file had been applied.
    Write(Path("large.cfg"), "UndoLevels 3\n" + std::string(kMaxConfigFileBytes, ';'));
    const ConfigRead large = ReadConfigFile(Path("large.cfg"), Defaults());
    EXPECT_EQ(large.status, ConfigStatus::NotRead);
    EXPECT_EQ(large.settings.m_nUndoLevels, 20);
}

// A pipe or a device in the file's place is not read: a pipe without a
// writer would hold up the start for good.
TEST_F(ConfigFileOnDisk, APipeOrADeviceInItsPlaceIsNotReadAndHoldsNothingUp)
{
    ASSERT_EQ(::mkfifo(Path("pipe.cfg").c_str(), 0600), 0);
    // The device is reached through a link and never runs out of bytes, so reading it to its end
    // would not finish.
    std::filesystem::create_symlink("/dev/zero", Path("device.cfg"));
    for (const char* name : {"pipe.cfg", "device.cfg"}) {
        const ConfigRead read = ReadConfigFile(Path(name), Defaults());
        EXPECT_EQ(read.status, ConfigStatus::NotRead) << name;
        EXPECT_EQ(read.settings.m_nUndoLevels, 20) << name;
    }
}

// Lines the reader could not use are named once, by the first of them.
TEST_F(ConfigFileOnDisk, TheFirstLineThatCouldNotBeUsedIsKept)
{
    Write(Path("a.cfg"), "; comment\nUndoLevels 12\nundolevels 3\nDataDir\n");
    EXPECT_EQ(ReadConfigFile(Path("a.cfg"), Defaults()).FirstProblemLine(), 3);
    Write(Path("b.cfg"), "; comment\nUndoLevels 12\n");
    // Lines count from 1, which leaves 0 free to mean that there was no problem.
    EXPECT_EQ(ReadConfigFile(Path("b.cfg"), Defaults()).FirstProblemLine(), 0);
}

TEST_F(ConfigFileOnDisk, AReadFileAppliesItsSettings)
{
    Write(Path("displayeditor.cfg"), "DataDir /srv/data\r\nUndoLevels 12\r\nActiveColor FF\r\n");
    const ConfigRead read = ReadConfigFile(Path("displayeditor.cfg"), Defaults());
    EXPECT_EQ(read.status, ConfigStatus::Read);
    EXPECT_EQ(read.MessageId(), 0);
    EXPECT_EQ(read.settings.m_strDataDir, "/srv/data");
    EXPECT_EQ(read.settings.m_nUndoLevels, 12);
    EXPECT_EQ(read.settings.m_crActiveColor, 0xFFu);
    EXPECT_EQ(read.text.entries.size(), 3u);
}

} // namespace

// The program the build makes saves into a copy of the sample's data folder,
// never into the committed one.
TEST(ConfigFile, TheBuiltProgramsDataFolderIsACopyOfTheSample)
{
    namespace fs = std::filesystem;
    const ConfigRead read = ReadConfigFile(fs::path(DE_BINARY_DIR) / "bin" / "displayeditor.cfg", Defaults());
    // Stop here unless the file was read, as the settings would otherwise not come from the
    // build's configuration.
    ASSERT_EQ(read.MessageId(), 0);
    const fs::path data = read.settings.m_strDataDir;
    const fs::path sample = fs::path(DE_SOURCE_DIR) / "sample" / "data";
    // Resolving links and dots first keeps two spellings of one folder from passing as different.
    EXPECT_NE(fs::weakly_canonical(data), fs::weakly_canonical(sample));
    std::error_code error;
    // With an error code given, a failed lookup returns false instead of throwing; the next check
    // establishes that the data is really there.
    EXPECT_FALSE(fs::equivalent(data, sample, error));
    EXPECT_TRUE(fs::is_regular_file(data / "bmp" / "Symbols.txt")) << data;
}
