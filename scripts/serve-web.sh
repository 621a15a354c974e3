#!/usr/bin/env bash
# Serves the browser version (build-web/site/, or $WEB_BUILD_DIR/site, or the folder given) on this
# machine only:
#   scripts/serve-web.sh [port [folder]]      then open http://127.0.0.1:8000/ (or the port given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
site=${2:-${WEB_BUILD_DIR:-$root/build-web}/site}
if [ ! -f "$site/index.html" ]; then
    echo "No web build in $site: run scripts/build-web.sh first." >&2
    exit 1
fi
echo "Serving $site at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, os, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def send_head(self):
        # The build's compressed copy, to a browser that takes gzip, as a web host would send it.
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed):
            f = open(packed, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()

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
