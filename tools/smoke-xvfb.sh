#!/usr/bin/env bash
# The built program under a virtual X server, driven by the host stand-in as
# the engineering tool drives it: started on a copy of the sample device, the
# display of level 3 selected (the window title names the level), closed,
# and gone with "DisplayEditorRunning" reset.
# Usage: tools/smoke-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=smoke
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

start_editor
"$devhost" send CMD_SEL_DISPLAY 3 || fail "the command was not taken"
window 'Zurazer Arivir - Operating level 3 - ' >/dev/null
no_message_box "level 3 loaded with a message"
[ -z "$shot" ] || import -window root "$shot"
close_editor
[ "$("$devhost" status || true)" = "not running" ] || fail "DisplayEditorRunning was left set"
echo "smoke: started on level 1, showed level 3 (neither with a message), closed"
