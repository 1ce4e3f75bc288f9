#!/bin/sh
# The shell tests' wait (wait_until.sh), as its callers use it under set -eu:
# a wait that runs out of time fails after its time with a message naming
# what it waited for and how long; a wait whose process has ended fails at
# once, also when the wait's output is read by x=$(...), while the ended
# process is not yet waited for; a slow condition does not stretch the time.
#   wait_until_test.sh
set -eu
helper=$(dirname "$0")/wait_until.sh

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the shell commands WAIT after sourcing the helper; sets `status`,
# `said` (what it wrote on stderr) and `took` (seconds).
run_wait() {
  started=$(date +%s.%N)
  status=0
  said=$(sh -c 'set -eu
    . "$0"
    fail() { echo "FAIL: $*" >&2; exit 1; }
    '"$1" "$helper" 2>&1 >/dev/null) || status=$?
  took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
}

# Usage: check WHAT WAIT MESSAGE AT_LEAST AT_MOST
check() {
  run_wait "$2"
  [ "$status" -ne 0 ] || fail "$1: the wait did not fail"
  [ "$said" = "FAIL: $3" ] || fail "$1: the wait said \"$said\", not \"FAIL: $3\""
  awk -v took="$took" -v least="$4" -v most="$5" 'BEGIN { exit !(took >= least && took <= most) }' ||
    fail "$1: the wait failed after $took s, not within $4 to $5 s"
  echo "$1: failed after $took s: $said"
}

check "a time-out" \
  'wait_until 1 "the impossible" false' \
  "timed out after 1 s waiting for the impossible" 1 5
check "a time-out of a wait while something holds" \
  'wait_while 1 "the end of true" true' \
  "timed out after 1 s waiting for the end of true" 1 5
# shellcheck disable=SC2016 # the wait is shell code for the child shell
check "a process that has ended" \
  'true & stand_in=$!
   x=$(wait_until --while-alive "$stand_in" "the stand-in" 10 "its window" false)' \
  "the stand-in ended while waiting for its window" 0 5
# A condition that takes its time to answer: the wait still ends after its
# time by the clock, not after ten answers a second.
check "a time-out of a slow condition" \
  'wait_until 1 "a slow answer" sh -c "sleep 0.5; false"' \
  "timed out after 1 s waiting for a slow answer" 1 5
