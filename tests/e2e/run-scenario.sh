#!/usr/bin/env bash
# run-scenario.sh WORK SCENARIO ALBRIVO: one browser test. scripts/e2e-deps.sh BUILD_DIR
# installs what it needs; when something is missing the test is skipped (77), except in CI,
# where the browser tests must run.
set -euo pipefail
work=$1
chromium=${ALBRIVO_CHROMIUM:-/usr/bin/chromium}
photos=/usr/share/backgrounds/mate/nature

missing=()
[ -x "$chromium" ] || missing+=("Chromium ($chromium)")
[ -d "$photos" ] || missing+=("the photographs of mate-backgrounds ($photos)")
command -v node >/dev/null || missing+=("Node.js")
[ -d "$work/node_modules/playwright-core" ] || missing+=("playwright-core in $work/node_modules")
if [ "$2" = formats ] || [ "$2" = avif ]; then
    for tool in heif-enc cwebp vips; do
        command -v $tool >/dev/null || missing+=("$tool (scripts/deps.sh)")
    done
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "run-scenario: skipped: missing $(IFS=,; echo "${missing[*]}" | sed 's/,/, /g')."
    echo "run-scenario: bash scripts/e2e-deps.sh $(dirname "$(dirname "$work")") installs them."
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
fi
ALBRIVO_E2E_PHOTOS=$photos exec node "$work/scenario.mjs" "$2" --albrivo "$3" --work "$work/$2"
