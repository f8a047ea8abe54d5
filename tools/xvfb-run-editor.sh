# Sourced by the X server runs: re-runs the calling script under xvfb-run,
# gives the editor a copy of the sample device and private folders, and
# offers fail, window, the started editor's pid for clean-up and the real
# input and screen helpers the runs share (click, drag, snap, changes_screen,
# await_file_change).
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
# A click at a point of the main window (without a window manager it sits at 0,0).
click() {
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.3
}
# A drag with the left button from X1,Y1 to X2,Y2 of the main window, in steps.
drag() {
    local i
    xdotool mousemove --window "$main" "$1" "$2" mousedown 1
    sleep 0.1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --window "$main" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
        sleep 0.08
    done
    xdotool mouseup 1
    sleep 0.3
}
# A part of the screen (WIDTHxHEIGHT+X+Y) as a picture.
snap() {
    import -window root -crop "$2" +repage "$1"
}
# Runs a step (the arguments after GEOMETRY and STEP) and fails naming STEP
# unless that part of the screen changes.
changes_screen() {
    local geometry=$1 step=$2 pixels
    shift 2
    snap "$work/before.png" "$geometry"
    "$@"
    for _ in $(seq 1 40); do
        snap "$work/after.png" "$geometry"
        pixels=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
        [ "${pixels%% *}" != 0 ] && return 0
        sleep 0.1
    done
    fail "$step: nothing changed on the screen"
}
# Polls until FILE differs from its copy BEFORE.
await_file_change() {
    for _ in $(seq 1 50); do
        cmp -s "$1" "$2" || return 0
        sleep 0.1
    done
    return 1
}
# The program reads its configuration and language bundle beside itself:
# copies it into $work/program with a configuration naming a copy of the
# sample data folder, $data.
copy_program_with_data() {
    data="$work/data"
    cp -r sample/data "$data"
    mkdir "$work/program"
    cp "$build/bin/displayeditor" "$build"/bin/quresX*.dll "$work/program/"
    sed "s|^DataDir .*|DataDir         $data|" "$build/bin/displayeditor.cfg" >"$work/program/displayeditor.cfg"
    grep -q "^DataDir  *$data\$" "$work/program/displayeditor.cfg" || fail "the configuration names no data folder"
}
