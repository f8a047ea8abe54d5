# Sourced by the X server runs: re-runs the calling script under xvfb-run,
# gives the editor a copy of the sample device and private folders, and
# offers fail, window, answer_message, no_message_box, start_editor and
# close_editor (the clean-up ends an editor left running) and the real
# input and screen helpers the runs share (click, double_click,
# enter_text, drag, snap, changes_screen, await_file_change, await_pdf).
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
# Answers the message box that shows with its default button.
answer_message() {
    local box
    box=$(window '^Zurazer Arivir$')
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.3
}
# Fails with the reason given when a message box shows within 1.5 s.
no_message_box() {
    for _ in $(seq 1 15); do
        xdotool search --onlyvisible --name '^Zurazer Arivir$' >/dev/null 2>&1 && fail "$1"
        sleep 0.1
    done
    return 0
}
# Starts the editor through the host (the arguments are devhost start's own
# options), in the folder $editor_folder when the run sets one, waits until
# level 1 shows, which the sample loads without a message; sets pid and main.
start_editor() {
    started=$(cd "${editor_folder:-.}" && "$devhost" start "$@" --log "$work/editor.log" b) ||
        fail "devhost start failed"
    pid=${started#started }
    "$devhost" wait-running --timeout 30000 >/dev/null || fail "the editor did not run"
    main=$(window 'Zurazer Arivir - Operating level 1 - ')
    no_message_box "the sample's level 1 loaded with a message"
    sleep 0.5
}
# The host's close, and the editor's clean end.
close_editor() {
    "$devhost" send CMD_CLOSE || fail "the close was not taken"
    [ "$("$devhost" wait-exit --timeout 30000)" = ended ] || fail "the editor did not end cleanly"
    pid=""
}
# A click at a point of the main window (without a window manager it sits at 0,0).
click() {
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.3
}
double_click() {
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    sleep 0.3
}
# Types TEXT into the Text dialog that opens and confirms it; with replace,
# in place of what the dialog holds.
enter_text() {
    local dialog
    dialog=$(window '^Text$')
    xdotool windowfocus --sync "$dialog"
    [ "${2:-}" != replace ] || xdotool key ctrl+a BackSpace
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 0.5
}
# A drag from X1,Y1 to X2,Y2 of the main window, in steps, with the left
# button or the BUTTON given: drag X1 Y1 X2 Y2 [BUTTON].
drag() {
    local i button=${5:-1}
    xdotool mousemove --window "$main" "$1" "$2" mousedown "$button"
    sleep 0.1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --window "$main" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
        sleep 0.08
    done
    xdotool mouseup "$button"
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
# Polls for a PDF file below FOLDER that a print wrote and prints its path
# once the printing is done with it; fails when none comes.
await_pdf() {
    local file=""
    for _ in $(seq 1 100); do
        file=$(find "$1" -name '*.pdf' -size +0 | head -1)
        [ -n "$file" ] && break
        sleep 0.1
    done
    [ -n "$file" ] || return 1
    sleep 1
    echo "$file"
}
# The program reads its configuration and language bundle beside itself:
# copies it into $work/program with a configuration naming a copy of the
# sample data folder, $data.
copy_program_with_data() {
    data="$work/data"
    cp -r sample/data "$data"
    bash tools/copy-program.sh "$build" "$work/program" "$data" || fail "the program cannot be copied"
}
