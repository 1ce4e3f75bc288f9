#!/bin/sh
# The packaged Windows program under Wine, on the desktop that on_desktop.sh
# made (openbox), driven with real keys (xdotool) as a keyboard user drives
# it, with a private CUPS scheduler whose PDF queue Wine shows as the default
# Windows printer:
#   the window wholly on the screen; the first worked example typed and
#   calculated; Print: the calculator and then the contact window, each a
#   page of its own at its true size, with the savings and the contact
#   details readable; Cost Recovery; Help; a failure box (an efficiency of
#   zero); Exit with its farewell box, and the program ends with status 0.
#   Then, with no printer service, Print shows "The form can't be printed."
#   for each window, and Exit ends the program again.
#   program_under_wine.sh OUTPUT_FOLDER WINE_RUN WINE_PREFIX PROGRAM
# WINE_RUN is scripts/wine_run.sh, which runs PROGRAM under Wine in
# WINE_PREFIX; OUTPUT_FOLDER keeps the printed pages (PDF and PNG at 100 dpi,
# their texts), a picture of the screen at each step, and the private
# scheduler's logs (cups-log/) when it fails. ENERGY_WINE_DPI sets the
# display scale of the prefix as Windows' display settings do (96: 100 %,
# 144: 150 %, 192: 200 %; default 96).
set -eu
out=$1
wine_run=$2
prefix=$3
program=$4
dpi=${ENERGY_WINE_DPI:-96}
limit=30
caption='Brenholm - Energy Savings Calculator'
# The caption of a box whose command names none.
title='Brenholm Energy Savings Calculator'

fail() {
  echo "FAIL: $*" >&2
  import -window root "$out/screen-at-failure.png" 2>/dev/null || true
  cp -r "$scratch/cups/log" "$out/cups-log" 2>/dev/null || true
  exit 1
}

. "$(dirname "$0")/../support/wait_until.sh"
. "$(dirname "$0")/private_cups.sh"
. "$(dirname "$0")/../support/x11_windows.sh"
. "$(dirname "$0")/wine_program.sh"

rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
pid=''
trap 'cups_stop; [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The scheduler's filters run as user lp, who must enter its folders.
chmod 755 "$scratch"
cups_start "$scratch/cups" "$scratch/cups.sock" Wine_PDF

screenshot() { import -window root "$out/screen-$1.png" 2>/dev/null || true; }

# A box of the program's title other than the window PREVIOUS (its id on stdout).
box_after() {
  windows_named "$title" | grep -vx "$1" | head -n 1 | grep .
}

window_viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# A box that opens over the calculator, read by its caption, closed with Enter.
box_closed_with_enter() {
  before=$(windows_named "$1" | wc -l)
  xdotool key "$2"
  wait_for_windows $((before + 1)) "$1"
  screenshot "$3"
  echo "the box \"$1\" showed ($4)"
  sleep 0.5
  xdotool key Return
  wait_for_windows "$before" "$1"
  wait_until_active "$main" "the calculator after the box \"$1\""
}

type_entries() {
  for entry in "$@"; do
    xdotool type --delay 30 "$entry"
    xdotool key Tab
  done
}

"$wine_run" "$prefix" "" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
  >/dev/null 2>&1 || fail "could not set the display scale to $dpi dpi"
# Exit (Esc): the farewell box, then the program ends with status 0.
exit_program() {
  xdotool key Escape
  wait_for_windows 1 "Thank You"
  screenshot "$1"
  echo "the farewell box showed"
  xdotool key Return
  program_ended_after_farewell
  pid=''
  echo "the program ended with status 0"
}

start_program
echo "the calculator showed at $dpi dpi"

frame_on_screen "$main"
# The client area is the layout's 9315 x 9015 twips at the display's scale
# (a pixel of the screen is 1440 / dpi twips), the menu bar above it.
want_width=$(awk -v dpi="$dpi" 'BEGIN { printf "%d", 9315 * dpi / 1440 + 0.5 }')
[ "$width" -ge $((want_width - 2)) ] && [ "$width" -le $((want_width + 2)) ] ||
  fail "the window is $width pixels wide at $dpi dpi, not $want_width"
# Its place: the client area's left edge 1425 twips from the screen's, as the
# layout places it.
want_x=$(awk -v dpi="$dpi" 'BEGIN { printf "%d", 1425 * dpi / 1440 + 0.5 }')
[ "$x" -ge $((want_x - 2)) ] && [ "$x" -le $((want_x + 2)) ] ||
  fail "the window's left edge is at $x pixels at $dpi dpi, not $want_x"
echo "the window, $width pixels wide at $x pixels from the left, lies wholly on the screen with its frame"

# The first worked example: the keyboard starts in the Size box.
type_entries 1,000,000 10 80 24 365
xdotool type --delay 30 219,000
xdotool key alt+c
sleep 1
screenshot 1-calculated

# Print (Ctrl+P): two jobs, then the box that says the form was sent.
box_closed_with_enter "Print Information" ctrl+p 2-printed "after both windows went to the printer"

box_closed_with_enter "Help - Average Values" alt+h 3-help "Help"
xdotool key alt+o
sleep 1
screenshot 4-cost-recovery

# Reset, and an efficiency of zero: a failure box with the program's title.
xdotool key alt+r
sleep 0.5
type_entries 1,000,000 10 0 24 365
box_closed_with_enter "$title" Return 5-failure "an efficiency of zero"

exit_program 6-farewell

# The printed pages: two jobs, the calculator and then the contact window.
jobs=$(cups_jobs)
[ "$(echo "$jobs" | grep -c .)" -eq 2 ] || fail "the printer got $(echo "$jobs" | grep -c .) jobs, not 2: $(lpstat -o)"
n=0
for job in $jobs; do
  n=$((n + 1))
  cups_print_job "$job" "$out/page-$n.pdf"
  [ "$(pdfinfo "$out/page-$n.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] || fail "job $job is not one page"
  # What a reader sees: the page's text, and what OCR reads off the page at
  # 300 dpi, since Qt 6.8's print engine on Windows draws the texts of
  # entry boxes, buttons and the results panel as outlines (Debian 13).
  # Wine's PostScript driver names the hyphen's glyph the soft hyphen's.
  pdftotext -layout "$out/page-$n.pdf" - | sed 's/\xc2\xad/-/g' >"$out/page-$n.txt"
  pdftoppm -png -r 300 -singlefile "$out/page-$n.pdf" "$scratch/page-$n-300"
  tesseract "$scratch/page-$n-300.png" - 2>/dev/null >"$out/page-$n.ocr.txt" || fail "tesseract could not read page $n"
  pdftoppm -png -r 100 -singlefile "$out/page-$n.pdf" "$out/page-$n"
done

# Each text where the window shows it.
page_has() {
  grep -qF -- "$2" "$out/page-$1.txt" "$out/page-$1.ocr.txt" ||
    fail "page $1 lacks \"$2\": its text: $(cat "$out/page-$1.txt"); read by OCR: $(cat "$out/page-$1.ocr.txt")"
}
for text in "Energy Saved by using Heat-Recovery" '$109,500.00' '$547,500.00' '$1,095,000.00' '$1,642,500.00'; do
  page_has 1 "$text"
done
for text in "Feel free to contact" "(513) 555-0134" "www.brenholm.example.com"; do
  page_has 2 "$text"
done
echo "page 1 shows the calculator with the savings, page 2 the contact window"

# The true size. The calculator's grey drawing, measured on the page (at
# 100 dpi, the page's white trimmed off), is as wide as the window in twips
# (1/1440 inch).
within_3_percent() { awk -v got="$1" -v want="$2" 'BEGIN { exit !(got > want * 0.97 && got < want * 1.03) }'; }
width=$(convert "$out/page-1.png" -fuzz 2% -trim -format '%w' info:)
inches=$(awk -v w="$width" 'BEGIN { printf "%.2f", w / 100 }')
within_3_percent "$inches" "$(awk 'BEGIN { print 9315 / 1440 }')" ||
  fail "page 1: the calculator is $inches in wide, not 6.47 in"
echo "page 1: the calculator is $inches in wide, its true width"
# The contact window's background is the 3-D highlight colour, on Wine as
# white as the paper: there the left edges of two of its labels lie as far
# apart as in the window, 2280 twips (114 points).
word_left() { pdftotext -bbox "$out/page-2.pdf" - | sed -n "s/.*xMin=\"\([0-9.]*\)\".*>$1<\/word>.*/\1/p" | head -n 1; }
feel=$(word_left Feel)
tel=$(word_left Tel:)
[ -n "$feel" ] && [ -n "$tel" ] || fail "page 2: the words \"Feel\" and \"Tel:\" were not found"
points=$(awk -v a="$feel" -v b="$tel" 'BEGIN { printf "%.1f", a - b }')
within_3_percent "$points" 114 || fail "page 2: the contact labels are $points pt apart, not 114 pt"
echo "page 2: the contact labels are $points pt apart, as in the window"

# No printer service: Wine then has no default printer, and each of the two
# windows' prints says so in a box of the program's title; no box says the
# form was sent.
cups_stop
CUPS_SERVER=$scratch/no-printer-service.sock
start_program
xdotool key ctrl+p
# One box after the other: each is told from the one before by its window.
previous=none
for window in calculator "contact window"; do
  box=$(wait_until --while-alive "$pid" "the program" "$limit" \
    "a box of the $window's print with no printer" box_after "$previous")
  screenshot "7-no-printer-$(echo "$window" | tr ' ' -)"
  echo "with no printer, the $window's print showed a box"
  sleep 0.5
  xdotool key Return
  wait_while "$limit" "the box of the $window's print to close after Enter" window_viewable "$box"
  previous=$box
done
wait_until_active "$main" "the calculator after the print failures"
[ "$(windows_named "Print Information" | wc -l)" -eq 0 ] || fail "with no printer, a box said the form was sent"
exit_program 8-farewell

