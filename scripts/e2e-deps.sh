#!/usr/bin/env bash
# Installs what the browser and install tests need: Debian's Chromium, Node.js with npm,
# the wallpaper package whose photographs the galleries are built from, and the desktop
# entry validator. Kept apart from deps.sh because Chromium is large and only these tests
# want it.
# apt-get update runs only when something is actually missing.
set -euo pipefail

packages=(chromium mate-backgrounds desktop-file-utils)
if ! command -v node >/dev/null; then
    packages+=(nodejs)
fi
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
