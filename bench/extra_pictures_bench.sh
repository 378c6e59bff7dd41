#!/usr/bin/env bash
# extra_pictures_bench.sh [BUILD_DIR] -- what the pictures for high-density screens and the
# full-screen viewer cost: the picture output over the shared 100-photo corpus in JPEG
# (QUALITY, default 85), once with the thumbnails and previews alone and once with their
# twice-as-large twins and the large picture (LARGE, default 2048) too, all from one decode.
# The two runs alternate in order every round; the median over ROUNDS (default 5) of the
# per-round time ratio is reported with the bytes of each. JOBS workers (default 1).
# Beside them, the shared decode floor (libjpeg-turbo alone, M/8 scaling) at the scale the
# 1x pictures need and at the scale the large picture needs: how much of the ratio the
# decode alone forces, since a 2048-pixel picture cannot come from the 1/4 or 1/8 scale the
# 640x480 preview is made from.
# Skipped (77) when neither the corpus nor the shared tools that make it are there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shared=${SHARED_BENCH:-$root/../shared/bench}
writer=$build/bench/albrivo-picture-bench
corpus=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench/corpus
rounds=${ROUNDS:-5}
quality=${QUALITY:-85}
large=${LARGE:-2048}
jobs=${JOBS:-1}

if [ ! -f "$corpus/MANIFEST.tsv" ]; then
    if [ ! -f "$shared/make-corpus.sh" ]; then
        echo "extra_pictures_bench: skipped: no corpus in $corpus and no $shared/make-corpus.sh"
        exit 77
    fi
    bash "$shared/make-corpus.sh" "$corpus"
fi
count=$(find "$corpus" -maxdepth 1 -name '*.jpg' | wc -l)
out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-extrabench.XXXXXX")
trap 'rm -rf "$out"' EXIT
floor=$out/floor-decode
cc -O2 -o "$floor" "$shared/floor-decode.c" -ljpeg
mapfile -t photos < <(find "$corpus" -maxdepth 1 -name '*.jpg' | sort)
times=$out/times.tsv
: >"$times"

# run ROUND KIND: one pass over the corpus; appends "round kind ms".
run() {
    local dir=$out/$2
    rm -rf "$dir"
    local extra=()
    if [ "$2" = all ]; then extra=(--extra-pictures "$large"); fi
    local start end
    start=$(date +%s%N)
    case $2 in
    floor-1x) "$floor" m8 640 480 "${photos[@]}" >/dev/null ;;
    # The large picture's long edge, for the landscape photos the corpus mostly holds.
    floor-all) "$floor" m8 "$large" $((large * 3 / 4)) "${photos[@]}" >/dev/null ;;
    *) "$writer" --jobs "$jobs" --format jpeg --quality "$quality" "${extra[@]}" "$corpus" "$dir" ;;
    esac
    end=$(date +%s%N)
    printf '%s\t%s\t%s\n' "$1" "$2" $(((end - start) / 1000000)) >>"$times"
}

echo "== $count photos, JPEG quality $quality, large $large, $jobs job(s), $rounds rounds"
run 0 base # warms the page cache; not counted
for round in $(seq 1 "$rounds"); do
    if ((round % 2)); then kinds="base all floor-1x floor-all"; else kinds="floor-all floor-1x all base"; fi
    for kind in $kinds; do run "$round" "$kind"; done
done
echo "bytes 1x: $(du -sb "$out/base" | cut -f1), 1x + 2x + large: $(du -sb "$out/all" | cut -f1)"
awk -F'\t' -v n="$count" '
    $1 > 0 { t[$1, $2] = $3; r[$1] = 1 }
    function median(a, k,   i, j, x) {
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { x = a[i]; a[i] = a[j]; a[j] = x }
        return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    END {
        k = 0; for (x in r) k++
        for (i = 1; i <= k; i++) {
            a[i] = t[i, "base"] / n; b[i] = t[i, "all"] / n; c[i] = t[i, "all"] / t[i, "base"]
            f[i] = t[i, "floor-1x"] / n; g[i] = t[i, "floor-all"] / n; h[i] = t[i, "floor-all"] / t[i, "floor-1x"]
        }
        printf "ms/photo 1x: %.1f, 1x + 2x + large: %.1f\n", median(a, k), median(b, k)
        printf "time 1x + 2x + large / 1x: %.2f (median of %d rounds)\n", median(c, k), k
        printf "decode floor ms/photo at the 1x scale: %.1f, at the large scale: %.1f, ratio %.2f\n", median(f, k), median(g, k), median(h, k)
    }' "$times"
