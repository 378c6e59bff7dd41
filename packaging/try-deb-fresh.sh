#!/usr/bin/env bash
# try-deb-fresh.sh BUILD_DIR [ROOT]: installs the Debian package into a minimal Debian 12
# made with debootstrap (ROOT, default /tmp/albrivo-fresh, kept for the next run), so
# apt has to find every dependency from the package's Depends alone. Runs the installed
# program there, builds a gallery with it, and purges the package and what it pulled in.
# Needs root and Debian's package mirror.
set -euo pipefail
build=$(cd "$1" && pwd)
root=${2:-/tmp/albrivo-fresh}
if [ ! -x "$root/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
work=$(mktemp -d "$root/tmp/try-deb.XXXXXX")
inside=${work#"$root"}
cleanup() {
    chroot "$root" bash -c 'apt-get purge -y -qq albrivo; apt-get autoremove --purge -y -qq' >/dev/null 2>&1 || true
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mount -t proc proc "$root/proc"

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(basename "$(ls "$work"/albrivo_*.deb)")
mkdir -p "$work/photos"
cp /usr/share/backgrounds/mate/nature/{Aqua,Wood,Garden,LadyBird,FreshFlower}.jpg "$work/photos/"
chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -euo pipefail -c "
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $inside/$deb >/dev/null
    albrivo build --help
    albrivo build --title Fresh --description 'Built on a fresh system' \
        --output-folder $inside/gallery/ $inside/photos/*.jpg
    test -f $inside/gallery/index.html
    test -f /usr/share/applications/albrivo.desktop
    test -f /usr/share/icons/hicolor/scalable/apps/albrivo.svg
    echo \"try-deb-fresh: $deb installed with its dependencies, ran and built \$(ls $inside/gallery/images | wc -l) bitmaps\"
"
