#!/bin/sh
# Runs the screen-reader test in a D-Bus session of its own on an X display
# (see with_x_display.sh). The session bus starts the accessibility bus
# (org.a11y.Bus) when the test first asks for it.
#   run_screen_reader_test.sh PROGRAM
set -eu
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader_test.py" "$1"
