#!/usr/bin/env bash
# Installs the Debian packages that are not installed yet, from the lists in tools/packages/:
#   tools/install-deps.sh GROUP...     e.g. build, launcher, tests, packaging (default: all lists)
# Touches nothing when everything is there, so it is cheap to call before every build.
set -euo pipefail

lists="$(dirname "${BASH_SOURCE[0]}")/packages"
groups=("$@")
if ((${#groups[@]} == 0)); then
    for f in "$lists"/*.txt; do groups+=("$(basename "$f" .txt)"); done
fi

missing=()
for group in "${groups[@]}"; do
    list="$lists/$group.txt"
    [[ -f "$list" ]] || { echo "No package list $list" >&2; exit 2; }
    while read -r pkg _; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
        [[ "$status" == installed ]] || missing+=("$pkg")
    done < "$list"
done

((${#missing[@]} == 0)) && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ "$(id -u)" != 0 ]]; then
    if command -v sudo > /dev/null; then
        sudo=(sudo)
    else
        echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
