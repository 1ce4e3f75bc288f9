# The packaged program under Wine for the walks on openbox (sourced after
# wait_until.sh and x11_windows.sh): started in a Wine session of its own,
# and its windows counted by caption. The walk sets prefix, wine_run,
# program, scratch, caption and limit; pid is the program's, main its window.

# Waits until COUNT windows are named CAPTION (0: until none is).
wait_for_windows() {
  wait_until --while-alive "$pid" "the program" --detail counted_shown "$limit" "$1 window(s) \"$2\"" \
    windows_counted "$1" "$2"
}

# Whether COUNT windows are named CAPTION; `counted` is left set to how many are.
# Usage: windows_counted COUNT CAPTION
windows_counted() {
  counted=$(windows_named "$2" | wc -l)
  [ "$counted" -eq "$1" ]
}

counted_shown() { echo "$counted shown"; }

# The program started, its window active.
start_program() {
  # Wine's desktop belongs to the first program of a Wine session: the
  # program starts in a session of its own, on this screen, once the
  # programs of the prefix before it (on other screens) have ended.
  WINEPREFIX=$prefix wineserver -w
  # Windows' own Qt platform, as on Windows.
  env -u QT_QPA_PLATFORM "$wine_run" "$prefix" "" "$program" >"$scratch/stdout" 2>"$scratch/stderr" &
  pid=$!
  wait_for_windows 1 "$caption"
  main=$(windows_named "$caption")
  wait_until_active "$main" "the calculator"
}
