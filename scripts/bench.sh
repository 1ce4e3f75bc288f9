#!/usr/bin/env bash
# Installs what is missing, builds the program and the benchmarks in build/
# (the bench preset: the default build with ENERGY_BUILD_BENCH on) and runs
# both benchmarks: the calculation (entries -> result text) and the start-up
# against a bare window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

ensure_packages scripts/packages-build.txt scripts/packages-test.txt
configure_and_build bench benchmarks

step "Calculation benchmark (per call)"
[ -x build/bench/calc_bench ] || die "build/bench/calc_bench was not built (is libbenchmark-dev installed?)"
# Five repetitions; only their medians are shown.
build/bench/calc_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true |
    grep -vE '_(mean|stddev|cv) '

step "Start-up benchmark"
bench/startup.sh build
