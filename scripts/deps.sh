#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libturbojpeg0-dev libjpeg62-turbo-dev libgif-dev libwebp-dev liblcms2-dev zlib1g-dev
    libheif-dev libde265-dev libtiff-dev libjxl-dev
    libxxhash-dev libgs-common libexiv2-dev libarchive-dev
    libwmf-dev libemf2svg-dev fonts-urw-base35
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
    xvfb xauth help2man
    libheif-examples webp libtiff-tools libvips-tools libarchive-tools ffmpeg
)
# npm fetches the viewer library the modern pages carry (web-deps.sh).
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi

"$(dirname "$0")/install-missing.sh" "${packages[@]}"
exec bash "$(dirname "$0")/web-deps.sh"
