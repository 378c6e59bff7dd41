#!/usr/bin/env bash
# web_pictures_bench.sh [BUILD_DIR] -- gallery weight, picture quality and time of the web
# picture formats against the bitmaps, on the shared 100-photo corpus (see picture_bench.sh).
#
# Per round, the picture output runs over the corpus once per format (BMP, JPEG, WebP, AVIF at
# QUALITY, default 85) with one worker and with two; the order of the formats and of the job
# counts flips every round, so a machine that slows down or speeds up meanwhile does not
# favour one of them. Times are compared as ratios within a round, and the median over
# ROUNDS (default 5) is reported; PREVIEW and THUMB (WxH) change the sizes. Weight is the bytes
# of all thumbnails and previews; PSNR is each JPEG, WebP or AVIF picture against the bitmap made from
# the same photo (albrivo-picture-psnr).
# Skipped (77) when neither the corpus nor the shared tools that make it are there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shared=${SHARED_BENCH:-$root/../shared/bench}
writer=$build/bench/albrivo-picture-bench
psnr=$build/bench/albrivo-picture-psnr
corpus=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench/corpus
rounds=${ROUNDS:-5}
quality=${QUALITY:-85}
preview=${PREVIEW:-640x480} # the issue's galleries use 900x600
thumb=${THUMB:-100x75}

if [ ! -f "$corpus/MANIFEST.tsv" ]; then
    if [ ! -f "$shared/make-corpus.sh" ]; then
        echo "web_pictures_bench: skipped: no corpus in $corpus and no $shared/make-corpus.sh"
        exit 77
    fi
    bash "$shared/make-corpus.sh" "$corpus"
fi
count=$(find "$corpus" -maxdepth 1 -name '*.jpg' | wc -l)
out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-webbench.XXXXXX")
trap 'rm -rf "$out"' EXIT
times=$out/times.tsv
: >"$times"

# run ROUND FORMAT JOBS: one pass over the corpus; appends "round format jobs ms".
run() {
    local dir=$out/$2-$3
    rm -rf "$dir"
    local start end
    start=$(date +%s%N)
    "$writer" --jobs "$3" --format "$2" --quality "$quality" --preview "$preview" --thumb "$thumb" \
        "$corpus" "$dir"
    end=$(date +%s%N)
    printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" $(((end - start) / 1000000)) >>"$times"
}

echo "== $count photos, preview $preview, thumbnail $thumb, quality $quality, $rounds rounds, $(nproc) cores"
run 0 bmp 1 # warms the page cache; not counted
for round in $(seq 1 "$rounds"); do
    if ((round % 2)); then formats="bmp jpeg webp avif"; jobs="1 2"; else formats="avif webp jpeg bmp"; jobs="2 1"; fi
    for f in $formats; do
        for j in $jobs; do run "$round" "$f" "$j"; done
    done
done

# Medians of per-round figures.
awk -F'\t' -v n="$count" '
    $1 > 0 { t[$1, $2, $3] = $4; r[$1] = 1 }
    function median(a, k,   i, j, x) {
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { x = a[i]; a[i] = a[j]; a[j] = x }
        return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    END {
        k = 0; for (x in r) k++
        split("bmp jpeg webp avif", F, " ")
        printf "%-6s %14s %14s %16s\n", "format", "ms/pic 1 job", "ms/pic 2 jobs", "1 job / 2 jobs"
        for (f = 1; f <= 4; f++) {
            for (i = 1; i <= k; i++) { a[i] = t[i, F[f], 1] / n; b[i] = t[i, F[f], 2] / n; c[i] = t[i, F[f], 1] / t[i, F[f], 2] }
            printf "%-6s %14.1f %14.1f %16.2f\n", F[f], median(a, k), median(b, k), median(c, k)
        }
        for (f = 2; f <= 4; f++) for (j = 1; j <= 2; j++) {
            for (i = 1; i <= k; i++) a[i] = t[i, F[f], j] / t[i, "bmp", j]
            printf "time %s / bmp, %d job%s: %.2f (median of %d rounds)\n", F[f], j, (j > 1 ? "s" : ""), median(a, k), k
        }
        for (j = 1; j <= 2; j++) {
            for (i = 1; i <= k; i++) a[i] = t[i, "avif", j] / t[i, "jpeg", j]
            printf "time avif / jpeg, %d job%s: %.2f (median of %d rounds; at most 3)\n", j, (j > 1 ? "s" : ""), median(a, k), k
        }
    }' "$times"

echo "== gallery weight (all thumbnails and previews)"
weight() { du -sb "$out/$1-1" | cut -f1; }
bmp=$(weight bmp); jpeg=$(weight jpeg); webp=$(weight webp); avif=$(weight avif)
awk -v b="$bmp" -v j="$jpeg" -v w="$webp" -v a="$avif" -v n="$count" 'BEGIN {
    printf "bmp   %10.2f MB  %8.1f KB/photo\n", b / 1e6, b / 1e3 / n
    printf "jpeg  %10.2f MB  %8.1f KB/photo  bmp/jpeg %.1fx\n", j / 1e6, j / 1e3 / n, b / j
    printf "webp  %10.2f MB  %8.1f KB/photo  bmp/webp %.1fx  jpeg/webp %.2fx\n", w / 1e6, w / 1e3 / n, b / w, j / w
    printf "avif  %10.2f MB  %8.1f KB/photo  bmp/avif %.1fx  jpeg/avif %.2fx  webp/avif %.2fx\n", a / 1e6, a / 1e3 / n, b / a, j / a, w / a
}'
echo "== PSNR against the bitmaps (RGB)"
printf 'jpeg  '; "$psnr" "$out/bmp-1" "$out/jpeg-1" jpg
printf 'webp  '; "$psnr" "$out/bmp-1" "$out/webp-1" webp
printf 'avif  '; "$psnr" "$out/bmp-1" "$out/avif-1" avif
