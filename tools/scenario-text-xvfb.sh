#!/usr/bin/env bash
# The built program under a virtual X server with real mouse and keys: on
# the last page of the sample display a symbol is dragged from the gallery
# and dropped, the text tool places a text typed into its dialog, the
# Device menu transfers the display, and the device parameter file then
# holds the symbol's characters on the page and the new text object; the
# host's switch to level 3 then loads it without asking anything, and
# Help > Help Topics shows the guide beside the program in the program's own
# help window, on a machine without a desktop opener.
# Usage: tools/scenario-text-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"


# The character rows of the sample's last page on the device.
page_rows() {
    "$devhost" dump | sed -n '/^display level 1/,/^display level 3/p' | sed -n '/^  page 3$/,/^  [a-z]/p' | grep ' row '
}
page_rows >"$work/rows-before" || fail "no page 3 on the sample device"
# A desktop opener that only notes that it was asked: help must not need one.
mkdir "$work/opener"
printf '#!/bin/sh\necho "$@" >>"%s"\nexit 3\n' "$work/opened" >"$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
export PATH="$work/opener:$PATH"
start_editor
# The layout bar: the next page twice (the last page has room).
click 179 64
click 179 64
# A symbol dragged from the gallery pane (its first cell) onto row 4 of
# the display: the view takes the mouse over and the drop places it.
xdotool mousemove --window "$main" 56 104 mousedown 1
for x in 120 200 300 380 440 500 520; do
    xdotool mousemove --window "$main" "$x" 160
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
# The text tool, and row 2, column 2 of the display at zoom 2.
click 78 64
click 404 120
enter_text 'AB12'
[ -z "$shot" ] || import -window root "$shot"
# Device > Transfer to Device.
click 202 8
click 262 75
for _ in $(seq 1 100); do
    "$devhost" dump 2>/dev/null | grep -q 'text .*"AB12"' && break
    sleep 0.1
done
"$devhost" dump | grep 'text .*"AB12"' || fail "the device does not hold the new text"
page_rows >"$work/rows-after" || fail "no page 3 after the transfer"
! cmp -s "$work/rows-before" "$work/rows-after" || fail "the dropped symbol is not on the device's page"
# The transfer saved the display: the level switch asks nothing, it loads.
sleep 3.5
"$devhost" send CMD_SEL_DISPLAY 3 || fail "the level switch was not taken"
main=$(window 'Zurazer Arivir - Operating level 3 - ')
no_message_box "the level switch after the transfer showed a message"
# Help > Help Topics.
click 296 8
click 340 29
help=$(window '^Zurazer Arivir Help$')
[ -n "$help" ] || fail "Help > Help Topics showed no help window"
no_message_box "Help > Help Topics showed a message"
[ ! -e "$work/opened" ] || fail "Help > Help Topics asked the desktop opener: $(cat "$work/opened")"
[ -z "$shot" ] || import -window "$help" "${shot%.png}-help.png"
close_editor
echo "scenario: dropped a symbol, typed a text with the text tool, transferred it, the device holds it, level 3 followed without a question, and Help Topics showed the guide in the help window"
