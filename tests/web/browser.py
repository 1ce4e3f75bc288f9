"""What the browser tests share: the page served from build-web/page/ on a
free port of this machine, headless Chromium driven through chromedriver in
a language of the test's choosing, waits with a time limit that say what
they waited for, and what the page showed when a check failed
(build-web/web-test-output/).

The calculator's windows are drawn into canvases; what they show is read
through Qt's accessibility layer for the browser, as a screen reader meets
it: once its hidden "Enable Screen Reader" button is pressed, Qt keeps an
HTML element for each widget behind the canvas (tests/README.md says what
it offers).
"""
import contextlib
import os
import re
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

WAIT_SECONDS = 20
CHROMEDRIVER = "/usr/bin/chromedriver"
ENDED_TEXT = "The Energy Savings Calculator has ended. Reloading the page starts it again."


class Page:
    """The page folder served by Python's own web server, which sends .wasm
    files as application/wasm; port 0 lets the system pick a free port,
    which the server names in its first line."""

    def __init__(self, page_dir):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", page_dir, "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"port (\d+)", line)
        if not match:
            self.close()
            raise AssertionError(f"the page's web server did not say its port: {line!r}")
        self.url = f"http://127.0.0.1:{match.group(1)}/"

    def close(self):
        self.process.kill()
        self.process.wait()


def start_chromium(lang, scale=None):
    """Headless Chromium whose pages are told that the user reads `lang`
    (navigator.language, which Qt's system locale follows), on a screen of
    `scale` device pixels to a CSS pixel where given, with the browser's
    console kept for the failure reports."""
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800",
                     f"--accept-lang={lang}", f"--lang={lang}"):
        options.add_argument(argument)
    if scale is not None:
        options.add_argument(f"--force-device-scale-factor={scale}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def wait_until(what, read, accept=bool, seconds=WAIT_SECONDS):
    """Polls read() every 0.1 s until accept() takes its value, which it
    returns; past the time limit it fails naming what it waited for and the
    last value seen."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        last = read()
        if accept(last):
            return last
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds} s for {what}; last seen: {last!r}")
        time.sleep(0.1)


class Failures:
    """Keeps, for a failed check, a screenshot and the browser's console in
    OUTPUT_DIR/NAME.png and NAME.log."""

    def __init__(self, output_dir):
        self.output_dir = output_dir
        os.makedirs(output_dir, exist_ok=True)

    def keep(self, driver, name):
        with contextlib.suppress(Exception):
            driver.save_screenshot(os.path.join(self.output_dir, f"{name}.png"))
        with contextlib.suppress(Exception):
            with open(os.path.join(self.output_dir, f"{name}.log"), "w", encoding="utf-8") as log:
                for entry in driver.get_log("browser"):
                    log.write(entry["message"] + "\n")
        return os.path.join(self.output_dir, f"{name}.png")


def type_keys(driver, *keys):
    """Keys as the user types them, to whatever element of the page has the
    keyboard (Qt reads them there)."""
    ActionChains(driver).send_keys(*keys).perform()


def chord(driver, modifier, key):
    """`key` typed with `modifier` held (Ctrl+P)."""
    ActionChains(driver).key_down(modifier).send_keys(key).key_up(modifier).perform()


# Qt draws its screen inside an open shadow root in #screen; QT_WINDOWS
# lists the windows shown there.
QT_SCREEN = ("const screen = document.getElementById('screen');"
             "const host = screen.querySelector('#qt-shadow-container');"
             "const qtRoot = host && host.shadowRoot;")
QT_WINDOWS = QT_SCREEN + ("const qtWindows = qtRoot ? [...qtRoot.querySelectorAll('.qt-window')]"
                          ".filter(w => w.style.display !== 'none') : [];"
                          "const titleOf = w => { const t = w.querySelector('.title-bar .window-name');"
                          " return t ? t.textContent.trim() : ''; };")


def calculator_loaded(driver):
    """Whether the page shows a Qt window in #screen."""
    return driver.execute_script(QT_WINDOWS + "return !screen.hidden && qtWindows.length > 0;")


def qt_windows_left(driver):
    """How many Qt windows #screen still holds, shown or not."""
    return driver.execute_script(QT_SCREEN + "return qtRoot ? qtRoot.querySelectorAll('.qt-window').length"
                                 " : screen.querySelectorAll('.qt-window, canvas').length;")


def window_titles(driver):
    """The titles of the Qt windows in the page, as their title bars show them."""
    return driver.execute_script(QT_WINDOWS + "return qtWindows.map(titleOf);")


def active_windows(driver):
    """The titles of the shown Qt windows that Qt has made active (their
    element lacks the class inactive, which greys their title bar)."""
    return driver.execute_script(QT_WINDOWS + "return qtWindows.filter(w => !w.classList.contains('inactive')).map(titleOf);")


def enable_screen_reader(driver):
    """Presses Qt's "Enable Screen Reader" button, hidden from the eye but
    not from a screen reader, as a screen reader user does; from then on
    Qt keeps its elements of the widgets behind the canvas."""
    find = QT_SCREEN + ("const button = qtRoot && [...qtRoot.querySelectorAll('button')]"
                        ".find(b => b.textContent.trim() === 'Enable Screen Reader');")
    wait_until("Qt's 'Enable Screen Reader' button", lambda: driver.execute_script(find + "return !!button;"))
    driver.execute_script(find + "button.click();")
