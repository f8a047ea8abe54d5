#!/usr/bin/env bash
# The built program under a virtual X server with real mouse clicks on its
# Print Options: each mode clicked in turn leaves the dialog's size and its
# buttons where they were (the page options stay, only disabled), so the
# next click lands on what it aims at: the display pages, Fit to page and OK
# print the display's pages into the print dialog's PDF file. File > Print
# again shows the options as they were left, and the print dialog offers the
# same file, which the second print writes anew.
# Usage: tools/scenario-print-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-print
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

# The print dialog writes its PDF into the home folder.
export HOME="$work/home"
mkdir "$HOME"
editor_folder=$HOME

# The options' rows from the dialog's top left corner: the three modes, the
# two page options, and OK at the foot (a row's left part, where its
# indicator is).
row_x=20
row_y() { echo $((21 + 26 * $1)); }
ok_from_right=137
ok_from_bottom=23

# File > Print, and the options dialog it opens; sets options and its
# geometry (left, top, width, height).
open_options() {
    xdotool windowfocus --sync "$main"
    click 15 8
    xdotool key p
    options=$(window '^Print Options$')
    eval "$(xdotool getwindowgeometry --shell "$options")"
    left=$X top=$Y width=$WIDTH height=$HEIGHT
}
# A real click on the options dialog at X,Y of its own.
click_options() {
    xdotool mousemove --window "$options" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.4
}
# The dialog's place and size, and a picture of its foot (the buttons).
layout_of() {
    eval "$(xdotool getwindowgeometry --shell "$options")"
    echo "$X $Y $WIDTH $HEIGHT"
}
foot() {
    snap "$1" "${width}x40+$left+$((top + height - 40))"
}
same_picture() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    [ "${pixels%% *}" = 0 ]
}
# Runs a step (the arguments after WHAT) and prints the id of the window it opens.
opened_by() {
    local what=$1 before id=""
    shift
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort || true)
    "$@"
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort | comm -13 <(echo "$before") - | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "$what: no window opened"
    echo "$id"
}
# A real click on OK; the print dialog that follows, focused.
print_with_ok() {
    printing=$(opened_by "OK of the options" click_options $((width - ok_from_right)) $((height - ok_from_bottom)))
    xdotool windowfocus --sync "$printing"
}
pdf_files() {
    find "$HOME" -name '*.pdf' -size +0 | sort
}

start_editor
display_pages=$("$devhost" dump | sed -n '/^display level 1/,/^display level 3/p' | grep -c '^  page ')
[ "$display_pages" -ge 2 ] || fail "the sample's display has $display_pages pages"

open_options
layout=$(layout_of)
foot "$work/foot-start.png"
# Every mode in turn, then the display pages: nothing moves.
for mode in 0 2 1 0 1; do
    click_options "$row_x" "$(row_y "$mode")"
    [ "$(layout_of)" = "$layout" ] || fail "choosing mode $mode moved the dialog: $layout became $(layout_of)"
    foot "$work/foot.png"
    same_picture "$work/foot-start.png" "$work/foot.png" || fail "choosing mode $mode moved the buttons"
done
# Fit to page, a real click where it always is; then the dialog as left.
snap "$work/options-pages.png" "${width}x${height}+$left+$top"
click_options "$row_x" "$(row_y 3)"
snap "$work/options-left.png" "${width}x${height}+$left+$top"
same_picture "$work/options-pages.png" "$work/options-left.png" && fail "Fit to page did not take the click"
[ "$(layout_of)" = "$layout" ] || fail "Fit to page moved the dialog"

print_with_ok
xdotool key Return
pdf=$(await_pdf "$HOME") || fail "printing wrote no PDF file"
sheets=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${sheets:-0}" = "$display_pages" ] ||
    fail "the print has $sheets sheets, the display $display_pages pages: the clicks did not choose the pages"

# Again: the options as they were left, and the same file written anew.
open_options
[ "$(layout_of)" = "$layout" ] || fail "the options opened again elsewhere"
snap "$work/options-again.png" "${width}x${height}+$left+$top"
same_picture "$work/options-left.png" "$work/options-again.png" || fail "the options did not keep their choices"
touch -d '2000-01-01' "$pdf"
print_with_ok
# The same file: the print dialog asks before it writes over it.
question=$(opened_by "Return in the print dialog" xdotool key Return)
xdotool windowfocus --sync "$question"
xdotool key y
# Written anew and whole: the printer truncates the file before it writes
# the sheets, so a new time alone may still show an empty file.
written_anew() {
    [ "$(stat -c %Y "$pdf")" -gt 946684800 ] && pdfinfo "$pdf" >/dev/null 2>&1
}
for _ in $(seq 1 100); do
    written_anew && break
    sleep 0.1
done
written_anew || fail "the second print did not go to the file of the first"
[ "$(pdf_files | wc -l)" = 1 ] || fail "the second print made another file: $(pdf_files)"
[ -z "$shot" ] || import -window root "$shot"

echo "scenario-print: five mode clicks moved nothing in Print Options, Fit to page and OK printed the $sheets display pages, and the second print kept the options and the file"
close_editor
