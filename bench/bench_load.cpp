// Loading the level 1 display of the small sample and of the 99-page one,
// beside the time to read and to parse the same parameter file, so the
// load's own share and its growth show; with --scaling, the parse and the
// load of the large display cut to 1, 10, 50 and 99 pages.
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "hostapi/parset.h"

#include <QApplication>

#include <functional>
#include <string>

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

void ParseParFile(benchmark::State& state, BenchDevice& device)
{
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSet(device.ParFile(), ParFileMode::Byte);
        benchmark::DoNotOptimize(set.GetChildCount());
    }
}

// What the user waits for: a new document and the load of its display.
void LoadDisplay(benchmark::State& state, BenchDevice& device)
{
    for (auto _ : state) {
        if (!device.Load())
            state.SkipWithError("the display did not load");
    }
    state.SetItemsProcessed(state.iterations() * device.PageCount());
}

void BM_ParseParFile(benchmark::State& state, Sample sample)
{
    ParseParFile(state, Device(sample));
}

void BM_LoadDisplay(benchmark::State& state, Sample sample)
{
    LoadDisplay(state, Device(sample));
}

void RegisterScalingRuns()
{
    for (const int pages : {1, 10, 50, 99}) {
        BenchDevice& device = DeviceWithPages(pages);
        const std::string suffix = "/pages:" + std::to_string(pages);
        benchmark::RegisterBenchmark(("BM_ParseParFile" + suffix).c_str(), ParseParFile, std::ref(device))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadDisplay" + suffix).c_str(), LoadDisplay, std::ref(device))
            ->Unit(benchmark::kMillisecond);
        AddedRatios().push_back({"BM_LoadDisplay" + suffix, "BM_ParseParFile" + suffix});
    }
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
                                           if (ScalingRuns())
                                               RegisterScalingRuns();
                                       },
                                       {{"BM_LoadDisplay/small", "BM_ParseParFile/small"},
                                        {"BM_LoadDisplay/large", "BM_ParseParFile/large"},
                                        {"BM_LoadDisplay/large", "BM_LoadDisplay/small"},
                                        {"BM_ParseParFile/large", "BM_ParseParFile/small"}});
}
