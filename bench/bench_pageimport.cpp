// Importing page files of 12,500 to 100,000 objects: the time must grow with
// the number of objects and no faster. The fitted complexity is printed last
// ("N" when linear), and the largest file against the smallest should come
// out near eight times.
#include "bench/benchmain.h"
#include "hostapi/evchardeftable.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "model/quobject.h"
#include "platform/messageservice.h"
#include "tests/support/pattern.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using detest::Pattern;

// Halved three times it gives 12,500, the smallest file, without a remainder. The ratio in main
// spells both ends out as text, so change them together.
constexpr int kMostObjects = 100000;

// The sample geometry; page files of the given numbers of small bitmap
// objects, written once by the document's own export.
struct ManyObjects
{
    ManyObjects()
    {
        env.m_geometry.width = env.m_docGeometry.width = 240;
        env.m_geometry.height = env.m_docGeometry.height = 64;
        env.m_geometry.charWidth = env.m_geometry.charHeight = 8;
        env.m_docGeometry.charWidth = env.m_docGeometry.charHeight = 8;
        env.m_geometry.titleHeight = env.m_geometry.footerHeight = 16;
        env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
        // The pages get the addresses of env and settings, so both have to stay in place as long
        // as doc uses them.
        doc.GetPages().SetContext({&env, &settings});
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        // Runs for 12,500, 25,000, 50,000 and 100,000, the same four counts the benchmark is
        // registered with.
        for (int count = kMostObjects / 8; count <= kMostObjects; count *= 2)
            files[count] = Write(count);
    }

    std::filesystem::path Write(int count)
    {
        // The one document serves every count, so each file starts from a new one.
        doc.OnNewDocument({});
        CDisplayPage& page = *doc.GetPages().GetCurrentPage();
        for (int i = 0; i < count; ++i) {
            // Thirty columns of 8 pixels fill the width of 240, and four rows fill 16 to 48,
            // between title and footer. After 120 objects the cells repeat and objects overlap: i
            // = 125 gives left 40, top 16, the same cell as i = 5.
            const int left = 8 * (i % 30);
            const int top = 16 + 8 * (i / 30 % 4);
            auto object =
                std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{left, top, left + 8, top + 8});
            object->SetStateBitmap(0, Pattern(8, 8, i));
            page.AddObject(std::move(object));
        }
        auto file = std::filesystem::path(dir.path().toStdString()) / (std::to_string(count) + ".vpl");
        if (!doc.ExportPage(file, {}))
            throw std::runtime_error("the page file of " + std::to_string(count) +
                                     " objects was not written");
        return file;
    }

    // Declared before doc, which is constructed from it.
    CDeviceEnvironment env;
    CEditorSettings settings;
    CDoc doc{env, [] { return false; }};
    // Removes the folder and the page files in it when destroyed.
    QTemporaryDir dir;
    std::map<int, std::filesystem::path> files;
};

ManyObjects& Files()
{
    // Built on the first call, which main makes in its setup, so writing the files stays out of
    // the measured times.
    static ManyObjects files;
    return files;
}

void BM_ImportManyObjects(benchmark::State& state)
{
    ManyObjects& files = Files();
    // Throws for a count that no file was written for.
    const auto& file = files.files.at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Every import starts from a new document, and making it is not timed.
        state.PauseTiming();
        files.doc.OnNewDocument({});
        state.ResumeTiming();
        if (!files.doc.ImportPage(file, 0))
            state.SkipWithError("the page was not read");
    }
    // The N that Complexity() fits the times against.
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ImportManyObjects)
    ->Arg(kMostObjects / 8)
    ->Arg(kMostObjects / 4)
    ->Arg(kMostObjects / 2)
    ->Arg(kMostObjects)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Benchmark names are the function's name and its argument, so these must match the registered
    // counts.
    return RunBenchmarks<QGuiApplication>(argc, argv, [] { Files(); },
                                          {{"BM_ImportManyObjects/100000", "BM_ImportManyObjects/12500"}});
}
