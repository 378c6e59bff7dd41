#!/usr/bin/env bash
# Installs what is missing (the browser test's Chromium included), builds, and runs every
# test through ctest.
# In CI (CI=true) the whole suite runs a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer; ALBRIVO_SANITIZE_RUN=1 asks for that locally too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build" -DALBRIVO_WERROR=ON
"$root/scripts/e2e-deps.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -LE bench -j "$jobs")

# The Qt-only implementations of platform/ (what Windows and macOS would build) get the
# suite too; ALBRIVO_PORTABLE_RUN=1 asks for this run locally.
if [ "${CI:-}" = "true" ] || [ "${ALBRIVO_PORTABLE_RUN:-}" = "1" ]; then
    "$root/scripts/build.sh" "$root/build-portable" -DALBRIVO_WERROR=ON \
        -DALBRIVO_PORTABLE_PLATFORM=ON -DALBRIVO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd "$root/build-portable" && ctest --output-on-failure -LE 'bench|e2e|install' -j "$jobs")
fi

if [ "${CI:-}" = "true" ] || [ "${ALBRIVO_SANITIZE_RUN:-}" = "1" ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    "$root/scripts/build.sh" "$root/build-sanitize" -DALBRIVO_WERROR=ON \
        -DALBRIVO_SANITIZE="address;undefined" -DALBRIVO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    "$root/scripts/e2e-deps.sh" "$root/build-sanitize"
    (cd "$root/build-sanitize" && ctest --output-on-failure -LE bench -j "$jobs")
fi
