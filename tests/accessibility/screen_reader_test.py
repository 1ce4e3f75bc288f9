"""Drives the calculator over AT-SPI the way a screen reader does.

Run under a D-Bus session (dbus-run-session) on an X display:
    screen_reader_test.py PATH_TO_ENERGY_SAVINGS

The program is started with Qt's AT-SPI bridge forced on; everything below is
found, read and pressed only through the accessibility tree: by role and
accessible name, through the EditableText, Text and Action interfaces.
"""
import os
import subprocess
import sys
import time
import unittest

import warnings

import pyatspi

# The tree-reading helpers shared with the other AT-SPI tests, and the
# window's names, which the browser walk (tests/web/walk.py) expects too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from accessibility_tree import descendants, fresh, poll_until  # noqa: E402
from window_names import BUTTON_NAMES, CAPTION, ENTRY_NAMES, MENU_ITEM_NAMES  # noqa: E402

PROGRAM = None
WAIT_SECONDS = 20


HELP_LINES = [
    "The average values are as follows:",
    "Rate of Energy: 30-60",
    "Boiler Efficiency: 90",
    "Number of hours: 24",
    "Number of days: 365",
]
FAREWELL_LINES = [
    "Thank you for considering Brenholm.",
    "We hope that this program was helpful.",
    "Have a nice day!",
]


def wait_for(what, read, accept=bool, seconds=WAIT_SECONDS):
    return poll_until(what, read, accept, seconds)


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def press(accessible, action="Press"):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise AssertionError(f"{accessible.getRoleName()} '{accessible.name}' offers {names}, not {action}")
    actions.doAction(names.index(action))


def find(within, role, name):
    matches = [a for a in descendants(within) if a.getRole() == role and a.name == name]
    if len(matches) != 1:
        seen = sorted(heard(a) for a in descendants(within) if a.getRole() == role)
        raise AssertionError(f"expected one {role.value_nick} named '{name}', found {len(matches)}; "
                             f"the screen reader sees: {seen}")
    return matches[0]


def message_box(app, caption):
    """The program's top-level box with this caption, or None."""
    return next((w for w in fresh(app) if w is not None and w.name == caption), None)


def box_lines(box):
    """The lines a screen reader reads out of a message box."""
    texts = [a.name for a in descendants(box) if a.getRole() == pyatspi.ROLE_LABEL and a.name]
    return [line for text in texts for line in text.splitlines()]


def heard(accessible):
    """One line of what a screen reader announces for the object."""
    line = f"{accessible.getRoleName()} \"{accessible.name}\""
    if accessible.description:
        line += f" (description \"{accessible.description}\")"
    return line


class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # pyatspi 2.46 calls libatspi functions that libatspi itself marks
        # deprecated. (Set here: unittest resets the filters before running.)
        warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi(\.|$)")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8")
        cls.process = subprocess.Popen([PROGRAM], env=env)
        name = os.path.basename(PROGRAM)

        def application():
            if cls.process.poll() is not None:
                raise AssertionError(f"{name} ended with status {cls.process.returncode} before it showed up")
            for app in fresh(pyatspi.Registry.getDesktop(0)):
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            return None

        try:
            cls.app = wait_for(f"the application '{name}' on the accessibility bus", application)
            cls.window = wait_for(f"a frame named '{CAPTION}'", lambda: next(
                (w for w in fresh(cls.app) if w is not None and w.name == CAPTION
                 and w.getRole() == pyatspi.ROLE_FRAME), None))
        except BaseException:
            cls.tearDownClass()
            raise
        print("A screen reader hears, in the main window:")
        for accessible in descendants(cls.window):
            if accessible.getRole() not in (pyatspi.ROLE_FILLER, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_PANEL):
                print("  " + heard(accessible))
        sys.stdout.flush()

    @classmethod
    def tearDownClass(cls):
        try:
            if cls.process.poll() is None and getattr(cls, "window", None) is not None:
                cls.leave_through_exit()
        finally:
            if cls.process.poll() is None:
                cls.process.kill()
                cls.process.wait()

    @classmethod
    def leave_through_exit(cls):
        """Ends the program as a user of a screen reader does: Exit, read the
        farewell box, OK. The program must then end by itself, cleanly."""
        press(find(cls.window, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
        box = wait_for("the box 'Thank You'", lambda: message_box(cls.app, "Thank You"))
        lines = box_lines(box)
        if lines != FAREWELL_LINES:
            raise AssertionError(f"the farewell box reads {lines}, expected {FAREWELL_LINES}")
        press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        try:
            status = cls.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program still runs after its farewell box was closed") from None
        if status != 0:
            raise AssertionError(f"the program ended with status {status} after Exit")

    def find(self, role, name, within=None):
        return find(within or self.window, role, name)

    def results_panel(self):
        panels = [a for a in descendants(self.window)
                  if a.getRole() == pyatspi.ROLE_LABEL and a.description == "Results"]
        if len(panels) != 1:
            labels = [heard(a) for a in descendants(self.window) if a.getRole() == pyatspi.ROLE_LABEL]
            self.fail(f"expected one label described 'Results', the screen reader sees: {labels}")
        return panels[0]

    def panel_lines(self):
        return fresh(self.results_panel()).name.splitlines()

    def fill(self, values):
        for box, value in values.items():
            entry = self.find(pyatspi.ROLE_TEXT, ENTRY_NAMES[box])
            self.assertTrue(entry.queryEditableText().setTextContents(value),
                            f"{ENTRY_NAMES[box]} refused its text")
            wait_for(f"'{value}' in {ENTRY_NAMES[box]}", lambda e=entry: text_of(fresh(e)),
                     lambda text, v=value: text == v)

    def test_window_and_every_box_found_by_name(self):
        for box, name in ENTRY_NAMES.items():
            with self.subTest(box=box):
                entry = self.find(pyatspi.ROLE_TEXT, name)
                self.assertIn("EditableText", pyatspi.listInterfaces(entry))
                self.assertTrue(entry.getState().contains(pyatspi.STATE_EDITABLE))

    def test_buttons_and_menu_items_named_by_caption_without_ampersand(self):
        for name in BUTTON_NAMES.values():
            with self.subTest(button=name):
                self.find(pyatspi.ROLE_PUSH_BUTTON, name)
        for name in MENU_ITEM_NAMES:
            with self.subTest(menu_item=name):
                self.find(pyatspi.ROLE_MENU_ITEM, name)

    def test_calculate_pressed_by_action_puts_savings_into_readable_panel(self):
        self.fill({"txtSize": "1000000", "txtRate": "10", "txtEfficiency": "80",
                   "txtHours": "24", "txtDays": "365"})
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "Calculate"))
        lines = wait_for("the savings table in the results panel", self.panel_lines,
                         lambda lines: lines[:1] == ["Cost Savings:"])
        self.assertEqual(len(lines), 5, lines)
        expected = [("For One Year:    ", "10950000"), ("For 5 Years:      ", "54750000"),
                    ("For 10 Years:      ", "109500000"), ("For 15 Years:      ", "164250000")]
        for line, (caption, digits) in zip(lines[1:], expected):
            with self.subTest(line=line):
                self.assertTrue(line.startswith(caption), line)
                amount = line[len(caption):]
                self.assertEqual("".join(c for c in amount if c.isdigit()), digits, line)

    def test_cost_recovery_pressed_by_action_puts_payback_into_readable_panel(self):
        self.fill({"txtSize": "1000000", "txtRate": "10", "txtEfficiency": "80",
                   "txtHours": "24", "txtDays": "365", "txtCost": "219000"})
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "Cost Recovery"))
        lines = wait_for("the payback text in the results panel", self.panel_lines,
                         lambda lines: lines[:1] == ["The cost of the exchanger will be"])
        self.assertEqual(lines, ["The cost of the exchanger will be",
                                 "recovered by the energy savings in: 2.00 years."])

    def test_help_box_read_with_its_text_and_closed_by_ok(self):
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "Help"))

        def help_box():
            return message_box(self.app, "Help - Average Values")
        box = wait_for("the box 'Help - Average Values'", help_box)
        self.assertIn(box.getRole(), (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG), heard(box))
        self.assertEqual(box_lines(box), HELP_LINES)
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=box))
        wait_for("the help box to close", help_box, lambda box: box is None)

    def test_contact_window_is_a_frame_named_by_its_caption(self):
        press(self.find(pyatspi.ROLE_MENU_ITEM, "Contact Us"))
        caption = "Brenholm - Contact Us"

        def contact_window():
            return message_box(self.app, caption)
        window = wait_for(f"the window '{caption}'", contact_window)
        self.assertEqual(window.getRole(), pyatspi.ROLE_FRAME, heard(window))
        texts = [a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_LABEL]
        self.assertTrue(any(text.startswith("Website: ") for text in texts), texts)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
