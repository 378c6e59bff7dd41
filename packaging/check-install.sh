#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs the build into a temporary prefix and checks that a
# Linux desktop would find the program, its menu entry, its icon, its AppStream metainfo and
# its man page there.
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

metainfo="$prefix/usr/share/metainfo/example.albrivo.albrivo.metainfo.xml"
if [ ! -f "$metainfo" ]; then
    fail "usr/share/metainfo/example.albrivo.albrivo.metainfo.xml is not installed"
elif ! grep -q '<launchable type="desktop-id">albrivo.desktop</launchable>' "$metainfo"; then
    fail "the metainfo does not name albrivo.desktop as its launchable"
elif command -v appstreamcli >/dev/null; then
    # validate-tree also checks that the launchable's desktop entry is installed beside it.
    appstreamcli validate-tree --no-net "$prefix/usr" || fail "appstreamcli rejects the installed metainfo"
else
    echo "check-install: appstreamcli is not installed; the installed metainfo is not validated"
fi

# The man page comes from help2man; a build configured without it has none.
man="$prefix/usr/share/man/man1/albrivo.1.gz"
if grep -q '^ALBRIVO_HELP2MAN:FILEPATH=.*NOTFOUND' "$build/CMakeCache.txt"; then
    echo "check-install: the build found no help2man, so there is no man page to check"
elif [ ! -f "$man" ]; then
    fail "usr/share/man/man1/albrivo.1.gz is not installed"
else
    page=$(gzip -dc "$man")
    grep -q '^\.TH ALBRIVO "1"' <<<"$page" || fail "albrivo.1 has no .TH ALBRIVO 1 header"
    grep -q '^albrivo \\- turn a list of pictures' <<<"$page" || fail "albrivo.1 has no NAME line"
    grep -q '^\.SH SYNOPSIS' <<<"$page" || fail "albrivo.1 has no SYNOPSIS"
    grep -q 'Writes index.html, one page per image' <<<"$page" \
        || fail "albrivo.1 does not carry the text of albrivo --help"
fi

# The installed program must start on its own, with no display.
if ! help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/usr/bin/albrivo" build --help 2>&1); then
    fail "installed albrivo build --help failed: $help"
fi
grep -q "Usage: albrivo build" <<<"$help" || fail "installed albrivo build --help printed no usage: $help"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/usr/bin/albrivo" --version 2>&1) \
    || fail "installed albrivo --version failed: $version"
version_line=$(grep '^CMAKE_PROJECT_VERSION:' "$build/CMakeCache.txt" | cut -d= -f2)
[ "$version" = "albrivo $version_line" ] || fail "albrivo --version printed \"$version\", not \"albrivo $version_line\""

echo "check-install: $(find "$prefix" -type f | wc -l) files installed, $failures failed"
[ "$failures" -eq 0 ]
