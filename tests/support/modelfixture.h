#pragma once
// The model of one test without any window: a device environment of a chosen
// geometry with a character table of test glyphs, settings, the data-object
// cache and a document whose pages belong to them; and the resource strings
// pages use.
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "platform/displaygeometry.h"
#include "platform/monobitmap.h"
#include "tests/support/scopedrecorder.h"

#include <cstdint>
#include <functional>
#include <string>

namespace detest {

using DisplayGeometry = plat::DisplayGeometry;
// The sample device's display: 240 x 64 pixels of 8 x 8 cells, bands of 16.
inline constexpr DisplayGeometry kTestGeometry{240, 64, 8, 8, 16, 16};

// The label format the tests install; a page shows its last six characters.
inline constexpr const char* kTestLabelFormat = "Page %2d/%2d";

// The test glyph of code, cells wide: a dot in its top-left corner and the
// code's bits spread over the rest, so that every code looks different and a
// missing glyph stays white. Drawn pixel by pixel.
plat::MonoBitmap TestGlyph(std::uint32_t code, int cells, int charWidth, int charHeight);

class ModelFixture
{
  public:
    // Glyphs for the printable ASCII range are there from the start.
    explicit ModelFixture(const DisplayGeometry& geometry = kTestGeometry);
    ~ModelFixture();
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

    void AddGlyph(std::uint32_t code, int cells = 1);
    // The single-byte text a bitmap of test glyphs shows; '#' for a cell
    // that holds no known glyph.
    std::string ReadText(const plat::MonoBitmap& bitmap) const;

    // What the document hands its pages and objects.
    const CModelContext& Context() const { return Pages().GetContext(); }
    CPageList& Pages() { return m_doc.GetPages(); }
    const CPageList& Pages() const { return m_doc.GetPages(); }
    // A new document of one page for the environment's display.
    void ResetPages() { Pages().ResetPages(m_env.m_geometry); }

    ScopedMessageRecorder messages;
    CDeviceEnvironment m_env;
    CEditorSettings m_settings;
    CDOCache m_doCache;
    // What a Yes to the document's save query runs; false when unset.
    std::function<bool()> exportToDevice;
    CDoc m_doc{m_env, [this] { return exportToDevice && exportToDevice(); }};
};

} // namespace detest
