#!/usr/bin/env bash
# picture_bench.sh [BUILD_DIR] -- the picture output on real photographs, next to other tools.
#
# Builds the shared 100-photo corpus once into a cache folder, then prints, first, our build
# against the in-process decode floor (`decode`: libjpeg decoding every file once inside one
# process, nothing written) and against Pillow, one image at a time and two at a time, timed
# in alternation (A, B, C, A, B, C, ...) so that a busy machine slows every command alike.
# Then the quality of our bitmaps (PSNR against an exact area-averaged reference), the other
# peers through the shared peers.sh (from ../shared/bench beside the repository; never copied
# here), the own-size preview against djpeg at full size, and peak memory.
#
# OURS=cli    time `albrivo build --jobs N` (pages and bitmaps; needs the build command)
# OURS=writer time albrivo-picture-bench (the picture output alone, N worker threads)
# default: cli when `albrivo build` exists in BUILD_DIR, writer otherwise.
# RUNS=5 (alternating rounds of the first table), PEER_RUNS=3 (hyperfine runs per peer),
# BASE_BUILD=DIR (another build folder timed in the same rounds as "base": before and after),
# ONLY=REGEX (the other peer variants), FIRST_ONLY=1 stops after the first table and the
# quality figures.
# SHARED_BENCH overrides the folder of the shared tools. Without them, or without hyperfine
# (`peers.sh setup` installs it), the bench is skipped with exit code 77, which ctest reports
# as skipped.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shared=${SHARED_BENCH:-$root/../shared/bench}
if ! shared=$(cd "$shared" 2>/dev/null && pwd) || [ ! -f "$shared/peers.sh" ]; then
    echo "picture_bench: skipped: the shared benchmark tools are not in ${SHARED_BENCH:-$root/../shared/bench}" \
         "(../shared/bench beside the project; SHARED_BENCH names another folder)"
    exit 77
fi
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" >/dev/null && continue
    echo "picture_bench: skipped: $tool is missing; bash $shared/peers.sh setup installs the tools"
    exit 77
done
if ! "${PYTHON:-/usr/bin/python3}" -c 'import PIL' 2>/dev/null; then
    echo "picture_bench: skipped: Pillow is missing; bash $shared/peers.sh setup installs the tools"
    exit 77
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench
corpus=$cache/corpus
rounds=${RUNS:-5}
runs=${PEER_RUNS:-3}
only=${ONLY:-'^(floor|djpegfull|sharp|gmsol)-[sp]$'}

albrivo=$build/app/albrivo
writer=$build/bench/albrivo-picture-bench
ours=${OURS:-}
if [ -z "$ours" ]; then
    if "$albrivo" build --help >/dev/null 2>&1; then ours=cli; else ours=writer; fi
fi

[ -f "$corpus/MANIFEST.tsv" ] || bash "$shared/make-corpus.sh" "$corpus"
out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

# ours JOBS [EXTRA]: the command line for peers.sh, with {corpus} and {out} left to it.
ours_cmd() {
    local jobs=$1 extra=${2:-}
    if [ "$ours" = cli ]; then
        # A fresh folder each time: the build leaves unchanged bitmaps alone.
        echo "bash -c 'rm -rf {out}/ours && $albrivo build --title Bench --description Bench $extra --jobs $jobs --output-folder {out}/ours/ {corpus}/*.jpg >/dev/null 2>&1'"
    else
        echo "$writer --jobs $jobs $extra {corpus} {out}/ours"
    fi
}
own_size_flag() { [ "$ours" = cli ] && echo --disable-image-dimension || echo --own-size; }

fill() { sed "s|{corpus}|$corpus|g; s|{out}|$out|g" <<<"$1"; }

echo "== our build: $ours; corpus: $corpus ($(ls "$corpus"/*.jpg | wc -l) JPEG files)"
echo "== default sizes (640x480 preview, 100x75 thumbnail): ours against the in-process decode"
echo "   floor and Pillow, $rounds alternating rounds, medians"
names=(decode-s pillow-s ours-s decode-p pillow-p ours-p)
cmds=("bash $shared/peers.sh run decode-s $corpus $out" "bash $shared/peers.sh run pillow-s $corpus $out"
      "$(fill "$(ours_cmd 1)")"
      "bash $shared/peers.sh run decode-p $corpus $out" "bash $shared/peers.sh run pillow-p $corpus $out"
      "$(fill "$(ours_cmd 2)")")
if [ -n "${BASE_BUILD:-}" ]; then # an earlier build in the same rounds: before and after
    for jobs in 1 2; do
        names+=("base-$( [ "$jobs" = 1 ] && echo s || echo p)")
        cmds+=("$(fill "$(albrivo=$BASE_BUILD/app/albrivo writer=$BASE_BUILD/bench/albrivo-picture-bench ours_cmd "$jobs" | sed 's|{out}/ours|{out}/base|g')")")
    done
fi
times=$out/alternating.tsv
: >"$times"
for ((round = 0; round <= rounds; ++round)); do # round 0 warms the caches and is not counted
    for i in "${!cmds[@]}"; do
        /usr/bin/time -f '%e %U %S' -o "$out/one.time" bash -c "${cmds[i]}" >/dev/null 2>&1
        [ "$round" = 0 ] || echo "${names[i]} $(cat "$out/one.time")" >>"$times"
    done
done
"${PYTHON:-/usr/bin/python3}" - "$times" <<'PY'
import statistics, sys
wall, cpu = {}, {}
for line in open(sys.argv[1]):
    name, e, u, s = line.split()
    wall.setdefault(name, []).append(float(e)); cpu.setdefault(name, []).append(float(u) + float(s))
w = {k: statistics.median(v) for k, v in wall.items()}
c = {k: statistics.median(v) for k, v in cpu.items()}
print('%-28s %10s %10s' % ('', 'wall', 'user+sys'))
for who in ['ours', 'base']:
    if who + '-s' not in w:
        continue
    for a, b in [(who + '-s', 'decode-s'), (who + '-s', 'pillow-s'), (who + '-p', 'decode-p'),
                 (who + '-p', 'pillow-p')]:
        print('%-28s %9.2fx %9.2fx' % (a + ' / ' + b, w[a] / w[b], c[a] / c[b]))
    print('%-28s %9.2fx %10s' % (who + '-s / ' + who + '-p (speed-up)',
                                 w[who + '-s'] / w[who + '-p'], ''))
print('seconds (median wall, user+sys):')
for k in w:
    print('  %-10s %7.2f %7.2f' % (k, w[k], c[k]))
PY

if [ -x "$build/bench/albrivo-picture-quality" ]; then
    echo "== quality: PSNR against the full-size picture, exactly area-averaged to each box"
    bitmaps=$out/ours
    [ "$ours" = cli ] && bitmaps=$out/ours/images
    "$build/bench/albrivo-picture-quality" --quiet "$corpus" "$bitmaps"
fi
[ -z "${FIRST_ONLY:-}" ] || exit 0

echo "== the other peers (hyperfine, each command back to back)"
bash "$shared/peers.sh" bench "$corpus" "$out" -n "$runs" --only "$only" \
    --ours-s "$(ours_cmd 1)" --ours-p "$(ours_cmd 2)"

echo "== previews kept at their own size, against djpeg decoding at full size"
bash "$shared/peers.sh" bench "$corpus" "$out" -n "$runs" --only '^djpegfull-[sp]$' \
    --ours-s "$(ours_cmd 1 "$(own_size_flag)")" --ours-p "$(ours_cmd 2 "$(own_size_flag)")"

# Peak memory: one file at a time, against the run on no file at all (the idle process).
manifest_pick() { # the largest file of a JPEG process (baseline or progressive)
    awk -F'\t' -v p="$1" 'NR > 1 && $6 == p && $5 > m { m = $5; f = $1 } END { print f }' \
        "$corpus/MANIFEST.tsv"
}
one_cmd() { # one picture file {file}
    if [ "$ours" = cli ]; then
        echo "$albrivo build --title B --description B --output-folder {out}/one/ {file} {file} {file} {file} {file}"
    else
        echo "$writer --jobs 1 {file} {out}/one"
    fi
}
echo "== peak memory (MB)"
empty=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-empty.XXXXXX")
idle_kb=$( { /usr/bin/time -f 'RSSKB %M' "$writer" --jobs 1 "$empty" "$out/idle" >/dev/null; } 2>&1 |
    awk '/^RSSKB/ { print $2 }')
rmdir "$empty"
printf 'idle process                 %8.1f\n' "$(awk -v k="$idle_kb" 'BEGIN { print k / 1024 }')"
for process in baseline progressive; do
    file=$corpus/$(manifest_pick "$process")
    echo "-- largest $process photo: $(basename "$file") ($(awk -F'\t' -v n="$(basename "$file")" '$1 == n { print $5 }' "$corpus/MANIFEST.tsv") MP)"
    bash "$shared/peers.sh" rss "$corpus" "$out" "$file" --ours "$(one_cmd)" | grep -E '^(pillow|decode|djpegfull|ours)'
done
if [ "$ours" = cli ]; then
    whole=("$albrivo" build --title Bench --description Bench --jobs 2 --output-folder "$out/all/" "$corpus"/*.jpg)
else
    whole=("$writer" --jobs 2 "$corpus" "$out/all")
fi
all_kb=$( { /usr/bin/time -f 'RSSKB %M' "${whole[@]}" >/dev/null; } 2>&1 | awk '/^RSSKB/ { print $2 }')
printf '100-image build, 2 jobs      %8.1f\n' "$(awk -v k="$all_kb" 'BEGIN { print k / 1024 }')"
