#!/usr/bin/env bash
# Installs what is missing, then builds and checks the calculator in stages.
#
#   scripts/test.sh          the tests stage: normal build (build/) and every
#                            test but those labelled slow
#   scripts/test.sh --full   the full gate, as CI runs it (.ci/run):
#     1. tests     normal build (build/) and every test, the slow ones too;
#                  then the desktop and accessibility tests twice more
#     2. sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/) and its tests
#     3. static    clang-tidy over every source of ours (benchmarks too), valgrind
#                  memcheck over the calculation tests, and every link of the
#                  Markdown files leading to a file that is there
#     4. fuzz      a bounded libFuzzer run of the calculation (build-fuzz/, clang)
#     5. debian13  scripts/test.sh with the slow tests (ENERGY_SLOW=1) but
#                  the package built in two folders, in a
#                  fresh Debian 13 (trixie) root (scripts/in_fresh_root.sh;
#                  needs root), started in the background before the first
#                  stage
#     6. windows   the Windows build (scripts/windows.sh --test; on Debian 12
#                  in a fresh Debian 13 root, Qt 6.8 and Wine 10, as the
#                  release is built): Qt and ICU
#                  for Windows where its cache lacks them, the program, the
#                  zip and the installer (build-windows/), and under Wine the
#                  calculation and window tests, the packaged program driven
#                  by keys and the installer; started in the background
#                  before the first stage
#     7. web       the browser build (scripts/web.sh --test; on Debian 12
#                  in a fresh Debian 13 root): the program for WebAssembly,
#                  its calculation tests under node and the page walked by
#                  keys in headless Chromium; started in the background
#                  before the first stage
# Every stage runs even when an earlier one failed; the last line is the
# overall summary and the exit status is non-zero when any stage failed.
#
# Environment knobs: ENERGY_JOBS (build jobs, default: number of cores),
# ENERGY_FUZZ_SECONDS (default 60), ENERGY_STAGES (the stages to run, default
# "tests", with --full "tests sanitize static fuzz debian13 windows web"; --full also
# brings in the tests labelled slow), ENERGY_SLOW=1 (without --full: the
# tests labelled slow too, once, with the packages they need),
# ENERGY_SKIP_TESTS (a regular expression: the tests stage leaves out the
# tests whose names it matches).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Errors are handled where they happen, without set -e: a failing step fails
# its stage (its function returns non-zero) and the next stage still runs;
# what every stage needs (the arguments, the install) ends the script with
# die when it fails.

ALL_STAGES="tests sanitize static fuzz debian13 windows web"
# -noreset: no server reset (and refused connections) each time the last client leaves.
XVFB=(xvfb-run -a -s "-screen 0 1920x1200x24 -noreset")
# The end of each failed test's output, printed again just before the
# summary, so that the last lines of a long gate say what failed and how
# (a file, made by main).
failures_log=''
# The legs' logs and process ids, by stage (start_leg below).
declare -A leg_log=() leg_pid=()

# Sets full, slow, FUZZ_SECONDS and STAGES from the arguments and the
# environment knobs.
read_options() {
    full=false
    case "${1:-}" in
    '') ;;
    --full) full=true ;;
    -h | --help)
        sed -n '2,/^$/s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *) die "unknown argument '$1' (usage: scripts/test.sh [--full])" ;;
    esac
    [ $# -le 1 ] || die "too many arguments (usage: scripts/test.sh [--full])"

    FUZZ_SECONDS="${ENERGY_FUZZ_SECONDS:-60}"
    slow=false
    case "${ENERGY_SLOW:-}" in
    '' | 0) ;;
    1) slow=true ;;
    *) die "ENERGY_SLOW is '$ENERGY_SLOW': 1 runs the slow tests too, 0 or nothing leaves them out" ;;
    esac
    if $full; then
        STAGES="${ENERGY_STAGES:-$ALL_STAGES}"
        # The tests labelled slow (tests/README.md) run too.
        slow=true
    else
        STAGES="${ENERGY_STAGES:-tests}"
    fi
    local stage
    for stage in $STAGES; do
        case " $ALL_STAGES " in
        *" $stage "*) ;;
        *) die "unknown stage '$stage' in ENERGY_STAGES (the stages are: $ALL_STAGES)" ;;
        esac
    done
}

has_stage() { case " $STAGES " in *" $1 "*) return 0 ;; esac; return 1; }

# Copies the last 60 lines of each failed test's output in a ctest log
# (--output-on-failure) to failures_log, under the test's result line.
# Usage: keep_failures STAGE LOG
keep_failures() {
    awk -v stage="$1" '
        # The last 60 lines kept of the failed test whose result line is head.
        function flush(    first, i) {
            if (n) {
                print "--- " stage ": " head
                first = (n > 60) ? n - 60 : 0
                for (i = first + 1; i <= n; i++) print buf[i]
                n = 0
            }
            head = ""
        }
        # A result line: "3/41 Test #3: name ....***Failed  0.1 sec".
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
            flush()
            if ($0 ~ /\*\*\*|Failed|Not Run|Timeout/) { head = $0; n = 0 }
            next
        }
        /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { flush(); next }
        head != "" { buf[++n] = $0 }
        END { flush() }' "$2" >>"$failures_log"
}

# The note of a ctest log for the summary: its last "N% tests passed, ..."
# line and the names of the tests that failed; keeps the failures' output.
# Usage: ctest_note STAGE LOG NOTE_VARIABLE
ctest_note() {
    local passed_line failed_names
    passed_line="$(grep -E '^[0-9]+% tests passed' "$2" | tail -n 1)"
    failed_names="$(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$2" | sort -u | paste -sd ' ')"
    printf -v "$3" '%s' "$passed_line${failed_names:+; failed: $failed_names}"
    keep_failures "$1" "$2"
}

# ctest on a private virtual screen, so that no test needs or disturbs a
# real display; its status is ctest's. The line "N% tests passed, ..." of
# its last run goes into NOTE_VARIABLE, with the names of the tests that
# failed.
# Usage: ctest_on_xvfb STAGE NOTE_VARIABLE CTEST_ARGUMENT...
ctest_on_xvfb() {
    local stage="$1" note_variable="$2" log status
    shift 2
    log="$(mktemp)"
    "${XVFB[@]}" ctest --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    ctest_note "$stage" "$log" "$note_variable"
    rm -f "$log"
    return "$status"
}

# Each stage_NAME function below runs a stage, returns non-zero when it
# failed and sets the variable named by its argument to its note for the
# summary. Usage: stage_NAME NOTE_VARIABLE

stage_tests() {
    local note_variable=$1
    (configure_and_build default) || return 1
    local skip=()
    if [ -n "${ENERGY_SKIP_TESTS:-}" ]; then
        skip=(--exclude-regex "$ENERGY_SKIP_TESTS")
        step "Leaving out the tests that ENERGY_SKIP_TESTS names: $ENERGY_SKIP_TESTS"
    fi
    if ! $slow; then
        step "Running every test but the slow ones (build/; scripts/test.sh --full runs them)"
        ctest_on_xvfb tests "$note_variable" --test-dir build --label-exclude slow "${skip[@]}"
        return
    fi
    if ! $full; then
        step "Running every test, the slow ones too (build/)"
        ctest_on_xvfb tests "$note_variable" --test-dir build "${skip[@]}"
        return
    fi
    step "Running every test (build/)"
    local status=0 first_run repeated
    ctest_on_xvfb tests first_run --test-dir build "${skip[@]}" || status=$?
    # The tests that wait on desktops, compositors and screen readers run
    # twice more (each until its first failure), so that one failing now and
    # then fails here rather than on a newcomer's machine.
    step "Running the desktop and accessibility tests twice more (build/)"
    ctest_on_xvfb tests repeated --test-dir build --label-regex '^(desktop|accessibility)$' --repeat until-fail:2 || status=1
    printf -v "$note_variable" '%s' "$first_run; repeated: $repeated"
    return "$status"
}

stage_sanitize() {
    local note_variable=$1
    (configure_and_build sanitize) || return 1
    # All but the runs natively on Wayland (label wayland): Qt's Wayland
    # platform plugin keeps its compositor objects, and the clipboard texts
    # they hold, until the process ends, and LeakSanitizer reports them with
    # stacks too short to tell them from the program's own.
    # Without --full or ENERGY_SLOW=1 the slow ones stay out as in the tests stage.
    local exclude='wayland'
    $slow || exclude='wayland|slow'
    step "Running every test but those labelled $exclude under ASan+UBSan (build-asan/)"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$REPO_ROOT/scripts/lsan-suppressions.txt:print_suppressions=0" \
        ctest_on_xvfb sanitize "$note_variable" --test-dir build-asan --label-exclude "^($exclude)\$"
}

# Every source of ours that the normal build compiles, in whatever folder:
# each file of compile_commands.json inside the repository, less the build
# folders (generated moc/rcc files are never checked).
tidy_sources() {
    jq -r '.[].file' build/compile_commands.json |
        grep -F "$REPO_ROOT/" | grep -vE "^$REPO_ROOT/build[^/]*/" | sort -u
}

stage_static() {
    local note_variable=$1
    # build/ with the benchmarks (the bench preset), so that clang-tidy sees
    # their sources too; the rest is up to date after the tests stage.
    (configure_and_build bench) || return 1
    local status=0 sources
    sources="$(tidy_sources)"
    if [ -z "$sources" ]; then
        printf 'error: no sources of ours in build/compile_commands.json\n' >&2
        return 1
    fi
    step "clang-tidy over $(wc -l <<<"$sources") source files (warnings are errors)"
    # Headers of ours are checked where they are included; Qt's, ICU's and
    # CUPS's come in as system headers and are not.
    # --quiet hides the 'N warnings generated' noise of suppressed system-header warnings.
    xargs -P "${ENERGY_JOBS:-$(nproc)}" -n 1 clang-tidy --quiet -p build --header-filter="^$REPO_ROOT/.*\.h$" <<<"$sources" 2>&1 |
        grep -vE '^[0-9]+ warnings? generated\.$'
    [ "${PIPESTATUS[0]}" -eq 0 ] || {
        printf 'error: clang-tidy reported findings (see above)\n' >&2
        status=1
    }

    # CTest's memory check runs each calculation test under valgrind; an
    # error or a leak makes valgrind, and so the test, fail.
    step "valgrind memcheck over the calculation tests"
    local log
    log="$(mktemp)"
    ctest --test-dir build/tests/calc -T memcheck --no-tests=error --output-on-failure \
        --overwrite MemoryCheckCommand="$(command -v valgrind)" \
        --overwrite "MemoryCheckCommandOptions=--error-exitcode=1 --leak-check=full --track-origins=yes" \
        --overwrite MemoryCheckSuppressionFile="$REPO_ROOT/scripts/valgrind.supp" 2>&1 |
        grep -v 'DartConfiguration.tcl' | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || {
        printf 'error: valgrind found errors in the calculation tests (logs: build/tests/calc/Testing/Temporary/)\n' >&2
        status=1
    }

    # Every link of the READMEs leads to a file, and to a heading, that is there.
    step "The links of every Markdown file"
    python3 scripts/markdown_links.py "$REPO_ROOT" || status=1

    printf -v "$note_variable" '%s' "$(wc -l <<<"$sources") files tidy-checked, $(grep -oE 'out of [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+') test programs under valgrind"
    rm -f "$log"
    return $status
}

stage_fuzz() {
    local note_variable=$1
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
    printf -v "$note_variable" '%s' "$(awk '/stat::number_of_executed_units/ { print $2 " executions" }' "$log")"
    rm -f "$log"
    return "$status"
}

# Legs: stages that run in the background from the start, beside the
# others, whose stage shows their output and their verdict when its turn
# comes (their logs and process ids: leg_log, leg_pid).
# Usage: start_leg STAGE WHAT COMMAND...
start_leg() {
    local stage="$1" what="$2"
    shift 2
    leg_log[$stage]="$(mktemp)"
    step "Starting $what in the background (its output comes with its stage)"
    "$@" </dev/null >"${leg_log[$stage]}" 2>&1 &
    leg_pid[$stage]=$!
}

# Waits for the leg of STAGE (started now if it was not), shows its output
# and returns its status; its note, from the ctest runs in its output, goes
# into NOTE_VARIABLE.
# Usage: finish_leg STAGE NOTE_VARIABLE
finish_leg() {
    local stage="$1" status=0
    [ -n "${leg_pid[$stage]:-}" ] || "start_$stage"
    wait "${leg_pid[$stage]}" || status=$?
    cat "${leg_log[$stage]}"
    ctest_note "$stage" "${leg_log[$stage]}" "$2"
    rm -f "${leg_log[$stage]}"
    return "$status"
}

# The README's test command on a fresh Debian 13 root, with the slow tests
# (ENERGY_SLOW=1): the packages installed there anew, the build and every
# test once. Most of its time goes to downloading, installing and waiting on
# desktops, which leave the cores to the other stages. The stages asked for
# here are not those of the root: its own are the default of
# scripts/test.sh, the tests stage. All tests but the one that builds the
# package in two folders: its two builds of the program (about 4
# CPU-minutes) would take the gate past the hour on a new 2-core machine.
# The tests stage makes that check on Debian 12, and ENERGY_SLOW=1
# scripts/test.sh makes it on a Debian 13 machine.
start_debian13() {
    start_leg debian13 "the Debian 13 leg" \
        env -u ENERGY_STAGES ENERGY_SLOW=1 ENERGY_SKIP_TESTS='^packaging_deb_reproducible_in_two_folders$' \
        scripts/in_fresh_root.sh trixie -- scripts/test.sh
}
stage_debian13() { finish_leg debian13 "$1"; }

# The Windows build and its tests under Wine: most of its time goes to
# building Qt for Windows where its cache lacks it, which needs nothing of
# the other stages.
start_windows() {
    start_leg windows "the Windows build and its tests under Wine" scripts/windows.sh --test
}
stage_windows() { finish_leg windows "$1"; }

# The browser build and its checks in Chromium: on Debian 12 web.sh makes
# its own Debian 13 root, so the leg needs nothing of this machine's
# packages. Its note counts the walk's checks (and the calculation tests
# under node), printed as CTest prints its own.
start_web() {
    start_leg web "the browser build and its checks in Chromium" scripts/web.sh --test
}
stage_web() { finish_leg web "$1"; }

# The packages first, but for the Debian 13 leg, which needs only debootstrap
# here: it makes its root and installs that root's packages while this
# machine installs its own; so does the Windows leg where it runs in a root
# of its own. Otherwise the Windows leg's packages come in the same install
# as the others. ensure_packages ends the script when it fails.
install_and_start_legs() {
    if has_stage debian13 || has_stage web || { has_stage windows && windows_build_in_debian13_root; }; then
        ensure_packages <(echo debootstrap)
    fi
    if has_stage debian13; then start_debian13; fi
    if has_stage web; then start_web; fi
    if has_stage windows && windows_build_in_debian13_root; then start_windows; fi
    local lists=(scripts/packages-build.txt scripts/packages-test.txt)
    if $full || [ "$STAGES" != tests ]; then
        if has_stage windows && ! windows_build_in_debian13_root; then lists+=(scripts/packages-windows.txt); fi
        ensure_packages "${lists[@]}"
    elif $slow; then
        # The tests stage with the slow tests needs those marked "# --slow" too.
        ensure_packages --with-slow "${lists[@]}"
    else
        # The tests stage alone needs none of the packages marked "# --full" or "# --slow".
        ensure_packages --without-full "${lists[@]}"
    fi
    if has_stage windows && [ -z "${leg_pid[windows]:-}" ]; then start_windows; fi
}

# Runs every stage of STAGES, even when an earlier one failed, then the
# failed tests' output and a line per stage; fails when any stage did.
run_stages() {
    local stage note verdict started results=() passed=0 failed=0
    for stage in $STAGES; do
        step "Stage: $stage"
        note=''
        started=$SECONDS
        if "stage_$stage" note; then
            verdict=passed
            passed=$((passed + 1))
        else
            verdict=FAILED
            failed=$((failed + 1))
        fi
        results+=("  $stage: $verdict in $((SECONDS - started)) s${note:+ ($note)}")
    done

    if [ -s "$failures_log" ]; then
        step "The end of each failed test's output"
        cat "$failures_log"
    fi
    step "Summary"
    printf '%s\n' "${results[@]}"
    printf 'stages: %d passed, %d failed\n' "$passed" "$failed"
    [ "$failed" -eq 0 ]
}

main() {
    cd "$REPO_ROOT" || exit 1
    read_options "$@"
    failures_log="$(mktemp)"
    # A leg still running when this script ends early (a failed install) ends too.
    trap 'rm -f "$failures_log"; for pid in "${leg_pid[@]}"; do kill "$pid" 2>/dev/null; done' EXIT
    install_and_start_legs
    run_stages
}

main "$@"
