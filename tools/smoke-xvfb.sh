#!/usr/bin/env bash
# The built program under a virtual X server, driven by the host stand-in as
# the engineering tool drives it: started on a copy of the sample device, the
# display of level 3 selected (the window title names the level), closed,
# and gone with "DisplayEditorRunning" reset.
# Usage: tools/smoke-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
shot=${2:+$(realpath -m "$2")}
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" env SMOKE_IN_XVFB=1 bash "$0" "$build" ${shot:+"$shot"}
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
    echo "smoke: $1" >&2
    cat "$work/editor.log" >&2 || true
    exit 1
}
# Polls for a shown window whose title matches.
wait_title() {
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window titled '$1'"
}

started=$("$devhost" start --log "$work/editor.log" b) || fail "devhost start failed"
pid=${started#started }
"$devhost" wait-running --timeout 30000 >/dev/null || fail "the editor did not run"
wait_title 'Zurazer Arivir - Operating level 1 - '
"$devhost" send CMD_SEL_DISPLAY 3 || fail "the command was not taken"
wait_title 'Zurazer Arivir - Operating level 3 - '
[ -z "$shot" ] || import -window root "$shot"
"$devhost" send CMD_CLOSE || fail "the close was not taken"
[ "$("$devhost" wait-exit --timeout 30000)" = ended ] || fail "the editor did not end cleanly"
pid=""
[ "$("$devhost" status || true)" = "not running" ] || fail "DisplayEditorRunning was left set"
echo "smoke: started on level 1, showed level 3, closed"
