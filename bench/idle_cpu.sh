#!/usr/bin/env bash
# CPU use and wake-ups of an idle station: runs zelt with no input (standard
# input is /dev/null, no TNC) on a copy of the bundled station directory, waits
# for the start-up to settle, and measures over a stretch of real time (10 s by
# default) the CPU time of all its threads and their wake-ups: the voluntary
# context switches of every thread, from /proc. Headless by default; --window
# runs the window in an Xvfb display of its own, --both runs one after the other.
# The script is paused with its key "[" first (xdotool types it in the window).
# Goals: at most 2 wake-ups a second and 0.05% of one core. A benchmark, not a
# test: it prints the figures.
#
# usage: bench/idle_cpu.sh [--headless|--window|--both] [ZELT_BINARY] [SECONDS]
#        (default: --headless build/zelt 10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=headless
case "${1:-}" in
  --headless) mode=headless; shift ;;
  --window) mode=window; shift ;;
  --both) mode=both; shift ;;
esac
zelt="${1:-$root/build/zelt}"
seconds="${2:-10}"
if [ ! -x "$zelt" ]; then
  echo "idle_cpu: $zelt not found; build first (scripts/run-demo builds build/zelt)" >&2
  exit 2
fi

tmp="$(mktemp -d)"
pid=""
xvfb=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then kill -TERM "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# CPU time of every thread of the process, in nanoseconds.
cpu_ns() {
  local total=0 t run
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ < "$t" 2>/dev/null && total=$((total + run))
  done
  echo "$total"
}

# Voluntary context switches of every thread: each one is a sleep that ended,
# a wake-up.
wakeups() {
  local total=0 t n
  for t in /proc/"$1"/task/*/status; do
    n="$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$t" 2>/dev/null || true)"
    total=$((total + ${n:-0}))
  done
  echo "$total"
}

start_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "idle_cpu: Xvfb not found: the window cannot be measured" >&2
    return 1
  fi
  local fifo="$tmp/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  local number
  read -r -t 10 number < "$fifo" || { echo "idle_cpu: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
}

measure() {  # measure headless|window
  local which="$1" args=(--headless)
  rm -rf "$tmp/station" "$tmp/snapshots"
  cp -R "$root/data/station" "$tmp/station"
  if [ "$which" = window ]; then
    start_xvfb || return 0
    args=()
  fi
  # Standard input is a pipe held open by this shell, so that the script can
  # be paused with its key "[" (the station otherwise runs its demonstration).
  rm -f "$tmp/keys"
  mkfifo "$tmp/keys"
  "$zelt" "${args[@]}" --dir "$tmp/station" --snapshot-dir "$tmp/snapshots" <"$tmp/keys" >/dev/null 2>"$tmp/stderr" &
  pid=$!
  exec 4>"$tmp/keys"
  sleep 3  # start-up settles
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_cpu: zelt ($which) ended during start-up:" >&2
    cat "$tmp/stderr" >&2
    exit 1
  fi
  if [ "$which" = headless ]; then
    printf '[' >&4
  elif command -v xdotool >/dev/null; then
    local window
    window="$(xdotool search --sync --onlyvisible --name '^ZELT$' | head -1)"
    xdotool windowfocus --sync "$window" && xdotool type '['
  else
    echo "idle_cpu: no xdotool: the window is measured with its script running" >&2
  fi
  sleep 2  # the pause takes effect, the last step's page is shown
  local start_cpu start_wake start_wall end_cpu end_wake end_wall threads
  start_cpu="$(cpu_ns "$pid")"
  start_wake="$(wakeups "$pid")"
  start_wall="$(date +%s%N)"
  sleep "$seconds"
  end_cpu="$(cpu_ns "$pid")"
  end_wake="$(wakeups "$pid")"
  end_wall="$(date +%s%N)"
  threads="$(ls /proc/"$pid"/task | wc -l)"
  kill -TERM "$pid"
  wait "$pid" || true
  pid=""
  exec 4>&-
  if [ -n "$xvfb" ]; then
    kill -TERM "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
  fi

  awk -v which="$which" -v c=$((end_cpu - start_cpu)) -v k=$((end_wake - start_wake)) \
      -v w=$((end_wall - start_wall)) -v th="$threads" 'BEGIN {
    pct = 100 * c / w
    rate = k / (w / 1e9)
    printf "idle %-8s CPU: %.3f%% of one core (%.1f ms of CPU in %.1f s) - goal: at most 0.05%%: %s\n",
           which, pct, c / 1e6, w / 1e9, (pct <= 0.05 ? "met" : "NOT met")
    printf "idle %-8s wake-ups: %.2f a second (%d in %.1f s, %d threads) - goal: at most 2: %s\n",
           which, rate, k, w / 1e9, th, (rate <= 2 ? "met" : "NOT met")
  }'
}

case "$mode" in
  headless) measure headless ;;
  window) measure window ;;
  both) measure headless; measure window ;;
esac
