"""The calculator in the page, walked by keys as its user types them, in
headless Chromium:
    walk.py PAGE_DIR OUTPUT_DIR

In an English (en-US) browser: the page shows the calculator with the
keyboard in the Size box; the worked examples come to their results; Cost
Recovery; Help, its box and OK; a box that refuses a letter, after which the
boxes still hold what was typed; the contact window from the menu bar, its
details, closed from its title bar; Print (print_pages.check_print); Exit,
its farewell box, then the page's ended text with no window left. In a
German (de-DE) browser: "1.000.000" is read as a million and money is
written as ICU writes it for de-DE.

What the window shows is read through Qt's accessibility layer, as a screen
reader meets it (browser.py): the names of the boxes, buttons and menu
items, the results panel and the texts of the message boxes. The keyboard's
place is not offered there (Qt leaves the browser's focus on its canvas),
so the walk tells it by where the next typed key lands.

Each check prints a line as CTest does, and the run ends with CTest's
summary line, which the full gate counts.
"""
import os
import sys
import time
import traceback

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import browser  # noqa: E402
from window_names import BUTTON_NAMES, CAPTION, ENTRY_NAMES, MENU_ITEM_NAMES  # noqa: E402
from browser import wait_until  # noqa: E402

from print_pages import check_print  # noqa: E402

HELP_CAPTION = "Help - Average Values"
FAREWELL_CAPTION = "Thank You"
CONTACT_CAPTION = "Brenholm - Contact Us"
BOX_CAPTION = "Brenholm Energy Savings Calculator"
PRINTED_CAPTION = "Print Information"
ENTRY_BOXES = ["txtSize", "txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost"]

# The worked examples and their panels (tests/ui/tst_main_window_commands.cpp,
# tests/support/main_window_fixture.h).
FIRST_EXAMPLE = ["1,000,000", "10", "80", "24", "365"]
FIRST_TABLE = ("Cost Savings:\nFor One Year:    $109,500.00\nFor 5 Years:      $547,500.00\n"
               "For 10 Years:      $1,095,000.00\nFor 15 Years:      $1,642,500.00")
FIRST_PAYBACK = "The cost of the exchanger will be\nrecovered by the energy savings in: 2.00 years."
SECOND_EXAMPLE = ["150,000", "30", "85", "16", "250"]
SECOND_TABLE = ("Cost Savings:\nFor One Year:    $21,176.47\nFor 5 Years:      $105,882.35\n"
                "For 10 Years:      $211,764.71\nFor 15 Years:      $317,647.06")
SECOND_PAYBACK = "The cost of the exchanger will be\nrecovered by the energy savings in: 2.36 years."
HELP_TEXT = ("The average values are as follows:\nRate of Energy: 30-60\nBoiler Efficiency: 90\n"
             "Number of hours: 24\nNumber of days: 365")
NOT_A_NUMBER = ("\"Size of Exchanger (BTU/hour)\" must be a number.\n"
                "Please type a number without letters or other signs.")
FAREWELL_TEXT = "Thank you for considering Brenholm.\nWe hope that this program was helpful.\nHave a nice day!"
CONTACT_GREETING = "Feel free to contact us for any Questions, Queries, or Comments."
# The first worked example in a German browser: the size as Germans write
# a million, the money as ICU writes euros for de-DE (tests/calc/
# tst_result_texts.cpp: "1.234,50\u00a0€").
GERMAN_EXAMPLE = ["1.000.000", "10", "80", "24", "365"]
GERMAN_TABLE = ("Cost Savings:\nFor One Year:    109.500,00\u00a0€\nFor 5 Years:      547.500,00\u00a0€\n"
                "For 10 Years:      1.095.000,00\u00a0€\nFor 15 Years:      1.642.500,00\u00a0€")

# Qt's elements of the widgets in each window, by the widget's object name
# (the last part of the element's id). An entry box's text is its <input>'s
# content (which Qt sets as innerHTML: child nodes, not the input's value),
# its name the element's name attribute (set once it had the keyboard or its
# text changed); a label's and a button's name is their content.
A11Y = browser.QT_WINDOWS + """
const out = {};
for (const w of qtWindows) {
    const title = titleOf(w);
    const items = out[title] = {};
    for (const e of w.querySelectorAll('.qt-window-a11y-container [id]')) {
        const key = e.id.split('.').pop();
        items[key] = {tag: e.tagName.toLowerCase(), role: e.getAttribute('role') || '',
                      name: e.getAttribute('name') || '', title: e.getAttribute('title') || '',
                      text: e.textContent,
                      description: e.getAttribute('aria-description') || '',
                      hidden: e.getAttribute('aria-hidden') === 'true', id: e.id};
    }
}
return out;
"""


class Walk:
    def __init__(self, driver, output_dir):
        self.driver = driver
        self.output_dir = output_dir

    # What the screen reader finds.
    def windows(self):
        return self.driver.execute_script(A11Y)

    def window(self, title):
        return self.windows().get(title)

    def element(self, title, key):
        window = self.window(title) or {}
        return window.get(key)

    def text_of(self, key, title=CAPTION):
        element = self.element(title, key)
        return None if element is None else element["text"].replace("\r\n", "\n")

    def box_texts(self):
        """The entry boxes' texts. Qt's layer first writes a box's name as
        its element's content and its text there only from the box's first
        focus or change on, when it also sets the name attribute: a box
        without that attribute has not changed since the layer started,
        when every box of the walk is empty."""
        texts = []
        for key in ENTRY_BOXES:
            element = self.element(CAPTION, key)
            texts.append(None if element is None else element["text"] if element["name"] else "")
        return texts

    def panel(self):
        return self.text_of("lblSavings")

    def box_text(self, title):
        """The lines of a message box's text labels, as a screen reader reads
        them (the label named qt_msgbox_label)."""
        return self.text_of("qt_msgbox_label", title)

    # What the user does.
    def keys(self, *keys):
        browser.type_keys(self.driver, *keys)

    def chord(self, modifier, key):
        browser.chord(self.driver, modifier, key)

    def type_into_boxes(self, entries):
        """Types the entries from the box with the keyboard on, Tab between
        them, each seen in its box before the next."""
        for index, entry in enumerate(entries):
            if index:
                self.keys(Keys.TAB)
            self.keys(entry)
            key = ENTRY_BOXES[index]
            wait_until(f"'{entry}' in {ENTRY_NAMES[key]}", lambda i=index: self.box_texts()[i],
                       lambda text, e=entry: text == e)

    def reset(self):
        """Alt+R (Reset): every box empty, the keyboard back in Size. A
        button's mnemonic clicks it a moment after the key (Qt animates the
        click), so keys typed right after could reach the boxes before it:
        Reset is seen to empty a box that holds something: where all are
        empty, a digit typed first (a full box, such as Days with three
        digits, would refuse it)."""
        before = self.box_texts()
        if before == [""] * 6:
            self.keys("0")
            wait_until("a digit typed into a box before Reset", self.box_texts, lambda texts: texts != before)
        self.chord(Keys.ALT, "r")
        wait_until("the boxes emptied by Reset", self.box_texts, lambda texts: texts == [""] * 6)

    def wait_for_window(self, title):
        return wait_until(f"the window '{title}'", lambda: self.window(title))

    def wait_gone(self, title, seconds=browser.WAIT_SECONDS):
        wait_until(f"the window '{title}' to close", lambda: title in browser.window_titles(self.driver),
                   lambda shown: not shown, seconds)

    # The checks, in the order of the walk.
    def check_calculator_shown(self):
        wait_until("the calculator in the page", lambda: browser.calculator_loaded(self.driver))
        titles = wait_until(f"the window '{CAPTION}'", lambda: browser.window_titles(self.driver),
                            lambda titles: CAPTION in titles)
        assert titles == [CAPTION], f"the page shows the windows {titles}, expected only {CAPTION}"
        browser.enable_screen_reader(self.driver)
        items = wait_until("the screen reader's elements of the calculator", lambda: self.window(CAPTION),
                           lambda items: items and "cmdExit" in items)
        for key, name in BUTTON_NAMES.items():
            assert items.get(key, {}).get("tag") == "button", f"{key}: {items.get(key)}"
            assert items[key]["text"] == name, f"the button {key} reads {items[key]['text']!r}, expected {name!r}"
        shown_items = sorted(item["title"] for item in items.values() if item["role"] == "menuitem")
        assert shown_items == sorted(MENU_ITEM_NAMES), f"the menu items read {shown_items}, expected {MENU_ITEM_NAMES}"
        for key in ENTRY_NAMES:
            assert items.get(key, {}).get("tag") == "input", f"{key} is no text box: {items.get(key)}"
        assert items.get("lblSavings", {}).get("description") == "Results", items.get("lblSavings")

    def check_keyboard_in_size_at_start(self):
        """The first key typed into the page lands in the Size box."""
        self.keys("1")
        try:
            wait_until("the first key in the Size box", self.box_texts, lambda texts: texts[0] == "1", seconds=5)
        finally:
            # Wherever it landed, Reset empties it again and puts the
            # keyboard in Size for the checks after this one.
            self.reset()
        size = self.element(CAPTION, "txtSize")
        assert size["name"] == ENTRY_NAMES["txtSize"], f"the Size box is named {size['name']!r}"

    def check_worked_examples(self):
        for entries, table in ((FIRST_EXAMPLE, FIRST_TABLE), (SECOND_EXAMPLE, SECOND_TABLE)):
            self.reset()
            self.type_into_boxes(entries)
            self.keys(Keys.ENTER)
            wait_until(f"the savings of {entries} in the results panel", self.panel, lambda text, t=table: text == t)
            assert self.box_texts() == entries + [""], f"the boxes hold {self.box_texts()} after Calculate"
            names = {key: self.element(CAPTION, key)["name"] for key in ENTRY_BOXES[:5]}
            expected = {key: ENTRY_NAMES[key] for key in ENTRY_BOXES[:5]}
            assert names == expected, f"the boxes are named {names}, expected {expected}"

    def check_cost_recovery(self):
        for entries, cost, payback in ((FIRST_EXAMPLE, "219,000", FIRST_PAYBACK),
                                       (SECOND_EXAMPLE, "50,000", SECOND_PAYBACK)):
            self.reset()
            self.type_into_boxes(entries + [cost])
            self.chord(Keys.ALT, "o")
            wait_until(f"the payback of {cost} in the results panel", self.panel, lambda text, p=payback: text == p)
            assert self.box_texts() == entries + [cost], f"the boxes hold {self.box_texts()} after Cost Recovery"

    def check_help_box_and_ok(self):
        typed = self.box_texts()
        self.chord(Keys.ALT, "h")
        self.wait_for_window(HELP_CAPTION)
        wait_until("the help box's text", lambda: self.box_text(HELP_CAPTION), lambda text: text == HELP_TEXT)
        self.box_named(HELP_CAPTION)
        ok = self.ok_button(HELP_CAPTION)
        self.keys(Keys.ENTER)
        self.wait_gone(HELP_CAPTION)
        assert ok == "OK", f"the help box's button reads {ok!r}"
        assert self.box_texts() == typed, f"the boxes hold {self.box_texts()} after Help, expected {typed}"

    def box_named(self, title):
        """The message box's own element names it by its caption."""
        named = wait_until(f"the screen reader's element of the box '{title}'",
                           lambda: (self.element(title, "QMessageBox") or {}).get("text"))
        assert named == title, f"the box '{title}' is named {named!r}"

    def ok_button(self, title):
        window = self.window(title) or {}
        buttons = [item["text"] for item in window.values() if item["tag"] == "button" and not item["hidden"]]
        return buttons[0] if len(buttons) == 1 else buttons

    def check_failure_box_keeps_entries(self):
        self.reset()
        entries = ["150 kBTU", "30", "85", "16", "250"]
        self.type_into_boxes(entries)
        self.keys(Keys.ENTER)
        self.wait_for_window(BOX_CAPTION)
        wait_until("the box's message", lambda: self.box_text(BOX_CAPTION), lambda text: text == NOT_A_NUMBER)
        self.box_named(BOX_CAPTION)
        ok = self.ok_button(BOX_CAPTION)
        assert ok == "OK", f"the box's button reads {ok!r}"
        self.keys(Keys.ENTER)
        self.wait_gone(BOX_CAPTION)
        assert self.box_texts() == entries + [""], f"the boxes hold {self.box_texts()}, expected {entries}"
        # The keyboard is back in the box to mend, Size, its text selected:
        # the next key replaces it.
        self.keys("0")
        wait_until("the next key in the Size box", lambda: self.box_texts()[0], lambda text: text == "0")

    def check_contact_window(self):
        self.reset()
        self.keys("1000000")
        wait_until("the entry typed", lambda: self.box_texts()[0], lambda text: text == "1000000")
        # Contact Us by keys from the menu bar: F10 opens the File menu,
        # Right goes on to Contact Us and closes that menu's window, which
        # had the browser's keyboard (the page hands it back to the
        # calculator), Enter chooses it.
        self.keys(Keys.F10)
        wait_until("the File menu open", self.windows_shown, lambda count: count == 2)
        self.keys(Keys.RIGHT)
        wait_until("the File menu closed", self.windows_shown, lambda count: count == 1)
        self.keys(Keys.ENTER)
        self.wait_for_window(CONTACT_CAPTION)
        labels = wait_until("the contact details", lambda: [item["text"] for item in
                                                              (self.window(CONTACT_CAPTION) or {}).values()
                                                              if item["tag"] == "textarea"],
                            lambda texts: len(texts) >= 4)
        assert CONTACT_GREETING in labels, f"the contact window reads {labels}"
        assert any(text.startswith("Website: ") for text in labels), f"the contact window reads {labels}"
        assert any(text.startswith("Tel: ") and "E-Mail: " in text for text in labels), labels
        # Closed from its title bar, which Qt draws in the page: in a browser
        # Alt+F4 belongs to the browser's own window, not to the page's.
        self.close_from_title_bar(CONTACT_CAPTION)
        self.wait_gone(CONTACT_CAPTION, seconds=5)
        assert browser.window_titles(self.driver) == [CAPTION], browser.window_titles(self.driver)
        self.keys("0")
        wait_until("the keyboard back in Size", lambda: self.box_texts()[0], lambda text: text == "10000000")

    def windows_shown(self):
        """How many of Qt's windows the page shows (a menu's popup counts)."""
        return self.driver.execute_script(browser.QT_WINDOWS + "return qtWindows.length;")

    def close_from_title_bar(self, title):
        """A click on the close button of the window's title bar (the last
        button shown there)."""
        self.click_at(browser.QT_WINDOWS + (
            "const own = qtWindows.find(w => titleOf(w) === arguments[0]);"
            "const buttons = [...own.querySelectorAll('.title-bar .action-button')]"
            ".filter(b => b.style.display !== 'none');"
            "const r = buttons[buttons.length - 1].getBoundingClientRect();"
            "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];"), title)

    def click_at(self, script, *arguments):
        """A click of the mouse at the point [x, y] of the page that the
        script returns."""
        x, y = self.driver.execute_script(script, *arguments)
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def check_print(self):
        """Ctrl+P: the pages the page collected and the browser's PDF of
        them (print_pages.check_print, which returns the problems it
        found), then the box "Print Information" over the calculator,
        closed with Enter."""
        typed = self.box_texts()
        self.chord(Keys.CONTROL, "p")
        problems = check_print(self.driver, self.output_dir)
        assert not problems, f"printing: {problems}"
        self.wait_for_window(PRINTED_CAPTION)
        self.keys(Keys.ENTER)
        self.wait_gone(PRINTED_CAPTION)
        assert self.box_texts() == typed, f"the boxes hold {self.box_texts()} after Print, expected {typed}"

    def check_exit_farewell_and_page_ended(self):
        self.keys(Keys.ESCAPE)
        self.wait_for_window(FAREWELL_CAPTION)
        wait_until("the farewell box's text", lambda: self.box_text(FAREWELL_CAPTION),
                   lambda text: text == FAREWELL_TEXT)
        self.box_named(FAREWELL_CAPTION)
        assert self.ok_button(FAREWELL_CAPTION) == "OK", self.ok_button(FAREWELL_CAPTION)
        self.keys(Keys.ENTER)
        try:
            wait_until("the page's ended text", lambda: self.driver.execute_script(
                "const t = document.getElementById('status'); return t.hidden ? '(status hidden)' :"
                " document.getElementById('status-text').textContent;"),
                lambda text: text == browser.ENDED_TEXT)
        except AssertionError as error:
            raise AssertionError(f"{error}; the page shows the Qt windows {browser.window_titles(self.driver)}"
                                 f" of {browser.qt_windows_left(self.driver)} left in #screen") from None
        left = browser.qt_windows_left(self.driver)
        assert left == 0, f"{left} Qt windows left in #screen after the end"

    def check_german_million_and_euros(self):
        self.check_calculator_shown()
        self.reset()
        self.type_into_boxes(GERMAN_EXAMPLE)
        self.keys(Keys.ENTER)
        # A box instead says how the entries were read.
        panel = wait_until("the savings in German in the results panel",
                           lambda: self.box_text(BOX_CAPTION) or self.panel(),
                           lambda text: text == GERMAN_TABLE or text == self.box_text(BOX_CAPTION))
        assert panel == GERMAN_TABLE, f"a box says: {panel!r}"


def run_check(number, count, name, check, failures):
    """Runs one check and prints its line as CTest does; a failure keeps a
    screenshot and the console, and prints its reason under the line."""
    started = time.monotonic()
    try:
        check()
        verdict, reason = "   Passed", ""
    except Exception as error:  # noqa: BLE001 - every failure is reported, then the walk goes on or ends
        verdict = "***Failed"
        picture = failures.keep(check.__self__.driver, f"{number:02d}-{name}")
        reason = "".join(traceback.format_exception_only(error)).strip()
        if not isinstance(error, AssertionError):
            reason += "\n" + traceback.format_exc(limit=4)
        reason += f"\n(screenshot: {picture})"
    seconds = time.monotonic() - started
    print(f"{number:3d}/{count} Test #{number}: {name} {'.' * max(3, 50 - len(name))}{verdict} {seconds:6.2f} sec",
          flush=True)
    if reason:
        print(reason, flush=True)
    return not reason


def walk_in(lang, checks, page, failures, number, count, results):
    """The checks in one browser told the user reads `lang`. Each starts
    from the calculator as the one before left it; when the first (the
    calculator shown) fails, the others of that browser are not run."""
    driver = browser.start_chromium(lang)
    try:
        driver.get(page.url)
        walk = Walk(driver, failures.output_dir)
        failed = False
        for name in checks:
            number += 1
            if failed:
                print(f"{number:3d}/{count} Test #{number}: {name} {'.' * max(3, 50 - len(name))}***Not Run   0.00 sec")
                results.append((number, name, False))
                continue
            ok = run_check(number, count, name, getattr(walk, f"check_{name}"), failures)
            results.append((number, name, ok))
            failed = not ok and name == checks[0]
    finally:
        driver.quit()
    return number


ENGLISH = ["calculator_shown", "keyboard_in_size_at_start", "worked_examples", "cost_recovery", "help_box_and_ok",
           "failure_box_keeps_entries", "print", "exit_farewell_and_page_ended"]
# The contact window in a browser of its own, so that Print above makes it
# anew, hidden.
CONTACT = ["calculator_shown", "contact_window"]
GERMAN = ["german_million_and_euros"]


def main():
    page_dir, output_dir = sys.argv[1], sys.argv[2]
    failures = browser.Failures(output_dir)
    page = browser.Page(page_dir)
    results = []
    count = len(ENGLISH) + len(CONTACT) + len(GERMAN)
    try:
        number = walk_in("en-US", ENGLISH, page, failures, 0, count, results)
        number = walk_in("en-US", CONTACT, page, failures, number, count, results)
        walk_in("de-DE", GERMAN, page, failures, number, count, results)
    finally:
        page.close()
    failed = [(number, name) for number, name, ok in results if not ok]
    print(f"\n{100 * (count - len(failed)) // count}% tests passed, {len(failed)} tests failed out of {count}")
    if failed:
        print("\nThe following tests FAILED:")
        for number, name in failed:
            print(f"\t{number:3d} - {name} (Failed)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
