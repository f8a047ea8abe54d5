#!/usr/bin/env bash
# Checks that each folder includes only its own level and the levels below it,
# and that the levels without widgets include no widget headers, so a new
# cycle or a dialog in the model fails here instead of at some later link.
# Usage: tools/check-layers.sh [Qt header folder]
set -euo pipefail
cd "$(dirname "$0")/.."

qt_headers=${1:-$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)}
if [ ! -d "$qt_headers/QtWidgets" ] || [ ! -d "$qt_headers/QtPrintSupport" ]; then
    echo "check-layers: no QtWidgets/QtPrintSupport headers under '$qt_headers'; pass the Qt header folder" >&2
    exit 2
fi

# The folders each folder may include besides itself. "*" takes anything.
declare -A allowed=(
    [res]=""
    [cmake]=""
    [platform]="res"
    [hostapi]="platform"
    [hostsim]="hostapi platform res"
    [model]="hostapi platform res"
    [devicelink]="model hostapi platform res"
    [editview]="model hostapi platform res"
    [gallery]="editview model hostapi platform res"
    [app]="*"
    [tests]="*"
    [bench]="*"
    [fuzz]="*"
    [.]="*"
)
# Rooms inside a level, and the rooms of the same level each may include
# besides itself: the edit view's rooms stand on its canvas, and only the
# view with its modes sees every room.
declare -A rooms=(
    [editview/canvas]=""
    [editview/trackers]="canvas"
    [editview/dialogs]="canvas"
    [editview/state]="canvas"
    [editview/print]="canvas"
    [editview/symbol]="canvas trackers"
    [editview/layout]="canvas trackers dialogs"
    [editview/view]="*"
)
# The levels whose every file lives in a room.
roomed=" editview "
# The levels that never show a window.
no_widgets=" platform hostapi hostsim model "

# True when the include is a header of the widget or print modules.
is_widget_header()
{
    local name=$1
    case $name in
    QtWidgets/* | QtPrintSupport/*) return 0 ;;
    Q* | q*) [ -e "$qt_headers/QtWidgets/$name" ] || [ -e "$qt_headers/QtPrintSupport/$name" ] ;;
    *) return 1 ;;
    esac
}

# The repository path an #include "..." names: beside the including file
# first, then from the source root, as the compiler looks for it.
resolve()
{
    local dir=$1 name=$2
    [ -e "$dir/$name" ] && name=$dir/$name
    local -a parts=() out=()
    IFS=/ read -ra parts <<<"$name"
    local part
    for part in "${parts[@]}"; do
        case $part in
        '' | .) ;;
        ..) [ ${#out[@]} -gt 0 ] && unset 'out[-1]' ;;
        *) out+=("$part") ;;
        esac
    done
    local IFS=/
    resolved="${out[*]}"
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
fi

status=0
report() # file, line, message
{
    echo "$1:$2: $3"
    status=1
}

# A file in a room includes from its own room or the rooms below it.
check_room() # file, line, include as written
{
    local file=$1 line=$2 written=$3
    local folder=${file%%/*} rest=${file#*/}
    [[ $roomed == *" $folder "* ]] || return 0
    [[ $rest == */* ]] || {
        report "$file" "$line" "$folder/ keeps its files in rooms"
        return
    }
    local room=$folder/${rest%%/*}
    [ -n "${rooms[$room]+set}" ] || {
        report "$file" "$line" "room '$room' has no rule in tools/check-layers.sh"
        return
    }
    [[ $resolved == "$folder"/*/* ]] || return 0
    local other=${resolved#"$folder"/}
    other=${other%%/*}
    [ "$folder/$other" = "$room" ] && return 0
    [ "${rooms[$room]}" = "*" ] && return 0
    [[ " ${rooms[$room]} " == *" $other "* ]] && return 0
    report "$file" "$line" "#include \"$written\": $room may not include $folder/$other/"
}

while IFS=: read -r file line text; do
    case $file in
    */*) folder=${file%%/*} dir=${file%/*} ;;
    *) folder=. dir=. ;;
    esac
    if [ -z "${allowed[$folder]+set}" ]; then
        report "$file" "$line" "folder '$folder' has no layer rule in tools/check-layers.sh"
        continue
    fi
    rule=${allowed[$folder]}
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        resolve "$dir" "${BASH_REMATCH[1]}"
        check_room "$file" "$line" "${BASH_REMATCH[1]}"
        [ "$rule" = "*" ] && continue
        case $resolved in
        */*) level=${resolved%%/*} ;;
        *) level=. ;;
        esac
        [ "$level" = "$folder" ] && continue
        [[ " $rule " == *" $level "* ]] && continue
        report "$file" "$line" "#include \"${BASH_REMATCH[1]}\": $folder may not include $level/"
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        [[ $no_widgets == *" $folder "* ]] || continue
        is_widget_header "${BASH_REMATCH[1]}" || continue
        report "$file" "$line" "#include <${BASH_REMATCH[1]}>: $folder may not use widgets or printing"
    fi
done < <(grep -n -H '^[[:space:]]*#[[:space:]]*include' "${files[@]}" || true)

[ $status -eq 0 ] && echo "check-layers: every include keeps to its level"
exit $status
