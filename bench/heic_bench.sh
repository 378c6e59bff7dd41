#!/usr/bin/env bash
# heic_bench.sh [BUILD_DIR] -- HEIC input, as phones write it, against the libheif decode floor.
#
# Makes a HEIC corpus from the shared 100-photo corpus with `heif-enc -q 50` into a cache
# folder (once; nothing is committed), then times, in alternating rounds so that a busy
# machine slows every command alike, with 1 and 2 jobs:
#   floor   albrivo-heic-floor: libheif decoding every file once in one process, to RGB
#   native  the same stopped at the decoder's Y'CbCr planes: the HEVC decoding alone
#   ours    `albrivo build` (pages, 640x480 preview and 100x75 thumbnail bitmaps)
#   vips    vipsthumbnail making the same two sizes, when libvips-tools is installed
# and prints ms per picture and the ratios to the floor. Then peak memory: the whole corpus
# against the largest picture built alone.
# RUNS=3 (rounds), MEMORY_ONLY=1 (peak memory alone), WARMUP=0 (no unmeasured first round), CORPUS_ONLY=1 (make the corpus and stop). SHARED_BENCH names the shared tools' folder (../shared/bench beside the
# project by default); without them, or without heif-enc, the bench is skipped (77).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shared=${SHARED_BENCH:-$root/../shared/bench}
if [ ! -f "$shared/make-corpus.sh" ] || ! command -v heif-enc >/dev/null; then
    echo "heic_bench: skipped: needs $shared/make-corpus.sh and heif-enc (libheif-examples)"
    exit 77
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench
corpus=$cache/corpus
heic=$cache/heic-q50
rounds=${RUNS:-3}
albrivo=$build/app/albrivo
floor=$build/bench/albrivo-heic-floor

[ -f "$corpus/MANIFEST.tsv" ] || bash "$shared/make-corpus.sh" "$corpus"
# The corpus repeats its photos under other names: each is encoded once (by its checksum).
make_heic_corpus() {
    mkdir -p "$heic/by-sum"
    local jpg name sum
    for jpg in "$corpus"/*.jpg; do
        name=$heic/$(basename "${jpg%.jpg}").heic
        [ -s "$name" ] && continue
        sum=$heic/by-sum/$(md5sum <"$jpg" | cut -c1-32).heic
        [ -s "$sum" ] || { nice heif-enc -q 50 -o "${sum%.heic}.part.heic" "$jpg" >/dev/null &&
                               mv "${sum%.heic}.part.heic" "$sum"; }
        cp "$sum" "$name"
    done
}
make_heic_corpus
[ "${CORPUS_ONLY:-0}" = 1 ] && exit 0
files=("$heic"/*.heic)
n=${#files[@]}
out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-heic-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

# vipsthumbnail as the shared peers run it: one process per size over each job's share of
# the list, stretched to the size, BMP through magicksave.
vips_run() {
    printf '%s\n' "$heic"/*.heic | xargs -P "$1" -n $(((n + $1 - 1) / $1)) bash -c '
        vipsthumbnail -s "640x480!" -o "$0/%s.bmp[format=bmp3]" "$@" &&
        vipsthumbnail -s "100x75!" -o "$0/%s_small.bmp[format=bmp3]" "$@"' "$out"
}
export -f vips_run
export heic n out

declare -A cmds
for j in 1 2; do
    cmds[floor-$j]="$floor --jobs $j ${files[*]}"
    cmds[native-$j]="$floor --native --jobs $j ${files[*]}"
    cmds[ours-$j]="bash -c 'rm -rf $out/ours && $albrivo build --title Bench --description Bench --jobs $j --output-folder $out/ours/ $heic/*.heic'"
    command -v vipsthumbnail >/dev/null && cmds[vips-$j]="vips_run $j"
done
if [ "${MEMORY_ONLY:-0}" != 1 ]; then
names=$(printf '%s\n' "${!cmds[@]}" | sort)
times=$out/times.tsv
: >"$times"
for round in $(seq "$((1 - ${WARMUP:-1}))" "$rounds"); do
    for name in $names; do
        /usr/bin/time -f '%e' -o "$out/one.time" bash -c "${cmds[$name]}" >/dev/null 2>&1 ||
            echo "heic_bench: $name failed" >&2
        [ "$round" = 0 ] || echo "$name $(cat "$out/one.time")" >>"$times"
    done
done
echo "== $n HEIC files (heif-enc -q 50 from the shared corpus), median of $rounds rounds"
"${PYTHON:-/usr/bin/python3}" - "$times" "$n" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, wall = line.split()
    runs.setdefault(name, []).append(float(wall))
n = int(sys.argv[2])
med = {k: statistics.median(v) * 1000 / n for k, v in runs.items()}
print('%-10s %10s %10s' % ('variant', 'ms/image', 'x floor'))
for name in sorted(med):
    jobs = name.rsplit('-', 1)[1]
    print('%-10s %10.1f %10.2f' % (name, med[name], med[name] / med['floor-' + jobs]))
for jobs in ('1', '2'):
    print('HEVC decoding share of the floor (%s job%s): %.0f%%'
          % (jobs, '' if jobs == '1' else 's', 100 * med['native-' + jobs] / med['floor-' + jobs]))
PY
fi

# Peak memory: the whole corpus with 1 and 2 jobs against the largest file built alone.
# The picture with the most pixels, by the corpus's manifest.
largest=$heic/$(awk -F'\t' 'NR > 1 { print $5, $1 }' "$corpus/MANIFEST.tsv" | sort -n |
                sed -n '$s/^[^ ]* \(.*\)\.jpg$/\1.heic/p')
rss() { /usr/bin/time -f '%M' -o "$out/rss" "$@" >/dev/null 2>&1; cat "$out/rss"; }
# A gallery takes five pictures at least: the largest, five times over, one at a time.
one_kb=$(rss bash -c "rm -rf $out/m && exec $albrivo build --title B --description B --jobs 1 --output-folder $out/m/ $largest $largest $largest $largest $largest")
echo "peak memory, largest picture alone ($(basename "$largest")): $((one_kb / 1024)) MB;" \
     "libheif decoding it alone: $(($(rss "$floor" "$largest") / 1024)) MB"
for j in 1 2; do
    all_kb=$(rss bash -c "rm -rf $out/m && exec $albrivo build --title B --description B --jobs $j --output-folder $out/m/ ${files[*]}")
    echo "peak memory, whole corpus, $j job(s): $((all_kb / 1024)) MB ($(awk "BEGIN { printf \"%.2f\", $all_kb / $one_kb }")x)"
done
