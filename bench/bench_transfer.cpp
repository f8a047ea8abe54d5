// Transferring the level 1 display of the small sample and of the 99-page one
// back into its parameter file, beside reading and writing the same parameter
// set, which any transfer has to do, so the transfer's own share and its
// growth show; with --scaling, the same for the large display cut to 1, 10,
// 50 and 99 pages.
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "hostapi/parset.h"
#include "platform/files.h"

#include <QApplication>

#include <functional>
#include <string>

namespace {

// What the user waits for, without the pause that lets the host react.
void TransferDisplay(benchmark::State& state, BenchDevice& device)
{
    if (!device.Load()) {
        state.SkipWithError("the display did not load");
        return;
    }
    for (auto _ : state) {
        device.View().GetPages().SetDocModified();
        if (!device.Frame().ExportToDevice())
            state.SkipWithError("the transfer failed");
    }
    state.SetItemsProcessed(state.iterations() * device.PageCount());
    state.counters["file bytes"] = static_cast<double>(device.ParFileBytes().size());
}

// The floor under any transfer: the parameter file read, parsed and written whole.
void ParseAndWriteParFile(benchmark::State& state, BenchDevice& device)
{
    const std::filesystem::path file = device.ParFile();
    const std::filesystem::path copy = device.Host() / "copy.dps";
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSet(file, ParFileMode::Byte);
        set.WritePcSet(copy, ParFileMode::Byte);
    }
}

// The floor under writing: the same bytes written whole to the same folder.
void BM_WriteParFileBytes(benchmark::State& state, Sample sample)
{
    const std::string data = Device(sample).ParFileBytes();
    const std::filesystem::path copy = Device(sample).Host() / "copy.dps";
    for (auto _ : state) {
        if (!plat::WriteFileAtomic(copy, data.data(), data.size()))
            state.SkipWithError("the file was not written");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

void BM_TransferDisplay(benchmark::State& state, Sample sample)
{
    TransferDisplay(state, Device(sample));
}

void BM_ParseAndWriteParFile(benchmark::State& state, Sample sample)
{
    ParseAndWriteParFile(state, Device(sample));
}

void RegisterScalingRuns()
{
    for (const int pages : {1, 10, 50, 99}) {
        BenchDevice& device = DeviceWithPages(pages);
        const std::string suffix = "/pages:" + std::to_string(pages);
        benchmark::RegisterBenchmark(("BM_ParseAndWriteParFile" + suffix).c_str(), ParseAndWriteParFile,
                                     std::ref(device))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TransferDisplay" + suffix).c_str(), TransferDisplay,
                                     std::ref(device))
            ->Unit(benchmark::kMillisecond);
        AddedRatios().push_back({"BM_TransferDisplay" + suffix, "BM_ParseAndWriteParFile" + suffix, true});
    }
}

BENCHMARK_CAPTURE(BM_WriteParFileBytes, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAndWriteParFile, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransferDisplay, small, Sample::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteParFileBytes, large, Sample::Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAndWriteParFile, large, Sample::Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransferDisplay, large, Sample::Large)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The edit view is a widget.
    return RunBenchmarks<QApplication>(
        argc, argv,
        [] {
            Device(Sample::Small);
            Device(Sample::Large);
            if (ScalingRuns())
                RegisterScalingRuns();
        },
        {{"BM_TransferDisplay/small", "BM_ParseAndWriteParFile/small", true},
         {"BM_TransferDisplay/large", "BM_ParseAndWriteParFile/large", true},
         {"BM_TransferDisplay/large", "BM_TransferDisplay/small", true},
         {"BM_ParseAndWriteParFile/large", "BM_ParseAndWriteParFile/small", true}});
}
