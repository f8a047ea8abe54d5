#pragma once
// The model of one test without any window: a device environment of a chosen
// geometry with a character table of test glyphs, settings, the data-object
// cache and a document, installed as the run's
// model context for the test's life; and the resource strings pages use.
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "platform/monobitmap.h"
#include "tests/support/scopedrecorder.h"

#include <cstdint>
#include <functional>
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

class ModelFixture
{
  public:
    // Glyphs for the printable ASCII range are there from the start.
    explicit ModelFixture(const DisplayGeometry& geometry = {});
    ~ModelFixture();
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

    void AddGlyph(std::uint32_t code, int cells = 1);
    // The single-byte text a bitmap of test glyphs shows; '#' for a cell
    // that holds no known glyph.
    std::string ReadText(const plat::MonoBitmap& bitmap) const;

    CPageList& Pages() { return m_doc.GetPages(); }
    const CPageList& Pages() const { return m_doc.GetPages(); }
    // A new document of one page for the environment's display.
    void ResetPages() { Pages().ResetPages(m_env.m_nLcdWidth, m_env.m_nLcdHeight); }

    ScopedMessageRecorder messages;
    CDeviceEnvironment m_env;
    CEditorSettings m_settings;
    CDOCache m_doCache;
    // What a Yes to the document's save query runs; false when unset.
    std::function<bool()> exportToDevice;
    CDoc m_doc{m_env, [this] { return exportToDevice && exportToDevice(); }};

  private:
    CModelContext m_previous;
};

} // namespace detest
