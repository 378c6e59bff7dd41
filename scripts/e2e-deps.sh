#!/usr/bin/env bash
# e2e-deps.sh [BUILD_DIR...]: installs what the browser and install tests need: Debian's
# Chromium, Node.js with npm, the wallpaper package whose photographs the galleries are built
# from, the desktop entry and AppStream validators, and exiv2, which checks that the
# photos offered for download carry no GPS position. Kept apart from deps.sh because
# Chromium is large and only these tests want it. For each BUILD_DIR it then puts
# playwright-core into BUILD_DIR/tests/e2e/node_modules with `npm ci` from the lock file
# (again only when the lock changed), so that the tests themselves install nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../tests/e2e

packages=(chromium mate-backgrounds desktop-file-utils appstream exiv2)
if ! command -v node >/dev/null; then
    packages+=(nodejs)
fi
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi
"$here/install-missing.sh" "${packages[@]}"

for build in "$@"; do
    mkdir -p "$build/tests/e2e"
    work=$(cd "$build/tests/e2e" && pwd)
    cp "$e2e/package.json" "$e2e/package-lock.json" "$work/"
    if ! cmp -s "$work/package-lock.json" "$work/node_modules/.albrivo-lock"; then
        (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$work/package-lock.json" "$work/node_modules/.albrivo-lock"
    fi
    echo "e2e-deps: $(/usr/bin/chromium --version 2>/dev/null), node $(node --version)," \
         "playwright-core $(node -p "require('$work/node_modules/playwright-core/package.json').version")"
done
