#!/usr/bin/env bash
# Puts the viewer library the modern pages carry (PhotoSwipe) into web/node_modules with
# `npm ci` from web/package-lock.json, again only when the lock changed. The build compiles
# it into the program, so galleries never fetch it from anywhere.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.albrivo-lock"; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$web/package-lock.json" "$web/node_modules/.albrivo-lock"
fi
