// Cutting the pages of the small sample and of the 99-page display into 8 x 8
// tiles and mapping them to the codes of the user character set 200 as the
// transfer does, beside a memcpy of the same pictures' bits: the floor that
// any walk over the pixels stands on.
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_tiles.h"
#include "model/displaypage.h"

#include <QApplication>

#include <cstring>

namespace {

// The page backgrounds of the level 1 display, which the load drew from the
// codes of set 200, and that set as the load read it.
class Pictures
{
  public:
    // Load checks the page count, so at least one picture exists afterwards and PicturesOf never
    // hands out an empty list. A throw here surfaces while main prepares the fixtures, and
    // RunBenchmarks prints it and returns 1.
    explicit Pictures(Sample sample)
    {
        BenchDevice& device = Device(sample);
        if (!device.Load())
            throw std::runtime_error("the display did not load");
        // The bitmaps are copied out of the pages, so the timed loops walk plain pictures and
        // touch no page.
        for (int p = 0; p < device.View().GetPageCount(); ++p)
            m_pictures.push_back(
                std::make_unique<plat::MonoBitmap>(*device.View().GetPage(p)->GetBackground()));
        const CMainFrame& frame = device.Frame();
        m_set = frame.FindUserCharSet(CUserCharSet::kBackgroundSet);
        // The number of whole cells in the title rows, which is the index of the first tile below
        // them when tiles count row by row: a width of 240, a title of 16 and cells of 8 give 30 *
        // 2 = 60.
        m_mapping.firstTile =
            static_cast<std::size_t>(frame.m_env.m_geometry.width / CUserCharSet::kCellSize) *
            static_cast<std::size_t>(frame.m_env.m_geometry.titleHeight / CUserCharSet::kCellSize);
        m_mapping.emptyIsCodeZero = true;
    }
    const std::vector<std::unique_ptr<plat::MonoBitmap>>& Get() const { return m_pictures; }
    CUserCharSet& Set() const { return *m_set; }
    const TileMapping& Mapping() const { return m_mapping; }
    // Counts whole 8 x 8 cells, a remainder at an edge being dropped: a picture of 240 x 128 adds
    // 30 * 16 = 480.
    std::size_t Cells() const
    {
        std::size_t cells = 0;
        for (const auto& picture : m_pictures)
            cells += static_cast<std::size_t>(picture->Width() / 8) *
                     static_cast<std::size_t>(picture->Height() / 8);
        return cells;
    }

  private:
    std::vector<std::unique_ptr<plat::MonoBitmap>> m_pictures;
    // Not owned. The device behind it is a function static finished before this object is, so it
    // is destroyed later and the pointer holds.
    CUserCharSet* m_set = nullptr;
    TileMapping m_mapping;
};

// The first call builds both samples, whichever is asked for, so main has to make it before the
// runs or the loading would fall into a timed one.
const Pictures& PicturesOf(Sample sample)
{
    static const Pictures small(Sample::Small);
    static const Pictures large(Sample::Large);
    return sample == Sample::Large ? large : small;
}

void BM_CopyPageBits(benchmark::State& state, Sample sample)
{
    const Pictures& pictures = PicturesOf(sample);
    std::vector<std::uint8_t> out(pictures.Get().front()->Bits().size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so it ends as the bytes of one pass, which are then
        // multiplied by the iterations.
        bytes = 0;
        for (const auto& picture : pictures.Get()) {
            const std::vector<std::uint8_t>& bits = picture->Bits();
            out.resize(bits.size());
            std::memcpy(out.data(), bits.data(), bits.size());
            benchmark::DoNotOptimize(out.data());
            // Makes the copied bytes count as read, so the compiler cannot drop the memcpy.
            benchmark::ClobberMemory();
            bytes += bits.size();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_SplitTiles(benchmark::State& state, Sample sample)
{
    const Pictures& pictures = PicturesOf(sample);
    for (auto _ : state) {
        for (const auto& picture : pictures.Get()) {
            // A new vector for each picture, so its allocation is part of the measured time, while
            // the copy above reuses one buffer.
            const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*picture);
            benchmark::DoNotOptimize(tiles.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pictures.Cells()));
}

// Every tile is found among the set's patterns, so the set stays as loaded.
void BM_TileAndDedupe(benchmark::State& state, Sample sample)
{
    const Pictures& pictures = PicturesOf(sample);
    std::vector<std::uint8_t> codes;
    for (auto _ : state) {
        for (const auto& picture : pictures.Get()) {
            const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(*picture);
            // A tile takes kRows bytes, so this is one code per tile. The vector lives outside the
            // loop and keeps its capacity, which leaves the allocation out of later passes.
            codes.resize(tiles.size() / CCharPattern::kRows);
            // RatioReporter passes over a run marked with an error, so its times enter no ratio.
            if (!MapTiles(pictures.Set(), tiles, codes, pictures.Mapping()))
                state.SkipWithError("a tile found no code");
            benchmark::DoNotOptimize(codes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pictures.Cells()));
}

// The names become function/capture, as in BM_CopyPageBits/small, and the pairs in main must spell
// them the same: an unknown name has a median of 0 and its ratio is silently left out.
BENCHMARK_CAPTURE(BM_CopyPageBits, small, Sample::Small)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitTiles, small, Sample::Small)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TileAndDedupe, small, Sample::Small)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CopyPageBits, large, Sample::Large)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitTiles, large, Sample::Large)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TileAndDedupe, large, Sample::Large)->Unit(benchmark::kMicrosecond);

} // namespace

// The last pair sets 99 pages against 3, so with pages of equal size a cost that is linear in the
// pages shows as about 33.
int main(int argc, char** argv)
{
    // The edit view is a widget.
    return RunBenchmarks<QApplication>(argc, argv,
                                       [] {
                                           PicturesOf(Sample::Small);
                                           PicturesOf(Sample::Large);
                                       },
                                       {{"BM_SplitTiles/small", "BM_CopyPageBits/small"},
                                        {"BM_TileAndDedupe/small", "BM_CopyPageBits/small"},
                                        {"BM_SplitTiles/large", "BM_CopyPageBits/large"},
                                        {"BM_TileAndDedupe/large", "BM_CopyPageBits/large"},
                                        {"BM_TileAndDedupe/large", "BM_TileAndDedupe/small"}});
}
