/*
 * Checks CQuObject from construction to copying: the defaults of each kind, the four state slots,
 * the start flag as set through a page, and the kind icon. An object built with a context can
 * render its state texts, while one built without keeps empty bitmap slots. Default texts come
 * from the shared string table and are cut according to the active code page, so tests that depend
 * on either install it through a scope guard before they build an object.
 */
#include "model/quobject.h"

#include "model/displaypage.h"
#include "platform/stringtable.h"
#include "tests/model/test_quobject_support.h"
#include "tests/support/modelfixture.h"
#include "tests/support/picturecompare.h"
#include "tests/support/scopedcodepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Sets resource strings for one test and puts the old ones back after.
class ScopedStrings
{
  public:
    // Each old text is copied before Set replaces it, because Find only hands out a pointer.
    explicit ScopedStrings(const std::map<int, std::string>& strings)
    {
        for (const auto& [id, text] : strings) {
            const std::string* old = plat::StringTable::Run().Find(id);
            m_old.emplace(id, old ? std::optional<std::string>(*old) : std::nullopt);
            plat::StringTable::Run().Set(id, text);
        }
    }
    ~ScopedStrings()
    {
        // An id that had no text before is set to an empty one.
        for (const auto& [id, old] : m_old)
            plat::StringTable::Run().Set(id, old.value_or(std::string()));
    }
    // A copied guard would put the strings back a second time, possibly over newer ones.
    ScopedStrings(const ScopedStrings&) = delete;
    ScopedStrings& operator=(const ScopedStrings&) = delete;

  private:
    // nullopt marks an id the table did not hold.
    std::map<int, std::optional<std::string>> m_old;
};

// One text per kind, in order from OBJ_KIND_MDTEXT to OBJ_KIND_VERRIEGELUNG.
const std::map<int, std::string> kDefaultTexts = {
    {3120, "Message"},  {3121, "TS value"}, {3122, "Value"}, {3123, "Time of day"},
    {3124, "BM value"}, {3125, "Status"},   {3126, "Lock"},
};

constexpr plat::Rect kRect{8, 16, 24, 32};

} // namespace

TEST(QuObject, EveryKindGetsItsDefaults)
{
    detest::ModelFixture world;
    ScopedStrings strings(kDefaultTexts);
    struct Case
    {
        std::uint16_t kind;
        std::uint16_t length;
        const char* text;
        std::uint32_t param1;
    };
    // The text is the default cut to the kind's length and never padded: "Message" at 4 gives
    // "Mess", "Time of day" at 8 keeps its trailing space, and "Status" stays at six characters
    // although the length is 9.
    const Case cases[] = {
        {OBJ_KIND_TEXT, 0, "0", 0},
        {OBJ_KIND_BITMAP, 0, "0", 0},
        {OBJ_KIND_SYMBOL, 0, "0", 0},
        {OBJ_KIND_SYMBOL2, 0, "0", 0},
        {OBJ_KIND_MDTEXT, 4, "Mess", 0},
        {OBJ_KIND_TSWERT, 5, "TS va", 0},
        {OBJ_KIND_WERT, 5, "Value", 2},
        {OBJ_KIND_ZEIT, 8, "Time of ", 0},
        {OBJ_KIND_BMWERT, 8, "BM value", 0},
        {OBJ_KIND_STATUS, 9, "Status", 0},
        {OBJ_KIND_VERRIEGELUNG, 7, "Lock", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CQuObject object(c.kind, kRect);
        EXPECT_EQ(object.GetKind(), c.kind);
        EXPECT_EQ(object.GetRect(), kRect);
        EXPECT_EQ(object.GetLength(), c.length);
        EXPECT_EQ(object.GetText(), c.text);
        EXPECT_EQ(object.GetParam1(), c.param1);
        EXPECT_EQ(object.GetState(), 0);
        EXPECT_EQ(object.GetStateText2(), "0");
        EXPECT_EQ(object.m_strLinkText, " - ");
        EXPECT_EQ(object.m_nArchiveVersion, -1);
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(object.GetStateBitmap(i), nullptr);
            EXPECT_EQ(object.GetStateCodes(i), nullptr);
        }
    }
}

TEST(QuObject, StateTextObjectRendersItsFourStates)
{
    detest::ModelFixture world;
    // The context lets the constructor render all four texts. The object starts in state 1, which
    // is why its text is "01" and its current bitmap is slot 1.
    const CQuObject object(OBJ_KIND_ANWTEXT, kRect, world.Context());
    EXPECT_EQ(object.GetLength(), 2);
    EXPECT_EQ(object.GetState(), 1);
    EXPECT_EQ(object.GetText(), "01");
    const char* texts[] = {"00", "01", "10", "11"};
    EXPECT_EQ(object.GetStateText0(), texts[0]);
    EXPECT_EQ(object.GetStateText1(), texts[1]);
    EXPECT_EQ(object.GetStateText2(), texts[2]);
    EXPECT_EQ(object.GetStateText3(), texts[3]);
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(object.GetStateBitmap(i), nullptr);
        // Two characters in cells 8 wide give 16; the height is twice the character height of 8.
        EXPECT_EQ(object.GetStateBitmap(i)->GetSize(), (plat::Size{16, 16}));
        EXPECT_EQ(*object.GetStateBitmap(i), *world.Context().RenderText(texts[i]));
    }
    // Without glyphs for the digits every bitmap would be blank and the comparisons above would
    // still pass.
    EXPECT_NE(*object.GetStateBitmap(0), *object.GetStateBitmap(3));
    EXPECT_EQ(object.GetCurrentBitmap(), object.GetStateBitmap(1));
}

TEST(QuObject, StateTextObjectWithoutAViewHasNoBitmapsButIsComplete)
{
    // Without a context only the rendering is skipped; texts and state are set as usual.
    const CQuObject object(OBJ_KIND_ANWTEXT, kRect);
    EXPECT_EQ(object.GetText(), "01");
    EXPECT_EQ(object.GetStateText3(), "11");
    EXPECT_EQ(object.GetState(), 1);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(object.GetStateBitmap(i), nullptr);
}

TEST(QuObject, DefaultTextIsCutWithoutSplittingADoubleByteCharacter)
{
    // Must be active before the objects are built, since the cut happens in the constructor.
    detest::ScopedCodePage codePage(932);
    // "ABC" and one double-byte character: the cut at 4 bytes would split it.
    ScopedStrings strings({{3120, "ABC\x82\xA0"}, {3122, "A\x82\xA0XYZ"}});
    // Four bytes would end on the lead byte 82, so a space takes its place and the length stays 4.
    EXPECT_EQ(CQuObject(OBJ_KIND_MDTEXT, kRect).GetText(), "ABC ");
    // At five bytes the character fits whole, so nothing is replaced.
    EXPECT_EQ(CQuObject(OBJ_KIND_WERT, kRect).GetText(), "A\x82\xA0XY");
}

TEST(QuObject, IndexesAboveThreeAreRefused)
{
    CQuObject object;
    object.SetState(2);
    object.SetState(4);
    // Converts to the largest unsigned value and is refused like 4, leaving state 2 in place.
    object.SetState(static_cast<unsigned>(-1));
    EXPECT_EQ(object.GetState(), 2);

    EXPECT_EQ(object.GetStateBitmap(4), nullptr);
    EXPECT_EQ(object.GetStateCodes(7), nullptr);
    EXPECT_FALSE(object.SetStateBitmap(4, std::make_unique<plat::MonoBitmap>(8, 8)));
    EXPECT_FALSE(object.SetStateCodes(4, {1, 2}));
    // A refused write must not land in a valid slot either, as index 4 would if it wrapped to 0.
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(object.GetStateBitmap(i), nullptr);
        EXPECT_EQ(object.GetStateCodes(i), nullptr);
    }
}

TEST(QuObject, StateSlotsReplaceAndEmpty)
{
    CQuObject object;
    // Has to precede SetCurrentBitmap, which stores into the slot of the current state.
    object.SetState(3);
    object.SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(8, 8));
    ASSERT_NE(object.GetStateBitmap(3), nullptr);
    EXPECT_EQ(object.GetCurrentBitmap(), object.GetStateBitmap(3));

    EXPECT_TRUE(object.SetStateBitmap(3, std::make_unique<plat::MonoBitmap>(16, 4)));
    EXPECT_EQ(object.GetStateBitmap(3)->GetSize(), (plat::Size{16, 4}));
    // Null is a valid value that empties the slot, so the call still succeeds.
    EXPECT_TRUE(object.SetStateBitmap(3, nullptr));
    EXPECT_EQ(object.GetStateBitmap(3), nullptr);

    EXPECT_TRUE(object.SetStateCodes(1, {7, 8, 9}));
    ASSERT_NE(object.GetStateCodes(1), nullptr);
    EXPECT_EQ(*object.GetStateCodes(1), (std::vector<std::uint8_t>{7, 8, 9}));
    // An empty list clears the slot, and the getter then returns null, not an empty vector.
    EXPECT_TRUE(object.SetStateCodes(1, {}));
    EXPECT_EQ(object.GetStateCodes(1), nullptr);
}

TEST(QuObject, CopyIsDeepAndLeavesOutWhatIsNeverCopied)
{
    detest::ModelFixture world;
    auto source = std::make_unique<CQuObject>(OBJ_KIND_ANWTEXT, kRect, world.Context());
    // The values differ from the defaults, so a field the copy forgets shows up.
    source->SetOption(1);
    source->SetStartFlag(1);
    source->SetLink(10);
    source->SetParam2(7);
    source->m_dwParam3 = 99;
    source->SetLinkText("A, A, A");
    source->SetTentativeRect(1, 2, 3, 4);
    source->m_nArchiveVersion = 4;
    source->SetStateCodes(2, {1, 2, 3});

    const CQuObject copy(*source);
    detest::ExpectSameRecord(copy, *source);
    EXPECT_EQ(copy.m_strLinkText, "A, A, A");
    EXPECT_EQ(copy.GetTentativeRect(), plat::Rect{});
    EXPECT_EQ(copy.m_nArchiveVersion, -1);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.GetStateCodes(i), nullptr);
        // Different pointers with equal pixels, as compared above, prove that the bitmaps were
        // duplicated.
        EXPECT_NE(copy.GetStateBitmap(i), source->GetStateBitmap(i));
    }

    // The copy's bitmaps are its own.
    const plat::MonoBitmap expected = *copy.GetStateBitmap(0);
    // Destroying the source shows that the copy does not depend on its memory.
    source.reset();
    EXPECT_EQ(*copy.GetStateBitmap(0), expected);
}

TEST(QuObject, StartFlagIsExclusiveOnTheCurrentPageFromIndexTwo)
{
    detest::ModelFixture world;
    world.ResetPages();
    CDisplayPage* page = world.Pages().GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetObjectCount(), 2);
    for (int i = 0; i < 3; ++i)
        page->AddObject(std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, kRect));
    auto flags = [&] {
        std::vector<int> all;
        for (int i = 0; i < page->GetObjectCount(); ++i)
            all.push_back(page->GetObjectAt(i)->GetStartFlag());
        return all;
    };
    // The lines never carry the flag through the dialogs, but are never touched either.
    page->SetStartFlag(0, 1, false);
    page->SetStartFlag(2, 1, false);
    page->SetStartFlag(4, 1, false);

    // Exclusive setting clears the flag at 2 and 4 but leaves index 0, a line, alone.
    page->SetStartFlag(3, 1, true);
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0, 1, 0}));

    page->SetStartFlag(2, 1, false);
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 1, 1, 0}));

    // Writing 0 clears only index 3; the exclusive argument does not reach index 2 here.
    page->SetStartFlag(3, 0, true);
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 1, 0, 0}));
}

TEST(QuObject, KindIconComesFromTheDataFolderInItsColoursElseFromTheBundle)
{
    detest::ModelFixture world;
    QTemporaryDir dataDir;
    ASSERT_TRUE(dataDir.isValid());
    world.m_settings.m_strDataDir = dataDir.path().toStdString();
    // Leaves no fallback picture, so the first checks find neither file nor bundle icon.
    world.m_settings.m_kindIconPictures.clear();

    for (std::uint16_t kind : {OBJ_KIND_TEXT, OBJ_KIND_BITMAP, OBJ_KIND_SYMBOL, OBJ_KIND_SYMBOL2})
        EXPECT_FALSE(CQuObject(kind, kRect, world.Context()).CreateKindIcon());

    // No icon files: the bundle's picture of the kind, bitmaps 206 to 213,
    // as the settings hand them; none without one.
    for (std::uint16_t kind = OBJ_KIND_MDTEXT; kind <= OBJ_KIND_ANWTEXT; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(CQuObject(kind, kRect, world.Context()).CreateKindIcon());
        // The width depends on the kind, so an icon taken from the wrong kind fails on size.
        QImage picture(3 + kind, 2, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 0, 0));
        picture.setPixel(1, 1, qRgb(255, 255, 255));
        // Keys run from 202 + 4 = 206 to 202 + 11 = 213.
        world.m_settings.m_kindIconPictures[202 + kind] = picture;
        const auto icon = CQuObject(kind, kRect, world.Context()).CreateKindIcon();
        ASSERT_TRUE(icon);
        EXPECT_TRUE(detest::SamePicture(*icon, picture.convertToFormat(QImage::Format_RGB32), "bundle"));
    }

    // Colour icons in the data folder keep their colours.
    for (const char* name : {"colour4_5x2", "colour8_33x17"}) {
        SCOPED_TRACE(name);
        const QString source = QStringLiteral(DE_SOURCE_DIR "/tests/data/bmp/") + name;
        const QString target = QDir(dataDir.path()).filePath("dowert.bmp");
        // QFile::copy does not overwrite, so the previous round's icon has to go first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(source + ".bmp", target));
        // The bundle picture for this kind is still registered, so a match proves that the file
        // takes precedence.
        const auto icon = CQuObject(OBJ_KIND_WERT, kRect, world.Context()).CreateKindIcon();
        ASSERT_TRUE(icon);
        EXPECT_TRUE(
            detest::SamePicture(*icon, QImage(source + ".ppm").convertToFormat(QImage::Format_RGB32), name));
    }
}
