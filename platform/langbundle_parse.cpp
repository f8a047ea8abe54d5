// The bundle's bytes come from a file in the program folder, which anyone
// with write access there can replace: every size is checked against the
// limits and the bytes left before anything is built from it.
#include "platform/archive.h"
#include "platform/langbundle.h"
#include "platform/langbundle_format.h"

#include <QKeySequence>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

namespace plat {

// Turns the bytes into a LanguageBundle in one forward pass: Parse reads the header, then as many
// records as it announces, and ReadRecord hands each payload to the reader for its type. The first
// failure ends the pass, and a partly filled m_bundle is not given out. Parse moves m_bundle away
// on success, so a parser serves one call.
class BundleParser
{
  public:
    explicit BundleParser(std::span<const std::uint8_t> data) : m_data(data), m_in(data) {}

    std::unique_ptr<LanguageBundle> Parse(std::string* error);

  private:
    bool ReadHeader(std::uint32_t& count);
    bool ReadRecord();
    bool ReadString(int id, std::span<const std::uint8_t> payload);
    bool ReadMenu(int id, std::span<const std::uint8_t> payload);
    bool ReadEntries(ArchiveReader& in, int depth, int& budget, std::vector<MenuEntry>& entries);
    bool ReadAccelerators(int id, std::span<const std::uint8_t> payload);
    bool ReadPicture(ArchiveReader& in, QImage& image);
    bool ReadImage(std::map<int, QImage>& images, int id, std::span<const std::uint8_t> payload);
    bool ReadCursor(int id, std::span<const std::uint8_t> payload);
    // Text of a length given by a 16-bit prefix, at most limit bytes, no NUL.
    bool ReadText(ArchiveReader& in, std::uint16_t limit, std::string& text);
    bool Fail(std::string what);

    // The same bytes that m_in reads, kept so that ReadRecord can cut a payload out by its
    // position.
    std::span<const std::uint8_t> m_data;
    ArchiveReader m_in;
    LanguageBundle m_bundle;
    // Type and id together, as an id is unique only within its type: string 5 and menu 5 may both
    // be there.
    std::set<std::pair<std::uint16_t, int>> m_seen;
    std::string m_error;
};

namespace {

constexpr std::array kCodePages = {1252, 932, 936, 949, 950};

bool IsValidId(std::uint32_t id)
{
    return id >= 1 && id <= bundle::kMaxId;
}

// What is left of a payload must be nothing: a record says exactly how long it is.
bool ConsumedWhole(const ArchiveReader& in)
{
    return in.Ok() && in.Remaining() == 0;
}

} // namespace

// Keeps the first reason given. It returns false so that a reader can record the reason and give
// up in one statement.
bool BundleParser::Fail(std::string what)
{
    if (m_error.empty())
        m_error = std::move(what);
    return false;
}

// The length is held against the limit and the bytes left before the text is read. No reason is
// recorded here; the caller that knows the resource's id does that.
bool BundleParser::ReadText(ArchiveReader& in, std::uint16_t limit, std::string& text)
{
    const std::uint16_t length = in.ReadWord();
    if (!in.Ok() || length > limit || length > in.Remaining())
        return false;
    const std::vector<std::uint8_t> bytes = in.ReadBytes(length);
    if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end())
        return false;
    text.assign(bytes.begin(), bytes.end());
    return in.Ok();
}

bool BundleParser::ReadHeader(std::uint32_t& count)
{
    const std::vector<std::uint8_t> magic = m_in.ReadBytes(sizeof bundle::kMagic);
    // Ok is asked first because std::equal walks only the bytes that were read: an empty result
    // would compare equal.
    if (!m_in.Ok() || !std::equal(magic.begin(), magic.end(), bundle::kMagic))
        return Fail("not a language bundle");
    if (m_in.ReadWord() != bundle::kVersion)
        return Fail("a bundle version this program does not know");
    const int codePage = m_in.ReadWord();
    if (std::find(kCodePages.begin(), kCodePages.end(), codePage) == kCodePages.end())
        return Fail("a code page this program does not know");
    m_bundle.m_codePage = codePage;
    count = m_in.ReadDWord();
    if (!m_in.Ok() || count > bundle::kMaxRecords)
        return Fail("too many records");
    return true;
}

bool BundleParser::ReadString(int id, std::span<const std::uint8_t> payload)
{
    // An empty payload passes and is stored as an empty string, which String tells apart from a
    // missing id by a pointer that is not null.
    if (payload.size() > bundle::kMaxStringBytes ||
        std::find(payload.begin(), payload.end(), 0) != payload.end())
        return Fail("string " + std::to_string(id) + " is too long or holds a NUL");
    m_bundle.m_strings.emplace(id, std::string(payload.begin(), payload.end()));
    return true;
}

// Reads one entry list and, by calling itself, the lists of its popups. The budget is shared by
// reference across the whole menu, so an entry costs one at whatever depth it stands: from 1024, a
// popup with 10 commands leaves 1013.
bool BundleParser::ReadEntries(ArchiveReader& in, int depth, int& budget, std::vector<MenuEntry>& entries)
{
    const std::uint16_t count = in.ReadWord();
    if (!in.Ok() || count > budget)
        return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        // The count test above is not enough, as popups spend from the same budget during this
        // loop. With 5 left and 3 entries, a first popup that holds 4 commands uses up the budget,
        // and the second entry is refused here.
        if (--budget < 0)
            return false;
        MenuEntry entry;
        switch (static_cast<bundle::MenuKind>(in.ReadByte())) {
        case bundle::MenuKind::Command: {
            const std::uint32_t command = in.ReadDWord();
            if (!IsValidId(command) || !ReadText(in, bundle::kMaxMenuText, entry.text))
                return false;
            entry.command = static_cast<int>(command);
            break;
        }
        case bundle::MenuKind::Separator:
            entry.kind = MenuEntry::Kind::Separator;
            break;
        case bundle::MenuKind::Popup:
            entry.kind = MenuEntry::Kind::Popup;
            // The top list has depth 0, so popups in lists of depth 0 to 7 pass and one at depth 8
            // is refused. This also bounds the recursion.
            if (depth >= bundle::kMaxMenuDepth || !ReadText(in, bundle::kMaxMenuText, entry.text) ||
                !ReadEntries(in, depth + 1, budget, entry.entries))
                return false;
            break;
        default:
            return false;
        }
        if (!in.Ok())
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

bool BundleParser::ReadMenu(int id, std::span<const std::uint8_t> payload)
{
    ArchiveReader in(payload);
    int budget = bundle::kMaxMenuEntries;
    std::vector<MenuEntry> entries;
    if (!ReadEntries(in, 0, budget, entries) || !ConsumedWhole(in))
        return Fail("menu " + std::to_string(id) + " is malformed");
    m_bundle.m_menus.emplace(id, std::move(entries));
    return true;
}

bool BundleParser::ReadAccelerators(int id, std::span<const std::uint8_t> payload)
{
    ArchiveReader in(payload);
    const std::uint16_t count = in.ReadWord();
    std::vector<Accelerator> table;
    // From here ok carries a failure out of the loop, so that every fault in the table ends in the
    // one Fail below.
    bool ok = in.Ok() && count <= bundle::kMaxAccelerators;
    for (std::uint16_t i = 0; ok && i < count; ++i) {
        const std::uint32_t command = in.ReadDWord();
        std::string text;
        ok = IsValidId(command) && ReadText(in, bundle::kMaxKeyText, text);
        const QKeySequence key =
            ok ? QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText)
               : QKeySequence();
        // The text must give exactly one key combination. "Ctrl+K, Ctrl+C" gives two and an empty
        // text none, and both are refused. The count is tested before key[0] is looked at.
        ok = ok && key.count() == 1 && key[0].key() != Qt::Key_unknown;
        if (ok)
            table.push_back({key[0], static_cast<int>(command)});
    }
    if (!ok || !ConsumedWhole(in))
        return Fail("accelerator table " + std::to_string(id) + " is malformed");
    m_bundle.m_accelerators.emplace(id, std::move(table));
    return true;
}

// Reads the sizes, the colour table and one index byte per pixel, and expands them to ARGB32. It
// leaves the end of the payload to the caller, as bitmaps, icons and cursors share it.
bool BundleParser::ReadPicture(ArchiveReader& in, QImage& image)
{
    const std::uint16_t width = in.ReadWord();
    const std::uint16_t height = in.ReadWord();
    const std::uint16_t colours = in.ReadWord();
    if (!in.Ok() || width < 1 || height < 1 || width > bundle::kMaxImageSide ||
        height > bundle::kMaxImageSide || colours < 1 || colours > bundle::kMaxColours)
        return false;
    std::vector<QRgb> table(colours);
    for (QRgb& colour : table)
        colour = in.ReadDWord();
    // Both sides are at most 1024 by now, so the product is at most 1048576. It is held against
    // the bytes left before the indexes are copied or the image is made.
    const std::size_t pixels = std::size_t{width} * height;
    if (!in.Ok() || in.Remaining() < pixels)
        return false;
    const std::vector<std::uint8_t> indexes = in.ReadBytes(pixels);
    image = QImage(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The indexes lie row after row without padding: in a picture 3 wide, the pixel at x
            // 1, y 1 is index 4.
            const std::uint8_t index = indexes[static_cast<std::size_t>(y) * width + x];
            // An index byte can go up to 255 while the table may be shorter: with 16 colours, 16
            // and above would read past its end.
            if (index >= colours)
                return false;
            row[x] = table[index];
        }
    }
    return in.Ok();
}

bool BundleParser::ReadImage(std::map<int, QImage>& images, int id, std::span<const std::uint8_t> payload)
{
    ArchiveReader in(payload);
    QImage image;
    if (!ReadPicture(in, image) || !ConsumedWhole(in))
        return Fail("picture " + std::to_string(id) + " is malformed");
    images.emplace(id, std::move(image));
    return true;
}

bool BundleParser::ReadCursor(int id, std::span<const std::uint8_t> payload)
{
    ArchiveReader in(payload);
    BundleCursor cursor;
    cursor.hotSpot.x = in.ReadWord();
    cursor.hotSpot.y = in.ReadWord();
    // The hot spot comes before the picture but can only be tested after it, as the picture's size
    // is its limit: at a width of 32, x may be 0 to 31.
    if (!ReadPicture(in, cursor.image) || !ConsumedWhole(in) || cursor.hotSpot.x >= cursor.image.width() ||
        cursor.hotSpot.y >= cursor.image.height())
        return Fail("cursor " + std::to_string(id) + " is malformed");
    m_bundle.m_cursors.emplace(id, std::move(cursor));
    return true;
}

bool BundleParser::ReadRecord()
{
    const std::uint16_t type = m_in.ReadWord();
    const std::uint16_t reserved = m_in.ReadWord();
    const std::uint32_t id = m_in.ReadDWord();
    const std::uint32_t size = m_in.ReadDWord();
    if (!m_in.Ok() || reserved != 0 || !IsValidId(id) || size > m_in.Remaining())
        return Fail("a record header is malformed");
    // The readers store with emplace, which would silently keep the first of two resources with
    // the same type and id. Here the second one fails the bundle.
    if (!m_seen.emplace(type, static_cast<int>(id)).second)
        return Fail("resource " + std::to_string(id) + " is given twice");
    // The position is taken before ReadBytes moves m_in past the payload. The next record
    // therefore starts in the right place however much a reader consumes, and a reader sees
    // nothing beyond its own payload.
    const std::size_t start = m_in.Position();
    if (m_in.ReadBytes(size).size() != size)
        return Fail("a record is cut short");
    // The payload is read in place from the input, which outlives the parser.
    const std::span<const std::uint8_t> payload = m_data.subspan(start, size);
    const int rid = static_cast<int>(id);
    switch (static_cast<bundle::RecordType>(type)) {
    case bundle::RecordType::String:
        return ReadString(rid, payload);
    case bundle::RecordType::Menu:
        return ReadMenu(rid, payload);
    case bundle::RecordType::Accelerators:
        return ReadAccelerators(rid, payload);
    case bundle::RecordType::Bitmap:
        return ReadImage(m_bundle.m_bitmaps, rid, payload);
    case bundle::RecordType::Icon:
        return ReadImage(m_bundle.m_icons, rid, payload);
    case bundle::RecordType::Cursor:
        return ReadCursor(rid, payload);
    }
    // The cast accepts any 16-bit number, so an unlisted type ends up here and fails the bundle;
    // it is not skipped.
    return Fail("a record of an unknown type");
}

std::unique_ptr<LanguageBundle> BundleParser::Parse(std::string* error)
{
    std::uint32_t count = 0;
    // The total size is tested before the first byte is read. On a failure the loop below does not
    // run.
    bool ok = m_data.size() <= bundle::kMaxBundleBytes ? ReadHeader(count) : Fail("the bundle is too large");
    for (std::uint32_t i = 0; ok && i < count; ++i)
        ok = ReadRecord();
    // Finds a header whose count is lower than the number of records that follow it.
    if (ok && m_in.Remaining() != 0)
        ok = Fail("bytes after the last record");
    if (!ok) {
        if (error != nullptr)
            *error = m_error;
        return nullptr;
    }
    return std::make_unique<LanguageBundle>(std::move(m_bundle));
}

// The bundle holds copies of the texts and pixels, so data need only last for this call.
std::unique_ptr<LanguageBundle> ParseLanguageBundle(std::span<const std::uint8_t> data, std::string* error)
{
    return BundleParser(data).Parse(error);
}

} // namespace plat
