#!/usr/bin/env bash
# The built program under a virtual X server with real mouse and keys, on a
# copy of the sample's data folder: the first symbol of the default static
# gallery is drawn on with the pencil and the fill tool in symbol mode and
# saved, and its ".bmp" file and gallery cell change; then the first
# four-state object of a dynamic gallery gets four pictures dragged from
# the state gallery onto its state tiles, Apply writes its ".bml", and the
# file holds those pictures in state order, the saved symbol first.
# Usage: tools/scenario-modes-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-modes
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

# A copy of the program in $work/program with its own data folder $data.
copy_program_with_data
symbols="$data/bmp/Symbols"
cp -r "$symbols" "$work/symbols-before"

# The file of the gallery symbol named NAME (its second text line).
symbol_file() {
    local text
    text=$(grep -lE "^$1"$'\r?$' "$symbols"/*.txt | head -1)
    [ -n "$text" ] || fail "no symbol named '$1' in the copied gallery"
    echo "${text%.txt}.bmp"
}

# The parts of the window the steps look at.
gallery_cell=44x44+34+82
gallery_pane=316x100+34+82
edit_pane=480x240+358+82
symbol_area=164x164+362+86
state_tile() { echo "76x76+$((362 + 100 * $1))+128"; }

start_editor --editor "$work/program/displayeditor"

# Symbol mode: the gallery's first symbol (Bell, by name), View > Switch Mode.
bell=$(symbol_file Bell)
changes_screen "$gallery_cell" "selecting the gallery's first symbol" click 56 104
changes_screen "$edit_pane" "View > Switch Mode to symbol mode" eval 'click 97 8; sleep 0.4; click 145 143'
# The pencil (the mode's default tool) along the top row, then the fill
# tool inside the bell.
changes_screen "$symbol_area" "drawing with the pencil" drag 369 93 409 93
changes_screen "$symbol_area" "filling with the fill tool" eval 'click 191 64; click 429 153'
cmp -s "$bell" "$work/symbols-before/${bell##*/}" || fail "the symbol's file changed before its save"
changes_screen "$gallery_cell" "the symbol's save: its gallery cell" click 222 64
await_file_change "$bell" "$work/symbols-before/${bell##*/}" || fail "the symbol's save: ${bell##*/} did not change"
for before in "$work"/symbols-before/*.bmp; do
    [ "${before##*/}" = "${bell##*/}" ] || cmp -s "$before" "$symbols/${before##*/}" ||
        fail "the symbol's save changed ${before##*/} too"
done

# State mode: back to layout mode, the Indicators gallery (a dynamic one)
# from the gallery bar, its first object (a four-state lamp), Switch Mode.
changes_screen "$edit_pane" "Switch Mode back to layout mode" click 346 34
changes_screen "$gallery_pane" "choosing the dynamic gallery Indicators" click 15 180
changes_screen "$gallery_cell" "selecting the dynamic gallery's first object" click 56 104
lamp=$(grep -lE $'^Lamp\r?$' "$data"/bml/Indicators/*.txt | head -1)
[ -n "$lamp" ] || fail "no Lamp among the dynamic objects"
lamp=${lamp%.txt}.bml
cp "$lamp" "$work/lamp-before.bml"
changes_screen "$edit_pane" "Switch Mode to state mode" click 346 34
# The state gallery below the tiles holds the static gallery's symbols by
# name: Bell, Bell ringing, Lamp fault, Lamp off, Lamp on, Switch closed,
# Switch open, Valve closed, Valve open. Four of them go onto the tiles.
state_gallery_x=(379 423 467 511 555 599 643 687 731)
dropped=(0 1 5 7)
for state in 0 1 2 3; do
    changes_screen "$(state_tile "$state")" "dragging a picture onto state tile $state" \
        drag "${state_gallery_x[${dropped[$state]}]}" 295 $((400 + 100 * state)) 165
done
[ -z "$shot" ] || import -window root "$shot"
cmp -s "$lamp" "$work/lamp-before.bml" || fail "the object's file changed before Apply"
click 199 64
await_file_change "$lamp" "$work/lamp-before.bml" || fail "Apply States: ${lamp##*/} did not change"
ringing=$(symbol_file 'Bell ringing')
closed=$(symbol_file 'Switch closed')
valve=$(symbol_file 'Valve closed')
python3 tools/bml-holds-pictures.py "$lamp" "$bell" "$ringing" "$closed" "$valve" ||
    fail "Apply States: the object does not hold the dropped pictures"

close_editor
echo "scenario-modes: drew and filled a symbol and saved it; dragged four pictures onto a four-state object's states and applied them; both files hold the edits"
