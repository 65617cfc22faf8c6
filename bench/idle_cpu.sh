#!/usr/bin/env bash
# CPU use of an idle station: runs zelt --headless with no input (standard input
# is /dev/null, no TNC) on a copy of the bundled station directory and measures
# the CPU time it uses over a stretch of real time (10 s by default). The goal is
# under 1% of one core. A benchmark, not a test: it prints the figure.
#
# usage: bench/idle_cpu.sh [ZELT_BINARY] [SECONDS]     (default: build/zelt 10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
zelt="${1:-$root/build/zelt}"
seconds="${2:-10}"
if [ ! -x "$zelt" ]; then
  echo "idle_cpu: $zelt not found; build first (scripts/run-demo builds build/zelt)" >&2
  exit 2
fi

tmp="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -R "$root/data/station" "$tmp/station"

# CPU time of every thread of the process, in nanoseconds.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ < "$t" && total=$((total + run))
  done
  echo "$total"
}

"$zelt" --headless --dir "$tmp/station" --snapshot-dir "$tmp/snapshots" </dev/null >/dev/null 2>"$tmp/stderr" &
pid=$!
sleep 3  # start-up settles
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: zelt ended during start-up:" >&2
  cat "$tmp/stderr" >&2
  exit 1
fi
start_cpu="$(cpu_ns "$pid")"
start_wall="$(date +%s%N)"
sleep "$seconds"
end_cpu="$(cpu_ns "$pid")"
end_wall="$(date +%s%N)"
kill -TERM "$pid"
wait "$pid" || true
pid=""

awk -v c=$((end_cpu - start_cpu)) -v w=$((end_wall - start_wall)) 'BEGIN {
  pct = 100 * c / w
  printf "idle CPU: %.3f%% of one core (%.1f ms of CPU in %.1f s) - goal: under 1%%: %s\n",
         pct, c / 1e6, w / 1e9, (pct < 1 ? "met" : "NOT met")
}'
