#!/usr/bin/env bash
# The committed map source pictures are exactly what tools/mapgen/generate.js makes from its
# pinned packages. Skipped where Node is missing; the flags only where rsvg-convert is installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "node not installed: skipped"
    exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd tools/mapgen && npm ci --no-audit --no-fund --silent)
what=(maps)
command -v rsvg-convert >/dev/null && what+=(flags)
node tools/mapgen/generate.js "${what[@]}" --out="$out" >/dev/null
for f in "$out"/*.png; do
    cmp "$f" "tools/mapgen/data/$(basename "$f")"
done
cmp "$out/countries.json" tools/mapgen/countries.json
echo "map source pictures reproduced: ${what[*]}"
