#!/usr/bin/env bash
# The random bot's 400-mission session against the digest recorded in the repository.
#
#   bot_session.sh TOOL DIGEST OUTDIR   compares; on a difference keeps the transcript in OUTDIR
#   bot_session.sh --record TOOL DIGEST writes the digest of TOOL's transcript (only for a change
#                                       that means to change what the game does)
#   bot_session.sh --diff REF [BUILD]   builds the tool at commit REF (default: the commit that
#                                       recorded the digest) and diffs its transcript with BUILD's
#                                       (default: build/)
# The digest file holds the SHA-256 of the transcript and its length in bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missions=400
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plays the session in a scratch folder (it saves games there) into $2.
play() {
    local tool
    tool=$(realpath "$1")
    (cd "$work" && "$tool" "$missions" >"$2")
}
digest() {
    echo "$(sha256sum <"$1" | cut -d' ' -f1) $(wc -c <"$1")"
}

case ${1:-} in
--record)
    play "$2" "$work/transcript"
    digest "$work/transcript" >"$3"
    echo "recorded: $(cat "$3")"
    ;;
--diff)
    root=$(cd "$here/../.." && pwd)
    ref=${2:-$(git -C "$root" log -1 --format=%H -- tests/engine/bot_400_missions.sha256)}
    build=${3:-$root/build}
    git -C "$root" worktree add --detach "$work/src" "$ref" >/dev/null
    trap 'git -C "$root" worktree remove --force "$work/src"; rm -rf "$work"' EXIT
    cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$work/build" --target engine_bot_session --parallel "$(nproc)" >/dev/null
    play "$work/build/engine_bot_session" "$work/recorded"
    play "$build/engine_bot_session" "$work/now"
    if cmp "$work/recorded" "$work/now"; then
        echo "the transcripts of $ref and of $build are the same"
        exit 0
    fi
    diff "$work/recorded" "$work/now" | head -40
    exit 1
    ;;
*)
    tool=$1
    expected=$(cat "$2")
    out=$3
    play "$tool" "$work/transcript"
    got=$(digest "$work/transcript")
    if [[ $got != "$expected" ]]; then
        cp "$work/transcript" "$out/bot_400_missions.txt"
        echo "the bot's transcript changed: digest and length $got, recorded $expected"
        echo "it is kept in $out/bot_400_missions.txt; see the first differences with"
        echo "  tests/engine/bot_session.sh --diff"
        exit 1
    fi
    echo "the bot's $missions missions played as recorded ($(wc -l <"$work/transcript") lines)"
    ;;
esac
