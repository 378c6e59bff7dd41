#!/usr/bin/env bash
# prepare.sh WORK SOURCE: gets the browser tests ready. Installs Chromium and the
# photographs when they are missing and this user may install packages, then puts
# playwright-core into WORK/node_modules with `npm ci` (again only when the lock changed).
# Without the right to install, the photographs' package is unpacked into WORK instead.
# Exit 77 tells ctest the tests are skipped: only when Chromium cannot be had, and never
# in CI, where the browser tests must run.
set -euo pipefail
work=$1
source=$2
chromium=${ALBRIVO_CHROMIUM:-/usr/bin/chromium}
photos=/usr/share/backgrounds/mate/nature

ready() {
    [ -x "$chromium" ] && [ -d "$photos" ] && command -v node >/dev/null && command -v npm >/dev/null
}
skip() {
    echo "prepare: $*"
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
}

if ! ready && { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }; then
    bash "$source/scripts/e2e-deps.sh" || echo "prepare: installing the browser test's packages failed"
fi
if [ ! -d "$photos" ] && [ ! -d "$work/photos$photos" ]; then
    (cd "$work" && apt-get download mate-backgrounds >/dev/null && dpkg-deb -x mate-backgrounds_*.deb photos) \
        || skip "the photographs (Debian package mate-backgrounds) cannot be had here"
fi
[ -x "$chromium" ] || skip "Chromium ($chromium) is missing and cannot be installed here"
command -v node >/dev/null && command -v npm >/dev/null || skip "Node.js with npm is missing"

if ! cmp -s "$work/package-lock.json" "$work/node_modules/.albrivo-lock"; then
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$work/package-lock.json" "$work/node_modules/.albrivo-lock"
fi
echo "prepare: $("$chromium" --version 2>/dev/null), node $(node --version)," \
     "playwright-core $(node -p "require('$work/node_modules/playwright-core/package.json').version")"
