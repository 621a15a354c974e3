#!/usr/bin/env bash
# The browser version: built from Debian's Emscripten and source packages into build-web/ (the
# sources and libraries are kept there for the rest of the run), then played in Debian's headless
# Chromium by tests/web/browser_test.js against the page served on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$(date +%s)
scripts/build-web.sh
built=$(date +%s)
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/browser_test.js
echo "web build $((built - start)) s, browser test $(($(date +%s) - built)) s"
