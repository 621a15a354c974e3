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

screens=(MenuScreen ScenarioScreen CharacterScreen BriefingScreen WorldMapScreen TravelConfirmScreen FlightScreen
    MarketScreen HireScreen EscortScreen StationBuyScreen StationScreen StationsOverviewScreen CombatScreen ScoreScreen)
seed=${MONKEY_SEED:-1}
# Where a run goes depends a little on real time (timers, the click guard), so a clean run that
# missed a screen gets one more seed for the screens it missed; any crash, hang or report fails.
status=0
bash tests/monkey/run_monkey.sh "$build/dravenmark-monkey" "${MONKEY_EVENTS:-5000}" "$seed" "$build/monkey.log" \
    "${screens[@]}" | tee "$tmp/first" || status=${PIPESTATUS[0]}
if [ "$status" -eq 3 ]; then
    mapfile -t missed < <(sed -n 's/^the monkey never reached //p' "$tmp/first")
    echo "one more run, seed $((seed + 1)), for: ${missed[*]}"
    bash tests/monkey/run_monkey.sh "$build/dravenmark-monkey" "${MONKEY_EVENTS:-5000}" "$((seed + 1))" \
        "$build/monkey-2.log" "${missed[@]}" || exit 1
elif [ "$status" -ne 0 ]; then
    exit 1
fi
