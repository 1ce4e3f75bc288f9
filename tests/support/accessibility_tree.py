"""Reading the program's accessibility tree over AT-SPI, as the screen-reader
and desktop tests do: the tree is read afresh each time (it changes under
the test's feet), and a step waits by polling until what it reads is right."""

import time


def fresh(accessible):
    """`accessible` with its cached children and properties dropped."""
    clear = getattr(accessible, "clearCache", None) or getattr(accessible, "clear_cache", None)
    if clear:
        clear()
    return accessible


def descendants(accessible):
    """Every accessible below `accessible`, depth first, read afresh."""
    for child in fresh(accessible):
        if child is not None:
            yield child
            yield from descendants(child)


def poll_until(what, read, accept, seconds):
    """Polls read() until accept() takes its value, and returns that value.
    Fails after `seconds`, telling what was read last."""
    deadline = time.monotonic() + seconds
    last = last_error = None
    while time.monotonic() < deadline:
        try:
            last = read()
            if accept(last):
                return last
        except AssertionError:
            raise
        except Exception as error:  # the tree changes under our feet
            last_error = error
        time.sleep(0.1)
    raise AssertionError(f"gave up waiting for {what} after {seconds}s; last read {last!r}"
                         + (f", last error {last_error!r}" if last_error else ""))
