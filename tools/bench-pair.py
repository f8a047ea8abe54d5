#!/usr/bin/env python3
"""Times one benchmark program of two builds in turn, A B A B ..., pinned to
the same processors, and prints each run's median time in both and the median
of the pairwise ratios B/A, so that a drift of the machine's speed during the
runs falls on both alike.

Usage: tools/bench-pair.py BUILD_A BUILD_B BENCH [--filter REGEX]
                           [--rounds N] [--cpus LIST]
e.g.   tools/bench-pair.py ../before/build build bench_load --filter large
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def run_once(build, bench, bench_filter, cpus):
    program = os.path.join(build, "bench", bench)
    out = tempfile.NamedTemporaryFile(suffix=".json", delete=False)
    out.close()
    command = ["taskset", "-c", cpus, program, "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
    if bench_filter:
        command.append("--benchmark_filter=" + bench_filter)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"bench-pair: {program} ended with {done.returncode}:\n{done.stderr[-2000:]}")
    with open(out.name, encoding="utf-8") as result:
        rows = json.load(result)["benchmarks"]
    os.unlink(out.name)
    times = {}
    for row in rows:
        if row.get("run_type", "iteration") == "iteration":
            times[row["name"]] = row["real_time"]
            times[row["name"] + "\0unit"] = row.get("time_unit", "ns")
    return times


def shown(value):
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_a")
    parser.add_argument("build_b")
    parser.add_argument("bench")
    parser.add_argument("--filter", default="")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpus", default="2,3")
    args = parser.parse_args()
    if not 1 <= args.rounds <= 50:
        sys.exit("bench-pair: --rounds takes 1 to 50")

    runs_a, runs_b = [], []
    for _ in range(args.rounds):
        runs_a.append(run_once(args.build_a, args.bench, args.filter, args.cpus))
        runs_b.append(run_once(args.build_b, args.bench, args.filter, args.cpus))

    print(f"{args.bench}: {args.rounds} rounds A B on cpus {args.cpus}; medians of real time")
    print(f"{'benchmark':60} {'A':>12} {'B':>12} {'B/A':>6}")
    for name in runs_a[0]:
        if name.endswith("\0unit") or not all(name in run for run in runs_b):
            continue
        unit = runs_a[0][name + "\0unit"]
        a = [run[name] for run in runs_a]
        b = [run[name] for run in runs_b]
        ratio = statistics.median(y / x for x, y in zip(a, b) if x > 0)
        print(f"{name:60} {shown(statistics.median(a)):>10}{unit:>2} {shown(statistics.median(b)):>10}{unit:>2} "
              f"{ratio:6.2f}")


if __name__ == "__main__":
    main()
