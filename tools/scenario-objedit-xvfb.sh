#!/usr/bin/env bash
# The built program under a virtual X server with real mouse and keys,
# editing objects on the last page of the sample display: a text placed with
# the text tool is double-clicked and gets a new text in its editor, a click
# on the title gives every page a new title (the previous page shows it
# too), and the Device menu's transfer
# carries both; then a four-state object of a dynamic gallery is inserted,
# the link dialog that follows links it to a data object, and the next
# transfer carries the link into the device. Last, the link dialog's test
# that no cell of the sample's rows is cut short runs on this X server,
# whose fonts round their advances otherwise than the offscreen platform's.
# Usage: tools/scenario-objedit-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-objedit
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

# Device > Transfer to Device, then waits until the device's dump matches.
transfer_until() {
    click 202 8
    click 262 75
    for _ in $(seq 1 100); do
        "$devhost" dump 2>/dev/null | grep -qE "$1" && return 0
        sleep 0.1
    done
    fail "$2"
}
# The object lines of the sample's last page on the device.
page_objects() {
    "$devhost" dump | sed -n '/^display level 1/,/^display level 3/p' | sed -n '/^  page 3$/,/^  page [0-9]/p' |
        grep '^    at ' || true
}

# The display at zoom 2 in the edit pane: cell (column, row) at x = 372 +
# 16 * column, y = 88 + 16 * row (its middle).
cell_x() { echo $((372 + 16 * $1)); }
cell_y() { echo $((88 + 16 * $1)); }
display_area=480x128+364+80
title_area=224x32+364+80

start_editor
# The layout bar: the next page twice (the last page has room).
click 179 64
click 179 64
# The text tool places a text at row 2, column 2.
click 78 64
click "$(cell_x 2)" "$(cell_y 2)"
enter_text 'AB12'
# The select tool; a double click on the text opens its editor.
click 24 64
changes_screen "$display_area" "the new text on the page" eval 'double_click "$(cell_x 2)" "$(cell_y 2)"; enter_text XY34 replace'
# A click on the title opens its editor; the title is every page's.
changes_screen "$display_area" "the new title on the page" eval 'click "$(cell_x 1)" "$(cell_y 0)"; enter_text objedit replace'
# The previous page shows the same title, then back to the last page.
snap "$work/title-3.png" "$title_area"
changes_screen "$display_area" "the previous page" click 156 64
snap "$work/title-2.png" "$title_area"
pixels=$(compare -metric AE "$work/title-3.png" "$work/title-2.png" null: 2>&1 || true)
[ "${pixels%% *}" = 0 ] || fail "the previous page does not show the new title ($pixels pixels differ)"
click 179 64
[ -z "$shot" ] || import -window root "$shot"
transfer_until 'text .*"XY34"' "the device does not hold the edited text"
"$devhost" dump | grep -q 'text .*"AB12"' && fail "the device still holds the text before its edit"
"$devhost" dump | grep -E '^display level 1, title .*"OBJEDIT' || fail "the device's title is not the new one"


# The dynamic gallery Indicators from the gallery bar, its first object (a
# four-state lamp), and the stamp tool, which inserts it where it is clicked.
click 15 180
click 56 104
click 55 64
page_objects >"$work/objects-before"
xdotool search --onlyvisible --name '' 2>/dev/null | sort >"$work/windows-before" || true
click "$(cell_x 10)" "$(cell_y 3)"
# The link dialog follows the insertion: the first data object, then OK.
link=""
for _ in $(seq 1 100); do
    link=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort | comm -13 "$work/windows-before" - | head -1)
    [ -n "$link" ] && break
    sleep 0.1
done
[ -n "$link" ] || fail "no link dialog after the insertion"
xdotool windowfocus --sync "$link"
xdotool key Down Return
sleep 0.5
xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$link" && fail "the link dialog did not take OK"
linked() { grep -cE 'symbol .* link 0x0*[1-9A-F]' "$1" || true; }
click 202 8
click 262 75
for _ in $(seq 1 100); do
    page_objects >"$work/objects-after"
    [ "$(linked "$work/objects-after")" -gt "$(linked "$work/objects-before")" ] && break
    sleep 0.1
done
[ "$(linked "$work/objects-after")" -gt "$(linked "$work/objects-before")" ] ||
    fail "the transfer did not carry the new object's link: $(cat "$work/objects-after")"

close_editor
"$build/tests/test_app" --gtest_brief=1 --gtest_filter=SampleLinks.NoCellOfTheSamplesRowsIsElided \
    >"$work/elided.log" 2>&1 || { cat "$work/elided.log" >&2; fail "a cell of the link dialog is cut short under X"; }
echo "scenario-objedit: a double-clicked text and the clicked title took their new texts, a linked insertion was linked in its dialog, the transfers carried them, and no cell of the link dialog is cut short under X"
