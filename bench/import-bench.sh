#!/bin/sh
# Times tilora-import against ImageMagick on one 24-megapixel JPEG, in the
# same run: wall time and peak memory (maximum resident set) of each
# program, RUNS times each, taken in turns, after one run of each that is
# not counted. Prints the median of each and the ratios (figures in
# docs/performance.md).
#
#   bench/import-bench.sh IMPORTER [RUNS]     (make bench-import)
#
# The photo is 6000 x 4000, a plasma fractal (detail at every scale, like a
# photo's) saved by ImageMagick at quality 90; PHOTO=file takes another.
# ImageMagick runs the command that crops a photo to 520 x 425 without
# stretching it, with Debian's resource policy as installed:
#   convert photo.jpg -auto-orient -resize '520x425^' -gravity center \
#           -extent 520x425 -depth 8 out.ppm
# tilora-import runs with its default crop (attention) and with --crop
# centre, the one that matches ImageMagick's.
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
  "$convert" -size 6000x4000 -seed 42 plasma:fractal -quality 90 "$photo"
fi

# measure NAME COMMAND...: runs the command once, appends "microseconds
# kilobytes" to the file NAME in the scratch folder.
measure() {
  name=$1
  shift
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$scratch/rss" "$@" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; fail "$name failed"; }
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(cat "$scratch/rss")" >>"$scratch/$name"
}

run_all() {
  measure convert "$convert" "$photo" -auto-orient -resize '520x425^' -gravity center \
    -extent 520x425 -depth 8 "$scratch/out/convert.ppm"
  measure attention "$importer" --force -o "$scratch/out" "$photo"
  measure centre "$importer" --force --crop centre -o "$scratch/out" "$photo"
}

run_all
rm -f "$scratch/convert" "$scratch/attention" "$scratch/centre"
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
printf '%-32s %12s %14s\n' "program" "time ms" "peak memory MB"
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
  awk -v l="$label" -v us="$us" -v kb="$kb" 'BEGIN { printf "%-32s %12.1f %14.1f\n", l, us / 1000, kb / 1024 }'
done
for name in attention centre; do
  awk -v n="$name" -v cu="$convert_us" -v ck="$convert_kb" -v us="$(median "$scratch/$name" 1)" \
    -v kb="$(median "$scratch/$name" 2)" \
    'BEGIN { printf "%s: %.1f x faster, %.1f x less peak memory than ImageMagick\n", n, cu / us, ck / kb }'
done
echo "all runs (microseconds kilobytes):"
for name in convert attention centre; do
  echo "  $name: $(tr '\n' ';' <"$scratch/$name")"
done
