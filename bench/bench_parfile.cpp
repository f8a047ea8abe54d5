// The parameter file of the large sample (99 pages of 240 x 128 pixels, a
// full set 200) read, written and searched, and the character definitions
// built from the sample's catalog, as the editor does at start-up and in
// every load and transfer.
#include "hostapi/displayrecords.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostsim/sampledevice.h"

#include <benchmark/benchmark.h>

namespace {

const std::string& LargeSampleBytes()
{
    static const std::string bytes = [] {
        CPSet set;
        hostsim::SampleOptions options;
        options.large = true;
        hostsim::BuildSampleSet(set, options);
        return set.WritePcSetToMemory(ParFileMode::Byte);
    }();
    return bytes;
}

void BM_ReadLargeSample(benchmark::State& state)
{
    const std::string& bytes = LargeSampleBytes();
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSetFromMemory(bytes, ParFileMode::Byte);
        benchmark::DoNotOptimize(set.GetChildCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadLargeSample)->Unit(benchmark::kMillisecond);

void BM_WriteLargeSample(benchmark::State& state)
{
    CPSet set;
    set.ReadPcSetFromMemory(LargeSampleBytes(), ParFileMode::Byte);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.WritePcSetToMemory(ParFileMode::Text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeSampleBytes().size()));
}
BENCHMARK(BM_WriteLargeSample)->Unit(benchmark::kMillisecond);

// The loader asks for every pattern of set 200 by character number.
void BM_CharInfoOfAFullSet(benchmark::State& state)
{
    CPSet set;
    set.ReadPcSetFromMemory(LargeSampleBytes(), ParFileMode::Byte);
    for (auto _ : state)
        for (int character = 1; character <= 255; ++character)
            benchmark::DoNotOptimize(set.GetCharInfo(character, 200));
}
BENCHMARK(BM_CharInfoOfAFullSet)->Unit(benchmark::kMicrosecond);

void BM_BuildCharDefs(benchmark::State& state)
{
    CPSet set;
    set.AppendNew<CBP_DisplayGeometry>()->SetCharWidth(8);
    static_cast<CBP_DisplayGeometry*>(set.GetChild(0))->SetCharHeight(8);
    CEVProgressInfo progress;
    for (auto _ : state) {
        CEVCharDefTable table;
        CEVCharDefBuilder(std::string(DE_SOURCE_DIR) + "/sample/host/catalog", &set, progress).Build(table);
        benchmark::DoNotOptimize(table.GetCount());
    }
}
BENCHMARK(BM_BuildCharDefs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
