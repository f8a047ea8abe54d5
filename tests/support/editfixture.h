#pragma once
// A main frame with a display of a chosen size, an edit view, a character
// table of test glyphs and the resource strings that pages use, for the tests
// of device texts, pages, undo and placement.
#include "app/mainframe.h"
#include "editview/viewedit.h"
#include "platform/monobitmap.h"
#include "tests/support/scopedrecorder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace detest {

struct DisplayGeometry
{
    int width = 240;
    int height = 64;
    int charWidth = 8;
    int charHeight = 8;
    int titleHeight = 16;
    int footerHeight = 16;
};

// The label format the tests install; a page shows its last six characters.
inline constexpr const char* kTestLabelFormat = "Page %2d/%2d";

// The test glyph of code, cells wide: a dot in its top-left corner and the
// code's bits spread over the rest, so that every code looks different and a
// missing glyph stays white. Drawn pixel by pixel.
plat::MonoBitmap TestGlyph(std::uint32_t code, int cells, int charWidth, int charHeight);

class EditFixture
{
  public:
    // Glyphs for the printable ASCII range are there from the start.
    explicit EditFixture(const DisplayGeometry& geometry = {});
    EditFixture(const EditFixture&) = delete;
    EditFixture& operator=(const EditFixture&) = delete;

    void AddGlyph(std::uint32_t code, int cells = 1);
    // The single-byte text a bitmap of test glyphs shows; '#' for a cell
    // that holds no known glyph.
    std::string ReadText(const plat::MonoBitmap& bitmap) const;

    ScopedMessageRecorder messages;
    CMainFrame frame;
    std::unique_ptr<CViewEdit> view;
};

} // namespace detest
