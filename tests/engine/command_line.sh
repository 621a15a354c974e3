#!/usr/bin/env bash
# dravenmark-engine's own command line and exit status: --help and --version answer and exit 0,
# any other argument gives the usage on stderr and status 2, an answer it cannot write status 1.
set -uo pipefail
engine=$1
fail() {
    echo "engine command line: $*" >&2
    exit 1
}
out=$("$engine" --help) || fail "--help failed"
[[ $out == "Usage: dravenmark-engine"* ]] || fail "--help printed: $out"
out=$("$engine" --version) || fail "--version failed"
[[ $out == "dravenmark-engine "[0-9]* ]] || fail "--version printed: $out"
for bad in --bogus -x script.txt --help=1; do
    err=$("$engine" "$bad" 2>&1 >/dev/null </dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$bad gave status $status"
    [[ $err == *"Usage: dravenmark-engine"* ]] || fail "$bad gave no usage: $err"
done
printf 'version\n' | "$engine" >/dev/full 2>/dev/null
[ $? -eq 1 ] || fail "an answer that cannot be written did not end with status 1"
[[ "$(printf 'version\r\nquit\n' | "$engine" | head -1)" == '{"ok":true,"version":"'[0-9]* ]] ||
    fail "a CRLF line was not taken"
echo "engine command line checked"
