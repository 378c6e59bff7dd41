#!/usr/bin/env bash
# Installs what the browser and install tests need: Debian's Chromium, Node.js with npm,
# the wallpaper package whose photographs the galleries are built from, and the desktop
# entry validator. Kept apart from deps.sh because Chromium is large and only these tests
# want it.
set -euo pipefail

packages=(chromium mate-backgrounds desktop-file-utils)
if ! command -v node >/dev/null; then
    packages+=(nodejs)
fi
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
