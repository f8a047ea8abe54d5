// Damaged page files: cut short anywhere, or with a field that no page file
// holds. Each is refused with its message and leaves the document as it was:
// the pages, the undo stack, the modified flag and the gallery's glyphs.
#include "model/pagetransaction.h"
#include "tests/model/test_quobject_support.h"
#include "tests/model/vplfixture.h"

#include <cstring>

using vpltest::Bytes;
using vpltest::Pattern;

namespace {

// Where the fields of the base file lie: a fresh page of the sample geometry
// with all 128 glyphs and a four-state object behind its two lines.
constexpr std::size_t kVersion = 4;
// The header is the four magic bytes and five 4-byte numbers: version, width, height, cell width
// and cell height. That puts the background's marker at 24.
constexpr std::size_t kHeight = 12;
constexpr std::size_t kCellWidth = 16;
constexpr std::size_t kBackground = 24;
// Behind the background's 2-byte marker and its 64 rows of 30 bytes: 24 + 2 + 1920. The first
// glyph follows the 4-byte count.
constexpr std::size_t kGlyphCount = 1946;
constexpr std::size_t kFirstGlyph = 1950;
// 128 glyphs of 18 bytes, a marker and 16 bytes of bits, end here: 1950 + 2304. This holds only
// while no glyph of the base file is absent.
constexpr std::size_t kObjectCount = 4254;
constexpr std::size_t kClassTag = 4258;
// The class tag with its schema, name length and nine letters takes 15 bytes. The title's record
// then takes 297, which leads to kSecondTag.
constexpr std::size_t kTitle = 4273;
constexpr std::size_t kSecondTag = 4570;
constexpr std::size_t kThirdTag = 5141;
constexpr std::size_t kSymbol = 5143;

// One change to the base file: bytes overwrite what lies at offset at, so the file keeps its
// length. An empty text means that only the message's number is checked.
struct Damage
{
    const char* what;
    std::size_t at;
    Bytes bytes;
    int message;
    std::string text = {};
};

// The lowest n bytes of v, low byte first: Le(0x8001, 2) gives 01 80. n must not exceed 4, since a
// shift by 32 or more is undefined for a 32-bit value.
Bytes Le(std::uint32_t v, int n)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

class VplDamaged : public vpltest::VplTest
{
  protected:
    VplDamaged()
    {
        // Absent glyphs would be 16 bytes shorter and move every offset behind them.
        for (auto& glyph : glyphs)
            if (glyph == nullptr)
                glyph = Pattern(8, 8, 7);
        auto symbol = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{0, 16, 16, 32});
        symbol->SetStateBitmap(0, Pattern(16, 16, 3));
        Page().AddObject(std::move(symbol));
        // Encode takes the current page, so the base file has to be made before the new document
        // below replaces that page.
        base = Encode();

        // The document the files are meant for: two pages, the second
        // current, changed and with an undo snapshot.
        Doc().OnNewDocument({});
        Pages().InsertPage(1);
        Page().AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{8, 8, 16, 16}));
        Page().GetBackground()->SetPixel(3, 3, false);
        CPageTransaction(Pages(), 5).Commit();
        // Clears the modified flag, which ExpectRefused wants to find still clear. The title is
        // changed only afterwards, straight on the object, so the page differs both from a fresh
        // one and from its undo snapshot.
        Pages().MarkSaved();
        Page().GetObjectAt(0)->SetText("Old title     ");
    }

    // Imports the file and expects it refused with message, nothing changed.
    void ExpectRefused(const Bytes& file, int message, const std::string& text = {})
    {
        // Copies of both pages are taken before the import, as there would be nothing left to
        // compare with if it changed them. The current page must be the second one, index 1, as
        // the constructor leaves it.
        const CDisplayPage before(Page());
        const CDisplayPage otherBefore(*Pages().GetPage(0));
        const int undo = Pages().GetUndoCount();
        // Messages of earlier calls in the same test would upset the count of exactly one below.
        model.messages->shown.clear();
        vpltest::WriteAll(File("damaged.vpl"), file);

        EXPECT_FALSE(Doc().ImportPage(File("damaged.vpl"), 5).has_value());
        ASSERT_EQ(model.messages->shown.size(), 1u);
        EXPECT_EQ(model.messages->shown[0].stringId, message);
        if (!text.empty()) {
            EXPECT_EQ(model.messages->shown[0].text, text);
        }
        EXPECT_EQ(Pages().GetUndoCount(), undo);
        EXPECT_FALSE(Pages().IsDocModified());
        EXPECT_EQ(Pages().GetCurrentPageIndex(), 1);
        EXPECT_EQ(*Page().GetBackground(), *before.GetBackground());
        ASSERT_EQ(Page().GetObjectCount(), before.GetObjectCount());
        for (int i = 0; i < before.GetObjectCount(); ++i)
            detest::ExpectSameRecord(*Page().GetObjectAt(i), *before.GetObjectAt(i));
        detest::ExpectSameRecord(*Pages().GetPage(0)->GetObjectAt(0), *otherBefore.GetObjectAt(0));
    }

    Bytes base;
};

} // namespace

TEST_F(VplDamaged, BaseFileIsWhatTheOffsetsSay)
{
    // The symbol's record: 24 bytes of fixed fields, 2 of text, 16 of rectangle, 4 of state, 2 of
    // count, 6 for the marker and sizes of its bitmap, 32 of bits, and 6 for the three absent
    // states.
    ASSERT_EQ(base.size(), kSymbol + 24 + 2 + 16 + 4 + 2 + 6 + 32 + 6);
    EXPECT_EQ(Bytes(base.begin() + kClassTag, base.begin() + kClassTag + 2), Le(0xFFFF, 2));
    EXPECT_EQ(Bytes(base.begin() + kSecondTag, base.begin() + kSecondTag + 2), Le(0x8001, 2));
    EXPECT_EQ(Bytes(base.begin() + kThirdTag, base.begin() + kThirdTag + 2), Le(0x8001, 2));
    VplReadResult read = DecodeVpl(base, Geometry());
    EXPECT_EQ(read.refusal, VplRefusal::None);
    EXPECT_EQ(read.content.objects.size(), 3u);
}

TEST_F(VplDamaged, FileCutShortAnywhereIsRefused)
{
    // Decoding in memory is cheap enough for every length. A file cut inside the magic or the
    // version counts as unreadable, not as unknown, and a refused result carries no part of the
    // content read so far.
    for (std::size_t size = 0; size < base.size(); ++size) {
        const VplReadResult read = DecodeVpl(std::span(base).first(size), Geometry());
        EXPECT_EQ(read.refusal, VplRefusal::Unreadable) << size;
        EXPECT_EQ(read.content.background, nullptr) << size;
        EXPECT_TRUE(read.content.glyphs.empty() && read.content.objects.empty()) << size;
    }
    // Cut at the boundaries of the parts and of the records, through the document.
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, kBackground, kGlyphCount, kFirstGlyph + 18,
                                   kObjectCount, kClassTag, kTitle, kTitle + 24, kTitle + 39, kTitle + 61,
                                   kSecondTag, kThirdTag, kSymbol + 60, base.size() - 1}) {
        SCOPED_TRACE(size);
        ExpectRefused(Bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(size)), 3097,
                      "not read damaged.vpl");
    }
}

TEST_F(VplDamaged, FieldsNoPageFileHoldsAreRefused)
{
    // Magic and version lead to message 3098, a geometry unlike the document's to 3099 with the
    // file's own numbers, and the rest to 3097. Offsets into the title's record: 24 is the text's
    // length prefix, 39 the rectangle's left side, 55 the state and 63 the width of the first
    // bitmap. A left side of 200 lies beyond the right side of 112, and four bytes of 0x7F make a
    // bitmap of 32639 x 32639, far more than the file holds.
    const Damage cases[] = {
        {"magic", 0, {'P', 'L', 'X', ' '}, 3098, "unknown damaged.vpl"},
        {"version 3", kVersion, Le(3, 4), 3098},
        {"version 6", kVersion, Le(6, 4), 3098},
        {"display of 240 x 128", kHeight, Le(128, 4), 3099, "geometry damaged.vpl 240 128 8 8"},
        {"cells 6 wide", kCellWidth, Le(6, 4), 3099, "geometry damaged.vpl 240 64 6 8"},
        {"no background", kBackground, Le(0, 2), 3097},
        {"background marker 2", kBackground, Le(2, 2), 3097},
        {"129 glyphs", kGlyphCount, Le(129, 4), 3097},
        {"glyph count of 4 billion", kGlyphCount, Le(0xFFFFFFFF, 4), 3097},
        {"object count of 4 billion", kObjectCount, Le(0xFFFFFFFF, 4), 3097},
        {"one object: no bottom line", kObjectCount, Le(1, 4), 3097},
        {"four objects, three there", kObjectCount, Le(4, 4), 3097},
        {"class reference before the class", kClassTag, Le(0x8001, 2), 3097},
        {"schema 2", kClassTag + 2, Le(2, 2), 3097},
        {"class name of 200 bytes", kClassTag + 4, Le(200, 2), 3097},
        {"another class name", kClassTag + 14, {'X'}, 3097},
        {"object back reference", kSecondTag, Le(0x0002, 2), 3097},
        {"reference to no class", kSecondTag, Le(0x8002, 2), 3097},
        {"class stored twice", kSecondTag, Le(0xFFFF, 2), 3097},
        {"long tag", kSecondTag, Le(0x7FFF, 2), 3097},
        {"title of another kind", kTitle, Le(OBJ_KIND_BITMAP, 2), 3097},
        {"kind 12", kTitle, Le(12, 2), 3097},
        {"state 7", kTitle + 55, Le(7, 4), 3097},
        {"rectangle turned inside out", kTitle + 39, Le(200, 4), 3097},
        {"text of 4 billion bytes", kTitle + 24, Bytes(7, 0xFF), 3097},
        {"wide text", kTitle + 24, {0xFF, 0xFE, 0xFF}, 3097},
        {"bitmap width -1", kTitle + 63, Le(0xFFFF, 2), 3097},
        {"bitmap as large as it gets", kTitle + 63, Bytes(4, 0x7F), 3097},
        {"last object's bitmap count 5", kSymbol + 46, Le(5, 2), 3097},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an undamaged copy. The copying does not check bounds, so c.at plus
        // the number of bytes must stay within the file.
        Bytes file = base;
        std::memcpy(file.data() + c.at, c.bytes.data(), c.bytes.size());
        ExpectRefused(file, c.message, c.text);
    }
}

TEST_F(VplDamaged, FileThatCannotBeOpenedIsReportedByName)
{
    ExpectRefused({}, 3097, "not read damaged.vpl");
    // ExpectRefused leaves its one message in the list. A missing file gives the same wording as
    // an unreadable one.
    model.messages->shown.clear();
    EXPECT_FALSE(Doc().ImportPage(File("missing.vpl"), 5).has_value());
    ASSERT_EQ(model.messages->shown.size(), 1u);
    EXPECT_EQ(model.messages->shown[0].text, "not read missing.vpl");
}

// What the format allows though the writer never writes it.
TEST_F(VplDamaged, NullTagsAndOtherGlyphMarkersAreRead)
{
    Bytes file = base;
    // The marker was 1, and any glyph marker but 1 means absent; a background marker of 2, by
    // contrast, is refused.
    file[kFirstGlyph] = 2; // the first glyph absent, its bits left out
    file.erase(file.begin() + kFirstGlyph + 2, file.begin() + kFirstGlyph + 18);
    // Everything behind the first glyph has moved forward by the 16 bytes taken out, so the count
    // now lies at 4238.
    const std::size_t count = kObjectCount - 16;
    // The count covers tags, not objects: three objects and the two null tags put in below, one
    // before the title and one at the end.
    std::memcpy(file.data() + count, Le(5, 4).data(), 4);
    const Bytes none = Le(0, 2);
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(count + 4), none.begin(), none.end());
    file.insert(file.end(), none.begin(), none.end());

    // A null tag takes no index, so 0x8001 still names the class, and it yields no object, so the
    // title is still the first of three.
    VplReadResult read = DecodeVpl(file, Geometry());
    ASSERT_EQ(read.refusal, VplRefusal::None);
    EXPECT_EQ(read.content.glyphs.size(), 128u);
    EXPECT_EQ(read.content.glyphs[0], nullptr);
    EXPECT_EQ(read.content.objects.size(), 3u);
}
