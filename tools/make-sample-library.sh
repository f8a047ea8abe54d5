#!/usr/bin/env bash
# Makes the sample's symbol library (sample/data) again: the font gallery's
# glyphs from the console font (tools/make-sample-library-font.py), the rest
# from pictures drawn by make-sample-library and the sample's Unifont glyphs.
# Usage: tools/make-sample-library.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
python3 tools/make-sample-library-font.py
cmake --build "$build" --target make-sample-library
rm -rf sample/data
"$build/bin/make-sample-library" sample/data
