#!/usr/bin/env bash
# The built program under a virtual X server with real mouse and keys, on a
# copy of the sample's data folder: Gallery > New Symbol makes a symbol
# through its dialog, Gallery > Rename Symbol gives it a new name, Gallery >
# Copy Symbol copies it into another static gallery, and the Delete key
# removes it after its question. After each step the gallery's folder on
# disk holds what the step made, and the gallery pane (for the new name,
# the status pane of the selected symbol's name) shows the change.
# Usage: tools/scenario-gallery-xvfb.sh [BUILD [SCREENSHOT.png]]   (default build: build)
set -euo pipefail
cd "$(dirname "$0")/.."
run_name=scenario-gallery
# shellcheck source=tools/xvfb-run-editor.sh
source tools/xvfb-run-editor.sh "$@"

# A copy of the program in $work/program with its own data folder $data.
copy_program_with_data
# The gallery shown at start.
symbols="$data/bmp/Symbols"

# The files of a gallery folder, one name a line.
listing() {
    (cd "$1" && ls -1)
}
# The symbol text files below the static galleries whose every line is NAME.
named() {
    local file
    for file in "$data"/bmp/*/*.txt; do
        [ "$(tr -d '\r' <"$file" | sort -u)" = "$1" ] && [ "$(wc -l <"$file")" = 12 ] && echo "$file"
    done
    return 0
}
# Types TEXT into the dialog titled TITLE (its first field has the focus) and takes it with KEYS then Return.
answer_dialog() {
    local dialog
    dialog=$(window "$1")
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 30 "$2"
    shift 2
    [ $# -eq 0 ] || xdotool key --delay 100 "$@"
    xdotool key Return
}
# The gallery menu's entry with the mnemonic KEY; Return takes its first entry.
gallery_menu() {
    xdotool windowfocus --sync "$main"
    xdotool key --delay 150 alt+g "$1"
}

gallery_pane=316x240+34+82
# The status pane with the selected symbol's name.
name_pane=180x16+848+881
first_cell_x=56
first_cell_y=104

start_editor --editor "$work/program/displayeditor"
# The gallery takes the focus, and with it the mark the symbol commands need.
click "$first_cell_x" "$first_cell_y"
sleep 0.3
listing "$symbols" >"$work/before"

# Gallery > New Symbol: a name that sorts first, so it takes the first cell.
changes_screen "$gallery_pane" "Gallery > New Symbol" eval 'gallery_menu Return; answer_dialog "^New Symbol$" "Aaa scenario"'
listing "$symbols" >"$work/after-new"
new=$(comm -13 "$work/before" "$work/after-new")
[ "$(echo "$new" | grep -c .)" = 2 ] || fail "Gallery > New Symbol: the folder gained '$new', not a picture and its text"
base=$(echo "$new" | head -1)
base=${base%.*}
[ -f "$symbols/$base.bmp" ] && [ -f "$symbols/$base.txt" ] || fail "Gallery > New Symbol: no $base.bmp beside $base.txt"
[ "$(named 'Aaa scenario')" = "$symbols/$base.txt" ] || fail "Gallery > New Symbol: $base.txt does not name it"

# Gallery > Rename Symbol.
click "$first_cell_x" "$first_cell_y"
changes_screen "$name_pane" "Gallery > Rename Symbol" eval 'gallery_menu r; answer_dialog "^Rename Symbol$" "Aaa renamed"'
[ "$(named 'Aaa renamed')" = "$symbols/$base.txt" ] || fail "Gallery > Rename Symbol: $base.txt does not hold the new name"
listing "$symbols" >"$work/after-rename"
cmp -s "$work/after-new" "$work/after-rename" || fail "Gallery > Rename Symbol changed the folder's files"

# Gallery > Copy Symbol into the next gallery of the target list.
changes_screen "$gallery_pane" "Gallery > Copy Symbol" eval 'gallery_menu c; answer_dialog "^Copy Symbol$" "Aaa copied" Tab Down'
copy=$(named 'Aaa copied')
[ -n "$copy" ] || fail "Gallery > Copy Symbol: no gallery holds the copy's text file"
[ "$(dirname "$copy")" != "$symbols" ] || fail "Gallery > Copy Symbol: the copy stayed in the gallery shown"
cmp -s "${copy%.txt}.bmp" "$symbols/$base.bmp" || fail "Gallery > Copy Symbol: the copy's picture is not the symbol's"
listing "$symbols" >"$work/after-copy"
cmp -s "$work/after-new" "$work/after-copy" || fail "Gallery > Copy Symbol changed the gallery shown"

# The Delete key on the selected symbol, and Yes to its question.
click "$first_cell_x" "$first_cell_y"
sleep 0.3
delete_symbol() {
    xdotool key Delete
    box=$(window '^Zurazer Arivir$')
    xdotool windowfocus --sync "$box"
    xdotool key Return
}
changes_screen "$gallery_pane" "deleting the symbol" delete_symbol
[ -z "$shot" ] || import -window root "$shot"
listing "$symbols" >"$work/after-delete"
cmp -s "$work/before" "$work/after-delete" || fail "deleting the symbol: the folder is not as it was: $(diff "$work/before" "$work/after-delete" | tr '\n' ' ')"
[ -f "$copy" ] || fail "deleting the symbol removed its copy too"

close_editor
echo "scenario-gallery: made a symbol, renamed it, copied it into another gallery and deleted it; the folders and the gallery pane followed each step"
