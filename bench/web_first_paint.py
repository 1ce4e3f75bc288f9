#!/usr/bin/env python3
"""First painted frame of the calculator's page against a bare Qt window's.

    bench/web_first_paint.py [BUILD_DIR] [PAIRS]     (defaults: build-web 21)

Serves the calculator's page (BUILD_DIR/page/) and a page of the same make
for the bare Qt window with one label (bench_bare_window, built for the
browser from bench/bare_window.cpp with the same Qt) from this machine, on
127.0.0.1 (port ENERGY_BENCH_PORT, default 8774), and opens each in headless
Chromium through WebDriver, in pairs, the order alternating within each pair,
a fresh browser (no cached program, no compiled WebAssembly kept) each run.

The first painted frame is seen in the page itself: a script set before the
page's own (WebDriver's Page.addScriptToEvaluateOnNewDocument) notes when Qt
first puts pixels into a window's canvas (putImageData, the only way Qt's
browser plugin draws a window) and when the frame that shows them is made:
at once when Qt put them in an animation frame callback (where it paints a
window it was asked to update), else at the next animation frame; times are
from the start of the navigation (performance.now()). Each run also notes
when the WebAssembly file had arrived (the browser's resource timing). For the calculator it also types the first
worked example and notes, from the Enter key (in the cost box) to the next
animation frame after Qt put the results into the window, how long the
results take to show.

Prints every pair, then the medians and the median of the per-pair
first-frame ratios. A benchmark, never a test: nothing here asserts on time.
BUILD_DIR is the browser build (scripts/web.sh --bench makes it with the
benchmarks).
"""
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

# Before the page's scripts: the first pixels Qt puts into a canvas and the
# animation frame after them; the same after each Enter key.
FRAME_WATCH = """
(() => {
    const watch = window.energyBench = { firstPut: null, firstFrame: null, enter: null, enterFrame: null };
    // Pixels put while the browser runs its animation frame callbacks (where
    // Qt paints) are in the frame it is making; others wait for the next one.
    let inFrame = false;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = callback => request(time => {
        inFrame = true;
        try { return callback(time); } finally { inFrame = false; }
    });
    const shown = note => {
        if (inFrame)
            note(performance.now());
        else
            request(() => note(performance.now()));
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const result = put.apply(this, args);
        if (watch.firstPut === null) {
            watch.firstPut = performance.now();
            shown(time => { watch.firstFrame = time; });
        }
        if (watch.enter !== null && watch.enterPut === null) {
            watch.enterPut = performance.now();
            shown(time => { watch.enterFrame = time; });
        }
        return result;
    };
    window.addEventListener('keydown', event => {
        if (event.key === 'Enter') {
            watch.enter = performance.now();
            watch.enterFrame = null;
            watch.enterPut = null;
        }
    }, true);
})();
"""

# The calculator's first worked example, box by box from the size box.
WORKED_EXAMPLE = ['1000000', '10', '80', '24', '365', '219000']
# Where the size box lies in the calculator's window, in CSS pixels.
SIZE_BOX = (265, 148)


def bare_page(build, folder):
    """The page of the bare window: the calculator's page, loading the bare
    window's program instead of the calculator."""
    page = os.path.join(build, 'page')
    for name in ('index.html', 'page.js', 'qtloader.js'):
        shutil.copy(os.path.join(page, name), folder)
    for suffix in ('.js', '.wasm'):
        shutil.copy(os.path.join(build, 'bench', 'bench_bare_window' + suffix), folder)
    for name, old, new in (('index.html', 'energy-savings.js', 'bench_bare_window.js'),
                           ('page.js', 'window.energy_savings_entry', 'window.bench_bare_window_entry')):
        path = os.path.join(folder, name)
        with open(path, encoding='utf-8') as file:
            text = file.read()
        if old not in text:
            sys.exit(f'error: {name} of the page no longer names {old}')
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text.replace(old, new))


def serve(folders, port):
    """A static server on 127.0.0.1: /program/ and /bare/."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def translate_path(self, path):
            first, _, rest = path.lstrip('/').partition('/')
            root = folders.get(first)
            if root is None:
                return '/nonexistent'
            return os.path.join(root, rest.split('?')[0] or 'index.html')

        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = webdriver.ChromeOptions()
    for argument in ('--headless=new', '--no-sandbox', '--window-size=1000,800',
                     '--accept-lang=en-US', '--disable-gpu'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_WATCH})
    return driver


def wait_for(driver, script, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = driver.execute_script(script)
        if value is not None:
            return value
        time.sleep(0.02)
    sys.exit(f'error: the page did not get there in {seconds} s: {script}')


def enter_to_results(driver):
    """Types the worked example and presses Enter: ms to the frame that shows
    the results."""
    pointer = ActionBuilder(driver)
    pointer.pointer_action.move_to_location(*SIZE_BOX)
    pointer.pointer_action.click()
    pointer.perform()
    typing = ActionChains(driver)
    for index, text in enumerate(WORKED_EXAMPLE):
        if index:
            typing.send_keys(Keys.TAB)
        typing.send_keys(text)
    typing.perform()
    time.sleep(0.5)
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    return wait_for(driver, 'const w = window.energyBench;'
                            'return w.enterFrame === null ? null : w.enterFrame - w.enter')


def measure(url, calculator):
    """One run in a fresh browser: (first put ms, first frame ms, Enter ms or
    None, WebAssembly arrived ms)."""
    driver = browser()
    try:
        driver.get(url)
        first_frame = wait_for(driver, 'return window.energyBench.firstFrame')
        first_put = driver.execute_script('return window.energyBench.firstPut')
        arrived = driver.execute_script(
            'return performance.getEntriesByType("resource").find(e => e.name.endsWith(".wasm"))?.responseEnd')
        enter = enter_to_results(driver) if calculator else None
        return first_put, first_frame, enter, arrived
    finally:
        driver.quit()


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(repo, 'build-web')
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    port = int(os.environ.get('ENERGY_BENCH_PORT', '8774'))
    if not os.path.exists(os.path.join(build, 'bench', 'bench_bare_window.wasm')):
        sys.exit(f'error: no bench/bench_bare_window.wasm in {build} '
                 '(scripts/web.sh --bench builds the browser build with the benchmarks)')
    with tempfile.TemporaryDirectory() as bare:
        bare_page(build, bare)
        server = serve({'program': os.path.join(build, 'page'), 'bare': bare}, port)
        program_url = f'http://127.0.0.1:{port}/program/'
        bare_url = f'http://127.0.0.1:{port}/bare/'
        print('==> Warming up (the server, the browser from disk)')
        measure(bare_url, False)
        measure(program_url, True)
        print(f'==> {pairs} paired runs in headless Chromium: the calculator vs the bare window '
              '(ms from the start of the navigation)')
        print(f'{"run":>4} {"prog_wasm":>9} {"prog_put":>9} {"prog_frame":>10} '
              f'{"bare_wasm":>9} {"bare_put":>9} {"bare_frame":>10} {"ratio":>6} {"enter_ms":>8}')
        rows = []
        for run in range(1, pairs + 1):
            if run % 2:
                program = measure(program_url, True)
                bare_run = measure(bare_url, False)
            else:
                bare_run = measure(bare_url, False)
                program = measure(program_url, True)
            ratio = program[1] / bare_run[1]
            rows.append((program, bare_run, ratio))
            print(f'{run:4d} {program[3]:9.1f} {program[0]:9.1f} {program[1]:10.1f} '
                  f'{bare_run[3]:9.1f} {bare_run[0]:9.1f} {bare_run[1]:10.1f} {ratio:6.3f} {program[2]:8.1f}')
        server.shutdown()
    median = statistics.median
    print(f'==> Medians over {pairs} pairs')
    print(f'WebAssembly arrived: calculator {median(r[0][3] for r in rows):.1f} ms, '
          f'bare window {median(r[1][3] for r in rows):.1f} ms')
    print(f'first pixels: calculator {median(r[0][0] for r in rows):.1f} ms, '
          f'bare window {median(r[1][0] for r in rows):.1f} ms')
    print(f'first frame:  calculator {median(r[0][1] for r in rows):.1f} ms, '
          f'bare window {median(r[1][1] for r in rows):.1f} ms')
    print(f'first-frame ratio calculator / bare window: {median(r[2] for r in rows):.3f} (goal <= 1.2)')
    print(f'Enter to the frame with the results: {median(r[0][2] for r in rows):.1f} ms '
          '(one frame: 16.7 ms at 60 Hz)')


main()
