/*
 * Checks language bundles at three levels: parsing the byte format, reading a module file from a
 * folder, and installing a parsed bundle into the code page and a string table. Small builders
 * compose bundles from little-endian words, length-prefixed texts and nested menu entries, without
 * checking what they are given, so a test can pass them values the parser must refuse.
 * SampleRecords supplies the valid set that most refusal cases damage in one place. The load tests
 * use built modules or files written to a temporary folder, and tell a missing file (NotFound)
 * from one that is present but unreadable as a bundle (NotUsable).
 */
#include "platform/archive.h"
#include "platform/langbundle.h"
#include "platform/langbundle_format.h"
#include "platform/stringtable.h"
#include "tests/platform/elfmodule.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes bundles the way the generator does, so each test can break one thing.
struct Record
{
    std::uint16_t type;
    std::uint32_t id;
    Bytes payload;
    // Zero in a valid record. It is a field of its own so that a test can set it and see the
    // bundle refused.
    std::uint16_t reserved = 0;
};

// A text inside a menu or accelerator record: a 16-bit byte count, then the bytes with no
// terminator. String records do not use this form; their payload is the bare text and the record's
// size gives its length.
Bytes Text(std::string_view text)
{
    plat::ArchiveWriter w;
    w.WriteWord(static_cast<std::uint16_t>(text.size()));
    w.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return w.Data();
}

// Joins the parts in order. A braced number among them, such as {2}, is a list of one byte with
// that value, not a vector of two bytes.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Low byte first, whatever the host's byte order: 1252 is 0x04E4 and becomes E4 04.
Bytes Word(std::uint16_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

// The low word comes first, so all four bytes are little-endian: 57600 is 0xE100 and becomes 00 E1
// 00 00.
Bytes DWord(std::uint32_t v)
{
    return Cat({Word(static_cast<std::uint16_t>(v)), Word(static_cast<std::uint16_t>(v >> 16))});
}

// The header takes 12 bytes: the magic at 0, the version at 4, the code page at 6 and the record
// count at 8. The refusal tests patch bytes at these offsets, so a change of layout here must be
// followed there. Each record then has its type, reserved word, id and payload size, another 12
// bytes, before the payload.
Bytes Bundle(const std::vector<Record>& records, std::uint16_t codePage = 1252)
{
    Bytes out = {'D', 'E', 'L', 'B'};
    out = Cat({out, Word(plat::bundle::kVersion), Word(codePage),
               DWord(static_cast<std::uint32_t>(records.size()))});
    for (const Record& r : records)
        out = Cat({out, Word(r.type), Word(r.reserved), DWord(r.id),
                   DWord(static_cast<std::uint32_t>(r.payload.size())), r.payload});
    return out;
}

// The record types are written out as numbers here, so renumbering them in the platform code alone
// makes these tests fail.
constexpr std::uint16_t kString = 1, kMenu = 2, kAccel = 3, kBitmap = 4, kCursor = 5, kIcon = 6;

// A 2 x 1 picture: one transparent and one red pixel.
Bytes Picture(std::uint16_t width = 2, std::uint16_t height = 1, const Bytes& pixels = {0, 1})
{
    // Size, number of colours, the colours as 0xAARRGGBB, then one byte per pixel that indexes the
    // colours. The defaults give 2 + 2 + 2 + 4 + 4 + 2 = 16 bytes. The colour count stays 2
    // whatever pixels are passed, so an index of 2 is out of range.
    return Cat({Word(width), Word(height), Word(2), DWord(0x00000000), DWord(0xFFFF0000), pixels});
}

// A menu entry starts with a byte for its kind: 1 is a command, 2 a separator with nothing after
// it, 3 a popup.
Bytes Command(std::uint32_t command, std::string_view text)
{
    return Cat({{1}, DWord(command), Text(text)});
}

// The count covers the popup's direct entries only; a nested popup counts as one and carries its
// own count. Nothing here compares the count with the entries passed.
Bytes Popup(std::string_view text, std::uint16_t count, const Bytes& entries)
{
    return Cat({{3}, Text(text), Word(count), entries});
}

// File > New, a separator, and a popup with one entry.
Bytes SampleMenu()
{
    // The leading word counts the top-level entries. "&File" has three direct entries, and "&One"
    // belongs to the count of "&More".
    return Cat({Word(1),
                Popup("&File", 3,
                      Cat({Command(57600, "&New\tCtrl+N"), {2}, Popup("&More", 1, Command(2005, "&One"))}))});
}

// A table with exactly one accelerator; the key is text, which the parser has to turn into a key
// combination.
Bytes Accelerators(std::uint32_t command, std::string_view key)
{
    return Cat({Word(1), DWord(command), Text(key)});
}

std::vector<Record> SampleRecords()
{
    // One record of each type. Ids are separate per type, so the menu, the accelerators and the
    // icon can share 100. The string ends in 0xE4, a byte outside ASCII that must come through
    // unchanged.
    return {
        {kString, 3073, Bytes{'O', 'p', 'e', 'n', ' ', '%', 's', 0xE4}},
        {kMenu, 100, SampleMenu()},
        {kAccel, 100, Accelerators(57600, "Ctrl+N")},
        {kBitmap, 201, Picture()},
        {kCursor, 300, Cat({Word(1), Word(0), Picture()})},
        {kIcon, 100, Picture()},
    };
}

TEST(LanguageBundleParse, ReadsEveryKindOfResource)
{
    std::string error;
    // In code page 932 the string's last byte, 0xE4, is a lead byte without its trail byte. The
    // parser still has to hand the text back as raw bytes.
    const auto bundle = plat::ParseLanguageBundle(Bundle(SampleRecords(), 932), &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->CodePage(), 932);
    ASSERT_NE(bundle->String(3073), nullptr);
    EXPECT_EQ(*bundle->String(3073), "Open %s\xE4");
    EXPECT_EQ(bundle->String(3074), nullptr);

    const std::vector<plat::MenuEntry>* menu = bundle->Menu(100);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->size(), 1u);
    const plat::MenuEntry& file = menu->front();
    EXPECT_EQ(file.kind, plat::MenuEntry::Kind::Popup);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[0].command, 57600);
    EXPECT_EQ(file.entries[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.entries[1].kind, plat::MenuEntry::Kind::Separator);
    ASSERT_EQ(file.entries[2].entries.size(), 1u);
    EXPECT_EQ(file.entries[2].entries[0].command, 2005);

    const std::vector<plat::Accelerator>* keys = bundle->Accelerators(100);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->size(), 1u);
    EXPECT_EQ(keys->front().key, QKeyCombination(Qt::CTRL, Qt::Key_N));
    EXPECT_EQ(keys->front().command, 57600);

    const QImage* bitmap = bundle->Bitmap(201);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(2, 1));
    EXPECT_EQ(bitmap->pixel(0, 0), 0x00000000u);
    EXPECT_EQ(bitmap->pixel(1, 0), 0xFFFF0000u);
    ASSERT_NE(bundle->Cursor(300), nullptr);
    // The cursor's payload puts the hot spot, x then y, before the picture: Word(1), Word(0) gives
    // {1, 0}.
    EXPECT_EQ(bundle->Cursor(300)->hotSpot, (plat::Point{1, 0}));
    EXPECT_NE(bundle->Icon(100), nullptr);
    // An icon has id 100 but no bitmap does, so a lookup must go by type as well as by id.
    EXPECT_EQ(bundle->Bitmap(100), nullptr);
}

struct Malformed
{
    const char* what;
    std::function<Bytes()> bytes;
};

TEST(LanguageBundleParse, RefusesMalformedBundles)
{
    // Returns a function that builds the damaged bundle later, when its case runs. It captures the
    // change by value because the argument is gone by then.
    auto with = [](const std::function<void(std::vector<Record>&)>& change, std::uint16_t codePage = 1252) {
        return [change, codePage] {
            std::vector<Record> records = SampleRecords();
            change(records);
            return Bundle(records, codePage);
        };
    };
    // Appends one bad record to the valid set. The added ids, such as 5, 101, 202 and 301, are
    // free in SampleRecords, so the record is not refused merely as a duplicate.
    auto add = [&](const Record& record) {
        return with([record](std::vector<Record>& r) { r.push_back(record); });
    };
    // One byte over the limit, so the case tests the limit itself.
    const std::string longText(plat::bundle::kMaxStringBytes + 1, 'x');
    Bytes deepMenu = Command(1, "x");
    // The loop runs kMaxMenuDepth + 1 times and so wraps the command in that many popups.
    for (int depth = 0; depth <= plat::bundle::kMaxMenuDepth; ++depth)
        deepMenu = Popup("p", 1, deepMenu);
    Bytes manyEntries;
    // Separators are the smallest entries, one byte each. The case announces the same
    // kMaxMenuEntries + 1 entries, so count and content agree and only the limit is broken.
    for (int i = 0; i <= plat::bundle::kMaxMenuEntries; ++i)
        manyEntries = Cat({manyEntries, {2}});

    // Several cases sit just past a bound. The pixel index 2 fails because two colours allow 0 and
    // 1, and the hot spot x of 2 fails because a picture 2 wide has columns 0 and 1. A 2 x 2
    // picture needs four pixels and gets two. In "menu text beyond its record" the text claims 200
    // bytes and has one.
    const std::vector<Malformed> cases = {
        {"empty input", [] { return Bytes(); }},
        {"wrong magic",
         [] {
             Bytes b = Bundle({});
             b[0] = 'X';
             return b;
         }},
        {"unknown version",
         [] {
             Bytes b = Bundle({});
             // Low byte of the version.
             b[4] = 2;
             return b;
         }},
        {"unknown code page", with([](auto&) {}, 437)},
        {"record count beyond the limit",
         [] {
             Bytes b = Bundle({});
             // The count becomes 0xFFFF, or 65535, with no record behind it.
             b[8] = 0xFF;
             b[9] = 0xFF;
             return b;
         }},
        {"more records announced than present",
         [] {
             Bytes b = Bundle(SampleRecords());
             // Six records are present and seven are announced, so the parser reaches the end of
             // the input while it expects another record header.
             b[8] += 1;
             return b;
         }},
        {"bytes after the last record",
         [] {
             return Cat({Bundle(SampleRecords()), {0}});
         }},
        {"id 0", add({kString, 0, {'a'}})},
        {"id above 16 bits", add({kString, 0x10000, {'a'}})},
        {"reserved field set", add({kString, 5, {'a'}, 1})},
        {"unknown record type", add({7, 5, {}})},
        {"a resource given twice", add({kString, 3073, {'a'}})},
        {"string with a NUL", add({kString, 5, {'a', 0, 'b'}})},
        {"string too long", add({kString, 5, Bytes(longText.begin(), longText.end())})},
        {"menu entry of unknown kind", add({kMenu, 101, Cat({Word(1), {9}})})},
        {"menu command 0", add({kMenu, 101, Cat({Word(1), Command(0, "x")})})},
        {"menu text beyond its record", add({kMenu, 101, Cat({Word(1), {1}, DWord(5), Word(200), {'x'}})})},
        {"menu nested too deep", add({kMenu, 101, Cat({Word(1), deepMenu})})},
        {"menu with too many entries",
         add({kMenu, 101,
              Cat({Word(static_cast<std::uint16_t>(plat::bundle::kMaxMenuEntries + 1)), manyEntries})})},
        {"menu with bytes left over", add({kMenu, 101, Cat({Word(0), {2}})})},
        {"accelerator key Qt does not know", add({kAccel, 101, Accelerators(5, "Ctrl+Nothing")})},
        {"accelerator of two keys", add({kAccel, 101, Accelerators(5, "Ctrl+A, B")})},
        {"accelerator without key", add({kAccel, 101, Accelerators(5, "")})},
        {"picture of width 0", add({kBitmap, 202, Picture(0, 1, {})})},
        {"picture wider than the limit",
         add({kBitmap, 202,
              Picture(plat::bundle::kMaxImageSide + 1, 1, Bytes(plat::bundle::kMaxImageSide + 1, 0))})},
        {"picture without colours", add({kBitmap, 202, Cat({Word(1), Word(1), Word(0), {0}})})},
        {"picture with a colour index beyond its colours", add({kBitmap, 202, Picture(2, 1, {0, 2})})},
        {"picture with pixels missing", add({kBitmap, 202, Picture(2, 2, {0, 1})})},
        {"picture with bytes left over", add({kBitmap, 202, Picture(2, 1, {0, 1, 1})})},
        {"cursor hot spot outside the picture", add({kCursor, 301, Cat({Word(2), Word(0), Picture()})})},
    };
    // A refusal has two parts: no bundle, and a reason in the error text.
    for (const Malformed& c : cases) {
        std::string error;
        EXPECT_EQ(plat::ParseLanguageBundle(c.bytes(), &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(LanguageBundleParse, RefusesEveryCutOfAValidBundle)
{
    const Bytes whole = Bundle(SampleRecords());
    // The uncut bundle must parse first; otherwise the refusals below would prove nothing about
    // the cuts.
    ASSERT_NE(plat::ParseLanguageBundle(whole), nullptr);
    // Covers each length from 0 to one byte short of the whole, so cuts fall inside the header,
    // the record headers and the payloads.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(plat::ParseLanguageBundle(std::span(whole).first(size)), nullptr) << size;
}

std::filesystem::path BuiltBundleFolder()
{
    return std::filesystem::path(DE_BINARY_DIR) / "bin";
}

// Replaces a file of the same name, and the data is complete once the QFile is destroyed on
// return. A failed assertion leaves only this helper; the calling test records the failure and
// carries on.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    QFile file(QFile::decodeName(path.c_str()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

TEST(LanguageBundleLoad, LoadsTheBuiltBundleFromTheProgramFolder)
{
    const plat::BundleLoad load = plat::LoadLanguageBundle(BuiltBundleFolder(), "quresXb.dll");
    ASSERT_EQ(load.status, plat::BundleStatus::Loaded) << load.detail;
    ASSERT_NE(load.bundle, nullptr);
    EXPECT_EQ(load.bundle->CodePage(), 1252);
}

TEST(LanguageBundleLoad, FindsOnlyWhatIsInTheGivenFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // The built bundle is there, but not in this folder.
    EXPECT_EQ(plat::LoadLanguageBundle(folder, "quresXb.dll").status, plat::BundleStatus::NotFound);
    // A relative folder is not accepted, nor is a name with a path in it. Joined as plain text,
    // the two paths below would lead back to the built bundle, so only a check of the name itself
    // gives NotFound.
    EXPECT_EQ(plat::LoadLanguageBundle("bin", "quresXb.dll").status, plat::BundleStatus::NotFound);
    EXPECT_EQ(plat::LoadLanguageBundle(BuiltBundleFolder().parent_path(), "bin/quresXb.dll").status,
              plat::BundleStatus::NotFound);
    EXPECT_EQ(plat::LoadLanguageBundle(BuiltBundleFolder() / "sub", "../quresXb.dll").status,
              plat::BundleStatus::NotFound);

    // The same module under another name in this folder does load, so the earlier results came
    // from the place and not from the file.
    std::filesystem::copy_file(BuiltBundleFolder() / "quresXb.dll", folder / "quresXc.dll");
    EXPECT_EQ(plat::LoadLanguageBundle(folder, "quresXc.dll").status, plat::BundleStatus::Loaded);
}

TEST(LanguageBundleLoad, AFileThatIsNoBundleModuleIsNotUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // The bundle's own bytes are data, not a module.
    WriteFile(folder / "quresXd.dll", Bundle(SampleRecords()));
    // The file exists, so the result must be NotUsable with a reason, not NotFound.
    const plat::BundleLoad load = plat::LoadLanguageBundle(folder, "quresXd.dll");
    EXPECT_EQ(load.status, plat::BundleStatus::NotUsable);
    EXPECT_EQ(load.bundle, nullptr);
    EXPECT_FALSE(load.detail.empty());
}

// The module is read, never loaded: code in it does not run.
TEST(LanguageBundleLoad, RunsNothingOfTheModule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::copy_file(DE_BUNDLE_WITH_CONSTRUCTOR, folder / "quresXe.dll");
    const std::filesystem::path mark = folder / "constructor-ran";
    // Hands the module's constructor the path to leave its mark at. The path lies in a new
    // temporary folder, so no earlier run can have left a file there. The variable is unset right
    // after the load to keep it from later tests.
    ASSERT_EQ(::setenv("DE_BUNDLE_CONSTRUCTOR_MARK", mark.c_str(), 1), 0);
    const plat::BundleLoad load = plat::LoadLanguageBundle(folder, "quresXe.dll");
    ::unsetenv("DE_BUNDLE_CONSTRUCTOR_MARK");
    // The load has to succeed for the missing mark to mean anything: a refused module would leave
    // no mark either.
    EXPECT_EQ(load.status, plat::BundleStatus::Loaded) << load.detail;
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the module's constructor ran";
}

// The module's tables lie at its end: a module cut anywhere is refused.
TEST(LanguageBundleLoad, ACutModuleIsNotUsable)
{
    QFile built(QFile::decodeName((BuiltBundleFolder() / "quresXb.dll").c_str()));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // An ELF64 header is 64 bytes long, so 63 cuts into the header and 64 leaves nothing but the
    // header. Length 0 is an empty file, and half the module keeps the header but loses the tables
    // at the end.
    for (const qsizetype length : {qsizetype{0}, qsizetype{63}, qsizetype{64}, module.size() / 2}) {
        SCOPED_TRACE(length);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(module.constData());
        WriteFile(folder / "quresXf.dll", Bytes(bytes, bytes + length));
        EXPECT_EQ(plat::LoadLanguageBundle(folder, "quresXf.dll").status, plat::BundleStatus::NotUsable);
    }
}

// Tables shaped to keep a lookup busy: the module is refused, with why.
TEST(LanguageBundleLoad, AModuleOfHostileTablesIsNotUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // Every section a symbol table over one of 320,000 symbols: 12 MiB.
    WriteFile(folder / "quresXg.dll", elftest::NamesThatNeverEnd(4096, 320000, 65533));
    const plat::BundleLoad load = plat::LoadLanguageBundle(folder, "quresXg.dll");
    EXPECT_EQ(load.status, plat::BundleStatus::NotUsable);
    EXPECT_FALSE(load.detail.empty());
}

// Installing changes the process-wide code page, so the test first pins it to 1252; the 936 read
// back can then only come from the bundle.
TEST(LanguageBundleInstall, SetsTheCodePageAndAddsTheStrings)
{
    const detest::ScopedCodePage codePage(1252);
    const auto bundle = plat::ParseLanguageBundle(Bundle(SampleRecords(), 936));
    ASSERT_NE(bundle, nullptr);
    plat::StringTable table;
    // The bundle has no string 57344, so its survival shows that installing adds to the table
    // instead of replacing it.
    table.Set(57344, "Title");
    plat::InstallLanguageBundle(*bundle, table);
    EXPECT_EQ(plat::CodePage::Current().Number(), 936);
    ASSERT_NE(table.Find(3073), nullptr);
    EXPECT_EQ(*table.Find(3073), "Open %s\xE4");
    ASSERT_NE(table.Find(57344), nullptr);
    EXPECT_EQ(*table.Find(57344), "Title");
}

} // namespace
