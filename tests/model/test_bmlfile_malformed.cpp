// Files the ".bml" reader must refuse without changing the object or
// crashing, and writes that must leave no half file behind.
#include "model/bmlfile.h"

#include "model/quobject.h"
#include "tests/model/test_quobject_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

std::filesystem::path Fixture(const char* name)
{
    return std::filesystem::path(DE_SOURCE_DIR) / "tests/data/bml" / name;
}

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    // The stream writes plain characters, so the bytes are passed through a cast. Binary mode
    // keeps line feeds from being changed on the way.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A template with non-default values everywhere, to see that nothing moves.
std::unique_ptr<CQuObject> Keeper()
{
    // Kind, text, link, rectangle, state and bitmap all differ from what the patched files
    // contain, so a field taken over from a refused file shows up in the comparison.
    auto object = std::make_unique<CQuObject>();
    object->SetKind(OBJ_KIND_TSWERT);
    object->SetText("keep");
    object->SetLink(77);
    object->SetRect(1, 2, 3, 4);
    object->SetState(2);
    object->SetStateBitmap(2, std::make_unique<plat::MonoBitmap>(9, 3));
    object->m_nArchiveVersion = 5;
    return object;
}

Bytes Patched(Bytes bytes, std::size_t offset, const Bytes& patch)
{
    // Overwrites in place and does not grow the vector, so offset plus patch has to stay within
    // the file.
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

} // namespace

TEST(BmlFileMalformed, RefusedFilesLeaveTheObjectAsItWas)
{
    const Bytes text = ReadAll(Fixture("text_v5.bml"));
    const Bytes states = ReadAll(Fixture("anwtext_v5.bml"));
    struct Case
    {
        const char* name;
        Bytes file;
    };
    // In the text file the kind is at 0x08, the text length at 0x20, the rectangle at 0x22, the
    // state at 0x32 and the count at 0x36. The rectangle is 0, 16, 8, 32, so a left edge of 9 lies
    // past the right edge of 8, and a left edge of -2147483648 makes a width no int can hold. Of
    // the file's 64 bytes 31 follow the length byte, so a length of 32 is one too many.
    const Case cases[] = {
        {"bad magic", Patched(text, 0, {'B', 'M', 'P', ' '})},
        {"a .bmp file", Patched(text, 0, {'B', 'M', 0x40, 0x00})},
        {"state 4", Patched(text, 0x32, {4, 0, 0, 0})},
        {"state 7", ReadAll(Fixture("bad_state7.bml"))},
        {"state -1", Patched(text, 0x32, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"kind 12", Patched(text, 0x08, {12, 0})},
        {"rectangle turned inside out", Patched(text, 0x22, {9, 0, 0, 0})},
        {"rectangle wider than an int holds", Patched(text, 0x22, {0, 0, 0, 0x80})},
        {"rectangle taller than an int holds", Patched(text, 0x26, {0, 0, 0, 0x80})},
        {"kind 0xFFFF", Patched(text, 0x08, {0xFF, 0xFF})},
        {"text longer than the file", ReadAll(Fixture("bad_lying_text.bml"))},
        {"text length one too many", Patched(text, 0x20, {0x20})},
        {"wide string", Patched(text, 0x20, {0xFF, 0xFE, 0xFF, 0x01})},
        // Entry 0 of the state-text file starts at 0x45: present, width, height.
        {"bitmap taller than the file", Patched(states, 0x49, {0x10, 0x01})},
        {"bitmap wider than the file", Patched(states, 0x47, {0xFF, 0x7F})},
        {"negative width", Patched(states, 0x47, {0xF0, 0xFF})},
        {"negative height", Patched(states, 0x49, {0x00, 0x80})},
        {"count beyond the entries", Patched(text, 0x36, {0xFF, 0x7F, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = Keeper();
        // Copied before the decode, so the comparison is with the object's own earlier state and
        // not with a second one built the same way.
        const CQuObject before(*object);
        EXPECT_FALSE(DecodeBml(c.file, *object));
        detest::ExpectSameRecord(*object, before);
        EXPECT_EQ(object->m_nArchiveVersion, 5);
        EXPECT_EQ(object->m_strLinkText, " - ");
    }
}

TEST(BmlFileMalformed, OtherVersionsAreRefusedButRemembered)
{
    for (std::uint8_t version : {0, 3, 6, 0xFF}) {
        SCOPED_TRACE(version);
        const auto object = Keeper();
        const CQuObject before(*object);
        // Only the low byte of the version is replaced. The upper three are zero in the fixture,
        // so 0xFF reads as 255.
        EXPECT_FALSE(DecodeBml(Patched(ReadAll(Fixture("text_v5.bml")), 4, {version}), *object));
        detest::ExpectSameRecord(*object, before);
        // The version is the one thing a refused file may change. The other fields must still
        // match the copy.
        EXPECT_EQ(object->m_nArchiveVersion, version);
    }
}

TEST(BmlFileMalformed, EveryTruncationIsRefused)
{
    // One fixture of each version, as their layouts differ by the start flag.
    for (const char* name : {"anwtext_v5.bml", "symbol_count6_v4.bml"}) {
        const Bytes file = ReadAll(Fixture(name));
        // Tries each length from nothing to one byte short of the whole file. None may pass, so no
        // field at the end can be treated as optional.
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(testing::Message() << name << " cut to " << length);
            // Made anew for each length, so damage from one refused file can't hide in the next
            // comparison.
            const auto object = Keeper();
            const CQuObject before(*object);
            EXPECT_FALSE(DecodeBml(std::span<const std::uint8_t>(file).first(length), *object));
            detest::ExpectSameRecord(*object, before);
        }
    }
}

TEST(BmlFileMalformed, LoadFromBmlRefusesMissingAndCutFiles)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    CQuObject object;
    EXPECT_FALSE(object.LoadFromBml((folder / "missing.bml").string()));
    // The path exists but is a folder, so checking for existence alone would not be enough to
    // refuse it.
    EXPECT_FALSE(object.LoadFromBml(folder.string()));

    const Bytes file = ReadAll(Fixture("anwtext_v5.bml"));
    WriteAll(folder / "cut.bml", Bytes(file.begin(), file.end() - 1));
    EXPECT_FALSE(object.LoadFromBml((folder / "cut.bml").string()));
    // A failed load clears the flag, while the kind keeps its default although the cut file starts
    // with that of a state text.
    EXPECT_FALSE(object.m_bArchiveOK);
    EXPECT_EQ(object.GetKind(), OBJ_KIND_TEXT);
}

TEST(BmlFileMalformed, AFailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "symbol.bml";
    // Any complete file will do as the old content, since it is only compared byte for byte after
    // the failed saves.
    const Bytes old = ReadAll(Fixture("anwtext_v5.bml"));
    WriteAll(path, old);

    // A bitmap wider than the record's WORD sizes can carry cannot be stored.
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
    // The reader takes widths as signed words, which end at 32767, so 40000 would come back
    // negative.
    object.SetStateBitmap(1, std::make_unique<plat::MonoBitmap>(40000, 1));
    EXPECT_FALSE(object.SaveToBml(path.string()));
    EXPECT_EQ(ReadAll(path), old);
    // Nor a rectangle that its reader refuses.
    CQuObject inverted(OBJ_KIND_SYMBOL, {8, 0, 0, 8});
    // Left is 8 and right is 0. The save has to fail before the existing file is touched, as the
    // comparison after it shows.
    EXPECT_FALSE(inverted.SaveToBml(path.string()));
    EXPECT_EQ(ReadAll(path), old);

    // Saving does not create missing folders: it fails, and the folder is still absent afterwards.
    EXPECT_FALSE(CQuObject().SaveToBml((path.parent_path() / "no such folder" / "x.bml").string()));
    EXPECT_FALSE(std::filesystem::exists(path.parent_path() / "no such folder"));
}
