/*
 * Pins the text of shared string constants byte by byte, since a lost blank or backslash changes a
 * path, a registry key or a command without any error from the compiler. The tables pair a
 * constant with its expected text, and one loop compares them. Further tests run some constants
 * through plat::Format and check that a constant can be read while other statics are still being
 * built.
 */
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Read while this unit's statics are built: the named events take their names
// this way, whatever the order in which units are initialised.
const std::string g_eventNameAtStaticInit = csEvtRunning;

// The name is there only for the failure message, where texts made of blanks could not be told
// apart.
struct Exact
{
    const char* name;
    const char* value;
    std::string expected;
};

} // namespace

TEST(StringConstants, WhitespaceAndSeparatorsAreExact)
{
    // Runs of blanks are built from a count and control characters from their codes, so the
    // expected length can be read here and no editor can alter it unseen.
    const std::vector<Exact> cases = {
        {"csBlanks50", csBlanks50, std::string(50, ' ')},
        {"csFmtPadded", csFmtPadded, "%s" + std::string(20, ' ')},
        {"csNoLinkText", csNoLinkText, " - "},
        {"csStarPlaceholder", csStarPlaceholder, "***  "},
        {"csBlankTab", csBlankTab, std::string{'\x20', '\x09'}},
        {"csNewLine", csNewLine, std::string{'\x0A'}},
        {"csBackslash", csBackslash, std::string{'\\'}},
        {"csRegSoftware", csRegSoftware, "Software\\Velmont"},
        {"csDataSubdir", csDataSubdir, "\\data"},
        {"csBmlFolders", csBmlFolders, "\\bml\\*.*"},
        {"csBmpPrefix", csBmpPrefix, "bmp\\"},
        {"csFmtBmlPath", csFmtBmlPath, "%s\\%s\\%s.bml"},
        {"csFmtFolderTxtPath", csFmtFolderTxtPath, "%s\\%s.txt"},
        {"csFmtWindowPos", csFmtWindowPos, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d"},
        {"csMsgNoResourceDll", csMsgNoResourceDll, "Resource DLL <%s> not found!"},
        {"csFmtCellSize", csFmtCellSize, "%d x %d"},
        {"csRegUserInfo", csRegUserInfo, "SOFTWARE\\VELMONT\\KARVO4\\UserInfo"},
    };
    for (const Exact& c : cases)
        EXPECT_EQ(std::string(c.value), c.expected) << c.name;
}

TEST(StringConstants, NamesAndWordsSpotCheck)
{
    const std::vector<Exact> cases = {
        {"csRegCompany", csRegCompany, "Velmont"},
        {"csRegBarState", csRegBarState, "General"},
        {"csRegDisplayMode", csRegDisplayMode, "DisplayMode"},
        {"csCfgDevBitmapOffset", csCfgDevBitmapOffset, "DevBitmapOffset"},
        {"csDefaultDevBitmap", csDefaultDevBitmap, "orban.bmp"},
        {"csIconDOVerriegelung", csIconDOVerriegelung, "doverrie.bmp"},
        {"csFmtResourceDll", csFmtResourceDll, "quresX%c.dll"},
        {"csFontFace", csFontFace, "MS Sans Serif"},
        {"csErrorFileName", csErrorFileName, "TAVERLON.ERR"},
        {"csEvtCommand", csEvtCommand, "DisplayEditorCommand"},
        {"csEvtResponse", csEvtResponse, "DisplayEditorResponse"},
        {"csCmdUpdateLinks", csCmdUpdateLinks, "CMD_UPDATE_LINKS"},
        {"csCmdPopupMatrix", csCmdPopupMatrix, "CMD_POPUP_MATRIX"},
        {"csFmtCmdExport", csFmtCmdExport, "CMD_EXPORT %d"},
    };
    for (const Exact& c : cases)
        EXPECT_EQ(std::string(c.value), c.expected) << c.name;
}

TEST(StringConstants, FormatsGiveTheTextsTheirUsersCompare)
{
    const std::string padded = plat::Format(csFmtPadded, "ab");
    // The blanks are added after the text and do not pad it to a width: 2 letters and 20 blanks
    // make 22.
    EXPECT_EQ(padded.size(), 22u);
    EXPECT_EQ(padded, "ab" + std::string(20, ' '));
    EXPECT_EQ(plat::Format(csFmtCmdSelDisplay, 1), "CMD_SEL_DISPLAY 1");
    EXPECT_EQ(plat::Format(csFmtResourceDll, 'c'), "quresXc.dll");
    EXPECT_EQ(plat::Format(csFmtNumber8, 42), "00000042");
}

TEST(StringConstants, CompleteBeforeOtherStaticsAreBuilt)
{
    // The order in which units build their statics is not fixed. The copy is right in any order
    // only if the constant needs no code at start-up; one built by a constructor could be read too
    // early.
    EXPECT_EQ(g_eventNameAtStaticInit, "DisplayEditorRunning");
}
