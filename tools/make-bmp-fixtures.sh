#!/usr/bin/env bash
# Generates the ".bmp" test fixtures with ImageMagick, each beside a PBM/PPM
# of the same picture that the tests compare against, and seeds the ".bmp"
# fuzzer. Run from anywhere; rewrites tests/data/bmp and fuzz/corpus/fuzz_bmp.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/bmp
seeds=fuzz/corpus/fuzz_bmp
mkdir -p "$out" "$seeds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A picture in two forms: the ".bmp" under test and the reference picture.
both() { # name, reference extension, convert arguments...
    local name=$1 ext=$2
    shift 2
    convert "$@" "$tmp/$name.png"
    convert "$tmp/$name.png" -compress none "$out/$name.$ext"
}

# 1 bit per pixel, two-entry colour table, bottom-up rows.
both mono_9x3 pbm -size 9x3 xc:white -fill black -draw 'point 0,0' -draw 'point 8,2' -type bilevel
convert "$tmp/mono_9x3.png" -type bilevel BMP3:"$out/mono_9x3.bmp"
both mono_33x17 pbm rose: -resize '33x17!' -colorspace gray -threshold 50% -type bilevel
convert "$tmp/mono_33x17.png" -type bilevel BMP3:"$out/mono_33x17.bmp"

# The same picture stored top-down: rows flipped and the height negated.
convert "$tmp/mono_9x3.png" -flip -type bilevel BMP3:"$out/topdown_9x3.bmp"
printf '\xfd\xff\xff\xff' | dd of="$out/topdown_9x3.bmp" bs=1 seek=22 conv=notrunc status=none

# 4 and 8 bits per pixel with a colour table, uncompressed.
both colour4_5x2 ppm -size 5x2 xc:red -fill blue -draw 'point 0,0' -fill lime -draw 'point 4,1'
convert "$tmp/colour4_5x2.png" -type palette -compress none BMP3:"$out/colour4_5x2.bmp"
both colour8_33x17 ppm rose: -resize '33x17!' +dither -colors 64
convert "$tmp/colour8_33x17.png" -type palette -compress none BMP3:"$out/colour8_33x17.bmp"
# The same colours run-length encoded, which the reader does not take.
convert "$tmp/colour8_33x17.png" -type palette BMP3:"$out/rle8_33x17.bmp"

# 24 bits per pixel, no colour table.
both rgb24_6x4 ppm -size 6x4 gradient:red-blue
convert "$tmp/rgb24_6x4.png" -type truecolor BMP3:"$out/rgb24_6x4.bmp"

cp "$out/mono_9x3.bmp" "$out/colour4_5x2.bmp" "$out/colour8_33x17.bmp" "$out/topdown_9x3.bmp" \
    "$out/rle8_33x17.bmp" "$seeds/"
