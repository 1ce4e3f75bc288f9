#!/usr/bin/env bash
# Installs what is missing, then builds and checks the calculator in stages:
#   1. normal build (build/) and every test
#   2. AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/) and its tests
#   3. static checks: clang-tidy over calc/ and ui/, valgrind memcheck over the calculation tests
#   4. a bounded libFuzzer run of the calculation (build-fuzz/, clang)
# Every stage runs even when an earlier one failed; the last line is the
# overall summary and the exit status is non-zero when any stage failed.
#
# Environment knobs: ENERGY_JOBS (build jobs, default: number of cores),
# ENERGY_FUZZ_SECONDS (default 60), ENERGY_STAGES (default "tests sanitize static fuzz").
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

FUZZ_SECONDS="${ENERGY_FUZZ_SECONDS:-60}"
STAGES="${ENERGY_STAGES:-tests sanitize static fuzz}"
# -noreset: no server reset (and refused connections) each time the last client leaves.
XVFB=(xvfb-run -a -s "-screen 0 1920x1200x24 -noreset")

for stage in $STAGES; do
    case "$stage" in
    tests | sanitize | static | fuzz) ;;
    *) die "unknown stage '$stage' in ENERGY_STAGES (the stages are: tests sanitize static fuzz)" ;;
    esac
done

set -e
ensure_packages scripts/packages-build.txt scripts/packages-test.txt
set +e

# ctest on a private virtual screen, so that no test needs or disturbs a
# real display.
# The line "N% tests passed, ..." of its last run is kept for the summary.
ctest_on_xvfb() {
    local log status
    log="$(mktemp)"
    "${XVFB[@]}" ctest --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    stage_note="$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
    rm -f "$log"
    return "$status"
}

stage_tests() {
    (configure_and_build default) || return 1
    step "Running every test (build/)"
    ctest_on_xvfb --test-dir build
}

stage_sanitize() {
    (configure_and_build sanitize) || return 1
    # All but the runs natively on Wayland (label wayland): Qt's Wayland
    # platform plugin keeps its compositor objects, and the clipboard texts
    # they hold, until the process ends, and LeakSanitizer reports them with
    # stacks too short to tell them from the program's own.
    step "Running every test but those on Wayland under ASan+UBSan (build-asan/)"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$REPO_ROOT/scripts/lsan-suppressions.txt:print_suppressions=0" \
        ctest_on_xvfb --test-dir build-asan --label-exclude wayland
}

# The sources of calc/ and ui/ that the normal build compiles (generated
# moc/rcc/uic files live in the build tree and are never checked).
tidy_sources() {
    jq -r '.[].file' build/compile_commands.json |
        grep -E "^$REPO_ROOT/(calc|ui)/[^/]+\.cpp$" | sort -u
}

stage_static() {
    # Up to date after the tests stage; built here when this stage runs alone.
    (configure_and_build default) || return 1
    local status=0 sources
    sources="$(tidy_sources)"
    if [ -z "$sources" ]; then
        printf 'error: no sources of calc/ or ui/ in build/compile_commands.json\n' >&2
        return 1
    fi
    step "clang-tidy over $(wc -l <<<"$sources") files of calc/ and ui/ (warnings are errors)"
    # --quiet hides the 'N warnings generated' noise of suppressed system-header warnings.
    xargs -P "${ENERGY_JOBS:-$(nproc)}" -n 1 clang-tidy-14 --quiet -p build <<<"$sources" 2>&1 |
        grep -vE '^[0-9]+ warnings? generated\.$'
    [ "${PIPESTATUS[0]}" -eq 0 ] || {
        printf 'error: clang-tidy reported findings (see above)\n' >&2
        status=1
    }

    step "valgrind memcheck over the calculation tests"
    local tests count=0 name command workdir
    tests="$(ctest --test-dir build/tests/calc --show-only=json-v1 |
        jq -c '.tests[] | {name, command, dir: (([(.properties // [])[] | select(.name == "WORKING_DIRECTORY") | .value] | first) // ".")}')"
    if [ -z "$tests" ]; then
        printf 'error: no calculation tests found under build/tests/calc\n' >&2
        return 1
    fi
    while read -r test; do
        name="$(jq -r .name <<<"$test")"
        workdir="$(jq -r .dir <<<"$test")"
        mapfile -t command < <(jq -r '.command[]' <<<"$test")
        count=$((count + 1))
        printf -- '--- valgrind %s\n' "$name"
        (cd "$workdir" && valgrind --quiet --error-exitcode=1 --leak-check=full --track-origins=yes \
            --suppressions="$REPO_ROOT/scripts/valgrind.supp" "${command[@]}" >"$REPO_ROOT/build/valgrind-$name.log" 2>&1)
        if [ $? -ne 0 ]; then
            cat "build/valgrind-$name.log"
            printf 'error: valgrind found errors in %s\n' "$name" >&2
            status=1
        else
            printf '    clean\n'
        fi
    done <<<"$tests"
    step "valgrind checked $count calculation test programs"
    stage_note="$(wc -l <<<"$sources") files tidy-checked, $count test programs under valgrind"
    return $status
}

stage_fuzz() {
    (configure_and_build fuzz) || return 1
    step "Fuzzing the calculation for ${FUZZ_SECONDS}s (seeds: fuzz/corpus, new inputs: build-fuzz/corpus)"
    mkdir -p build-fuzz/corpus build-fuzz/findings
    local log status
    log="$(mktemp)"
    # The progress lines of new inputs are many; the log keeps them all.
    build-fuzz/fuzz/fuzz_calculation -max_total_time="$FUZZ_SECONDS" -timeout=10 -print_final_stats=1 \
        -dict=fuzz/calculation.dict -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus fuzz/corpus >"$log" 2>&1
    status=$?
    grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$log" |
        sed '/Recommended dictionary/,/End of recommended dictionary/d'
    stage_note="$(awk '/stat::number_of_executed_units/ { print $2 " executions" }' "$log")"
    rm -f "$log"
    return "$status"
}

declare -a results=()
failed=0
passed=0
for stage in $STAGES; do
    step "Stage: $stage"
    stage_note=''
    started=$SECONDS
    if "stage_$stage"; then
        verdict=passed
        passed=$((passed + 1))
    else
        verdict=FAILED
        failed=$((failed + 1))
    fi
    results+=("  $stage: $verdict in $((SECONDS - started)) s${stage_note:+ ($stage_note)}")
done

step "Summary"
printf '%s\n' "${results[@]}"
printf 'stages: %d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
