#!/bin/bash
# The command line of the real executable: --help and --version print and exit 0 without opening
# a display; an unknown option prints the usage on stderr only and exits 2.
# Usage: options.sh GAME
set -u
game=$1
out=$(mktemp /tmp/veldrane-options-XXXXXX)
err=$(mktemp /tmp/veldrane-options-XXXXXX)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*"; echo "stdout:"; cat "$out"; echo "stderr:"; cat "$err"; exit 1; }

# run EXPECTED_STATUS ARGS...: without any display, so only option handling can succeed.
run() {
    local expected=$1
    shift
    timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" >"$out" 2>"$err"
    local status=$?
    [ "$status" -eq "$expected" ] || fail "'$*' ended with status $status, expected $expected"
}

run 0 --help
grep -q "^Usage: veldrane" "$out" && grep -q -- "--replay FILE" "$out" || fail "--help does not print the usage"
[ -s "$err" ] && fail "--help wrote to stderr"
run 0 --version
grep -qx "veldrane [0-9][0-9.]*" "$out" || fail "--version does not print 'veldrane VERSION'"
run 2 --bogus
[ -s "$out" ] && fail "a refused option wrote to stdout"
grep -q "unknown option '--bogus'" "$err" && grep -q "^Usage: veldrane" "$err" || fail "no reason and usage on stderr"
run 2 --record
grep -q -- "--record needs a file" "$err" || fail "--record without a file was not refused"
echo "PASS: --help, --version, refused options"
