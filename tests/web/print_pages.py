#!/usr/bin/env python3
"""What Print (Ctrl+P) hands the browser, checked in the page.

check_print(driver, workdir) is called once Ctrl+P was pressed in the
calculator's page and nothing was closed since (the box after printing may
still be up). It checks the pages the page collected in #print-pages: the
calculator's client area first, then the contact window, each image at the
window's size in CSS pixels and at the browser's device pixels; and the PDF
that the browser's printing makes of the page (WebDriver's Print Page):
two pages, each showing its window at its true size, 96 CSS pixels to an
inch, at the top of the printable area and centred across it. It returns
the problems it found, empty when there are none; the PDF and the pages
as pictures stay in workdir.

Run on its own, it serves a page folder, opens it in headless Chromium,
prints twice (Ctrl+P, the check, the box "Print Information" over the
calculator, Enter on it) and says the problems (status 1 when there are
any), with screenshots after each print in WORKDIR:

    tests/web/print_pages.py build-web/page WORKDIR [--scale RATIO]
        [--browser-print as-is|refusing|slow]
"""

import argparse
import base64
import os
import subprocess
import sys
import time

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

# The windows' client areas in twips (1,440 an inch), as laid out by the
# calculator: so many CSS pixels at 96 an inch.
CALCULATOR_TWIPS = (9315, 9015)
CONTACT_TWIPS = (5220, 4275)
EXPECTED_PAGES = [
    ('Energy Savings Calculator', tuple(round(t * 96 / 1440) for t in CALCULATOR_TWIPS)),
    ('Contact Us', tuple(round(t * 96 / 1440) for t in CONTACT_TWIPS)),
]
# How long the page may take from Ctrl+P to its print request, in seconds.
PRINT_WAIT = 15
# The resolution the PDF's pages are looked at, in dots per inch.
PICTURE_DPI = 96
# How far a window on paper may be from its place and size, in inches.
PAPER_TOLERANCE = 0.03


def wait_for_print_request(driver, earlier_requests):
    """The page's printing state once it asked for the print dialog after
    `earlier_requests` requests, or None when it did not within PRINT_WAIT
    seconds."""
    deadline = time.monotonic() + PRINT_WAIT
    while time.monotonic() < deadline:
        state = driver.execute_script(
            'const p = window.energySavingsPrint;'
            'return p ? {requests: p.state.printRequests, last: p.state.lastRequest} : null;')
        if state and state['requests'] > earlier_requests and state['last'] != 'waiting':
            return state
        time.sleep(0.1)
    return None


def page_images(driver):
    """What #print-pages holds, image by image."""
    return driver.execute_script(
        'const ratio = window.devicePixelRatio;'
        'return Array.from(document.querySelectorAll("#print-pages > *")).map(e => ({'
        '  tag: e.tagName, title: e.dataset.title || "", width: e.width, height: e.height,'
        '  naturalWidth: e.naturalWidth, naturalHeight: e.naturalHeight, complete: e.complete,'
        '  ratio: ratio, screenDisplay: getComputedStyle(e.parentElement).display}));')


def image_problems(images):
    problems = []
    if len(images) != len(EXPECTED_PAGES):
        problems.append(f'#print-pages holds {len(images)} elements, not {len(EXPECTED_PAGES)}')
    for number, (image, (title, (width, height))) in enumerate(zip(images, EXPECTED_PAGES), 1):
        where = f'page {number} ({image["title"]!r})'
        if image['tag'] != 'IMG':
            problems.append(f'{where}: a {image["tag"]}, not an image')
            continue
        if title not in image['title']:
            problems.append(f'{where}: not the {title} window')
        if (image['width'], image['height']) != (width, height):
            problems.append(f'{where}: {image["width"]} x {image["height"]} CSS px, not {width} x {height}')
        # The window's device pixels: as many to a CSS pixel as the screen has.
        device = (width * image['ratio'], height * image['ratio'])
        if not image['complete'] or abs(image['naturalWidth'] - device[0]) > 1 \
                or abs(image['naturalHeight'] - device[1]) > 1:
            problems.append(f'{where}: {image["naturalWidth"]} x {image["naturalHeight"]} pixels, '
                            f'not {device[0]:g} x {device[1]:g} (devicePixelRatio {image["ratio"]})')
        if image['screenDisplay'] != 'none':
            problems.append(f'{where}: #print-pages shows on screen')
    return problems


def read_pgm(path):
    """A binary greyscale picture (as pdftoppm -gray writes it): width,
    height and its rows of bytes."""
    with open(path, 'rb') as picture:
        data = picture.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b'#':
            position = data.index(b'\n', position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b'P5' or int(fields[3]) != 255:
        raise ValueError(f'{path}: not an 8-bit binary PGM')
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def ink_box(rows, paper=250):
    """The box (left, top, right, bottom, in pixels, right and bottom
    outside) around every pixel darker than blank paper; None when blank."""
    left = top = right = bottom = None
    for y, row in enumerate(rows):
        dark = [x for x, shade in enumerate(row) if shade < paper]
        if not dark:
            continue
        top = y if top is None else top
        bottom = y + 1
        left = dark[0] if left is None else min(left, dark[0])
        right = dark[-1] + 1 if right is None else max(right, dark[-1] + 1)
    return None if top is None else (left, top, right, bottom)


def pdf_pages(pdf):
    """The page count and the size of the first page in inches, from pdfinfo."""
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
    pages, size = 0, None
    for line in info.splitlines():
        if line.startswith('Pages:'):
            pages = int(line.split()[1])
        elif line.startswith('Page size:'):
            points = line.split()
            size = (float(points[2]) / 72, float(points[4]) / 72)
    return pages, size


def paper_problems(driver, workdir):
    """The browser's printing of the page: one page per window, each window
    at its true size, at the top and centred across."""
    pdf = os.path.join(workdir, 'print.pdf')
    with open(pdf, 'wb') as out:
        out.write(base64.b64decode(driver.print_page()))
    pages, paper = pdf_pages(pdf)
    problems = []
    if pages != len(EXPECTED_PAGES):
        problems.append(f'the printed PDF ({pdf}) has {pages} pages, not {len(EXPECTED_PAGES)}')
    prefix = os.path.join(workdir, 'print-page')
    for name in os.listdir(workdir):
        if name.startswith('print-page'):
            os.remove(os.path.join(workdir, name))
    subprocess.run(['pdftoppm', '-gray', '-r', str(PICTURE_DPI), pdf, prefix], check=True)
    pictures = sorted(name for name in os.listdir(workdir) if name.startswith('print-page') and name.endswith('.pgm'))
    tops = []
    for number, (name, (title, (width, height))) in enumerate(zip(pictures, EXPECTED_PAGES), 1):
        picture_width, _, rows = read_pgm(os.path.join(workdir, name))
        box = ink_box(rows)
        where = f'printed page {number} ({title}, {name})'
        if box is None:
            problems.append(f'{where}: blank')
            continue
        left, top, right, bottom = (value / PICTURE_DPI for value in box)
        expected_width, expected_height = width / 96, height / 96
        # The calculator's grey background fills its window to its edges;
        # the contact window's white one is the paper's, so only its ink
        # (logo and texts) shows, within the window's place.
        if number == 1:
            if abs(right - left - expected_width) > PAPER_TOLERANCE \
                    or abs(bottom - top - expected_height) > PAPER_TOLERANCE:
                problems.append(f'{where}: {right - left:.3f} x {bottom - top:.3f} in on paper, '
                                f'not {expected_width:.3f} x {expected_height:.3f}')
            middle = picture_width / PICTURE_DPI / 2
            if abs((left + right) / 2 - middle) > PAPER_TOLERANCE:
                problems.append(f'{where}: centred at {(left + right) / 2:.3f} in, not {middle:.3f}')
            tops.append(top)
        elif right - left > expected_width or bottom - top > expected_height:
            problems.append(f'{where}: its ink, {right - left:.3f} x {bottom - top:.3f} in, '
                            f'is larger than the window, {expected_width:.3f} x {expected_height:.3f}')
    if tops and tops[0] > 1.0:
        problems.append(f'printed page 1: the window starts {tops[0]:.2f} in down, not at the top of the page')
    if paper and not any(abs(paper[0] - w) < 0.05 and abs(paper[1] - h) < 0.05
                         for w, h in ((8.5, 11), (8.27, 11.69))):
        problems.append(f'the printed PDF is on {paper[0]:.2f} x {paper[1]:.2f} in paper, neither Letter nor A4')
    return problems


def check_print(driver, workdir, earlier_requests=0):
    """The problems of what Ctrl+P, just pressed in the page, handed the
    browser; empty when there are none. `earlier_requests`: how many
    prints the page had asked for before (printing_requests())."""
    os.makedirs(workdir, exist_ok=True)
    state = wait_for_print_request(driver, earlier_requests)
    if state is None:
        return [f'no print request from the page within {PRINT_WAIT} s of Ctrl+P']
    problems = []
    if state['last'] != 'asked':
        problems.append(f'the browser did not open its print dialog: {state["last"]}')
    problems += image_problems(page_images(driver))
    problems += paper_problems(driver, workdir)
    return problems


def printing_requests(driver):
    """How many times the page has asked for the print dialog so far."""
    return driver.execute_script(
        'return window.energySavingsPrint ? window.energySavingsPrint.state.printRequests : 0;')


# The standalone run.

# What the browser's window.print() does in a run of its own, in place of
# headless Chromium's, which returns at once: refuse (it throws), or hold
# the page for three seconds, as an open print dialog does.
BROWSER_PRINTS = {
    'as-is': None,
    'refusing': "window.print = () => { throw new Error('printing is turned off'); };",
    'slow': 'window.print = () => { const end = Date.now() + 3000; while (Date.now() < end) {} };',
}

def read_arguments():
    parser = argparse.ArgumentParser(description='Press Ctrl+P in the page and check what it prints.')
    parser.add_argument('page', help='the page folder, such as build-web/page')
    parser.add_argument('workdir', help="where the PDF, its pictures and the screenshots go")
    parser.add_argument('--scale', type=float, default=1.0, help="the screen's device pixel ratio")
    parser.add_argument('--browser-print', choices=BROWSER_PRINTS, default='as-is',
                        help="what the browser's window.print() does")
    return parser.parse_args()


def wait_for_calculator(driver):
    """Until the calculator shows and has the keyboard, which Qt gives an
    element of its window in #screen."""
    browser.wait_until('the calculator to start and take the keyboard', lambda: driver.execute_script(
        'const screen = document.getElementById("screen");'
        'return !screen.hidden && screen.contains(document.activeElement);'), seconds=30)


def shown_windows(driver):
    """The calculator's windows shown in the page (Qt's browser platform
    draws each as an element of its own, with its title bar), each as its
    title and whether a modal box blocks it."""
    return driver.execute_script(browser.QT_WINDOWS + (
        "return qtWindows.map(w => ({title: titleOf(w), blocked: w.classList.contains('blocked')}));"))


def problem_unless(what, read, problem):
    """[] once read() holds within PRINT_WAIT seconds, else [problem()]."""
    try:
        browser.wait_until(what, read, seconds=PRINT_WAIT)
        return []
    except AssertionError:
        return [problem()]


def box_problems(driver):
    """After the print: the box "Print Information" up, over the calculator,
    which it blocks."""
    found = problem_unless('the box "Print Information"',
                           lambda: any(w['title'] == 'Print Information' for w in shown_windows(driver)),
                           lambda: f'no box "Print Information" after printing (windows: {shown_windows(driver)})')
    if found:
        return found
    windows = shown_windows(driver)
    if not any('Energy Savings Calculator' in w['title'] for w in windows if w['blocked']):
        return [f'the box "Print Information" does not block the calculator (windows: {windows})']
    return []


def close_box(driver):
    """Enter on the box "Print Information", and until it has gone."""
    browser.type_keys(driver, Keys.ENTER)
    return problem_unless('the box "Print Information" to close',
                          lambda: not any(w['title'] == 'Print Information' for w in shown_windows(driver)),
                          lambda: 'the box "Print Information" stays after Enter')


def print_twice(driver, workdir):
    """Ctrl+P, the check, the box after it, OK on the box, and the same
    again: the second print's pages replace the first's. The problems of
    both, each marked."""
    problems = []
    for run in (1, 2):
        earlier = printing_requests(driver)
        browser.chord(driver, Keys.CONTROL, 'p')
        found = check_print(driver, workdir, earlier) + box_problems(driver)
        driver.save_screenshot(os.path.join(workdir, f'after-print-{run}.png'))
        found += close_box(driver)
        problems += [f'print {run}: {problem}' for problem in found]
    return problems


def main():
    arguments = read_arguments()
    os.makedirs(arguments.workdir, exist_ok=True)
    page = browser.Page(arguments.page)
    driver = None
    try:
        driver = browser.start_chromium('en-US', scale=arguments.scale)
        if BROWSER_PRINTS[arguments.browser_print]:
            driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                   {'source': BROWSER_PRINTS[arguments.browser_print]})
        driver.get(page.url)
        wait_for_calculator(driver)
        problems = print_twice(driver, arguments.workdir)
        for entry in driver.get_log('browser'):
            print('console:', entry['message'][:300])
    finally:
        if driver:
            driver.quit()
        page.close()
    for problem in problems:
        print('problem:', problem)
    print('fine' if not problems else f'{len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
