#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window with one label, paired
# run by run on one Xvfb screen inside one private D-Bus session, as on a
# desktop (accessibility off, its default); the order alternates within each
# pair. Each run is timed from the start of the program until its window is
# mapped and until its first drawing into that window (X DAMAGE), the first
# frame the user sees. For each program: the median times and the peak
# memory (VmHWM) one second after the map; then the median of the per-pair
# first-paint ratios.
#
#   bench/startup.sh [BUILD_DIR] [PAIRS]     (defaults: build 21)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build}"
pairs="${2:-21}"

if [ -z "${ENERGY_BENCH_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "error: xvfb-run not found (package xvfb)" >&2; exit 1; }
    command -v dbus-run-session >/dev/null || { echo "error: dbus-run-session not found (package dbus)" >&2; exit 1; }
    ENERGY_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
        dbus-run-session -- "$0" "$build" "$pairs"
fi
# Accessibility stays at its default (off) whatever the caller's settings.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
# A private runtime directory, as a desktop session has one.
runtime_dir="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime_dir"

echo "==> Building the programs to compare"
cmake --build "$build" --target bench_first_paint bench_bare_window energy-savings >/dev/null ||
    { echo "error: could not build bench_first_paint, bench_bare_window and energy-savings in $build" \
           "(benchmarks are built with -DENERGY_BUILD_BENCH=ON, as scripts/bench.sh does)" >&2; exit 1; }
first_paint="$build/bench/bench_first_paint"
bare="$build/bench/bench_bare_window"
program="$build/ui/energy-savings"

# One run: prints "map_ms paint_ms peak_kib".
measure() {
    "$first_paint" --settle-ms 1000 -- "$1" |
        sed -E 's/map_ms=([0-9.]+) paint_ms=([0-9.]+) peak_kib=([0-9]+).*/\1 \2 \3/'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "==> Warming up (font and shader caches)"
measure "$bare" >/dev/null
measure "$program" >/dev/null

echo "==> $pairs paired runs on $DISPLAY: energy-savings vs bench_bare_window"
results="$(mktemp)"
trap 'rm -rf "$results" "$runtime_dir"' EXIT
printf '%4s %10s %10s %10s %10s %8s %12s %12s\n' \
    run prog_map prog_paint bare_map bare_paint ratio prog_kib bare_kib
for ((i = 1; i <= pairs; i++)); do
    if ((i % 2)); then
        read -r p_map p_paint p_kib < <(measure "$program")
        read -r b_map b_paint b_kib < <(measure "$bare")
    else
        read -r b_map b_paint b_kib < <(measure "$bare")
        read -r p_map p_paint p_kib < <(measure "$program")
    fi
    ratio="$(awk -v p="$p_paint" -v b="$b_paint" 'BEGIN { printf "%.3f", p / b }')"
    printf '%4d %10s %10s %10s %10s %8s %12s %12s\n' \
        "$i" "$p_map" "$p_paint" "$b_map" "$b_paint" "$ratio" "$p_kib" "$b_kib"
    echo "$p_map $p_paint $b_map $b_paint $ratio $p_kib $b_kib" >>"$results"
done

col() { awk -v c="$1" '{ print $c }' "$results" | median; }
mib() { awk '{ printf "%.1f", $1 / 1024 }'; }
echo "==> Medians over $pairs pairs (times from the start of the program)"
echo "window mapped: energy-savings $(col 1) ms, bare window $(col 3) ms"
echo "first paint:   energy-savings $(col 2) ms, bare window $(col 4) ms"
echo "first-paint ratio energy-savings / bare window: $(col 5) (goal <= 1.10)"
echo "peak memory 1 s after the map: energy-savings $(col 6 | mib) MiB, bare window $(col 7 | mib) MiB (goal <= 32 MiB)"
