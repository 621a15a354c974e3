#!/usr/bin/env bash
# The GUI monkey on the sanitizer build under a real X server (Xvfb): 5,000 seeded random clicks,
# drags, keys and typed words through every screen of the game. A crash, a hang of 10 s, a
# sanitizer report or a screen never reached fails the step; the event log is kept in the build
# folder so the run can be played again. Skipped where Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb not installed: skipped"
    exit 0
fi
build=${MONKEY_BUILD_DIR:-build-asan}
cmake --build "$build" --target dravenmark-monkey >/dev/null
tmp=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
# 800 x 600, so that the game's screen-mode check has nothing to switch.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

bash tests/monkey/run_monkey.sh "$build/dravenmark-monkey" "${MONKEY_EVENTS:-5000}" "${MONKEY_SEED:-1}" \
    "$build/monkey.log" MenuScreen ScenarioScreen CharacterScreen BriefingScreen WorldMapScreen \
    TravelConfirmScreen FlightScreen MarketScreen HireScreen EscortScreen StationBuyScreen StationScreen \
    StationsOverviewScreen CombatScreen ScoreScreen
