#!/usr/bin/env bash
# archive_bench.sh [BUILD_DIR] -- the gallery's ZIP of the shared 100-photo corpus against
# `bsdtar -cf x.zip --format zip` on the same files (deflate, bsdtar's default) and with
# `--options zip:compression=store` (what the gallery writes: photos do not deflate).
#
# The corpus photos stand for the originals: a photo without a GPS position is copied into
# originals/ byte for byte. Per round each command writes its ZIP once; the order flips every
# round, and the median of ROUNDS (default 5) is reported with the ratio ours / bsdtar. Peak
# resident memory is measured for the whole corpus and for its first 10 photos: a ZIP
# streamed a block at a time needs the same memory for both.
# Skipped (77) without the corpus (and the shared tools that make it) or without bsdtar
# (Debian's libarchive-tools, scripts/deps.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shared=${SHARED_BENCH:-$root/../shared/bench}
ours=$build/bench/albrivo-archive-bench
corpus=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench/corpus
rounds=${ROUNDS:-5}

if ! command -v bsdtar >/dev/null; then
    echo "archive_bench: skipped: no bsdtar (libarchive-tools)"
    exit 77
fi
if [ ! -f "$corpus/MANIFEST.tsv" ]; then
    if [ ! -f "$shared/make-corpus.sh" ]; then
        echo "archive_bench: skipped: no corpus in $corpus and no $shared/make-corpus.sh"
        exit 77
    fi
    bash "$shared/make-corpus.sh" "$corpus"
fi
mapfile -t photos < <(find "$corpus" -maxdepth 1 -name '*.jpg' | sort)
out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-archivebench.XXXXXX")
trap 'rm -rf "$out"' EXIT

ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

cd "$corpus"
names=("${photos[@]##*/}")
bytes=$(du -cb "${names[@]}" | tail -1 | cut -f1)
echo "== ${#names[@]} photos, $((bytes / 1048576)) MiB, $rounds rounds, $(nproc) cores"
ours_zip() { rm -f "$out/ours.zip"; "$ours" "$out/ours.zip" "${names[@]}"; }
deflate_zip() { rm -f "$out/deflate.zip"; bsdtar -cf "$out/deflate.zip" --format zip "${names[@]}"; }
store_zip() { rm -f "$out/store.zip"; bsdtar -cf "$out/store.zip" --format zip --options zip:compression=store "${names[@]}"; }
ours_zip >/dev/null # warms the page cache; not counted
: >"$out/times.tsv"
for round in $(seq 1 "$rounds"); do
    if ((round % 2)); then order="ours deflate store"; else order="store deflate ours"; fi
    for what in $order; do
        printf '%s\t%s\t%s\n' "$round" "$what" "$(ms "${what}_zip")" >>"$out/times.tsv"
    done
done
for what in ours deflate store; do
    printf '%-28s %6s ms  %s MiB\n' \
        "$(case $what in ours) echo albrivo ZIP '(stored)';; deflate) echo 'bsdtar --format zip';; store) echo 'bsdtar ... compression=store';; esac)" \
        "$(awk -v w=$what '$2 == w {print $3}' "$out/times.tsv" | median)" \
        "$(($(stat -c %s "$out/$what.zip") / 1048576))"
done
for base in deflate store; do
    ratio=$(awk -v b=$base '{t[$1" "$2]=$3} END {for (r = 1; t[r" ours"] != ""; r++) print t[r" ours"] / t[r" "b]}' "$out/times.tsv" | median)
    echo "ratio albrivo / bsdtar $base: $ratio (median of per-round ratios)"
done
whole=$("$ours" "$out/rss-all.zip" "${names[@]}" | cut -f2)
ten=$("$ours" "$out/rss-ten.zip" "${names[@]:0:10}" | cut -f2)
echo "peak RSS: $whole KiB for all ${#names[@]} photos, $ten KiB for the first 10"
