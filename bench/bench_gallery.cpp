// The symbol library: scanning ten galleries of 500 symbols each (the most
// a gallery shows) and loading every one, beside reading the same picture
// and text files with QImageReader and QFile; and painting a gallery pane
// full of symbols, which must fit in one frame of 60 Hz. With --scaling, the
// scan and the Qt read of 100, 1,000 and 10,000 symbols.
#include "bench/benchmain.h"
#include "gallery/symboltext.h"
#include "gallery/viewgallery.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/messageservice.h"
#include "platform/stringtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGalleries = 10;
constexpr int kSymbolsPerGallery = 500;

// A data folder of static galleries, written once for all benchmarks.
class Library
{
  public:
    // Writes the folders as data/bmp/gallery0 and so on, with the gallery's title in gallery0.txt
    // beside the folder and two files per symbol inside it, 00000000.bmp and 00000000.txt. The
    // count kept in m_symbols is what the benchmarks check their results against.
    Library(int galleries, int symbolsPerGallery) : m_symbols(galleries * symbolsPerGallery)
    {
        const std::filesystem::path data = DataDir();
        std::filesystem::create_directories(data / "bml");
        // A fixed seed again, so that a library of the same shape has the same symbols in each
        // run.
        std::mt19937 rng(11);
        for (int g = 0; g < galleries; ++g) {
            const std::string folder = "gallery" + std::to_string(g);
            std::filesystem::create_directories(data / "bmp" / folder);
            Write(data / "bmp" / (folder + ".txt"), EncodeSymbolText("Gallery " + std::to_string(g)));
            for (int i = 0; i < symbolsPerGallery; ++i) {
                plat::MonoBitmap bitmap(8 + static_cast<int>(rng() % 57), 8 + static_cast<int>(rng() % 41));
                for (int y = 0; y < bitmap.Height(); ++y)
                    for (int x = 0; x < bitmap.Width(); ++x)
                        bitmap.SetPixel(x, y, (rng() % 3) != 0);
                // Padded to eight digits, so that sorting by name gives the order of the numbers:
                // 00000002 comes before 00000010.
                const std::string base = plat::Format("%08d", i);
                Write(data / "bmp" / folder / (base + ".bmp"), plat::WriteMonoBmp(bitmap));
                Write(data / "bmp" / folder / (base + ".txt"),
                      EncodeSymbolText("Symbol " + std::to_string(rng())));
            }
            // The path is relative to the data folder and written with a backslash, the form that
            // m_strSelGallery is given below. The Qt benchmark cuts off these first four
            // characters.
            m_paths.push_back("bmp\\" + folder);
        }
        m_settings.m_strDataDir = data.string();
    }
    std::filesystem::path DataDir() const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / "data";
    }
    CEditorSettings& Settings() { return m_settings; }
    const std::vector<std::string>& GalleryPaths() const { return m_paths; }
    int SymbolCount() const { return m_symbols; }

  private:
    // A folder thrown away at the end: waiting for the disk on each of its
    // thousands of files would take minutes before any run.
    static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        // A failed write throws, because a library with gaps would make the counts below wrong.
        if (!plat::WriteFileAtomic(path, bytes.data(), bytes.size(), plat::Durability::Message))
            throw std::runtime_error("cannot write " + path.string());
    }

    // Declared first, so that the folder exists before the constructor's body writes to it.
    QTemporaryDir m_dir;
    CEditorSettings m_settings;
    std::vector<std::string> m_paths;
    int m_symbols;
};

// One library with one settings object for the benchmarks of fixed size. They change these
// settings, so each must set what it relies on and put back what would disturb another.
Library& TheLibrary()
{
    static Library library(kGalleries, kSymbolsPerGallery);
    return library;
}

// Symbols in galleries of at most 500, made once for each count.
Library& LibraryOf(int symbols)
{
    // A map keeps its entries in place as others are added, so a reference handed out for one
    // count stays valid when the next library is made. The registered scaling runs depend on this.
    static std::map<int, std::unique_ptr<Library>> libraries;
    std::unique_ptr<Library>& library = libraries[symbols];
    if (!library) {
        // Rounds up: 100 symbols give 599 / 500 = 1 gallery, 1,000 give 2 of 500 and 10,000 give
        // 20 of 500. The count must be above 0, or the division by galleries fails. An uneven
        // count loses its remainder: 501 gives 2 galleries of 250, and SymbolCount then says 500.
        const int galleries = (symbols + kSymbolsPerGallery - 1) / kSymbolsPerGallery;
        library = std::make_unique<Library>(galleries, symbols / galleries);
    }
    return *library;
}

// Times a full scan followed by loading the galleries it listed, one after another. The counts of
// galleries and symbols are checked in each iteration, so that a scan that misses something cannot
// pass for a fast one.
void ScanAndLoadGalleries(benchmark::State& state, Library& library)
{
    CSymbolLibrary symbols(library.Settings(), 'a');
    for (auto _ : state) {
        if (!symbols.ScanGalleries() ||
            symbols.GetGalleryCount() != static_cast<int>(library.GalleryPaths().size()))
            state.SkipWithError("the galleries were not listed");
        int loaded = 0;
        for (const CGalleryEntry& gallery : symbols.m_arrGalleries) {
            // LoadGallery takes no argument; the gallery to load is chosen through the settings
            // that the symbol library was built on. The last gallery stays selected afterwards.
            library.Settings().m_strSelGallery = gallery.strPath;
            symbols.LoadGallery();
            loaded += symbols.GetItemCount();
        }
        if (loaded != library.SymbolCount())
            state.SkipWithError("a symbol was not loaded");
    }
    state.SetItemsProcessed(state.iterations() * library.SymbolCount());
}

// The same folders listed and every picture and text file read, by Qt alone.
void ReadGalleryFilesQImageReader(benchmark::State& state, Library& library)
{
    for (auto _ : state) {
        int read = 0;
        for (const std::string& path : library.GalleryPaths()) {
            // Drops the leading "bmp\", so "bmp\gallery3" becomes "gallery3" and the path is
            // joined with the platform's own separator.
            const QDir folder(QString::fromStdString((library.DataDir() / "bmp" / path.substr(4)).string()));
            for (const QString& name : folder.entryList({"*.bmp"}, QDir::Files, QDir::Name)) {
                QImageReader reader(folder.filePath(name), "bmp");
                // The text has the picture's name with another ending: "00000012.bmp" less four
                // characters, plus ".txt".
                QFile text(folder.filePath(name.left(name.size() - 4) + ".txt"));
                // A symbol counts only if its picture decodes and its text is not empty, so both
                // files are really read.
                if (!reader.read().isNull() && text.open(QIODevice::ReadOnly) && !text.readAll().isEmpty())
                    ++read;
            }
        }
        if (read != library.SymbolCount())
            state.SkipWithError("a symbol was not read");
    }
    state.SetItemsProcessed(state.iterations() * library.SymbolCount());
}

void BM_ScanAndLoadGalleries(benchmark::State& state)
{
    ScanAndLoadGalleries(state, TheLibrary());
}
BENCHMARK(BM_ScanAndLoadGalleries)->Unit(benchmark::kMillisecond);

void BM_ReadGalleryFilesQImageReader(benchmark::State& state)
{
    ReadGalleryFilesQImageReader(state, TheLibrary());
}
BENCHMARK(BM_ReadGalleryFilesQImageReader)->Unit(benchmark::kMillisecond);

// A tall pane full of cells, magnified with names, painted whole.
void BM_PaintFullGalleryPane(benchmark::State& state)
{
    Library& library = TheLibrary();
    const CDeviceEnvironment env;
    CEditorSettings& settings = library.Settings();
    // Argument 0 paints the plain cells and 1 the magnified ones.
    settings.m_bGalMagnify = state.range(0) != 0;
    CViewGallery view(env, settings, 'a');
    view.resize(400, 1000);
    // The selection is set anew because the scan benchmark leaves its last gallery in the same
    // settings.
    settings.m_strSelGallery = library.GalleryPaths().front();
    view.LoadGallery();
    view.Library().SetSel(3);
    QPixmap target(view.viewport()->size());
    for (auto _ : state) {
        // Renders the viewport into the pixmap directly, so a full paint is measured without the
        // window being shown.
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target);
    }
    state.counters["cells"] = static_cast<double>(view.Tools().size());
    // The settings outlive this benchmark, so the magnified state must not carry over to the next
    // user of the library.
    settings.m_bGalMagnify = false;
}
BENCHMARK(BM_PaintFullGalleryPane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Adds the runs by count at run time, since they exist only on request. Each library is made here,
// before its benchmarks are registered, so that writing the files stays out of the runs.
void RegisterScalingRuns()
{
    for (const int count : {100, 1000, 10000}) {
        Library& library = LibraryOf(count);
        const std::string suffix = "/symbols:" + std::to_string(count);
        // The arguments are stored by value with the benchmark. std::ref keeps that to a
        // reference, as a Library owns a temporary folder and cannot be copied.
        benchmark::RegisterBenchmark(("BM_ScanAndLoadGalleries" + suffix).c_str(), ScanAndLoadGalleries,
                                     std::ref(library))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReadGalleryFilesQImageReader" + suffix).c_str(),
                                     ReadGalleryFilesQImageReader, std::ref(library))
            ->Unit(benchmark::kMillisecond);
        // The two names must match the registered ones to the letter, suffix included, such as
        // "/symbols:1000".
        AddedRatios().push_back(
            {"BM_ScanAndLoadGalleries" + suffix, "BM_ReadGalleryFilesQImageReader" + suffix});
    }
}

} // namespace

// The setup writes the shared library up front. The scaling libraries are made only when asked
// for, since their 11,100 symbols mean over 22,000 more files.
int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] {
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        TheLibrary();
        if (ScalingRuns())
            RegisterScalingRuns();
    });
}
