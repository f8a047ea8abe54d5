// Transferring the level 1 display of the small sample and of the 99-page one
// back into its parameter file, beside reading and writing the same parameter
// set, which any transfer has to do, so the transfer's own share and its
// growth show.
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "hostapi/parset.h"
#include "platform/files.h"

#include <QApplication>

namespace {

// What the user waits for, without the pause that lets the host react.
void BM_TransferDisplay(benchmark::State& state, Sample sample)
{
    BenchDevice& device = Device(sample);
    if (!device.Load()) {
        state.SkipWithError("the display did not load");
        return;
    }
    for (auto _ : state) {
        device.View().GetPages().m_bDocModified = true;
        if (!device.Frame().ExportToDevice())
            state.SkipWithError("the transfer failed");
    }
    state.SetItemsProcessed(state.iterations() * device.PageCount());
    state.counters["file bytes"] = static_cast<double>(device.ParFileBytes().size());
}

// The floor under any transfer: the parameter file read, parsed and written whole.
void BM_ParseAndWriteParFile(benchmark::State& state, Sample sample)
{
    const std::filesystem::path file = Device(sample).ParFile();
    const std::filesystem::path copy = Device(sample).Host() / "copy.dps";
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
        },
        {{"BM_TransferDisplay/small", "BM_ParseAndWriteParFile/small", true},
         {"BM_TransferDisplay/large", "BM_ParseAndWriteParFile/large", true},
         {"BM_TransferDisplay/large", "BM_TransferDisplay/small", true},
         {"BM_ParseAndWriteParFile/large", "BM_ParseAndWriteParFile/small", true}});
}
