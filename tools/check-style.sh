#!/usr/bin/env bash
# Fails when a C++ file has drifted from .clang-format, or when clang-tidy
# finds anything in a source file (.clang-tidy makes every finding an error).
# Usage: tools/check-style.sh [build folder...]   (default: build)
# clang-tidy takes each file's flags from the first build folder whose
# compile_commands.json lists it; a fuzz build folder adds the harnesses.
# STYLE_JOBS sets how many clang-tidy runs go at once (default: all cores).
# TIDY_SINCE=REV limits clang-tidy to the source files changed since that
# commit (in it or in the working tree) and up to TIDY_REACH (default 32) of
# those that a changed header or a change to the compiler's setup reaches
# (tools/tidy-select.py picks them); a change to .clang-tidy, or TIDY_ALL=1,
# checks all. TIDY_ROUND_FILE names a file that keeps where the round of all
# files stands: such a run also checks the next TIDY_ROUND (default 32)
# compiled files of the round and writes where the next run goes on into
# TIDY_ROUND_FILE.next, so that every file is checked within a bounded number
# of runs (the caller moves it into place once the run is green).
# clang-format always checks every file: it takes seconds.
set -euo pipefail
builds=()
for build in "$@"; do
    builds+=("$(realpath -m "$build")")
done
cd "$(dirname "$0")/.."
[ ${#builds[@]} -gt 0 ] || builds=("$PWD/build")
jobs=${STYLE_JOBS:-$(nproc)}

status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

# Each source file with the compile database that clang-tidy reads for it:
# the first build folder's that lists it, less the precompiled header, which
# gcc made and clang cannot read (clang-tidy reads each file as written).
databases=$(mktemp -d)
trap 'rm -rf "$databases"' EXIT
declare -A folder_of=()
index=0
for build in "${builds[@]}"; do
    if [ ! -f "$build/compile_commands.json" ]; then
        echo "check-style: no $build/compile_commands.json; configure that build first" >&2
        exit 2
    fi
    index=$((index + 1))
    mkdir "$databases/$index"
    python3 tools/tidy-database.py "$build/compile_commands.json" "$databases/$index/compile_commands.json" \
        >"$databases/$index/files"
    while IFS= read -r file; do
        [ -n "${folder_of[$file]+set}" ] || folder_of[$file]=$databases/$index
    done <"$databases/$index/files"
done

# The .cpp files to tidy: all, or those a change since TIDY_SINCE reaches.
mapfile -t cpp_files < <(git ls-files "*.cpp")
if [ "${TIDY_ALL:-0}" != 1 ] && [ -n "${TIDY_SINCE:-}" ]; then
    mapfile -t changed < <({ git diff --name-only "$TIDY_SINCE" --; git ls-files --others --exclude-standard; } | sort -u)
    if printf '%s\n' "${changed[@]}" | grep -qx '\.clang-tidy'; then
        echo "clang-tidy: its checks changed since $TIDY_SINCE, checking every file"
    else
        printf '%s\n' "${!folder_of[@]}" >"$databases/compiled"
        printf '%s\n' "${changed[@]}" |
            python3 tools/tidy-select.py --limit "${TIDY_REACH:-32}" --seed "$(git rev-parse HEAD)" \
                --within "$databases/compiled" >"$databases/selected"
        mapfile -t cpp_files <"$databases/selected"
        echo "clang-tidy: ${#cpp_files[@]} files changed since $TIDY_SINCE or reached by a change"
    fi
fi

# The round's share: the next files of all that the builds compile, in a
# fixed order, from where the last green run stopped.
if [ "${TIDY_ALL:-0}" != 1 ] && [ -n "${TIDY_SINCE:-}" ] && [ -n "${TIDY_ROUND_FILE:-}" ]; then
    mapfile -t compiled < <(printf '%s\n' "${!folder_of[@]}" | grep -x '.*\.cpp' | LC_ALL=C sort)
    share=${TIDY_ROUND:-32}
    start=0
    # A machine without the round's place starts where the commit count puts it.
    if [ -f "$TIDY_ROUND_FILE" ]; then
        start=$(tr -dc 0-9 <"$TIDY_ROUND_FILE" | head -c 9)
    else
        start=$(( $(git rev-list --count HEAD) * share ))
    fi
    start=$(( ${start:-0} % (${#compiled[@]} > 0 ? ${#compiled[@]} : 1) ))
    for ((i = 0; i < share && i < ${#compiled[@]}; i++)); do
        cpp_files+=("${compiled[$(( (start + i) % ${#compiled[@]} ))]}")
    done
    mapfile -t cpp_files < <(printf '%s\n' "${cpp_files[@]}" | LC_ALL=C sort -u)
    echo "clang-tidy: the round's files $start to $(( start + share - 1 )) of ${#compiled[@]}," \
        "every file within $(( (${#compiled[@]} + share - 1) / (share > 0 ? share : 1) )) green runs"
    echo $(( (start + share) % (${#compiled[@]} > 0 ? ${#compiled[@]} : 1) )) >"$TIDY_ROUND_FILE.next"
fi

units=()
for file in "${cpp_files[@]}"; do
    if [ -n "${folder_of[$file]+set}" ]; then
        units+=("${folder_of[$file]}" "$file")
    else
        echo "clang-tidy: $file is in none of these builds, not checked"
    fi
done
echo "clang-tidy: $((${#units[@]} / 2)) files, $jobs at a time"
# A change that touched no source file leaves nothing to tidy.
[ ${#units[@]} -gt 0 ] || exit $status

# One run per file; its output is printed whole, so parallel runs do not mix.
# The build's flags are for gcc, whose warning options clang may not know.
# shellcheck disable=SC2016 # the inner shell expands $0 and $1
printf '%s\0' "${units[@]}" | xargs -0 -n 2 -P "$jobs" sh -c '
    out=$(clang-tidy --quiet -p "$0" --extra-arg=-Wno-unknown-warning-option "$1" 2>&1) && exit 0
    printf "%s\n" "$out"
    exit 1
' || status=1
exit $status
