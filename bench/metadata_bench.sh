#!/usr/bin/env bash
# metadata_bench.sh [BUILD_DIR] -- reading titles, captions and times of 10,000 photos.
#
# Links the shared photo corpus (built once by bench/picture_bench.sh into the cache folder, or
# ALBRIVO_PHOTO_CORPUS) COUNT times under names of their own (default 10000), then times, in
# alternating rounds, our reader (albrivo-metadata-bench read, every core) against
# `exiftool -fast2 -j` asked for the same fields, warm and, where the page cache can be dropped
# (root), cold. Then the longest UI-thread stall while the same photos are added to the list
# with the option on. exiftool is this benchmark's own dependency (Debian's
# libimage-exiftool-perl), installed here when missing, never by scripts/deps.sh.
# Skipped (77) without the corpus.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${COUNT:-10000}
rounds=${RUNS:-3}
corpus=${ALBRIVO_PHOTO_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench/corpus}
if ! ls "$corpus"/*.jpg >/dev/null 2>&1; then
    echo "metadata_bench: skipped: no photo corpus in $corpus (bench/picture_bench.sh builds it)"
    exit 77
fi
command -v exiftool >/dev/null || bash "$root/scripts/install-missing.sh" libimage-exiftool-perl
bench=$build/bench/albrivo-metadata-bench

out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-metadata.XXXXXX")
trap 'rm -rf "$out"' EXIT
mapfile -t photos < <(ls "$corpus"/*.jpg)
mkdir "$out/photos"
for ((i = 0; i < count; i++)); do
    ln -s "${photos[i % ${#photos[@]}]}" "$out/photos/$(printf 'IMG_%05d.jpg' "$i")"
done
ls -d "$out"/photos/*.jpg > "$out/list.txt"

fields=(-XMP-dc:Title -XMP-dc:Description -IPTC:ObjectName -IPTC:Caption-Abstract
        -EXIF:ImageDescription -EXIF:XPTitle -EXIF:XPComment -EXIF:UserComment
        -EXIF:DateTimeOriginal -EXIF:OffsetTimeOriginal -XMP-exif:DateTimeOriginal
        -XMP-xmp:CreateDate)
now() { date +%s%N; }
drop_cache() { sync; echo 3 > /proc/sys/vm/drop_caches 2>/dev/null; }

run_ours() { "$bench" read "$out/list.txt" > "$out/ours.txt"; }
run_exiftool() { exiftool -fast2 -j -q "${fields[@]}" -@ "$out/list.txt" > "$out/exiftool.json"; }

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: > "$out/ours.ms"; : > "$out/exiftool.ms"
for ((r = 0; r < rounds; r++)); do
    for tool in ours exiftool; do
        t0=$(now); "run_$tool"; t1=$(now)
        echo $(( (t1 - t0) / 1000000 )) >> "$out/$tool.ms"
    done
done
ours=$(median < "$out/ours.ms")
theirs=$(median < "$out/exiftool.ms")
echo "warm, $count photos (median of $rounds): ours $ours ms, exiftool -fast2 -j $theirs ms," \
     "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.1fx faster", a / b }') (target: 5x)"
cat "$out/ours.txt"

if drop_cache; then
    drop_cache; t0=$(now); run_ours; t1=$(now); ours=$(( (t1 - t0) / 1000000 ))
    drop_cache; t0=$(now); run_exiftool; t1=$(now); theirs=$(( (t1 - t0) / 1000000 ))
    echo "cold: ours $ours ms, exiftool -fast2 -j $theirs ms," \
         "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.1fx faster", a / b }')"
else
    echo "cold: not measured (the page cache cannot be dropped without root)"
fi

QT_QPA_PLATFORM=offscreen "$bench" stall "$out/list.txt"
