#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor on the sample device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Only the program, what it needs to run (its language bundles and help
# file) and the host devhost; the test command builds the tests and
# benchmarks.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target displayeditor devhost
# The editor works on copies of the host folder and the data folder, which
# live on between runs, so the committed sample stays as it is.
if [ -z "${DISPLAYEDITOR_HOST_DIR:-}" ]; then
  export DISPLAYEDITOR_HOST_DIR="$PWD/build/sample-host"
  [ -d "$DISPLAYEDITOR_HOST_DIR" ] || cp -r sample/host "$DISPLAYEDITOR_HOST_DIR"
fi
data="$PWD/build/sample-data"
[ -d "$data" ] || cp -r sample/data "$data"
bash tools/copy-program.sh build build/sample-program "$data"
exec build/sample-program/displayeditor b "$@"
