// Lines of a host file: which line ends each kind of file allows, the number
// of the line at fault, the end-of-file byte and the length bound.
#include "hostsim/linereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hostsim::LineEnds;

struct LinesCase
{
    const char* name;
    std::string data;
    LineEnds ends;
    bool stopAtEof;
    // In a case with a fault, the lines before it are still expected, but nothing of the faulty
    // line itself.
    std::vector<std::string> lines; // read before the end or the fault
    int faultLine;                  // 0: no fault
};

class LineReaderCases : public testing::TestWithParam<LinesCase>
{
};

TEST_P(LineReaderCases, ReadsTheLinesUpToTheFault)
{
    const LinesCase& c = GetParam();
    // The bound of 8 is what the length cases are built around: "12345678" is read, while
    // "123456789" is a fault.
    hostsim::LineReader reader(c.data, c.ends, 8, c.stopAtEof);
    std::vector<std::string> lines;
    // Next() returns false at the end of the data as well as at a fault; only Error() tells the
    // two apart. Each line is copied, since the next call overwrites the view.
    for (std::string_view line; reader.Next(line);)
        lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.Error().empty(), c.faultLine == 0) << reader.Error();
    if (c.faultLine != 0) {
        EXPECT_EQ(reader.LineNumber(), c.faultLine);
    }
}

const LinesCase kCases[] = {
    {"Empty", "", LineEnds::LfOnly, false, {}, 0},
    {"LastLineWithoutEnd", "a\nb", LineEnds::LfOnly, false, {"a", "b"}, 0},
    {"EmptyLines", "\n\na\n", LineEnds::LfOnly, false, {"", "", "a"}, 0},
    {"CrInAByteModeFile", "a\nb\r\nc\n", LineEnds::LfOnly, false, {"a"}, 2},
    {"CrLfAndLfMixed", "a\r\nb\nc\r\n", LineEnds::CrLfOrLf, false, {"a", "b", "c"}, 0},
    {"CrBeforeLfOnManyLines", "a\r\n\r\nb\r\n\r\n", LineEnds::CrLfOrLf, false, {"a", "", "b", ""}, 0},
    {"StrayCrInsideALine", "a\r\nb\rc\r\nd\r\n", LineEnds::CrLfOrLf, false, {"a"}, 2},
    {"TwoCrsBeforeLf", "a\r\nb\r\r\n", LineEnds::CrLfOrLf, false, {"a"}, 2},
    {"CrAtTheVeryEnd", "a\r\nb\r", LineEnds::CrLfOrLf, false, {"a"}, 2},
    {"StrayCrAfterCleanLines", "a\nb\nc\nd\re\n", LineEnds::CrLfOrLf, false, {"a", "b", "c"}, 4},
    {"EofByteEndsTheData", "a\r\nb\x1a\r\nc\r", LineEnds::CrLfOrLf, true, {"a", "b"}, 0},
    {"EofByteIsDataWhenNotAsked", "a\x1a\n", LineEnds::LfOnly, false, {"a\x1a"}, 0},
    {"LongestLine", "12345678\n", LineEnds::LfOnly, false, {"12345678"}, 0},
    {"LineTooLong", "1\n123456789\n", LineEnds::LfOnly, false, {"1"}, 2},
    {"CrLfNotCountedInTheLength", "12345678\r\n", LineEnds::CrLfOrLf, false, {"12345678"}, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, LineReaderCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LinesCase>& test) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the cases and hold only letters, digits and underscores.
                             return std::string(test.param.name);
                         });

TEST(LineReader, BlanksAndCommentsAreTold)
{
    EXPECT_EQ(hostsim::LeadingBlanks(""), 0u);
    // A tab counts as one character and not as a jump to a tab stop: 18 spaces and a tab give 19.
    EXPECT_EQ(hostsim::LeadingBlanks("                  \tint 1"), 19u);
    EXPECT_EQ(hostsim::LeadingBlanks("        x"), 8u);
    EXPECT_EQ(hostsim::LeadingBlanks("          "), 10u);
    EXPECT_TRUE(hostsim::IsBlankOrComment(""));
    EXPECT_TRUE(hostsim::IsBlankOrComment("            \t "));
    EXPECT_TRUE(hostsim::IsBlankOrComment("               # note"));
    // Only a # that is the first character after the blanks makes a comment.
    EXPECT_FALSE(hostsim::IsBlankOrComment("                int 1 # not a comment"));
}

} // namespace
