#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window with one label, paired
# run by run on one Xvfb screen (the order alternates within each pair).
# For each program: the median time until its window is mapped, and the peak
# memory (VmHWM) one second after mapping; then the median of the per-pair
# time ratios.
#
#   bench/startup.sh [BUILD_DIR] [PAIRS]     (defaults: build 21)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build}"
pairs="${2:-21}"

if [ -z "${ENERGY_BENCH_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "error: xvfb-run not found (package xvfb)" >&2; exit 1; }
    ENERGY_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" "$0" "$build" "$pairs"
fi

echo "==> Building the programs to compare"
cmake --build "$build" --target bench_map_wait bench_bare_window energy-savings >/dev/null ||
    { echo "error: could not build bench_map_wait, bench_bare_window and energy-savings in $build" >&2; exit 1; }
wait_map="$build/bench/bench_map_wait"
bare="$build/bench/bench_bare_window"
program="$(find "$build" -path "$build/CMakeFiles" -prune -o -type f -name energy-savings -perm -u+x -print -quit)"
[ -n "$program" ] || { echo "error: no energy-savings program in $build" >&2; exit 1; }

# One run: prints "map_ms peak_kib".
measure() {
    "$wait_map" --settle-ms 1000 -- "$1" | sed -E 's/map_ms=([0-9.]+) peak_kib=([0-9]+).*/\1 \2/'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "==> Warming up (font and shader caches)"
measure "$bare" >/dev/null
measure "$program" >/dev/null

echo "==> $pairs paired runs on $DISPLAY: energy-savings vs bench_bare_window"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
printf '%4s %12s %12s %8s %14s %14s\n' run program_ms bare_ms ratio program_kib bare_kib
for ((i = 1; i <= pairs; i++)); do
    if ((i % 2)); then
        read -r p_ms p_kib < <(measure "$program")
        read -r b_ms b_kib < <(measure "$bare")
    else
        read -r b_ms b_kib < <(measure "$bare")
        read -r p_ms p_kib < <(measure "$program")
    fi
    ratio="$(awk -v p="$p_ms" -v b="$b_ms" 'BEGIN { printf "%.3f", p / b }')"
    printf '%4d %12s %12s %8s %14s %14s\n' "$i" "$p_ms" "$b_ms" "$ratio" "$p_kib" "$b_kib"
    echo "$p_ms $b_ms $ratio $p_kib $b_kib" >>"$results"
done

col() { awk -v c="$1" '{ print $c }' "$results" | median; }
echo "==> Medians over $pairs pairs"
echo "time to mapped window: energy-savings $(col 1) ms, bare window $(col 2) ms"
echo "ratio energy-savings / bare window: $(col 3) (goal <= 1.10)"
echo "peak memory 1 s after mapping: energy-savings $(col 4 | awk '{ printf "%.1f", $1 / 1024 }') MiB, bare window $(col 5 | awk '{ printf "%.1f", $1 / 1024 }') MiB (goal < 32 MiB)"
