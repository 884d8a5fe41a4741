#!/bin/sh
# SPDX-License-Identifier: MIT
# Times tilora-import against ImageMagick on one 24-megapixel JPEG, in the
# same run: wall time and peak memory (maximum resident set) of each
# program, RUNS times each, taken in turns, after one run of each that is
# not counted. Prints the median of each and the ratios (figures in
# docs/performance.md).
#
#   bench/import-bench.sh IMPORTER [RUNS]     (make bench-import)
#
# The photo is 6000 x 4000, a plasma fractal (detail at every scale, like a
# photo's) saved by ImageMagick at quality 90 with the chroma halved both
# ways (4:2:0, as cameras save); PHOTO=file takes another.
# ImageMagick runs the command that crops a photo to 520 x 425 without
# stretching it, with Debian's resource policy as installed:
#   convert photo.jpg -auto-orient -resize '520x425^' -gravity center \
#           -extent 520x425 -depth 8 out.ppm
# tilora-import runs with its default crop (attention) and with --crop
# centre, the one that matches ImageMagick's; and once with five copies of
# the photo in one call, as the launcher imports a folder, to show the cost
# of a photo apart from the program's start.
set -eu

importer=$1
runs=${2:-5}
convert=${CONVERT:-/usr/bin/convert}

fail() {
  echo "import-bench: $*" >&2
  exit 1
}
[ -x "$importer" ] || fail "$importer is not a program"
[ -x "$convert" ] || fail "ImageMagick's convert is missing (Debian package imagemagick)"
[ -x /usr/bin/time ] || fail "GNU time is missing (Debian package time)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-import-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/out"

photo=$scratch/photo.jpg
if [ -n "${PHOTO:-}" ]; then
  cp "$PHOTO" "$photo"
else
  echo "import-bench: making a 6000 x 4000 JPEG (takes a while)"
  "$convert" -size 6000x4000 -seed 42 plasma:fractal -sampling-factor 4:2:0 -quality 90 "$photo"
fi

# measure NAME COMMAND...: runs the command once, appends "microseconds
# kilobytes cpu-milliseconds" (wall time, peak resident set, user plus
# system time) to the file NAME in the scratch folder.
measure() {
  name=$1
  shift
  start=$(date +%s%N)
  /usr/bin/time -f '%M %U %S' -o "$scratch/usage" "$@" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; fail "$name failed"; }
  end=$(date +%s%N)
  awk -v us="$(((end - start) / 1000))" '{ printf "%d %d %d\n", us, $1, ($2 + $3) * 1000 }' \
    "$scratch/usage" >>"$scratch/$name"
}

batch=5
i=1
while [ "$i" -le "$batch" ]; do
  ln "$photo" "$scratch/copy$i.jpg"
  i=$((i + 1))
done

run_all() {
  measure convert "$convert" "$photo" -auto-orient -resize '520x425^' -gravity center \
    -extent 520x425 -depth 8 "$scratch/out/convert.ppm"
  measure attention "$importer" --force -o "$scratch/out" "$photo"
  measure centre "$importer" --force --crop centre -o "$scratch/out" "$photo"
  measure batch "$importer" --force -o "$scratch/out" "$scratch"/copy*.jpg
}

run_all
rm -f "$scratch/convert" "$scratch/attention" "$scratch/centre" "$scratch/batch"
i=0
while [ "$i" -lt "$runs" ]; do
  run_all
  i=$((i + 1))
done

for picture in convert.ppm photo.ppm; do
  [ "$(head -c 15 "$scratch/out/$picture" | tr '\n' ' ')" = "P6 520 425 255 " ] ||
    fail "$picture is not a 520 x 425 P6 picture"
done

# median FILE COLUMN
median() {
  cut -d ' ' -f "$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "photo: $(identify -format '%w x %h, %b' "$photo" 2>/dev/null || wc -c <"$photo"); $runs runs each"
echo "libvips $(pkg-config --modversion vips 2>/dev/null || echo '?'), $("$convert" -version | head -n 1)"
echo "$(nproc) cores, load average $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-32s %12s %12s %14s\n' "program" "time ms" "CPU ms" "peak memory MB"
convert_us=$(median "$scratch/convert" 1)
convert_kb=$(median "$scratch/convert" 2)
for name in convert attention centre; do
  us=$(median "$scratch/$name" 1)
  kb=$(median "$scratch/$name" 2)
  case $name in
    convert) label="convert (ImageMagick)" ;;
    attention) label="tilora-import" ;;
    centre) label="tilora-import --crop centre" ;;
  esac
  cpu=$(median "$scratch/$name" 3)
  awk -v l="$label" -v us="$us" -v kb="$kb" -v cpu="$cpu" \
    'BEGIN { printf "%-32s %12.1f %12d %14.1f\n", l, us / 1000, cpu, kb / 1024 }'
done
batch_us=$(median "$scratch/batch" 1)
awk -v n="$batch" -v us="$batch_us" -v cpu="$(median "$scratch/batch" 3)" -v kb="$(median "$scratch/batch" 2)" \
  'BEGIN { printf "tilora-import, %d photos in one call: %.1f ms (%d ms CPU) a photo, peak memory %.1f MB\n", n, us / n / 1000, cpu / n, kb / 1024 }'
for name in attention centre; do
  awk -v n="$name" -v cu="$convert_us" -v ck="$convert_kb" -v us="$(median "$scratch/$name" 1)" \
    -v kb="$(median "$scratch/$name" 2)" \
    'BEGIN { printf "%s: %.1f x faster, %.1f x less peak memory than ImageMagick\n", n, cu / us, ck / kb }'
done
echo "all runs (wall microseconds, peak kilobytes, CPU milliseconds):"
for name in convert attention centre batch; do
  echo "  $name: $(tr '\n' ';' <"$scratch/$name")"
done
