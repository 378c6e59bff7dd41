#!/usr/bin/env bash
# check-metainfo.sh METAINFO: validates the AppStream metainfo with appstreamcli, offline.
# Without appstreamcli (Debian package appstream, installed by scripts/e2e-deps.sh) the check
# is skipped (77), except in CI, where it must run.
set -euo pipefail
if ! command -v appstreamcli >/dev/null; then
    echo "check-metainfo: skipped: appstreamcli is missing; bash scripts/e2e-deps.sh installs it"
    if [ "${CI:-}" = "true" ]; then
        exit 1
    fi
    exit 77
fi
exec appstreamcli validate --no-net "$1"
