#!/usr/bin/env bash
# try-deb.sh BUILD_DIR: installs the Debian package on this machine as a user would, runs
# the installed program and removes the package again. Needs root; not part of ctest,
# because it changes the machine. If albrivo was installed before, it stays untouched
# and this script refuses to run.
set -euo pipefail
build=$(cd "$1" && pwd)
if dpkg-query -W -f='${Status}' albrivo 2>/dev/null | grep -q "install ok installed"; then
    echo "try-deb: albrivo is already installed here; remove it first" >&2
    exit 1
fi
work=$(mktemp -d)
cleanup() {
    dpkg -r albrivo >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/albrivo_*.deb)
dpkg -i "$deb"
cd "$work"
[ "$(command -v albrivo)" = /usr/bin/albrivo ]
albrivo build --help
desktop-file-validate /usr/share/applications/albrivo.desktop
test -f /usr/share/icons/hicolor/scalable/apps/albrivo.svg
test -f /usr/share/metainfo/example.albrivo.albrivo.metainfo.xml
test -f /usr/share/man/man1/albrivo.1.gz
albrivo --version
photos=(/usr/share/backgrounds/mate/nature/{Aqua,Wood,Garden,LadyBird,FreshFlower}.jpg)
albrivo build --title "Installed" --description "Built by the installed program" \
    --output-folder "$work/gallery/" "${photos[@]}"
test -f "$work/gallery/index.html"
echo "try-deb: installed $(basename "$deb"), ran it and built a gallery of ${#photos[@]} photographs"
dpkg -r albrivo
! test -e /usr/bin/albrivo
echo "try-deb: removed again"
