#!/usr/bin/env bash
# Copies the built program, its language bundles and help files into FOLDER
# with a configuration that names DATA as the data folder. The program reads
# these beside itself only, so a copy is how a run gives it a data folder of
# its own and leaves the committed sample as it is.
# Usage: tools/copy-program.sh BUILD FOLDER DATA
set -euo pipefail
shopt -s nullglob
build=$1 folder=$2 data=$3
mkdir -p "$folder"
# In place of the files, not into them: a copy still running keeps its own.
cp --remove-destination "$build/bin/displayeditor" "$build"/bin/quresX*.dll "$build"/bin/displayeditor*.html \
    "$folder/"
sed "s|^DataDir .*|DataDir         $data|" "$build/bin/displayeditor.cfg" >"$folder/displayeditor.cfg"
grep -q "^DataDir  *$data\$" "$folder/displayeditor.cfg" || {
    echo "copy-program: the configuration names no data folder" >&2
    exit 1
}
