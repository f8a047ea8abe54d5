#pragma once
// The benchmarks' main: an application of the given kind (offscreen), then
// prepare() once so that fixtures are not built inside a timed run. A
// fixture that cannot be built says why and fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

template <typename App, typename Prepare> int RunBenchmarks(int argc, char** argv, Prepare prepare)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        prepare();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
