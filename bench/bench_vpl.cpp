// Exporting and importing a page of 200 objects as a page file, against
// writing and reading the same bytes alone. Each should stay well inside one
// frame of a 60 Hz screen (16.7 ms), as the user waits for it.
#include "bench/benchmain.h"
#include "hostapi/evchardeftable.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/files.h"
#include "platform/messageservice.h"
#include "tests/support/pattern.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace {

using detest::Pattern;

constexpr int kObjects = 200;

// The sample geometry with a page of 200 objects of every kind, each with
// its pictures, and the font's 128 glyphs.
struct BenchPage
{
    // The context is set before the objects are made because each takes it from the page list. The
    // page is exported once here, so the import has a file to read even when the export benchmark
    // is filtered out.
    BenchPage()
    {
        env.m_geometry.width = env.m_docGeometry.width = 240;
        env.m_geometry.height = env.m_docGeometry.height = 64;
        env.m_docGeometry.charWidth = env.m_docGeometry.charHeight = 8;
        env.m_geometry.titleHeight = env.m_geometry.footerHeight = 16;
        env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
        doc.GetPages().SetContext({&env, &settings});
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        doc.OnNewDocument({});
        CDisplayPage& page = *doc.GetPages().GetCurrentPage();
        for (int i = 0; i < kObjects; ++i) {
            const auto kind = static_cast<std::uint16_t>(i % (kLastObjectKind + 1));
            // Places run in 28 columns and 4 rows, 8 pixels apart, so the 16 x 16 objects overlap
            // and repeat their places from i = 112. For i = 30 this gives left 16 and top 24; the
            // furthest edges are 232 and 56, inside the 240 x 64 display.
            const int left = 8 * (i % 28);
            const int top = 16 + 8 * (i / 28 % 4);
            auto object = std::make_unique<CQuObject>(kind, plat::Rect{left, top, left + 16, top + 16},
                                                      doc.GetPages().GetContext());
            object->SetText("Object " + std::to_string(i));
            const int states = kind == OBJ_KIND_SYMBOL ? 4 : 1;
            // Adding s to i gives each state of a symbol a different pattern argument.
            for (int s = 0; s < states; ++s)
                object->SetStateBitmap(static_cast<unsigned>(s), Pattern(16, 16, i + s));
            page.AddObject(std::move(object));
        }
        for (int i = 0; i < 128; ++i)
            glyphs.push_back(Pattern(8, 8, i));
        file = std::filesystem::path(dir.path().toStdString()) / "page.vpl";
        if (!doc.ExportPage(file, glyphs))
            throw std::runtime_error("the page was not written");
        // Read back from the export, so that BM_WriteFileBytes writes just what an export
        // produces.
        bytes = *plat::ReadFileBounded(file, kVplMaxFileSize);
    }

    CDeviceEnvironment env;
    CEditorSettings settings;
    // Declared after env and settings, whose addresses its context holds, so it is destroyed
    // before them.
    CDoc doc{env, [] { return false; }};
    GlyphList glyphs;
    QTemporaryDir dir;
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
};

// One page serves all four benchmarks, so what one does to the document or the file is there for
// the next.
BenchPage& Page()
{
    static BenchPage page;
    return page;
}

void BM_ExportPage(benchmark::State& state)
{
    BenchPage& page = Page();
    for (auto _ : state) {
        if (!page.doc.ExportPage(page.file, page.glyphs))
            state.SkipWithError("the page was not written");
    }
    // The size from the export at construction, not from the last timed one.
    state.counters["file bytes"] = static_cast<double>(page.bytes.size());
}

void BM_ImportPage(benchmark::State& state)
{
    BenchPage& page = Page();
    // Every iteration imports into the same document, so the changes of earlier ones stay in it.
    for (auto _ : state) {
        if (!page.doc.ImportPage(page.file, page.settings.m_nUndoLevels))
            state.SkipWithError("the page was not read");
    }
}

// The floors: the same bytes written whole, and read.
void BM_WriteFileBytes(benchmark::State& state)
{
    BenchPage& page = Page();
    for (auto _ : state) {
        // Overwrites the shared file with its own content, so a later import still finds a valid
        // page.
        if (!plat::WriteFileAtomic(page.file, page.bytes))
            state.SkipWithError("the file was not written");
    }
}

void BM_ReadFileBytes(benchmark::State& state)
{
    BenchPage& page = Page();
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::ReadFileBounded(page.file, kVplMaxFileSize));
}

// Benchmarks run in the order of registration by default. The import comes last because it works
// on the document that BM_ExportPage writes, which is thus measured as built.
BENCHMARK(BM_WriteFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPage)->Unit(benchmark::kMillisecond);

} // namespace

// Only the export pair asks for the CPU ratio, as its time includes waiting for the disk to take
// the write.
int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(
        argc, argv, [] { Page(); },
        {{"BM_ExportPage", "BM_WriteFileBytes", true}, {"BM_ImportPage", "BM_ReadFileBytes"}});
}
