# Waits for something to come about, for the shell tests (sourced): a
# command is run every 0.1 s until it succeeds, or as long as it does.
#
#   wait_until [OPTION...] SECONDS WHAT COMMAND [ARG...]   until COMMAND succeeds
#   wait_while [OPTION...] SECONDS WHAT COMMAND [ARG...]   while COMMAND succeeds
#
# WHAT names what is waited for, as in "waiting for WHAT". After SECONDS the
# wait fails: "timed out after SECONDS s waiting for WHAT". What COMMAND
# prints goes to the caller, so that x=$(wait_until ...) keeps what its last
# run printed; `quietly COMMAND` drops it. `running PID` is a condition too.
#   --while-alive PID NAME  fails at once when the process PID has ended:
#                           "NAME ended while waiting for WHAT"
#   --detail COMMAND        a failure's message ends with what COMMAND (a
#                           function or program, without arguments) prints
#   --may-time-out          a time-out returns status 1 instead of failing
# fail MESSAGE is the test's own; it ends the test.

wait_until() { wait_polling until "$@"; }
wait_while() { wait_polling while "$@"; }

# COMMAND with its output and its errors dropped.
quietly() { "$@" >/dev/null 2>&1; }

# Whether the process PID still runs. One that has ended but that its parent
# has not waited for yet still answers kill -0, as the test's program does
# while the test's shell reads the output of an x=$(wait_until ...).
# Usage: running PID
running() {
  kill -0 "$1" 2>/dev/null && ! grep -qs '^State:[[:space:]]*Z' "/proc/$1/status"
}

# Usage: wait_polling until|while [OPTION...] SECONDS WHAT COMMAND [ARG...]
wait_polling() {
  wait_kind=$1 wait_pid='' wait_name='' wait_detail='' wait_may_time_out=false
  shift
  while :; do
    case "$1" in
    --while-alive) wait_pid=$2 wait_name=$3; shift 3 ;;
    --detail) wait_detail=$2; shift 2 ;;
    --may-time-out) wait_may_time_out=true; shift ;;
    *) break ;;
    esac
  done
  wait_seconds=$1 wait_what=$2
  shift 2
  # By the clock, not by the count of polls: a COMMAND that takes its time
  # (a window walk over a busy X server) does not stretch the wait.
  wait_deadline=$(($(wait_clock_ms) + wait_seconds * 1000))
  until wait_over "$@"; do
    if [ -n "$wait_pid" ] && ! running "$wait_pid"; then
      wait_failed "$wait_name ended while waiting for $wait_what"
    fi
    if [ "$(wait_clock_ms)" -ge "$wait_deadline" ]; then
      ! $wait_may_time_out || return 1
      wait_failed "timed out after $wait_seconds s waiting for $wait_what"
    fi
    sleep 0.1
  done
}

# The time in milliseconds.
wait_clock_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether the wait is over: COMMAND succeeds (until) or fails (while).
wait_over() {
  if "$@"; then [ "$wait_kind" = until ]; else [ "$wait_kind" = while ]; fi
}

wait_failed() {
  if [ -n "$wait_detail" ]; then
    fail "$1: $("$wait_detail")"
  fi
  fail "$1"
}
