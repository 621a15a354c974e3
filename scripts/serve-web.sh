#!/usr/bin/env bash
# Serves the browser version (build-web/site/, or $WEB_BUILD_DIR/site) on this machine only:
#   scripts/serve-web.sh [port]      then open http://127.0.0.1:8000/ (or the port given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${WEB_BUILD_DIR:-$root/build-web}/site
port=${1:-8000}
if [ ! -f "$site/index.html" ]; then
    echo "No web build in $site: run scripts/build-web.sh first." >&2
    exit 1
fi
echo "Serving $site at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A new build must reach the page at its next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

site, port = sys.argv[1], int(sys.argv[2])
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
server.serve_forever()
PY
