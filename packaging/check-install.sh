#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs the build into a temporary prefix and checks that a
# Linux desktop would find the program, its menu entry and its icon there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

desktop="$prefix/usr/share/applications/albrivo.desktop"
[ -x "$prefix/usr/bin/albrivo" ] || fail "usr/bin/albrivo is not installed as an executable"
[ -f "$desktop" ] || fail "usr/share/applications/albrivo.desktop is not installed"
if [ -f "$desktop" ]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$prefix/usr/bin/$exec_name" ] || fail "Exec=$exec_name names no installed program"
    icon="$prefix/usr/share/icons/hicolor/scalable/apps/$icon_name.svg"
    if [ ! -f "$icon" ]; then
        fail "Icon=$icon_name has no scalable icon in the hicolor theme"
    elif ! grep -q '<svg' "$icon"; then
        fail "$icon is not an SVG picture"
    fi
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects albrivo.desktop"
    else
        echo "check-install: desktop-file-validate is not installed; the entry's syntax is not validated"
    fi
fi

# The installed program must start on its own, with no display.
if ! help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/usr/bin/albrivo" build --help 2>&1); then
    fail "installed albrivo build --help failed: $help"
fi
grep -q "Usage: albrivo build" <<<"$help" || fail "installed albrivo build --help printed no usage: $help"

echo "check-install: $(find "$prefix" -type f | wc -l) files installed, $failures failed"
[ "$failures" -eq 0 ]
