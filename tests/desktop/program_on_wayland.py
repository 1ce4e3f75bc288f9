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

ENERGY_SCREENSHOT_DIR, when set, keeps a picture of the screen at each step.
"""
import os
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


def wait_for(what, read, accept=bool, seconds=WAIT_SECONDS):
    return poll_until(what, read, accept, seconds)


def top_level(app, caption):
    return next((w for w in fresh(app) if w is not None and w.name == caption), None)


def typed(*arguments):
    """Keys through weston's seat, as from the keyboard."""
    subprocess.run(["xdotool", *arguments], check=True)


def screenshot(name):
    folder = os.environ.get("ENERGY_SCREENSHOT_DIR")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, f"wayland-{name}.png")], check=False)


class ProgramOnWaylandTest(unittest.TestCase):
    def setUp(self):
        warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi(\.|$)")
        self.assertEqual(os.environ.get("QT_QPA_PLATFORM"), "wayland")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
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
        wait_for(f"the box '{HELP_CAPTION}'", lambda: top_level(self.app, HELP_CAPTION))
        screenshot("3-help")
        typed("key", "Return")
        wait_for("the help box to close", lambda: top_level(self.app, HELP_CAPTION), lambda box: box is None)
        # The compositor hands the keyboard back to the window, and the
        # window to the box that had it: Esc reaches the window.
        wait_for("the window active again", lambda: fresh(self.window).getState().contains(pyatspi.STATE_ACTIVE))
        days = self.entry("Number of days used per year")
        wait_for("the keyboard back in the days box", lambda: fresh(days).getState().contains(pyatspi.STATE_FOCUSED))
        typed("key", "Escape")
        wait_for(f"the box '{FAREWELL_CAPTION}'", lambda: top_level(self.app, FAREWELL_CAPTION))
        screenshot("4-farewell")
        typed("key", "Return")
        try:
            status = self.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail("the program still runs after its farewell box was closed")
        self.assertEqual(status, 0)
        self.assertEqual(self.errors(), "")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
