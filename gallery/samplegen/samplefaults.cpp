// Galleries whose files are faulty on purpose: each shows what the editor
// does with one kind of fault, beside a good symbol.
#include "gallery/samplegen/samplegalleries.h"
#include "gallery/samplegen/samplepictures.h"
#include "gallery/samplegen/samplewriter.h"
#include "model/bmlfile.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"

namespace samplelib {

namespace {

// A 4-bit colour picture: the editor's symbols are monochrome only.
std::vector<std::uint8_t> ColourBmp()
{
    constexpr int width = 8;
    constexpr int height = 8;
    // 8 pixels of 4 bits take 4 bytes, already the multiple of 4 that a BMP row must have, so no
    // padding follows.
    constexpr int rowBytes = 4;
    constexpr int colours = 16;
    const std::uint32_t imageSize = rowBytes * height;
    // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118,
    // and with 32 bytes of them the file is 150 bytes long.
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    std::vector<std::uint8_t> bytes;
    // Appends the low size bytes of value, lowest first, as BMP stores numbers: put(118, 4) gives
    // 76 00 00 00 in hex.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(offset + imageSize, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(4, 2);
    put(0, 4);
    put(imageSize, 4);
    for (int field = 0; field < 4; ++field) // resolution, colours used and important
        put(0, 4);
    // An even grey ramp: entry 1 is 11 11 11 00 and entry 15 is FF FF FF 00, the fourth byte
    // staying 0 as the format wants.
    for (int i = 0; i < colours; ++i)
        put(static_cast<std::uint32_t>(i * 0x111111), 4);
    for (int y = 0; y < height; ++y)
        put(static_cast<std::uint32_t>(0x01234567u << (y % 4)), 4);
    return bytes;
}

// Keeps the first two thirds, rounded down (100 bytes become 66), and leaves any size stated in
// the kept part as it was.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes)
{
    bytes.resize(bytes.size() * 2 / 3);
    return bytes;
}

} // namespace

void WriteFaultyGalleries(LibraryWriter& out)
{
    const std::filesystem::path bmp = std::filesystem::path("bmp") / "Faulty";
    out.Gallery("bmp", "Faulty", {"Faulty symbols", "Fehlerhafte Symbole"}, FaultButton());
    const plat::MonoBitmap good = Arrow(16, 8, Direction::Right);
    out.Symbol(bmp, 0, {"Good symbol", "Gutes Symbol"}, good);
    // Numbers 1 to 3 go out as raw bytes with a text of their own, because Symbol takes a
    // MonoBitmap and so could not carry these faults.
    out.Bytes(bmp / "00000001.bmp", ColourBmp());
    out.Text(bmp / "00000001.txt", {"Colour picture", "Farbbild"});
    out.Bytes(bmp / "00000002.bmp", Truncated(plat::WriteMonoBmp(good)));
    out.Text(bmp / "00000002.txt", {"Truncated picture", "Abgeschnittenes Bild"});
    std::vector<std::uint8_t> empty = plat::WriteMonoBmp(plat::MonoBitmap(1, 8));
    // Bytes 18 to 21 hold the width, lowest byte first. The picture is 1 pixel wide, so clearing
    // the first of them makes the whole width 0.
    empty[18] = 0; // a width of 0
    out.Bytes(bmp / "00000003.bmp", empty);
    out.Text(bmp / "00000003.txt", {"Picture of width 0", "Bild der Breite 0"});
    out.Symbol(bmp, 6, {"One line for every language"}, good);
    out.Symbol(bmp, 7, {"English only", ""}, good); // hidden in language a

    const std::filesystem::path bml = std::filesystem::path("bml") / "Faulty";
    out.Gallery("bml", "Faulty", {"Faulty templates", "Fehlerhafte Vorlagen"}, FaultButton());
    CQuObject lamp(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    lamp.SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(LampStates()[1]));
    out.Template(bml, 0, {"Good template", "Gute Vorlage"}, lamp);
    out.Bytes(bml / "00000001.bml", Truncated(EncodeBml(lamp)));
    out.Text(bml / "00000001.txt", {"Truncated template", "Abgeschnittene Vorlage"});
    // Encoded afresh, so that the changed version byte is the only difference from the good
    // template.
    std::vector<std::uint8_t> later = EncodeBml(lamp);
    later[4] = 6; // a version this editor does not know
    out.Bytes(bml / "00000002.bml", later);
    out.Text(bml / "00000002.txt", {"Template of version 6", "Vorlage der Version 6"});
    // A well-formed object with an empty rectangle: here the content is at fault, not the file.
    CQuObject zero(OBJ_KIND_SYMBOL, {0, 0, 0, 0});
    out.Template(bml, 3,
                 {"Four-state template of size 0", "Vierzustandsvorlage der Gr\xc3\xb6\xc3\x9f"
                                                   "e 0"},
                 zero);
    CQuObject text(OBJ_KIND_TEXT, {0, 0, 16, 8});
    out.Template(bml, 4, {"Text object as a template", "Textobjekt als Vorlage"}, text);

    out.Gallery("bmp", "Untitled", {}, ButtonPicture(good));
    out.Symbol(std::filesystem::path("bmp") / "Untitled", 0, {"In a folder without title", "Ohne Titel"},
               good);
}

} // namespace samplelib
