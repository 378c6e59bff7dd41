#!/usr/bin/env bash
# prepare.sh WORK SOURCE: gets the browser tests ready. Installs Chromium and the
# photographs when they are missing and this user may install packages, then puts
# playwright-core into WORK/node_modules with `npm ci` (again only when the lock changed).
# Exit 77 tells ctest the tests are skipped: only when Chromium cannot be had, and never
# in CI, where the browser tests must run.
set -euo pipefail
work=$1
source=$2

ready() {
    [ -x "${ALBRIVO_CHROMIUM:-/usr/bin/chromium}" ] && [ -d "${ALBRIVO_E2E_PHOTOS:-/usr/share/backgrounds/mate/nature}" ] \
        && command -v node >/dev/null && command -v npm >/dev/null
}

if ! ready && { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }; then
    bash "$source/scripts/e2e-deps.sh" || echo "prepare: installing the browser test's packages failed"
fi
if ! ready; then
    echo "prepare: Chromium, Node.js with npm, or the photographs are missing and cannot be installed here"
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
fi

if ! cmp -s "$work/package-lock.json" "$work/node_modules/.albrivo-lock"; then
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$work/package-lock.json" "$work/node_modules/.albrivo-lock"
fi
echo "prepare: $(/usr/bin/chromium --version 2>/dev/null), node $(node --version)," \
     "playwright-core $(node -p "require('$work/node_modules/playwright-core/package.json').version")"
