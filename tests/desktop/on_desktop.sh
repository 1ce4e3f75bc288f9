#!/bin/sh
# Runs a command on a desktop of its own, as users have one:
#   on_desktop.sh openbox COMMAND [ARG...]   an X display with the openbox
#                                            window manager (QT_QPA_PLATFORM=xcb)
#   on_desktop.sh weston COMMAND [ARG...]    the weston Wayland compositor
#                                            (QT_QPA_PLATFORM=wayland)
#   on_desktop.sh mutter COMMAND [ARG...]    GNOME's compositor mutter, as on a
#                                            GNOME desktop (QT_QPA_PLATFORM=wayland,
#                                            XDG_CURRENT_DESKTOP=GNOME, so Qt
#                                            loads its GTK platform theme)
#   on_desktop.sh kwin COMMAND [ARG...]      KDE Plasma's compositor KWin, as on
#                                            a Plasma desktop (QT_QPA_PLATFORM=wayland,
#                                            XDG_CURRENT_DESKTOP=KDE)
# All live on a private Xvfb screen that lives as long as the command
# (Xvfb picks a free display number itself, so runs at the same time never
# meet). weston runs there with its X11 backend, mutter and KWin nested: the
# compositor's output is a window on that screen and its seat takes the keys
# and clicks sent to that window (xdotool), as from a real keyboard. DISPLAY
# stays set for such tools. mutter and KWin get a D-Bus session bus of their
# own and a private HOME, as in a desktop session.
# ENERGY_SCREEN sets the screen's size (default 1920x1200).
set -eu
. "$(dirname "$0")/../support/wait_until.sh"
kind=$1
shift
case "$kind" in
openbox | weston | mutter | kwin) ;;
*) echo "usage: on_desktop.sh openbox|weston|mutter|kwin COMMAND [ARG...]" >&2; exit 2 ;;
esac
screen=${ENERGY_SCREEN:-1920x1200}

scratch=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for pid in $pids; do wait "$pid" 2>/dev/null || true; done
  release_document_store
  rm -rf "$scratch"
}

# The desktop portal, started by the session or by the bus when the program
# asks it for the desktop's settings, mounts its document store (a FUSE file
# system) in the runtime directory and unmounts it only once it notices that
# the bus has gone. The folder can go only after that: up to 5 s are given,
# then the mount is let go of at once. The list of mounts tells, not the
# folder: a store whose portal has gone can no longer be looked at.
release_document_store() {
  store="$scratch/runtime/doc"
  wait_while --may-time-out 5 "the document store to be unmounted" mounted "$store" ||
    fusermount3 -u -z "$store" 2>/dev/null || umount -l "$store" 2>/dev/null || true
}

mounted() {
  awk -v store="$1" '$5 == store { found = 1 } END { exit !found }' /proc/self/mountinfo 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  for log in "$scratch"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  echo "FAIL: $*" >&2
  exit 1
}

# No key repeats: a key that xdotool holds a moment too long on a busy
# machine must not arrive twice (KWin's nested backend, for one, hands the X
# server's repeats on to its seat as key presses).
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -r 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids="$!"
wait_until 10 "Xvfb" test -s "$scratch/display"
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY
unset WAYLAND_DISPLAY
# A private runtime directory, as every desktop session has one (the
# compositor's socket lives there).
XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# Where the desktop portal is installed, starts it with its GTK backend on
# the session bus and waits until it answers for the session's settings.
desktop_portal() {
  [ -x /usr/libexec/xdg-desktop-portal ] || return 0
  /usr/libexec/xdg-desktop-portal-gtk >"$scratch/portal-gtk.log" 2>&1 &
  pids="$! $pids"
  /usr/libexec/xdg-desktop-portal >"$scratch/portal.log" 2>&1 &
  pids="$! $pids"
  wait_until 10 "the desktop portal's button layout" quietly sh -c 'gdbus call --session \
    --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.portal.Settings.Read org.gnome.desktop.wm.preferences button-layout | grep -q close'
}

# A D-Bus session bus of the desktop's own, as a desktop session has one.
session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >"$scratch/dbus.log" 2>&1 &
  pids="$! $pids"
  wait_until 10 "the D-Bus session" test -S "$XDG_RUNTIME_DIR/bus"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  export DBUS_SESSION_BUS_ADDRESS
}

# A private HOME with its settings folders, for the desktop and the command
# alike, as in a desktop session.
private_home() {
  HOME="$scratch/home"
  XDG_CONFIG_HOME="$HOME/.config"
  XDG_DATA_HOME="$HOME/.local/share"
  XDG_CACHE_HOME="$HOME/.cache"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
}

# Once the compositor NAME, nested on the X display, listens on its socket:
# its output window (the X window whose line in xwininfo holds TITLE) gets
# the X keyboard focus, so that xdotool's keys reach the compositor's seat,
# and the command is to run natively on it, on the desktop DESKTOP.
# Usage: nested_compositor_ready NAME TITLE DESKTOP
nested_compositor_ready() {
  wait_until 10 "$1" test -S "$XDG_RUNTIME_DIR/wayland-energy"
  wait_until 10 "$1's output window" quietly sh -c 'xwininfo -root -children | grep -qF "$0"' "$2"
  xdotool windowfocus --sync "$(xwininfo -root -children | awk -v title="$2" 'index($0, title) { print $1; exit }')"
  WAYLAND_DISPLAY=wayland-energy
  XDG_CURRENT_DESKTOP=$3
  export WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
  QT_QPA_PLATFORM=wayland
}

case "$kind" in
openbox)
  openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  pids="$! $pids"
  # A window manager announces itself on the root window once it runs.
  wait_until 10 "openbox" quietly sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  QT_QPA_PLATFORM=xcb
  ;;
weston)
  width=${screen%x*}
  height=${screen#*x}
  # Its own configuration, not the user's: keys do not repeat (as on mutter
  # below).
  printf '[keyboard]\nrepeat-rate=0\n' >"$scratch/weston.ini"
  weston --backend=x11-backend.so --use-pixman --idle-time=0 --socket=wayland-energy \
    --width="$width" --height="$height" --config="$scratch/weston.ini" >"$scratch/weston.log" 2>&1 &
  pids="$! $pids"
  wait_until 10 "weston" test -S "$XDG_RUNTIME_DIR/wayland-energy"
  # Its output window gets the X keyboard focus, so that xdotool's keys
  # reach weston's seat.
  wait_until 10 "weston's output window" quietly sh -c 'xdotool search --classname "^weston" | grep -q .'
  xdotool windowfocus --sync "$(xdotool search --classname '^weston' | head -n 1)"
  WAYLAND_DISPLAY=wayland-energy
  export WAYLAND_DISPLAY
  QT_QPA_PLATFORM=wayland
  ;;
mutter)
  # The HOME first, so that the services the session bus starts (dconf's,
  # which keeps the session's settings) use it too, never the HOME of
  # whoever runs the tests.
  private_home
  session_bus
  # Keys typed by xdotool on a busy machine may be held long enough for the
  # keyboard to repeat them; in this session keys do not repeat.
  gsettings set org.gnome.desktop.peripherals.keyboard repeat false
  [ "$(gsettings get org.gnome.desktop.peripherals.keyboard repeat)" = false ] ||
    fail "key repeat could not be turned off for the session"
  MUTTER_DEBUG_DUMMY_MODE_SPECS="$screen" \
    mutter --nested --wayland --no-x11 --wayland-display=wayland-energy >"$scratch/mutter.log" 2>&1 &
  pids="$! $pids"
  # Its output window is the only window on the screen.
  nested_compositor_ready mutter '"mutter"' GNOME
  # Qt 6.8 draws GNOME's title bars itself and asks the desktop portal's
  # Settings which buttons they show (org.gnome.desktop.wm.preferences
  # button-layout); with no portal it draws none. As in a GNOME session, the
  # portal runs, with its GTK backend, which reads the session's settings.
  desktop_portal
  ;;
kwin)
  # The HOME first, so that the services the session bus starts use it too.
  private_home
  session_bus
  # The installed kwin_wayland carries a file capability that a container
  # may refuse to grant, and then it cannot start at all; a plain copy, made
  # without the capability, runs the same.
  installed=$(command -v kwin_wayland) || fail "kwin_wayland is not installed"
  cp "$installed" "$scratch/kwin_wayland"
  # Keys typed by xdotool on a busy machine may be held long enough for the
  # keyboard to repeat them; in this session keys do not repeat: KWin's seat
  # tells the program not to repeat them (and the X server repeats none).
  printf '[Keyboard]\nKeyRepeat=nothing\n' >"$XDG_CONFIG_HOME/kcminputrc"
  width=${screen%x*}
  height=${screen#*x}
  # Nested on the X display, without XWayland (the program runs natively)
  # and without a lock screen. Its own global shortcuts stay, Alt+F4 among
  # them. QPainter draws the output: the X server here has no GPU.
  XDG_CURRENT_DESKTOP=KDE KWIN_COMPOSE=Q \
    "$scratch/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-energy \
    --width "$width" --height "$height" --no-lockscreen >"$scratch/kwin.log" 2>&1 &
  pids="$! $pids"
  # Its output window, the only window on the screen, is "KDE Wayland
  # Compositor (wayland-energy) ...".
  nested_compositor_ready kwin '"KDE Wayland Compositor' KDE
  # As in a Plasma session, the portal runs before any program does (here
  # with the GTK backend, where it is installed), for the programs on this
  # session's bus; the walks on a bus of their own have it started there
  # (program_on_wayland.py).
  desktop_portal
  ;;
esac
export QT_QPA_PLATFORM

status=0
"$@" || status=$?
exit "$status"
