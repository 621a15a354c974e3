#!/usr/bin/env bash
# Records the bot session again: its commands and the engine's answers to them.
# Usage: tests/engine/record_bot_session.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
"$build/record_bot_session" >"$here/recorded/bot_session.commands"
"$build/dravenmark-engine" <"$here/recorded/bot_session.commands" >"$here/recorded/bot_session.answers"
wc -l "$here/recorded/bot_session.commands"
