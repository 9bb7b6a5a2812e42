#!/usr/bin/env bash
# Installs a folder's npm packages from its lock file, only when they are missing
# or the lock file changed since the last install. Browsers are never downloaded:
# the tests drive the system's Chromium.
# Usage: scripts/npm-ci.sh DIR
set -euo pipefail
dir=$1
stamp="$dir/node_modules/.installed-lock"
if [ -f "$stamp" ] && cmp -s "$stamp" "$dir/package-lock.json"; then exit 0; fi
echo "npm-ci: installing $dir"
(cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
cp "$dir/package-lock.json" "$stamp"
