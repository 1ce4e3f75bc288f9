#!/bin/sh
# The packaged Windows program under Wine read through UI Automation, as
# Narrator and NVDA read it on Windows: a UI Automation client (uia_walk.exe,
# the COM client CUIAutomation) walks each window's tree while xdotool drives
# the program with real keys as a keyboard user does, on the desktop that
# on_desktop.sh made (openbox):
#   the calculator's window by its caption, every entry box named by its
#   label, every button, the menu bar with its items; the first worked
#   example typed and calculated, and the results panel's text with the
#   savings; the Help box with its text; the contact window (Contact Us on
#   the menu bar) with its details; the farewell box of Exit, and the
#   program ends with status 0. The program keeps running after each walk.
#   uia_walk_under_wine.sh OUTPUT_FOLDER WINE_RUN WINE_PREFIX PROGRAM CLIENT
# WINE_RUN is scripts/wine_run.sh, which runs PROGRAM and CLIENT (uia_walk.exe)
# under Wine in WINE_PREFIX; OUTPUT_FOLDER keeps each walk's tree (*.tree)
# and what the client offers beyond names and control types (offers.txt).
# Needs Wine 10 or later: Wine 8 registers no UI Automation client.
set -eu
out=$1
wine_run=$2
prefix=$3
program=$4
client=$5
limit=30
client_limit=15
caption='Brenholm - Energy Savings Calculator'
help_caption='Help - Average Values'
contact_caption='Brenholm - Contact Us'

fail() {
  echo "FAIL: $*" >&2
  import -window root "$out/screen-at-failure.png" 2>/dev/null || true
  exit 1
}

. "$(dirname "$0")/../support/wait_until.sh"
. "$(dirname "$0")/../support/x11_windows.sh"
. "$(dirname "$0")/wine_program.sh"

# The names a screen reader finds the entry boxes, buttons and menu bar's
# items by, as on Linux over AT-SPI (tests/accessibility/screen_reader_test.py).
entry_names='Size of Exchanger (BTU/hour)
Rate of Energy ($/1,000,000 BTU)
Boiler efficiency (%)
Number of hours running per day
Number of days used per year
Cost of Exchanger
Comments'
button_names='Calculate
Cost Recovery
Reset
Help
Exit'
menu_item_names='File
Contact Us'

# One walk of the window CAPTION into FILE (its tree, a line an element:
# control type and name, indented by depth); fails when the client cannot
# read the window. A walk answers in well under a second: one that takes
# $client_limit s hangs, and fails the test.
# Usage: walked CAPTION FILE
walked() {
  client_status=0
  timeout "$client_limit" "$wine_run" "$prefix" "" "$client" "$1" >"$2" 2>"$2.errors" || client_status=$?
  [ "$client_status" -ne 124 ] || fail "the walk of \"$1\" hung for $client_limit s: $(cat "$2" "$2.errors")"
  return "$client_status"
}

# Whether the walk of CAPTION, made into FILE, has the element LINE (its
# control type and name, as the client prints them) at any depth.
# Usage: walk_shows CAPTION FILE LINE
walk_shows() {
  walked "$1" "$2" && sed 's/^ *//' "$2" | grep -qxF -- "$3"
}

# Whether the walk of CAPTION into FILE has an element of control type TYPE
# whose name holds TEXT.
# Usage: walk_shows_text CAPTION FILE TYPE TEXT
walk_shows_text() {
  walked "$1" "$2" && sed 's/^ *//' "$2" | grep "^$3 \"" | grep -qF -- "$4"
}

# Waits until the walk of CAPTION, into OUTPUT_FOLDER/NAME.tree, shows what
# the walk_shows function FUNCTION looks for; then the program still runs.
# Usage: wait_for_walk NAME WHAT FUNCTION CAPTION ARG...
wait_for_walk() {
  name=$1 what=$2 check=$3 walked_caption=$4
  shift 4
  tree="$out/$name.tree"
  wait_until --while-alive "$pid" "the program" --detail walk_seen "$limit" "$what" \
    "$check" "$walked_caption" "$tree" "$@"
  running "$pid" || fail "the program ended after the walk of \"$walked_caption\""
}

walk_seen() {
  echo "the client saw:"
  cat "$tree" "$tree.errors" 2>/dev/null
}

# Every line of LINES (TYPE "NAME" for each name) is in the walk in FILE.
# Usage: walk_has_each FILE TYPE NAMES
walk_has_each() {
  while IFS= read -r name; do
    sed 's/^ *//' "$1" | grep -qxF -- "$2 \"$name\"" ||
      fail "the walk of the calculator has no $2 \"$name\": $(cat "$1")"
  done <<NAMES
$3
NAMES
}

# The calculator's window, its entry boxes, buttons and menu bar.
calculator_walked() {
  wait_for_walk calculator "the calculator's Size box in UI Automation" walk_shows "$caption" \
    "Edit \"Size of Exchanger (BTU/hour)\""
  tree="$out/calculator.tree"
  head -n 1 "$tree" | grep -qxF "Window \"$caption\"" ||
    fail "the walk does not start at the calculator's window: $(head -n 1 "$tree")"
  walk_has_each "$tree" Edit "$entry_names"
  walk_has_each "$tree" Button "$button_names"
  grep -qx ' *MenuBar ".*"' "$tree" || fail "the walk has no menu bar: $(cat "$tree")"
  walk_has_each "$tree" MenuItem "$menu_item_names"
  echo "the calculator's window: $(grep -c '^ *Edit ' "$tree") entry boxes, $(grep -c '^ *Button ' "$tree") buttons, the menu bar with File and Contact Us, each by its name"
}

# What the client offers beyond names and control types, kept for the
# record: under Wine 10 neither the focus nor the Value pattern.
offers_recorded() {
  walked_offers >"$out/offers.txt" 2>&1 || fail "the client could not read what UI Automation offers: $(cat "$out/offers.txt")"
  sed 's/^/  /' "$out/offers.txt"
}

walked_offers() { timeout "$client_limit" "$wine_run" "$prefix" "" "$client" "$caption" --offers; }

# The first worked example typed (the keyboard starts in the Size box) and
# calculated with Enter; the results panel's text has the savings.
results_walked() {
  for entry in 1,000,000 10 80 24; do
    xdotool type --delay 30 "$entry"
    xdotool key Tab
  done
  xdotool type --delay 30 365
  xdotool key Return
  wait_for_walk results "the savings (\$109,500.00) in a text of the calculator" walk_shows_text "$caption" \
    Text '$109,500.00'
  for amount in '$547,500.00' '$1,095,000.00' '$1,642,500.00'; do
    grep '^ *Text "' "$out/results.tree" | grep -F '$109,500.00' | grep -qF -- "$amount" ||
      fail "the results panel lacks $amount: $(cat "$out/results.tree")"
  done
  printf 'the results panel reads: %s\n' "$(grep '^ *Text "' "$out/results.tree" | grep -F '$109,500.00' | sed 's/^ *//')"
}

# The Help box by its caption, its text and its button OK, closed with Enter.
help_walked() {
  xdotool key alt+h
  wait_for_walk help "the text of the box \"$help_caption\"" walk_shows_text "$help_caption" \
    Text 'The average values are as follows:'
  grep -qF 'Boiler Efficiency: 90' "$out/help.tree" || fail "the Help box lacks a line: $(cat "$out/help.tree")"
  grep -qx ' *Button "OK"' "$out/help.tree" || fail "the Help box has no button OK: $(cat "$out/help.tree")"
  printf 'the Help box reads: %s\n' "$(grep -F 'The average values' "$out/help.tree" | sed 's/^ *//')"
  xdotool key Return
  wait_for_windows 0 "$help_caption"
  wait_until_active "$main" "the calculator after the Help box"
}

# The contact window, opened from the menu bar (F10, Right, Enter), with its
# details; closed with Alt+F4 (the window manager's).
contact_walked() {
  xdotool key F10
  sleep 0.5
  xdotool key Right
  sleep 0.5
  xdotool key Return
  wait_for_walk contact "the details of the window \"$contact_caption\"" walk_shows_text "$contact_caption" \
    Text 'Feel free to contact us'
  for detail in '(513) 555-0134' 'sales@brenholm.example.com' 'Website: www.brenholm.example.com'; do
    grep '^ *Text "' "$out/contact.tree" | grep -qF -- "$detail" ||
      fail "the contact window lacks \"$detail\": $(cat "$out/contact.tree")"
  done
  printf 'the contact window reads: %s\n' "$(grep -F 'Tel:' "$out/contact.tree" | sed 's/^ *//')"
  xdotool key alt+F4
  wait_for_windows 0 "$contact_caption"
  wait_until_active "$main" "the calculator after the contact window"
}

# Exit (Esc): the farewell box read, then the program ends with status 0.
farewell_walked() {
  xdotool key Escape
  wait_for_walk farewell "the text of the farewell box" walk_shows_text "Thank You" \
    Text 'Thank you for considering Brenholm.'
  printf 'the farewell box reads: %s\n' "$(grep -F 'Thank you for' "$out/farewell.tree" | sed 's/^ *//')"
  xdotool key Return
  program_ended_after_farewell
  pid=''
  echo "the program ended with status 0"
}

main() {
  rm -rf "$out"
  mkdir -p "$out"
  scratch=$(mktemp -d)
  pid=''
  trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
  start=$(date +%s)
  start_program
  calculator_walked
  offers_recorded
  results_walked
  help_walked
  contact_walked
  farewell_walked
  echo "the walk took $(($(date +%s) - start)) s"
}

main
