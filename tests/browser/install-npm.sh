#!/usr/bin/env bash
# Installs the browser leg's npm packages, as pinned in tests/browser/package-lock.json, into a
# folder of the build: tests/browser/install-npm.sh FOLDER (./test.sh gives build-browser/npm).
# Nothing is fetched again while the lock file is the one installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest=$1
mkdir -p "$dest"
if [[ -d "$dest/node_modules" ]] && cmp -s "$here/package-lock.json" "$dest/package-lock.json"; then
    exit 0
fi
# Debian's node leaves npm to a package of its own, which a node that brings its npm along conflicts
# with: so it is installed only where there is none, and is in no list of tools/packages/.
if ! command -v npm > /dev/null; then
    sudo=()
    [[ "$(id -u)" == 0 ]] || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends npm
fi
cp "$here/package.json" "$here/package-lock.json" "$dest/"
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error)
