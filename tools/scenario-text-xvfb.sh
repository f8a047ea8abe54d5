#!/usr/bin/env bash
# The built program under a virtual X server with real mouse and keys: on
# the last page of the sample display a symbol is dragged from the gallery
# and dropped, the text tool places a text typed
# into its dialog, the Device menu transfers the display, and the device
# parameter file then holds the new text object.
# Usage: tools/scenario-text-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
shot=${2:+$(realpath -m "$2")}
if [ -z "${SCENARIO_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" env SCENARIO_IN_XVFB=1 bash "$0" "$build" ${shot:+"$shot"}
fi

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -r sample/host "$work/host"
mkdir -m 700 "$work/ipc"
export DISPLAYEDITOR_HOST_DIR="$work/host" DISPLAYEDITOR_IPC_DIR="$work/ipc" XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
devhost="$build/bin/devhost"

fail() {
    echo "scenario: $1" >&2
    cat "$work/editor.log" >&2 || true
    exit 1
}
# Polls for a shown window whose title matches and prints its id.
window() {
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        sleep 0.1
    done
    fail "no window titled '$1'"
}
# A click at a point of the main window (without a window manager it sits at 0,0).
click() {
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.3
}

started=$("$devhost" start --log "$work/editor.log" b) || fail "devhost start failed"
pid=${started#started }
"$devhost" wait-running --timeout 30000 >/dev/null || fail "the editor did not run"
main=$(window 'Zurazer Arivir - Operating level 1 - ')
sleep 0.5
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
dialog=$(window '^Text$')
xdotool windowfocus --sync "$dialog"
xdotool type --delay 30 'AB12'
xdotool key Return
sleep 0.5
[ -z "$shot" ] || import -window root "$shot"
# Device > Transfer to Device.
click 202 8
click 262 75
for _ in $(seq 1 100); do
    "$devhost" dump 2>/dev/null | grep -q 'text .*"AB12"' && break
    sleep 0.1
done
"$devhost" dump | grep 'text .*"AB12"' || fail "the device does not hold the new text"
"$devhost" send CMD_CLOSE || fail "the close was not taken"
[ "$("$devhost" wait-exit --timeout 30000)" = ended ] || fail "the editor did not end cleanly"
pid=""
echo "scenario: typed a text with the text tool, transferred it, and the device holds it"
