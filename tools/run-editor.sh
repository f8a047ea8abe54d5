#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor on the sample device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
export DISPLAYEDITOR_HOST_DIR="${DISPLAYEDITOR_HOST_DIR:-$PWD/sample/host}"
exec build/bin/displayeditor b "$@"
