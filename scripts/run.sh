#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
ALBRIVO_TARGETS="albrivo albrivo-metafile albrivo-media" "$root/scripts/build.sh" "$root/build"
exec "$root/build/app/albrivo" "$@"
