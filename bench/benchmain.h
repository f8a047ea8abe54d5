#pragma once
// The benchmarks' main: an application of the given kind (offscreen), then
// prepare() once so that fixtures are not built inside a timed run.
#include <benchmark/benchmark.h>

#include <cstdlib>

template <typename App, typename Prepare> int RunBenchmarks(int argc, char** argv, Prepare prepare)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
