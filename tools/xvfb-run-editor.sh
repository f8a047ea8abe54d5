# Sourced by the X server runs: re-runs the calling script under xvfb-run,
# gives the editor a copy of the sample device and private folders, and
# offers fail, window and the started editor's pid for clean-up.
# The caller sets run_name and passes its own arguments: [BUILD [SCREENSHOT.png]].
build=$(realpath "${1:-build}")
shot=${2:+$(realpath -m "$2")}
if [ -z "${XVFB_RUN_INSIDE:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" env XVFB_RUN_INSIDE=1 bash "$0" "$build" ${shot:+"$shot"}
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
    echo "$run_name: $1" >&2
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
# Closes the message a load shows for the links the level does not route.
close_links_message() {
    local box
    box=$(window '^Zurazer Arivir$')
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.3
}
