"""The calculator as a user meets it on a Wayland desktop.

Run by on_desktop.sh weston inside a D-Bus session of its own:
    program_on_wayland.py PATH_TO_ENERGY_SAVINGS

The program runs natively on the compositor (QT_QPA_PLATFORM=wayland). Every
key is typed for real: xdotool sends it to weston's output window, and weston's
seat hands it to the program as a keyboard would. What the program shows is
read back over AT-SPI, as a screen reader reads it. The user starts the
program, types the first worked example, presses Enter (Calculate), opens Help
with Alt+H and closes it with Enter, then leaves with Esc (Exit) and Enter on
the farewell box; the program must end with status 0 and print nothing.

On GNOME's compositor (on_desktop.sh mutter, XDG_CURRENT_DESKTOP=GNOME) and
on KDE Plasma's (on_desktop.sh kwin, XDG_CURRENT_DESKTOP=KDE) a second walk
follows the keyboard through the other windows: with an entry
typed, F10, Right, Enter opens the contact window, which must end active with
the keyboard, so that Esc there neither closes it nor reaches the calculator;
Alt+F4 closes only the contact window; F10, Right, Esc leaves the menu bar
without Exit; Help comes and goes with the keyboard back in its box; Ctrl+P
without a printer service shows both print-failure boxes; Esc shows the
farewell box and the program ends with status 0, having printed nothing.

ENERGY_SCREENSHOT_DIR, when set, keeps a picture of the screen at each step.
"""
import ctypes
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import pyatspi

# The tree-reading helpers shared with the other AT-SPI tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from accessibility_tree import descendants, fresh, poll_until  # noqa: E402

PROGRAM = None
WAIT_SECONDS = 30
CAPTION = "Brenholm - Energy Savings Calculator"
SIZE_NAME = "Size of Exchanger (BTU/hour)"
ENTRIES = ["1000000", "10", "80", "24", "365"]
HELP_CAPTION = "Help - Average Values"
FAREWELL_CAPTION = "Thank You"
CONTACT_CAPTION = "Brenholm - Contact Us"
BOX_CAPTION = "Brenholm Energy Savings Calculator"
PRINT_FAILURE = "The form can't be printed."
# The desktops whose compositors take the program's activation requests
# (xdg-activation): GNOME's mutter and KDE Plasma's KWin.
DESKTOPS = set(os.environ.get("XDG_CURRENT_DESKTOP", "").split(":"))
ACTIVATES_ON_REQUEST = bool({"GNOME", "KDE"} & DESKTOPS)
ON_KDE = "KDE" in DESKTOPS
def wait_for(what, read, accept=bool, seconds=WAIT_SECONDS):
    return poll_until(what, read, accept, seconds)


def top_level(app, caption):
    return next((w for w in fresh(app) if w is not None and w.name == caption), None)


def compositor_round_trip():
    """Returns once the compositor has handled every request that reached it
    before this one, the program's as well: it then knows of each menu and
    box that the program has opened or closed, as a user who waits for the
    screen to settle. A key typed earlier may overtake those requests on a
    busy compositor (it handles its own input first): the grab of a menu
    about to open is then refused, or the key goes to a menu already closed,
    where it is lost."""
    client = ctypes.CDLL("libwayland-client.so.0")
    client.wl_display_connect.restype = ctypes.c_void_p
    client.wl_display_connect.argtypes = [ctypes.c_char_p]
    client.wl_display_roundtrip.argtypes = [ctypes.c_void_p]
    client.wl_display_disconnect.argtypes = [ctypes.c_void_p]
    display = client.wl_display_connect(None)
    if not display:
        raise AssertionError("cannot reach the compositor at $WAYLAND_DISPLAY")
    try:
        if client.wl_display_roundtrip(display) < 0:
            raise AssertionError("the compositor did not answer a round trip")
    finally:
        client.wl_display_disconnect(display)


def typed(*arguments):
    """Keys through the compositor's seat, as from the keyboard, once the
    compositor has caught up with the program."""
    compositor_round_trip()
    subprocess.run(["xdotool", *arguments], check=True)


# Qt 6.8 draws GNOME-style title bars itself (its Wayland plugin's adwaita
# decoration), with the buttons the desktop portal names; each button is a
# 24-pixel disc of one grey (0xebebeb on an active window, 0xf0f0f0 on an
# inactive one) around its symbol.
DRAWS_GNOME_TITLE_BARS = "GNOME" in DESKTOPS and bool(
    glob.glob("/usr/lib/*/qt6/plugins/wayland-decoration-client/libadwaita.so"))
BUTTON_GREYS = {b"\xeb\xeb\xeb", b"\xf0\xf0\xf0"}


def title_bar_buttons():
    """The number of title-bar button discs on the screen."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    # The header: P6, width, height, the largest value, each followed by one blank.
    fields = ppm.split(maxsplit=4)
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    grey = set()
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        grey.update((x, y) for x in range(width) if row[3 * x:3 * x + 3] in BUTTON_GREYS)
    discs = 0
    while grey:
        todo = [grey.pop()]
        xs, ys = [], []
        while todo:
            x, y = todo.pop()
            xs.append(x)
            ys.append(y)
            for neighbour in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if neighbour in grey:
                    grey.remove(neighbour)
                    todo.append(neighbour)
        # A disc less its symbol: about 24 across and down, 200 to 480 dots.
        if 20 <= max(xs) - min(xs) + 1 <= 26 and 20 <= max(ys) - min(ys) + 1 <= 26 and 200 <= len(xs) <= 480:
            discs += 1
    return discs


def buttons_in_layout():
    """How many buttons the session's title bars show: GNOME's layout names
    them ("appmenu:close", its default, is a close button alone)."""
    layout = subprocess.run(["gsettings", "get", "org.gnome.desktop.wm.preferences", "button-layout"],
                            capture_output=True, text=True, check=True).stdout.strip().strip("'")
    return sum(1 for name in layout.replace(":", ",").split(",") if name in ("close", "minimize", "maximize"))


def screenshot(name):
    folder = os.environ.get("ENERGY_SCREENSHOT_DIR")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, f"wayland-{name}.png")], check=False)


def start_desktop_portal():
    """Where the desktop portal is installed (Debian 13), has the session bus
    start it and waits until it answers, before any program starts: a
    desktop session has it running already. Started by the bus only when the
    program first asks it for the desktop's settings, its GTK backend met an
    accessibility registry that was busy with that program, and the program
    was not seen on the accessibility bus within the walk's wait."""
    if not os.path.exists("/usr/libexec/xdg-desktop-portal") or not shutil.which("gdbus"):
        return
    # The accessibility registry first, so that the portal's backend finds it idle.
    pyatspi.Registry.getDesktop(0)
    subprocess.run(["gdbus", "call", "--session", "--timeout", "60",
                    "--dest", "org.freedesktop.portal.Desktop", "--object-path", "/org/freedesktop/portal/desktop",
                    "--method", "org.freedesktop.portal.Settings.Read", "org.freedesktop.appearance", "color-scheme"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=90, check=False)


class ProgramOnWaylandTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        start_desktop_portal()

    def setUp(self):
        warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi(\.|$)")
        self.assertEqual(os.environ.get("QT_QPA_PLATFORM"), "wayland")
        # No printer service answers: every print fails at once.
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                   CUPS_SERVER=os.path.join(tempfile.gettempdir(), "no-printer-service", "cups.sock"))
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([PROGRAM], env=env, stderr=self.stderr)
        self.addCleanup(self.stop)
        name = os.path.basename(PROGRAM)

        def application():
            if self.process.poll() is not None:
                raise AssertionError(f"{name} ended with status {self.process.returncode} at start:\n"
                                     + self.errors())
            for app in fresh(pyatspi.Registry.getDesktop(0)):
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            return None

        self.app = wait_for(f"'{name}' on the accessibility bus", application)
        self.window = wait_for(f"the frame '{CAPTION}'", lambda: top_level(self.app, CAPTION))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def entry(self, name):
        matches = [a for a in descendants(self.window) if a.getRole() == pyatspi.ROLE_TEXT and a.name == name]
        self.assertEqual(len(matches), 1, name)
        return matches[0]

    def entry_texts(self):
        texts = []
        for accessible in descendants(self.window):
            if accessible.getRole() == pyatspi.ROLE_TEXT:
                try:
                    texts.append(accessible.queryText().getText(0, -1))
                except NotImplementedError:
                    pass
        return texts

    def panel_lines(self):
        panels = [a for a in descendants(self.window)
                  if a.getRole() == pyatspi.ROLE_LABEL and a.description == "Results"]
        self.assertEqual(len(panels), 1)
        return fresh(panels[0]).name.splitlines()

    def test_start_type_calculate_help_and_exit_with_the_keyboard(self):
        # Native: the window is the compositor's, not an X window of XWayland
        # or of the X server the compositor itself runs on.
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
        self.assertNotIn(CAPTION, tree)

        # The window is active with the keyboard in Size.
        size = self.entry(SIZE_NAME)
        wait_for("the keyboard in Size", lambda: fresh(size).getState().contains(pyatspi.STATE_FOCUSED))
        screenshot("1-start")

        for i, text in enumerate(ENTRIES):
            if i:
                typed("key", "Tab")
            typed("type", "--delay", "30", text)
        wait_for("the typed entries", self.entry_texts, lambda texts: texts[:5] == ENTRIES)

        typed("key", "Return")
        lines = wait_for("the savings table", self.panel_lines, lambda lines: lines[:1] == ["Cost Savings:"])
        self.assertEqual(len(lines), 5, lines)
        self.assertEqual("".join(c for c in lines[1] if c.isdigit()), "10950000", lines)
        screenshot("2-calculated")

        typed("key", "alt+h")
        help_box = wait_for(f"the box '{HELP_CAPTION}'", lambda: top_level(self.app, HELP_CAPTION))
        # Keys reach the box once the compositor has made it active.
        wait_for("the help box active", lambda: self.active(help_box))
        screenshot("3-help")
        if DRAWS_GNOME_TITLE_BARS:
            # The calculator's title bar and the box's each show every
            # button of the session's layout (under GNOME's own, a close
            # button).
            expected = 2 * buttons_in_layout()
            self.assertGreater(expected, 0)
            wait_for(f"{expected} title-bar buttons on the calculator and the help box", title_bar_buttons,
                     lambda count: count == expected)
        typed("key", "Return")
        wait_for("the help box to close", lambda: top_level(self.app, HELP_CAPTION), lambda box: box is None)
        # The compositor hands the keyboard back to the window, and the
        # window to the box that had it: Esc reaches the window.
        wait_for("the window active again", lambda: fresh(self.window).getState().contains(pyatspi.STATE_ACTIVE))
        days = self.entry("Number of days used per year")
        wait_for("the keyboard back in the days box", lambda: fresh(days).getState().contains(pyatspi.STATE_FOCUSED))
        self.leave_by_farewell(screenshot_name="4-farewell")

    def leave_by_farewell(self, screenshot_name=None):
        """Esc to the farewell box, Enter on it: the program ends with
        status 0 and nothing on stderr."""
        typed("key", "Escape")
        farewell = wait_for(f"the box '{FAREWELL_CAPTION}'", lambda: top_level(self.app, FAREWELL_CAPTION))
        wait_for("the farewell box active", lambda: self.active(farewell))
        if screenshot_name:
            screenshot(screenshot_name)
        typed("key", "Return")
        try:
            status = self.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail("the program still runs after its farewell box was closed")
        self.assertEqual(status, 0)
        self.assertEqual(self.errors(), "")

    def active(self, accessible):
        return fresh(accessible).getState().contains(pyatspi.STATE_ACTIVE)

    def menu_open(self, name):
        """Whether the drop-down menu `name` is shown."""
        return any(a.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU) and a.name == name
                   and fresh(a).getState().contains(pyatspi.STATE_SHOWING)
                   for a in descendants(self.app))

    def to_contact_us(self):
        """F10 and Right, at a user's pace: the File menu drops down, then
        closes as Contact Us is highlighted on the bar."""
        typed("key", "F10")
        wait_for("the File menu open", lambda: self.menu_open("File"))
        typed("key", "Right")
        wait_for("the File menu closed", lambda: self.menu_open("File"), lambda shown: not shown)
        # The compositor gives the keyboard back to the window once the
        # menu's surface has gone. Not KWin 5.27 when the menu goes after
        # Right was let go: it leaves its keyboard on no window until the
        # next key, which it then gives to the window, whose menu bar still
        # has Contact Us highlighted (KWin's own). There the next key is the
        # check.
        if not ON_KDE:
            wait_for("the window active again", lambda: self.active(self.window))

    def focused_in(self, name):
        box = self.entry(name)
        return lambda: fresh(box).getState().contains(pyatspi.STATE_FOCUSED)

    def box_with_text(self, text):
        def find():
            for window in fresh(self.app):
                if window is not None and window.name == BOX_CAPTION:
                    if any(a.name == text for a in descendants(window)):
                        return window
            return None
        return find

    @staticmethod
    def gone(accessible):
        try:
            return not fresh(accessible).getState().contains(pyatspi.STATE_SHOWING)
        except Exception:  # noqa: BLE001 - a closed box may no longer answer at all
            return True

    def close_box(self, find, what):
        typed("key", "Return")
        wait_for(f"{what} to close", find, lambda box: box is None)
        wait_for("the window active again", lambda: self.active(self.window))

    @unittest.skipUnless(ACTIVATES_ON_REQUEST,
                         "the contact window's activation is asked of GNOME's or KDE's compositor (xdg-activation)")
    def test_contact_window_menu_bar_boxes_and_farewell_with_the_keyboard(self):
        wait_for("the keyboard in Size", self.focused_in(SIZE_NAME))
        typed("type", "--delay", "30", ENTRIES[0])
        # What the user typed, as the box holds it, must outlive every step.
        kept = wait_for("the typed entry", self.entry_texts, lambda texts: texts[:1] == ENTRIES[:1])

        # F10, Right, Enter: the contact window, active with the keyboard.
        self.to_contact_us()
        typed("key", "Return")
        contact = wait_for(f"the frame '{CONTACT_CAPTION}'", lambda: top_level(self.app, CONTACT_CAPTION))
        # The contact window ends active, the calculator not: nothing asks
        # for the calculator afterwards.
        wait_for("the contact window active and the calculator not",
                 lambda: self.active(contact) and not self.active(self.window))
        screenshot("5-contact")
        # Esc there ends nothing: no farewell box, the entry kept.
        typed("key", "Escape")
        time.sleep(1)
        self.assertIsNone(top_level(self.app, FAREWELL_CAPTION))
        self.assertIsNone(self.process.poll())
        self.assertTrue(self.active(contact))
        self.assertFalse(self.active(self.window))
        self.assertEqual(self.entry_texts(), kept)
        # Alt+F4 closes the contact window only; the calculator comes back
        # with the keyboard in Size, its entry kept.
        typed("key", "alt+F4")
        wait_for("the contact window to close", lambda: top_level(self.app, CONTACT_CAPTION), lambda w: w is None)
        wait_for("the window active again", lambda: self.active(self.window))
        wait_for("the keyboard in Size", self.focused_in(SIZE_NAME))
        self.assertIsNone(self.process.poll())
        self.assertEqual(self.entry_texts(), kept)

        # F10, Right, Esc leaves the menu bar, never reaching Exit: the next
        # key, Alt+H, opens Help, and its box gives the keyboard back.
        self.to_contact_us()
        typed("key", "Escape")
        size_focused = self.focused_in(SIZE_NAME)
        wait_for("the keyboard back in Size (or the farewell box)",
                 lambda: size_focused() or top_level(self.app, FAREWELL_CAPTION) is not None)
        screenshot("7-menu-bar-left")
        self.assertIsNone(top_level(self.app, FAREWELL_CAPTION), "Esc on the menu bar reached Exit")
        typed("key", "alt+h")
        help_box = wait_for(f"the box '{HELP_CAPTION}'", lambda: top_level(self.app, HELP_CAPTION))
        self.assertIsNone(top_level(self.app, FAREWELL_CAPTION))
        wait_for("the help box active", lambda: self.active(help_box))
        self.close_box(lambda: top_level(self.app, HELP_CAPTION), "the help box")
        wait_for("the keyboard back in Size", self.focused_in(SIZE_NAME))

        # Ctrl+P without a printer: the calculator's page fails, then the
        # contact page, each with its box.
        typed("key", "ctrl+p")
        for page in ("the calculator's", "the contact"):
            box = wait_for(f"the print-failure box of {page} page", self.box_with_text(PRINT_FAILURE))
            wait_for("the print-failure box active", lambda: self.active(box))
            screenshot("6-print-failure")
            typed("key", "Return")
            wait_for(f"the print-failure box of {page} page to close", lambda: self.gone(box))
        wait_for("the window active again", lambda: self.active(self.window))
        wait_for("the keyboard back in Size", self.focused_in(SIZE_NAME))
        self.assertEqual(self.entry_texts(), kept)

        self.leave_by_farewell()


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
