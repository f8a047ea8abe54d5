#!/usr/bin/env bash
# Builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer (lightly
# optimised, line tables only, and only the test programs, the harnesses and
# what they run, to keep the second build short), runs the tests again, then
# the fuzz harnesses for FUZZ_SECONDS each, as many at once as there are
# cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_TARGETS="test_programs fuzz_harnesses" bash tools/build.sh build-san -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDE_SANITIZE=ON -DDE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
# Test programs run whole here: one sanitized start-up per program rather than
# one per test case keeps this run short.
find build-san/tests -maxdepth 1 -name 'test_*' -type f -perm -u+x -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$1" --gtest_brief=1 >"$1.log" 2>&1 || { tail -60 "$1.log"; exit 255; }' _ {}
export FUZZ_SECONDS=${FUZZ_SECONDS:-10}
# One harness: its seeds copied to a private corpus, its log kept on failure.
# shellcheck disable=SC2016 # the inner shell expands its own variables
fuzz_one='
  name=$(basename "$1")
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "fuzzing $name for ${FUZZ_SECONDS}s"
  "$1" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 "$work" 2>"$work.log" \
    || { tail -50 "$work.log"; exit 255; }
  rm -rf "$work" "$work.log"
'
find build-san/fuzz -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x -print0 | sort -z |
  xargs -0 -r -P "$(nproc)" -n 1 sh -c "$fuzz_one" _
