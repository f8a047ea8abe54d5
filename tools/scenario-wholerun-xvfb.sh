#!/usr/bin/env bash
# The whole program under a virtual X server, driven only by the host and by
# real mouse and keys, on a copy of the sample device and data folder: the
# host starts the editor and level 1 loads; a gallery symbol is drawn on in
# symbol mode and saved, then stamped onto the last page; a text is typed
# with the text tool and edited by a double click; a four-state object of
# a dynamic gallery gets its state pictures in state mode, is inserted and
# linked in the link dialog that follows; the page is exported to a ".vpl" file and imported on
# a new page after it; the display is transferred with the Device menu and
# printed into a PDF file; the host switches to level 3 and closes the
# editor. The device's dump then shows the edited page and its copy, and
# nothing else of the device changed; the PDF holds one labelled sheet for
# each display page.
# Usage: tools/scenario-wholerun-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-wholerun
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

# A copy of the program in $work/program with its own data folder $data.
copy_program_with_data
symbols="$data/bmp/Symbols"
cp -r "$symbols" "$work/symbols-before"
# The print dialog writes its PDF into the home folder.
export HOME="$work/home"
mkdir "$HOME"
editor_folder=$HOME

# A main menu opened by a click on its title, then an entry by its mnemonic
# (the keys go to the focused window: without a window manager nothing
# else gives the main window the focus back after a dialog).
menu() {
    xdotool windowfocus --sync "$main"
    click "$1" 8
    xdotool key "${@:2}"
    sleep 0.5
}
# The visible windows, one id a line.
windows() {
    xdotool search --onlyvisible --name '' 2>/dev/null | sort || true
}
# Polls for a visible window that is not among those listed in FILE and prints its id.
new_window() {
    local id
    for _ in $(seq 1 100); do
        id=$(windows | comm -13 "$1" - | head -1)
        [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        sleep 0.1
    done
    fail "$2: no dialog opened"
}
# A file dialog opened by the menu entry: the path typed into it and taken.
file_dialog() {
    local dialog
    windows >"$work/windows"
    menu "$1" "$2"
    dialog=$(new_window "$work/windows" "$4")
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$3"
    xdotool key Return
    sleep 0.8
}

# Device > Transfer to Device, and the device's dump once it is written.
transfer() {
    menu 202 t
    for _ in $(seq 1 100); do
        "$devhost" dump 2>/dev/null | sed -n 1p | cmp -s - "$work/writer-before" || break
        sleep 0.1
    done
    sleep 0.5
    "$devhost" dump >"$1" || fail "the device cannot be dumped after the transfer"
}

# What a load and transfer of the unchanged display make of the device (its
# writer, texts renumbered into the text directory): the edited run is
# compared with that, on a fresh copy.
# A page inserted and deleted again (Tools, right of Device) makes the
# display one to transfer without changing it.
"$devhost" dump | sed -n 1p >"$work/writer-before" || fail "the sample device cannot be dumped"
start_editor --editor "$work/program/displayeditor"
menu 202 Right a
menu 202 Right d
# Its question, Yes by default.
answer_message
transfer "$work/dump-before"
close_editor
rm -rf "$work/host"
cp -r sample/host "$work/host"

start_editor --editor "$work/program/displayeditor"

# Symbol mode: the gallery's first symbol (Bell, by name), View > Switch
# Mode, the pencil along its top row, Save Symbol on the symbol bar.
bell=$(grep -lE $'^Bell\r?$' "$symbols"/*.txt | head -1)
[ -n "$bell" ] || fail "no symbol named Bell in the copied gallery"
bell=${bell%.txt}.bmp
click 56 104
click 97 8
click 145 143
drag 369 93 409 93
click 222 64
await_file_change "$bell" "$work/symbols-before/${bell##*/}" || fail "the symbol's save: ${bell##*/} did not change"
# Back to layout mode with the main toolbar's Switch Mode.
click 346 34

# The last page (the layout bar's next page, twice), the stamp tool and a
# click in row 3, column 12: the saved symbol stamped there.
click 179 64
click 179 64
click 55 64
click 568 140
# The text tool in row 2, column 2, and a text typed into its dialog.
click 78 64
click 404 120
enter_text 'AB12'

# The select tool; a double click on the text opens its editor.
edit_text_by_double_click() {
    click 24 64
    double_click 404 120
    enter_text XY34 replace
}
# State mode on the dynamic gallery Indicators' first object (a four-state
# lamp): four pictures of the state gallery dragged onto its state tiles
# (Bell, Bell ringing, Switch closed, Valve closed) and applied to its
# ".bml"; then back to layout mode.
give_four_state_object_its_states() {
    local x=(379 423 599 687) state
    click 15 180
    click 56 104
    lamp=$(grep -lE $'^Lamp\r?$' "$data"/bml/Indicators/*.txt | head -1)
    [ -n "$lamp" ] || fail "no Lamp among the dynamic objects"
    lamp=${lamp%.txt}.bml
    cp "$lamp" "$work/lamp-before.bml"
    click 346 34
    sleep 0.5
    for state in 0 1 2 3; do
        drag "${x[$state]}" 295 $((400 + 100 * state)) 165
    done
    click 199 64
    await_file_change "$lamp" "$work/lamp-before.bml" || fail "Apply States: ${lamp##*/} did not change"
    click 346 34
    sleep 0.5
}
# The stamp tool inserts the lamp at row 2, column 15; the link dialog that
# follows links it to its first data object.
insert_and_link_data_field() {
    local link=""
    click 55 64
    windows >"$work/windows"
    click 612 120
    link=$(new_window "$work/windows" "the link dialog after the insertion")
    xdotool windowfocus --sync "$link"
    xdotool key Down Return
    sleep 0.5
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$link" && fail "the link dialog did not take OK"
    return 0
}
edit_text_by_double_click
give_four_state_object_its_states
insert_and_link_data_field

# File > Export Page, Tools > Insert Page After, File > Import Page: the
# new page holds what the exported one holds.
file_dialog 15 e "$work/page3.vpl" "File > Export Page"
[ -s "$work/page3.vpl" ] || fail "File > Export Page wrote no file"
menu 202 Right a
file_dialog 15 i "$work/page3.vpl" "File > Import Page"
[ -z "$shot" ] || import -window root "$shot"

# Device > Transfer to Device.
transfer "$work/dump-after"
grep -q 'text .*"XY34"' "$work/dump-after" || fail "the device does not hold the edited text"
linked() { sed -n '/^display level 1/,/^display level 3/p' "$1" | grep -cE 'symbol .* link 0x0*[1-9A-F]' || true; }
[ "$(linked "$work/dump-after")" -gt "$(linked "$work/dump-before")" ] || fail "the device does not hold the new link"

# File > Print: the display pages, into the print dialog's PDF file. The
# radio button is chosen by its mnemonic, which does not move with the
# layout; its click lands after a short delay, so OK waits for it.
windows >"$work/windows"
menu 15 p
options=$(window '^Print Options$')
xdotool windowfocus --sync "$options"
xdotool key alt+p
sleep 0.5
xdotool key Return
sleep 0.5
printing=$(new_window "$work/windows" "the print dialog")
xdotool windowfocus --sync "$printing"
xdotool key Return
for _ in $(seq 1 100); do
    pdf=$(find "$HOME" -name '*.pdf' -size +0 | head -1)
    [ -n "$pdf" ] && break
    sleep 0.1
done
[ -n "${pdf:-}" ] || fail "printing wrote no PDF file"
sleep 1
# One sheet for each page of the display just transferred, each with its
# page's label from the host's page fields ("Sheet N"), and no gallery
# entry's name: the gallery was not printed.
pages=$(sed -n '/^display level 1/,/^display level 3/p' "$work/dump-after" | grep -c '^  page ' || true)
sheets=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${sheets:-0}" = "$pages" ] || fail "the PDF holds ${sheets:-no} sheets for the display's $pages pages"
pdftotext -layout "$pdf" "$work/printed.txt" || fail "the PDF's text cannot be read"
for page in $(seq 1 "$pages"); do
    grep -q "Sheet $page\b" "$work/printed.txt" || fail "no sheet is labelled 'Sheet $page'"
done
! grep -q 'Bell' "$work/printed.txt" || fail "the gallery was printed, not the display pages"

# The host: level 3, then close. The transfer saved the display, so the
# switch asks nothing.
"$devhost" send CMD_SEL_DISPLAY 3 || fail "the level switch was not taken"
main=$(window 'Zurazer Arivir - Operating level 3 - ')
no_message_box "level 3 loaded with a message"
close_editor

"$devhost" dump >"$work/dump-end" || fail "the device cannot be dumped at the end"
cmp -s "$work/dump-after" "$work/dump-end" || fail "the device changed after the transfer"
python3 tools/dump-changes.py "$work/dump-before" "$work/dump-end" 3 4 || {
    diff "$work/dump-before" "$work/dump-end" >&2 || true
    fail "the device changed otherwise than edited"
}
echo "scenario-wholerun: edited and saved a symbol, stamped it, typed a text and edited it by a double click, gave a four-state object its states, inserted and linked it, exported the page and imported it on a new page, transferred the display (the device holds the edited page and its copy, nothing else changed), printed the display's $pages pages as $sheets labelled PDF sheets, switched to level 3 and closed"
