#!/usr/bin/env bash
# The README's editor command, tools/run-editor.sh, under a virtual X server
# with real mouse and keys: the gallery's symbol Bell is drawn on in symbol
# mode and saved, then File > Exit ends the editor. The saved symbol is in
# the command's copy of the data folder, and the clone's git status is what
# it was before the run. The copy lives on, so runs in a row alternate
# between drawing on the Bell and drawing it back.
# Usage: tools/scenario-runeditor-xvfb.sh [build [SCREENSHOT.png]]   (the command builds in build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-runeditor
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"
[ "$build" = "$PWD/build" ] || fail "the editor command builds in $PWD/build, not in $build"

status_before=$(git status --porcelain --untracked-files=all)
# The command's copy of the data folder lives on between runs: the symbol
# is compared with the copy as it is now, or with the sample it is made from.
data="$build/sample-data"
bell=$(grep -lE $'^Bell\r?$' sample/data/bmp/Symbols/*.txt | head -1)
[ -n "$bell" ] || fail "no symbol named Bell in the sample's gallery"
bell=bmp/Symbols/$(basename "${bell%.txt}.bmp")
if [ -f "$data/$bell" ]; then cp "$data/$bell" "$work/bell-before.bmp"; else cp "sample/data/$bell" "$work/bell-before.bmp"; fi
# The stroke must change the symbol on every run: on the Bell as the sample
# has it the left button draws black; on one that a run before drew on the
# right button draws the same pixels white again, which gives the sample's Bell.
if cmp -s "$work/bell-before.bmp" "sample/data/$bell"; then button=1; else button=3; fi

# The command as the README gives it, on its own host copy.
env -u DISPLAYEDITOR_HOST_DIR bash tools/run-editor.sh >"$work/editor.log" 2>&1 &
pid=$!
main=$(window 'Zurazer Arivir - Operating level 1 - ')
no_message_box "the sample's level 1 loaded with a message"

# Symbol mode on the gallery's first symbol (Bell), the pencil along its top
# row, Save Symbol on the symbol bar, back to layout mode.
click 56 104
click 97 8
click 145 143
drag 369 93 409 93 "$button"
click 222 64
await_file_change "$data/$bell" "$work/bell-before.bmp" && [ -f "$data/$bell" ] ||
    fail "the symbol's save did not reach $data/$bell"
[ "$button" = 1 ] || cmp -s "$data/$bell" "sample/data/$bell" ||
    fail "the white stroke did not give the sample's Bell back in $data/$bell"
click 346 34
[ -z "$shot" ] || import -window root "$shot"

# File > Exit.
xdotool windowfocus --sync "$main"
click 15 8
xdotool key x
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "File > Exit did not end the editor"
wait "$pid" || fail "the editor command failed"
pid=""

status_after=$(git status --porcelain --untracked-files=all)
[ "$status_after" = "$status_before" ] || {
    diff <(echo "$status_before") <(echo "$status_after") >&2 || true
    fail "the run changed the clone's git status"
}
echo "scenario-runeditor: the editor command started on the sample without a message, a symbol edit was saved into its copy of the data folder, File > Exit ended it, and git status is as before"
