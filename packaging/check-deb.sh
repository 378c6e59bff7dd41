#!/usr/bin/env bash
# check-deb.sh BUILD_DIR: makes the Debian package with CPack in a temporary folder and
# checks its contents and that its Depends cover every shared library the program loads.
# It installs nothing; try-deb.sh does that.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/albrivo_*.deb)

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/albrivo ./usr/share/applications/albrivo.desktop \
            ./usr/share/icons/hicolor/scalable/apps/albrivo.svg \
            ./usr/share/metainfo/example.albrivo.albrivo.metainfo.xml; do
    grep -q " $file\$" <<<"$contents" || fail "$(basename "$deb") lacks $file"
done

# The man page is there whenever the build made one (it needs help2man).
if ! grep -q '^ALBRIVO_HELP2MAN:FILEPATH=.*NOTFOUND' "$build/CMakeCache.txt"; then
    grep -q " ./usr/share/man/man1/albrivo.1.gz\$" <<<"$contents" \
        || fail "$(basename "$deb") lacks ./usr/share/man/man1/albrivo.1.gz"
fi

# Every library the packaged program names must come from a package that Depends names;
# the libraries those pull in are their packages' business.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
named() { grep -Fqx "$1" <<<"$depends_names"; }
dpkg-deb -x "$deb" "$out/root"
program="$out/root/usr/bin/albrivo"
# ldd writes "name => path (address)", and for the loader just "path (address)".
libraries=$(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }
                                  $1 ~ /^\// { n = split($1, part, "/"); print part[n], $1 }')
for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(awk -v l="$library" '$1 == l { print $2 }' <<<"$libraries")
    package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
    package=$(head -n 1 <<<"$package" | cut -d: -f1)
    if [ -z "$package" ]; then
        fail "no Debian package owns $library ($path)"
    elif ! named "$package"; then
        fail "Depends lacks $package, which holds $library"
    fi
done
for package in libqt6core6 libqt6svg6; do
    named "$package" || fail "Depends lacks $package"
done

echo "check-deb: $(basename "$deb"): Depends: $depends"
echo "check-deb: $failures failed"
[ "$failures" -eq 0 ]
