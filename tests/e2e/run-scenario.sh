#!/usr/bin/env bash
# run-scenario.sh WORK SCENARIO ALBRIVO: one browser test; skipped (77) like prepare.sh
# when Chromium or the packages it needs are not there.
set -euo pipefail
work=$1
if [ ! -x "${ALBRIVO_CHROMIUM:-/usr/bin/chromium}" ] || [ ! -d "$work/node_modules/playwright-core" ]; then
    echo "run-scenario: Chromium or playwright-core is missing (see the e2e_prepare test)"
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
fi
exec node "$work/scenario.mjs" "$2" --albrivo "$3" --work "$work/$2"
