// Loading the level 1 display of the small sample and of the 99-page one,
// beside the time to read and to parse the same parameter file, so the
// load's own share and its growth show.
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "hostapi/parset.h"

#include <QApplication>

namespace {

void BM_ReadParFileBytes(benchmark::State& state, Sample sample)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string data = Device(sample).ParFileBytes();
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_ParseParFile(benchmark::State& state, Sample sample)
{
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSet(Device(sample).ParFile(), ParFileMode::Byte);
        benchmark::DoNotOptimize(set.GetChildCount());
    }
}

// What the user waits for: a new document and the load of its display.
void BM_LoadDisplay(benchmark::State& state, Sample sample)
{
    for (auto _ : state) {
        if (!Device(sample).Load())
            state.SkipWithError("the display did not load");
    }
    state.SetItemsProcessed(state.iterations() * Device(sample).PageCount());
}

BENCHMARK_CAPTURE(BM_ReadParFileBytes, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseParFile, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDisplay, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadParFileBytes, large, Sample::Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseParFile, large, Sample::Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDisplay, large, Sample::Large)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The edit view is a widget.
    return RunBenchmarks<QApplication>(argc, argv,
                                       [] {
                                           Device(Sample::Small);
                                           Device(Sample::Large);
                                       },
                                       {{"BM_LoadDisplay/small", "BM_ParseParFile/small"},
                                        {"BM_LoadDisplay/large", "BM_ParseParFile/large"},
                                        {"BM_LoadDisplay/large", "BM_LoadDisplay/small"},
                                        {"BM_ParseParFile/large", "BM_ParseParFile/small"}});
}
