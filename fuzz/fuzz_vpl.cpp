// Feeds arbitrary bytes to the page file reader, as the sample display of
// 240 x 64 pixels with 8 x 8 cells imports them. A file that is accepted
// holds a page with its two lines and the font's codes at most, and a page
// made of it is written and read back to the same bytes.
#include "fuzz/fuzzeditor.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "model/vplfile.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr plat::DisplayGeometry kGeometry{240, 64, 8, 8};

FuzzModel& TheEditor()
{
    static FuzzModel editor;
    return editor;
}

// The current page with the file's background and objects.
CDisplayPage& PageOf(VplContent& content)
{
    FuzzModel& editor = TheEditor();
    editor.ResetPages();
    CDisplayPage& page = *editor.doc.GetPages().GetCurrentPage();
    page.SetBackground(std::move(content.background));
    page.RemoveAllObjects();
    for (auto& object : content.objects)
        page.AddObject(std::move(object));
    return page;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    InitEditorFuzzing(argc, argv);
    TheEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VplReadResult read = DecodeVpl(std::span(data, size), kGeometry);
    if (read.refusal != VplRefusal::None)
        return 0;
    VplContent& content = read.content;
    if (content.glyphs.size() > kVplMaxGlyphs || content.objects.size() < 2 || content.background == nullptr)
        __builtin_trap();
    const GlyphList glyphs = std::move(content.glyphs);
    const auto written = EncodeVpl(kGeometry, PageOf(content), glyphs);
    if (!written)
        __builtin_trap();
    VplReadResult again = DecodeVpl(*written, kGeometry);
    if (again.refusal != VplRefusal::None)
        __builtin_trap();
    const GlyphList glyphsAgain = std::move(again.content.glyphs);
    const auto rewritten = EncodeVpl(kGeometry, PageOf(again.content), glyphsAgain);
    if (!rewritten || *rewritten != *written)
        __builtin_trap();
    return 0;
}
