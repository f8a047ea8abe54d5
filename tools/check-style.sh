#!/usr/bin/env bash
# Fails when a C++ file has drifted from .clang-format, or when clang-tidy
# finds anything in a source file (.clang-tidy makes every finding an error).
# Usage: tools/check-style.sh [build folder...]   (default: build)
# clang-tidy takes each file's flags from the first build folder whose
# compile_commands.json lists it; a fuzz build folder adds the harnesses.
# STYLE_JOBS sets how many clang-tidy runs go at once (default: all cores).
# TIDY_SINCE=REV limits clang-tidy to the source files changed since that
# commit (in it or in the working tree) and those that include a changed
# header; a change to the tidy or compiler setup, or TIDY_ALL=1, checks all.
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

# Each source file with the build folder that compiles it.
declare -A folder_of=()
for build in "${builds[@]}"; do
    if [ ! -f "$build/compile_commands.json" ]; then
        echo "check-style: no $build/compile_commands.json; configure that build first" >&2
        exit 2
    fi
    while IFS= read -r file; do
        [ -n "${folder_of[$file]+set}" ] || folder_of[$file]=$build
    done < <(python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"])))
' "$build/compile_commands.json")
done

# The .cpp files to tidy: all, or those a change since TIDY_SINCE reaches.
mapfile -t cpp_files < <(git ls-files "*.cpp")
if [ "${TIDY_ALL:-0}" != 1 ] && [ -n "${TIDY_SINCE:-}" ]; then
    mapfile -t changed < <({ git diff --name-only "$TIDY_SINCE" --; git ls-files --others --exclude-standard; } | sort -u)
    # The compiler's setup lives in the top folder's CMakeLists.txt and in
    # cmake/; a folder's own list names its targets, whose changed files are
    # checked anyway.
    if printf '%s\n' "${changed[@]}" | grep -qE '^(\.clang-tidy|CMakeLists\.txt|cmake/[^/]*\.cmake)$'; then
        echo "clang-tidy: the setup changed since $TIDY_SINCE, checking every file"
    else
        declare -A reached=()
        mapfile -t headers < <(printf '%s\n' "${changed[@]}" | grep -E '\.h$' || true)
        for file in "${changed[@]}"; do
            [[ $file == *.cpp ]] && reached[$file]=1
        done
        # Whatever includes a changed header, through any number of headers.
        declare -A seen=()
        while [ ${#headers[@]} -gt 0 ]; do
            header=${headers[-1]}
            unset 'headers[-1]'
            [ -z "${seen[$header]+set}" ] || continue
            seen[$header]=1
            while IFS= read -r includer; do
                case $includer in
                *.h) headers+=("$includer") ;;
                *.cpp) reached[$includer]=1 ;;
                esac
            done < <(git grep -l -F -e "/${header##*/}\"" -e "\"${header##*/}\"" -- '*.h' '*.cpp' || true)
        done
        selected=()
        for file in "${cpp_files[@]}"; do
            [ -z "${reached[$file]+set}" ] || selected+=("$file")
        done
        echo "clang-tidy: ${#selected[@]} of ${#cpp_files[@]} files changed since $TIDY_SINCE or include a changed header"
        cpp_files=("${selected[@]}")
    fi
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
