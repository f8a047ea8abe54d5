// Malformed parameter files are refused with an error naming the line, never a crash.
#include "hostapi/parset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BadFile
{
    const char* name;
    std::string data;
    // Last and with a default, so that a case names the mode only when it reads in text mode.
    ParFileMode mode = ParFileMode::Byte;
};

// Builds a well-formed file with the given number of lists inside each other. The root counts as a
// level too, so Nested(64) is 65 levels deep and Nested(63) is 64.
std::string Nested(int depth)
{
    std::string s = "#DPS 1 byte\nroot {\n";
    for (int i = 0; i < depth; ++i)
        s += "list 11 {\n";
    for (int i = 0; i < depth; ++i)
        s += "}\n";
    return s + "}\n";
}

const std::string kHead = "#DPS 1 byte\nroot {\n";

class ParFileErrors : public testing::TestWithParam<BadFile>
{
};

TEST_P(ParFileErrors, IsRefusedAndLeavesTheSetEmpty)
{
    CPSet set;
    // The old text gives the failed read something to clear; without it the check for an empty
    // text table would pass even if the read left the set untouched.
    set.SetText({1, 1}, "old");
    EXPECT_THROW(set.ReadPcSetFromMemory(GetParam().data, GetParam().mode), CParSetError);
    EXPECT_EQ(set.GetChildCount(), 0);
    EXPECT_TRUE(set.GetTextTable().empty());
}

// Apart from the fault it is named for, a case should be readable, or it would pass for the wrong
// reason. The range cases sit just past the limit: 2147483648 is one above the largest 32-bit int,
// and 65536 one above the largest 16-bit number. "bytes 4 00ff" promises four bytes and gives two.
// The bytes c0 af are a two-byte spelling of "/", which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParFileErrors,
    testing::Values(
        BadFile{"empty", ""}, BadFile{"no_header", "root {\n}\n"},
        BadFile{"other_version", "#DPS 2 byte\nroot {\n}\n"},
        BadFile{"byte_file_opened_in_text_mode", "#DPS 1 byte\nroot {\n}\n", ParFileMode::Text},
        BadFile{"text_file_opened_in_byte_mode", "#DPS 1 text\r\nroot {\r\n}\r\n"},
        BadFile{"cr_in_byte_mode", "#DPS 1 byte\r\nroot {\n}\n"},
        BadFile{"stray_cr_in_text_mode", "#DPS 1 text\nroot {\r}\n", ParFileMode::Text},
        BadFile{"no_tree", "#DPS 1 byte\nunitext 315 1 \"a\"\n"},
        BadFile{"truncated_inside_the_tree", kHead + "  struc 547 183 {\n    int 240\n"},
        BadFile{"truncated_in_a_line", kHead + "  int 24"},
        BadFile{"unclosed_list", kHead + "  list 11 {\n}\n"}, BadFile{"extra_close", kHead + "}\n}\n"},
        BadFile{"text_after_the_tree", kHead + "}\nint 1\n"},
        BadFile{"second_tree", kHead + "}\nroot {\n}\n"},
        BadFile{"eof_inside_a_text_mode_tree", "#DPS 1 text\r\nroot {\r\n\x1a}\r\n", ParFileMode::Text},
        BadFile{"block_shorter_than_its_size", kHead + "  bytes 4 00ff\n}\n"},
        BadFile{"block_longer_than_its_size", kHead + "  bytes 1 00ff\n}\n"},
        BadFile{"block_size_beyond_the_limit", kHead + "  bytes 99999999 00\n}\n"},
        BadFile{"empty_block_with_bytes", kHead + "  bytes 0 00\n}\n"},
        BadFile{"odd_hex", kHead + "  bytes 1 0f0\n}\n"},
        BadFile{"int_out_of_range", kHead + "  int 2147483648\n}\n"},
        BadFile{"text_number_out_of_range", kHead + "  tnum 65536\n}\n"},
        BadFile{"bool_not_0_or_1", kHead + "  bool 2\n}\n"},
        BadFile{"tref_out_of_range", kHead + "  tref 65536 1\n}\n"},
        BadFile{"unknown_node", kHead + "  float 1.5\n}\n"},
        BadFile{"bad_label", kHead + "  int @a/b 1\n}\n"}, BadFile{"missing_brace", kHead + "  list 11\n}\n"},
        BadFile{"unclosed_quote", kHead + "  str \"abc\n}\n"},
        BadFile{"bad_escape", kHead + "  str \"\\q\"\n}\n"},
        BadFile{"control_byte_in_text", kHead + "  str \"a\x01\"\n}\n"},
        BadFile{"bad_utf8_in_unitext", "#DPS 1 byte\nunitext 1 1 \"\xc3\"\nroot {\n}\n"},
        BadFile{"overlong_utf8", "#DPS 1 byte\nunitext 1 1 \"\xc0\xaf\"\nroot {\n}\n"},
        BadFile{"duplicate_unitext", "#DPS 1 byte\nunitext 1 1 \"a\"\nunitext 1 1 \"b\"\nroot {\n}\n"},
        BadFile{"duplicate_tool", "#DPS 1 byte\ntool \"a\" \"b\" 1 2 \"c\"\ntool \"a\" \"b\" 1 2 \"c\"\n"
                                  "root {\n}\n"},
        BadFile{"millis_out_of_range", "#DPS 1 byte\ntool \"a\" \"b\" 1 1000 \"c\"\nroot {\n}\n"},
        BadFile{"nested_65_deep", Nested(64)}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

// With the root this makes 64 levels, the deepest tree accepted; the case nested_65_deep is the
// other side of the same limit.
TEST(ParFileLimits, SixtyThreeNestedListsAreRead)
{
    CPSet set;
    EXPECT_NO_THROW(set.ReadPcSetFromMemory(Nested(63), ParFileMode::Byte));
}

TEST(ParFileLimits, AnOverlongLineIsRefused)
{
    CPSet set;
    // 3u << 20 is 3145728 letters. The node is otherwise well formed and the root is closed, so
    // only the length can be the reason for the refusal.
    const std::string line = "  str \"" + std::string(3u << 20, 'a') + "\"\n";
    EXPECT_THROW(set.ReadPcSetFromMemory(kHead + line + "}\n", ParFileMode::Byte), CParSetError);
}

TEST(ParFileLimits, TheWriterRefusesATreeTheReaderWouldRefuse)
{
    CPSet set;
    // Each new list is appended to the one before it, so the tree grows in depth and not in width.
    // 64 lists below the set, which is written as the root, are the same 65 levels that Nested(64)
    // has.
    CPObj* node = &set;
    for (int i = 0; i < 64; ++i)
        node = node->AppendNew<CParList>();
    EXPECT_THROW(set.WritePcSetToMemory(ParFileMode::Byte), CParSetError);
}

TEST(ParFileLimits, TheErrorNamesTheLine)
{
    CPSet set;
    try {
        set.ReadPcSetFromMemory(kHead + "  int 1\n  int x\n}\n", ParFileMode::Byte);
        // Reached only if nothing was thrown; without it the test would pass with no error at all.
        FAIL();
    } catch (const CParSetError& e) {
        // Lines count from 1 and include the header: "#DPS" is 1, "root {" 2, "int 1" 3 and "int
        // x" 4.
        EXPECT_EQ(e.GetLine(), 4);
    }
}

TEST(ParFileLimits, AMissingFileThrows)
{
    CPSet set;
    EXPECT_THROW(set.ReadPcSet("/nonexistent/device.dps", ParFileMode::Byte), CParSetError);
}

} // namespace
