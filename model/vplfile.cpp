/*
 * Turns a display page and its font glyphs into the bytes of a page file and back. EncodeVpl
 * checks the page, then writes header, background, glyphs and objects into one ArchiveWriter;
 * DecodeVpl takes them from an ArchiveReader in the same order, so a change to one side needs its
 * match on the other. The stream holds counts but no section lengths, so a step that takes a wrong
 * number of bytes misplaces what follows. The read helpers fill one shared VplContent and report
 * failure by false, after which DecodeVpl drops the partial content.
 */
#include "model/vplfile.h"

#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/archive.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kPresent = 1;
constexpr std::uint16_t kAbsent = 0;

bool IsUsable(const plat::DisplayGeometry& g)
{
    return g.width > 0 && g.height > 0 && g.charWidth > 0 && g.charHeight > 0;
}

// Page commands and title edits rely on the title and the bottom line.
bool HasLines(const CQuObject* title, const CQuObject* bottom)
{
    return title != nullptr && bottom != nullptr && title->GetKind() == OBJ_KIND_TEXT &&
           bottom->GetKind() == OBJ_KIND_TEXT;
}

// The reader takes every glyph as one cell, so each is written as one cell.
void WriteGlyph(plat::ArchiveWriter& out, const plat::MonoBitmap* glyph, const plat::DisplayGeometry& g)
{
    // An empty slot is still written, as a marker, so that the glyphs behind it keep their index.
    if (glyph == nullptr) {
        out.WriteWord(kAbsent);
        return;
    }
    out.WriteWord(kPresent);
    if (glyph->Width() == g.charWidth && glyph->Height() == g.charHeight) {
        out.WriteMonoBits(*glyph);
        return;
    }
    plat::MonoBitmap cell(g.charWidth, g.charHeight);
    cell.BitBlt(0, 0, g.charWidth, g.charHeight, glyph, 0, 0, plat::RasterOp::SrcCopy);
    out.WriteMonoBits(cell);
}

// False when an object's record could not be stored whole.
bool WriteObjects(plat::ArchiveWriter& out, const CDisplayPage& page)
{
    plat::Archive ar(out);
    out.WriteDWord(static_cast<std::uint32_t>(page.GetObjectCount()));
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CQuObject* object = page.GetObjectAt(i);
        out.WriteObjectTag(CQuObject::kClassName, CQuObject::kSchema);
        // The flag is how a record reports failure. It is set before each call, so that a false
        // left from an earlier save does not count, and tested right after.
        object->m_bArchiveOK = true;
        object->Serialize(ar);
        if (!object->m_bArchiveOK)
            return false;
    }
    return true;
}

bool ReadBackground(plat::ArchiveReader& in, const plat::DisplayGeometry& g, VplContent& content)
{
    // Unlike a glyph, the background has to be there: an absent marker refuses the file.
    if (in.ReadWord() != kPresent || !in.Ok())
        return false;
    content.background = in.ReadMonoBitmap(g.width, g.height);
    return content.background != nullptr;
}

bool ReadGlyphs(plat::ArchiveReader& in, const plat::DisplayGeometry& g, VplContent& content)
{
    const std::uint32_t count = in.ReadDWord();
    if (!in.Ok() || count > kVplMaxGlyphs)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t marker = in.ReadWord();
        // A failed read gives 0, which equals the absent marker, so the error is tested before the
        // marker.
        if (!in.Ok())
            return false;
        if (marker != kPresent) {
            // The empty slot keeps the order: with markers 1, 0, 1 the last glyph lands at index
            // 2.
            content.glyphs.emplace_back();
            continue;
        }
        std::unique_ptr<plat::MonoBitmap> glyph = in.ReadMonoBitmap(g.charWidth, g.charHeight);
        if (glyph == nullptr)
            return false;
        content.glyphs.push_back(std::move(glyph));
    }
    return true;
}

// Every entry takes at least its tag's two bytes, so a lying count ends
// with the input. Any record that fails ends the whole file: the stream
// behind it is no longer aligned.
bool ReadObjects(plat::ArchiveReader& in, std::uint32_t version, VplContent& content)
{
    const std::uint32_t count = in.ReadDWord();
    plat::Archive ar(in);
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        const plat::ObjectTag tag = in.ReadObjectTag(CQuObject::kClassName, CQuObject::kSchema);
        if (tag == plat::ObjectTag::Null)
            continue;
        if (tag != plat::ObjectTag::Object)
            return false;
        auto object = std::make_unique<CQuObject>();
        object->m_nArchiveVersion = static_cast<int>(version);
        object->m_bArchiveOK = true;
        object->Serialize(ar);
        if (!object->m_bArchiveOK || !in.Ok())
            return false;
        // From now on it follows the document, and its link belongs to another device.
        object->m_nArchiveVersion = -1;
        object->SetLink(0);
        content.objects.push_back(std::move(object));
    }
    // Null entries were skipped above, so the title and the bottom line are the first two real
    // objects, not the first two entries. The size test guards the two accesses.
    return in.Ok() && content.objects.size() >= 2 &&
           HasLines(content.objects[0].get(), content.objects[1].get());
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeVpl(const plat::DisplayGeometry& geometry,
                                                   const CDisplayPage& page,
                                                   std::span<const std::unique_ptr<plat::MonoBitmap>> glyphs)
{
    const plat::MonoBitmap* background = page.GetBackground();
    // DecodeVpl sizes the background from the geometry alone and refuses a page without its two
    // text lines, so a page that breaks either rule is not written.
    if (!IsUsable(geometry) || background == nullptr || background->Width() != geometry.width ||
        background->Height() != geometry.height || !HasLines(page.GetObjectAt(0), page.GetObjectAt(1)))
        return std::nullopt;
    plat::ArchiveWriter out;
    out.WriteDWord(kVplMagic);
    out.WriteDWord(kVplVersion);
    out.WriteLong(geometry.width);
    out.WriteLong(geometry.height);
    out.WriteLong(geometry.charWidth);
    out.WriteLong(geometry.charHeight);
    out.WriteWord(kPresent);
    out.WriteMonoBits(*background);
    // ReadGlyphs refuses a larger count, so the surplus is left out: of 200 glyphs the first 128
    // are written.
    const std::size_t count = std::min<std::size_t>(glyphs.size(), kVplMaxGlyphs);
    out.WriteDWord(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        WriteGlyph(out, glyphs[i].get(), geometry);
    if (!WriteObjects(out, page))
        return std::nullopt;
    return out.Data();
}

VplReadResult DecodeVpl(std::span<const std::uint8_t> data, const plat::DisplayGeometry& geometry)
{
    VplReadResult result;
    plat::ArchiveReader in(data);
    const std::uint32_t magic = in.ReadDWord();
    const std::uint32_t version = in.ReadDWord();
    plat::DisplayGeometry& read = result.fileGeometry;
    // Tested only when both numbers were read: a file of 3 bytes falls through to Unreadable,
    // while 8 bytes with another magic are enough for NotPageFile.
    if (in.Ok() && (magic != kVplMagic || version < kVplOldestVersion || version > kVplVersion)) {
        result.refusal = VplRefusal::NotPageFile;
        return result;
    }
    read.width = in.ReadLong();
    read.height = in.ReadLong();
    read.charWidth = in.ReadLong();
    read.charHeight = in.ReadLong();
    if (!in.Ok()) {
        result.refusal = VplRefusal::Unreadable;
        return result;
    }
    // The file's own sizes are only compared; from here on the caller's geometry sizes the
    // bitmaps.
    if (!read.SameCells(geometry) || !IsUsable(geometry)) {
        result.refusal = VplRefusal::OtherGeometry;
        return result;
    }
    // Each reader starts where the one before stopped, so their order is the file's order, and
    // none runs after a failure.
    if (!ReadBackground(in, geometry, result.content) || !ReadGlyphs(in, geometry, result.content) ||
        !ReadObjects(in, version, result.content)) {
        result.content = {};
        result.refusal = VplRefusal::Unreadable;
    }
    return result;
}
