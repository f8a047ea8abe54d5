// Reading a gallery's worth of symbol files: our ".bmp" reader against
// QImageReader on the same 5,000 files, in one run.
#include "bench/benchmain.h"
#include "platform/bmpfile.h"
#include "platform/files.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSymbolCount = 5000;

// Symbols of the sizes a gallery holds, written once for all benchmarks.
class SymbolFolder
{
  public:
    SymbolFolder()
    {
        // The fixed seed repeats the same sizes and pixels in each run, so that times from
        // different runs can be compared.
        std::mt19937 rng(11);
        for (int i = 0; i < kSymbolCount; ++i) {
            // The remainders run from 0 to 56 and from 0 to 40, which gives widths of 8 to 64 and
            // heights of 8 to 48 pixels.
            plat::MonoBitmap bitmap(8 + static_cast<int>(rng() % 57), 8 + static_cast<int>(rng() % 41));
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < bitmap.Width(); ++x)
                    bitmap.SetPixel(x, y, (rng() % 3) != 0);
            const std::vector<std::uint8_t> bytes = plat::WriteMonoBmp(bitmap);
            m_paths.push_back(m_dir.filePath(QString("sym%1.bmp").arg(i)).toStdString());
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before the next one is begun.
            std::ofstream(m_paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    const std::vector<std::string>& Paths() const { return m_paths; }

  private:
    // The files last as long as this member; its destructor removes the folder, and the paths are
    // of no use after that.
    QTemporaryDir m_dir;
    std::vector<std::string> m_paths;
};

const SymbolFolder& Folder()
{
    // Built by the first call and shared by both benchmarks, so they read the very same files.
    static const SymbolFolder folder;
    return folder;
}

void BM_ReadSymbolsOurs(benchmark::State& state)
{
    // Taken before the timed loop, so that writing the files is not measured even if this is the
    // first call.
    const auto& paths = Folder().Paths();
    for (auto _ : state) {
        std::size_t read = 0;
        for (const std::string& path : paths) {
            const auto bytes = plat::ReadFileBounded(path, plat::kBmpMaxFileBytes);
            if (bytes && plat::ReadMonoBmp(*bytes))
                ++read;
        }
        // A file that fails early costs less time than one decoded in full, so a run with a
        // failure is reported as an error and not as a result.
        if (read != paths.size())
            state.SkipWithError("a symbol was not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(BM_ReadSymbolsOurs)->Unit(benchmark::kMillisecond);

void BM_ReadSymbolsQImageReader(benchmark::State& state)
{
    const auto& paths = Folder().Paths();
    for (auto _ : state) {
        std::size_t read = 0;
        for (const std::string& path : paths) {
            // The format is named so that the BMP handler is tried first and the comparison is
            // about reading, not about finding the format.
            QImageReader reader(QString::fromStdString(path), "bmp");
            if (!reader.read().isNull())
                ++read;
        }
        if (read != paths.size())
            state.SkipWithError("a symbol was not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(BM_ReadSymbolsQImageReader)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Image format plugins need an application.
    return RunBenchmarks<QGuiApplication>(argc, argv, [] { Folder(); });
}
