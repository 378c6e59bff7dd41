#!/usr/bin/env bash
# clip_bench.sh [BUILD_DIR] -- the clip reader (albrivo-media) against the ffmpeg command line.
#
# Makes test clips with `ffmpeg -f lavfi` into a cache folder (once; nothing is committed):
# H.264 and HEVC, 1080p and 4K, 10 to 30 s, one HEVC clip turned by its display matrix. Then
# times, in alternating rounds so that a busy machine slows both sides alike:
#   poster     albrivo-media poster  vs  ffmpeg -ss T -i clip -frames:v 1 (BGR, same frame:
#              a tenth of the duration in, the first frame there being lively)
#   transcode  albrivo-media transcode (long edge 1280)  vs  ffmpeg with the same codec
#              settings: libx264 -preset veryfast -crf 23, AAC 128k, bicubic scaling, +faststart
#   remux      albrivo-media remux into MP4  vs  ffmpeg -c copy with +faststart and the
#              metadata left out (a plain cp of a cached clip reads as no time at all)
# and prints the medians and ratios, then the peak memory of the child for the 4K clips.
# RUNS=3 (rounds), CLIPS_ONLY=1 (make the clips and stop). Without ffmpeg the bench is
# skipped (77).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if ! command -v ffmpeg >/dev/null || ! command -v ffprobe >/dev/null; then
    echo "clip_bench: skipped: needs ffmpeg and ffprobe"
    exit 77
fi
media=$build/app/albrivo-media
cache=${XDG_CACHE_HOME:-$HOME/.cache}/albrivo-bench/clips
rounds=${RUNS:-3}
mkdir -p "$cache"

# name size seconds codec extra...
make_clip() {
    local name=$1 size=$2 seconds=$3 codec=$4
    shift 4
    [ -s "$cache/$name" ] && return
    local encoder=(-c:v libx264 -preset veryfast)
    [ "$codec" = hevc ] && encoder=(-c:v libx265 -preset ultrafast -x265-params log-level=none)
    nice ffmpeg -v error -y -f lavfi -i "testsrc2=size=$size:rate=30:duration=$seconds" \
        -f lavfi -i "sine=frequency=440:duration=$seconds" "${encoder[@]}" -pix_fmt yuv420p \
        -c:a aac -b:a 128k "$@" "$cache/part-$name"
    mv "$cache/part-$name" "$cache/$name"
}
make_clip h264-1080p-30s.mp4 1920x1080 30 h264
make_clip hevc-1080p-20s-turned.mp4 1920x1080 20 hevc -metadata:s:v:0 rotate=90
make_clip h264-4k-10s.mp4 3840x2160 10 h264
make_clip hevc-4k-10s.mp4 3840x2160 10 hevc
[ "${CLIPS_ONLY:-0}" = 1 ] && exit 0

out=$(mktemp -d "${TMPDIR:-/tmp}/albrivo-clip-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT
limits="30000 150000000"

declare -A cmds
for clip in "$cache"/*.mp4; do
    name=$(basename "${clip%.mp4}")
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$clip")
    at=$(awk "BEGIN { printf \"%.3f\", $seconds / 10 }")
    cmds[poster:$name:ours]="$media poster $clip $limits"
    cmds[poster:$name:ffmpeg]="ffmpeg -v error -ss $at -i $clip -frames:v 1 -f rawvideo -pix_fmt bgr24 -"
    cmds[transcode:$name:ours]="$media transcode $clip $out/ours.mp4 1280"
    # Both keep the display matrix rather than turning the frames.
    cmds[transcode:$name:ffmpeg]="ffmpeg -v error -y -noautorotate -i $clip -vf scale=1280:720:flags=bicubic -c:v libx264 -preset veryfast -crf 23 -c:a aac -b:a 128k -movflags +faststart $out/ffmpeg.mp4"
    if [[ $name == h264-* ]]; then
        cmds[remux:$name:ours]="$media remux $clip $out/remux.mp4 mp4 first"
        cmds[remux:$name:ffmpeg]="ffmpeg -v error -y -i $clip -map 0 -c copy -map_metadata -1 -movflags +faststart $out/copy.mp4"
    fi
done

times=$out/times.tsv
: >"$times"
names=$(printf '%s\n' "${!cmds[@]}" | sort)
for round in $(seq 1 "$rounds"); do
    for name in $names; do
        /usr/bin/time -f '%e %M' -o "$out/one" bash -c "${cmds[$name]}" >/dev/null 2>&1 ||
            echo "clip_bench: $name failed" >&2
        echo "$name $(cat "$out/one")" >>"$times"
        rm -f "$out"/*.mp4
    done
done
echo "== clips made with ffmpeg -f lavfi (testsrc2 + sine), median of $rounds rounds, $(nproc) cores"
"${PYTHON:-/usr/bin/python3}" - "$times" <<'PY'
import statistics, sys
runs, rss = {}, {}
for line in open(sys.argv[1]):
    name, wall, kb = line.split()
    runs.setdefault(name, []).append(float(wall))
    rss[name] = max(rss.get(name, 0), int(kb))
med = {k: statistics.median(v) for k, v in runs.items()}
print('%-10s %-26s %9s %9s %7s %12s' % ('job', 'clip', 'ours s', 'theirs s', 'ratio', 'our peak MB'))
for name in sorted(med):
    job, clip, side = name.split(':')
    if side != 'ours':
        continue
    other = [k for k in med if k.startswith(job + ':' + clip + ':') and k != name][0]
    print('%-10s %-26s %9.2f %9.2f %7.2f %12d' % (job, clip, med[name], med[other],
                                                  med[name] / med[other], rss[name] // 1024))
PY
