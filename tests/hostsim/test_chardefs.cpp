// The character definitions built from the sample's Unifont glyphs, and the
// progress the builder reports.
#include "hostapi/displayrecords.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "platform/codepage.h"

#include <QChar>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// The sample's own catalog in the source tree, so the tests read the file that ships with the
// sample and no copy of it.
const std::string kCatalog = std::string(DE_SOURCE_DIR) + "/sample/host/catalog";

// Unifont's glyphs by code point, as hex rows.
std::map<char32_t, std::string> ReadUnifont()
{
    // A missing font file leaves the stream failed: the loop never runs and the map comes back
    // empty, which the caller takes as the sign to skip.
    std::map<char32_t, std::string> glyphs;
    std::ifstream in("/usr/share/unifont/unifont.hex");
    std::string line;
    while (std::getline(in, line)) {
        // A line is the code point in hex, a colon and the rows, so "0041:0018" would give key
        // 0x41 and rows "0018". Lines without a colon are passed over.
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] =
                line.substr(colon + 1);
    }
    return glyphs;
}

// The glyph drawn from Unifont's hex rows: width x 16, ink black.
plat::MonoBitmap FromHex(const std::string& hex, int width)
{
    plat::MonoBitmap bitmap(width, 16);
    const int bytesPerRow = width / 8;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x) {
            // Two hex digits make one byte, so the byte's index is doubled. For width 16, x = 9
            // and y = 1 it is (1 * 2 + 1) * 2 = 6, the digits at 6 and 7.
            const auto at = (static_cast<std::size_t>(y) * bytesPerRow + x / 8) * 2;
            const unsigned byte = std::stoul(hex.substr(at, 2), nullptr, 16);
            // The highest bit is the leftmost pixel, and a set bit gives false, which is black:
            // byte 0x18 blackens x = 3 and x = 4.
            bitmap.SetPixel(x, y, (byte & (0x80u >> (x % 8))) == 0);
        }
    return bitmap;
}

// Counts the calls the builder and the deadline logic make, so a test can tell passes from reports
// within a pass.
class RecordingProgress : public CEVProgressInfo
{
  public:
    void Start() override
    {
        ++starts;
        CEVProgressInfo::Start();
    }
    // Replaces the base's Update altogether, while Start above still runs the base's.
    void Update(bool withinPass) override { (withinPass ? within : passes)++; }
    int starts = 0;
    int passes = 0;
    int within = 0;
};

// The height is that of half a glyph: a geometry of 6 x 10 gives glyphs of 6 x 20.
void AddGeometry(CPSet& set, int cw, int ch)
{
    auto* geometry = set.AppendNew<CBP_DisplayGeometry>();
    geometry->SetCharWidth(cw);
    geometry->SetCharHeight(ch);
}

TEST(CharDefs, HoldUnifontsGlyphOfEveryPrintableCharacterOfCodePage1252)
{
    const auto unifont = ReadUnifont();
    if (unifont.empty())
        GTEST_SKIP() << "unifont is not installed";
    CPSet set;
    AddGeometry(set, 8, 8);
    RecordingProgress progress;
    CEVCharDefTable table;
    ASSERT_TRUE(CEVCharDefBuilder(kCatalog, &set, progress).Build(table));

    const plat::CodePage cp1252(1252);
    int expected = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // Going through the code page gives the character whose glyph is expected: byte 0x80 is
        // looked up in the font as U+20AC.
        const std::u16string unit = cp1252.ToUtf16(std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(unit.size(), 1u);
        const QChar::Category category = QChar(unit[0]).category();
        auto it = unifont.find(unit[0]);
        plat::MonoBitmap glyph(1, 1);
        // 32 digits are 16 rows of one byte, a glyph 8 wide. Control and format characters must
        // have no definition even if the font draws them, as with 0xAD, the soft hyphen.
        const bool printable = category != QChar::Other_Control && category != QChar::Other_Format &&
                               it != unifont.end() && it->second.size() == 32;
        // The table's key is the byte itself and not its code point. The comparison works both
        // ways: a missing glyph and a surplus one both fail.
        EXPECT_EQ(table.GetBitmap(glyph, static_cast<std::uint32_t>(byte)), printable) << byte;
        if (!printable)
            continue;
        ++expected;
        EXPECT_EQ(glyph, FromHex(it->second, 8)) << byte;
    }
    // Keeps the loop from passing with hardly anything compared: 256 bytes less 32 controls,
    // DELETE, five undefined bytes and the soft hyphen leave 217.
    EXPECT_GE(expected, 217);

    // Wide characters are keyed by their UTF-16 value and take 16 columns, so their font rows have
    // two bytes each.
    for (char16_t wide : {u'\u65e5', u'\u8868', u'\u4e2d', u'\u30bd'}) {
        plat::MonoBitmap glyph(1, 1);
        ASSERT_TRUE(table.GetBitmap(glyph, wide)) << static_cast<int>(wide);
        EXPECT_EQ(glyph, FromHex(unifont.at(wide), 16)) << static_cast<int>(wide);
    }
}

TEST(CharDefs, GlyphsTakeTheCellOfTheSetsGeometry)
{
    CPSet set;
    AddGeometry(set, 6, 10);
    RecordingProgress progress;
    CEVCharDefTable table;
    ASSERT_TRUE(CEVCharDefBuilder(kCatalog, &set, progress).Build(table));
    plat::MonoBitmap glyph(1, 1);
    ASSERT_TRUE(table.GetBitmap(glyph, 'A'));
    EXPECT_EQ(glyph.GetSize(), (plat::Size{6, 20}));
    // The font has 16 rows and the cell 20, so the last row, y = 19, lies outside the drawing.
    for (int x = 0; x < 6; ++x)
        EXPECT_TRUE(glyph.GetPixel(x, 19)) << "rows below the glyph are white";
    // A wide character covers two cells side by side: 2 * 6 = 12 columns.
    ASSERT_TRUE(table.GetBitmap(glyph, 0x65E5));
    EXPECT_EQ(glyph.GetSize(), (plat::Size{12, 20}));

    CEVCharDefTable fallback;
    ASSERT_TRUE(CEVCharDefBuilder(kCatalog, nullptr, progress).Build(fallback));
    ASSERT_TRUE(fallback.GetBitmap(glyph, 'A'));
    EXPECT_EQ(glyph.GetSize(), (plat::Size{8, 16})) << "no geometry: 8 x 8 cells";
}

TEST(CharDefs, TheBuilderReportsTwoPassesAndFailsWithoutItsFile)
{
    CPSet set;
    AddGeometry(set, 8, 8);
    RecordingProgress progress;
    CEVCharDefTable table;
    ASSERT_TRUE(CEVCharDefBuilder(kCatalog, &set, progress).Build(table));
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.passes, 2);
    EXPECT_EQ(progress.within, 0) << "the interval stays -1 unless the caller sets it";

    // The same recorder serves again, which is fine only because its counts were checked above.
    CEVCharDefTable empty;
    EXPECT_FALSE(CEVCharDefBuilder("/nonexistent", &set, progress).Build(empty));
    EXPECT_EQ(empty.GetCount(), 0u);
}

TEST(ProgressInfo, IsDueOnlyWithAnIntervalAndAfterItsDeadline)
{
    RecordingProgress progress;
    // The deadline is long past, so the interval alone keeps the progress from being due.
    progress.m_nDeadline = CEVProgressInfo::NowMs() - 100000;
    EXPECT_FALSE(progress.IsDue()) << "interval -1 is never due";
    progress.m_nInterval = 15;
    EXPECT_TRUE(progress.IsDue());
    // The clock is read before and after the update, which bounds the new deadline however slowly
    // the test runs. An interval of 15 puts it 1500 ms ahead, so the unit is 100 ms.
    const std::int64_t before = CEVProgressInfo::NowMs();
    progress.UpdateNow(true);
    EXPECT_EQ(progress.within, 1);
    EXPECT_GE(progress.m_nDeadline, before + 1500);
    EXPECT_LE(progress.m_nDeadline, CEVProgressInfo::NowMs() + 1500);
    EXPECT_FALSE(progress.IsDue());
    // The deadline was just moved ahead, so this call must not reach Update and the count stays at
    // 1.
    progress.UpdateIfDue(true);
    EXPECT_EQ(progress.within, 1);
    // One millisecond in the past is enough to be due again; the false then lands in the other
    // counter.
    progress.m_nDeadline = CEVProgressInfo::NowMs() - 1;
    progress.UpdateIfDue(false);
    EXPECT_EQ(progress.passes, 1);
}

} // namespace
