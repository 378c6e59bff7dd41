#!/usr/bin/env bash
# run-scenario.sh WORK SCENARIO ALBRIVO: one browser test; skipped (77) like prepare.sh
# when Chromium or the packages it needs are not there.
set -euo pipefail
work=$1
photos=/usr/share/backgrounds/mate/nature
if [ ! -d "$photos" ]; then
    photos=$work/photos$photos # unpacked by prepare.sh
fi
if [ ! -x "${ALBRIVO_CHROMIUM:-/usr/bin/chromium}" ] || [ ! -d "$work/node_modules/playwright-core" ] \
    || [ ! -d "$photos" ]; then
    echo "run-scenario: Chromium, playwright-core or the photographs are missing (see e2e_prepare)"
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
fi
ALBRIVO_E2E_PHOTOS=$photos exec node "$work/scenario.mjs" "$2" --albrivo "$3" --work "$work/$2"
