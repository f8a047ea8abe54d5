// The parameter file of the small sample and of the large one (99 pages of
// 240 x 128 pixels, a full set 200) read, written and searched, and the
// character definitions built from the sample's catalog, as the editor does at
// start-up and in every load and transfer.
#include "bench/benchmain.h"
#include "hostapi/displayrecords.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostsim/sampledevice.h"

#include <QCoreApplication>

namespace {

const std::string& SampleBytes(bool large)
{
    static const auto make = [](bool big) {
        CPSet set;
        hostsim::SampleOptions options;
        options.large = big;
        hostsim::BuildSampleSet(set, options);
        return set.WritePcSetToMemory(ParFileMode::Byte);
    };
    static const std::string smallBytes = make(false);
    static const std::string largeBytes = make(true);
    return large ? largeBytes : smallBytes;
}

void BM_ReadSample(benchmark::State& state, bool large)
{
    const std::string& bytes = SampleBytes(large);
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSetFromMemory(bytes, ParFileMode::Byte);
        benchmark::DoNotOptimize(set.GetChildCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Text mode, so the bytes written are the text-mode file's (CR LF line ends).
void BM_WriteSampleAsText(benchmark::State& state, bool large)
{
    CPSet set;
    set.ReadPcSetFromMemory(SampleBytes(large), ParFileMode::Byte);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = set.WritePcSetToMemory(ParFileMode::Text);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WriteSample(benchmark::State& state, bool large)
{
    CPSet set;
    set.ReadPcSetFromMemory(SampleBytes(large), ParFileMode::Byte);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.WritePcSetToMemory(ParFileMode::Byte));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SampleBytes(large).size()));
}

// The loader asks for every pattern of set 200 by character number.
void BM_CharInfoOfAFullSet(benchmark::State& state)
{
    CPSet set;
    set.ReadPcSetFromMemory(SampleBytes(true), ParFileMode::Byte);
    for (auto _ : state)
        for (int character = 1; character <= 255; ++character)
            benchmark::DoNotOptimize(set.GetCharInfo(character, 200));
}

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

BENCHMARK_CAPTURE(BM_ReadSample, small, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSample, small, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSampleAsText, small, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSample, large, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSample, large, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSampleAsText, large, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharInfoOfAFullSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCharDefs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(
        argc, argv,
        [] {
            SampleBytes(false);
            SampleBytes(true);
        },
        {{"BM_ReadSample/large", "BM_ReadSample/small"}, {"BM_WriteSample/large", "BM_WriteSample/small"}});
}
