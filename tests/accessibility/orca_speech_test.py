"""What the Orca screen reader says while a keyboard user works the calculator.

    orca_speech_test.py PATH_TO_ENERGY_SAVINGS [mutter]

Starts, each as its own process and each ended again at the end: a private
Xvfb screen, a session D-Bus (which starts the accessibility bus), with
`mutter` GNOME's compositor nested on that screen (the program then runs
natively on it, XDG_CURRENT_DESKTOP=GNOME, as on a GNOME desktop), a
speech-dispatcher that speaks into a silent ALSA device, the Orca screen
reader with its debug log, and the program. Everything runs with a private
HOME, so no settings of the machine's user are read or changed. xdotool then
types as a keyboard user would, one step after another; the accessibility
tree (pyatspi) tells when the program has done what a step asks, and each
step waits (within a bound) for Orca to say what it should, read from the
SPEECH OUTPUT lines of Orca's debug log as Orca writes them. At the end it
prints what Orca said at each step and what was missing.
"""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty
import warnings

# The tree-reading helpers shared with the other AT-SPI tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from accessibility_tree import descendants, fresh  # noqa: E402

CAPTION = "Brenholm - Energy Savings Calculator"
CONTACT_CAPTION = "Brenholm - Contact Us"
# The results panel after Cost Recovery; the way to the contact window and
# back leaves it as it is.
PAYBACK_PANEL = ("The cost of the exchanger will be\n"
                 "recovered by the energy savings in: 2.00 years.")
# Bounds of the waits: for a process or window to turn up, and for Orca to
# have spoken what a step brought (it speaks within a fraction of a second).
START_SECONDS = 30
STEP_SECONDS = 10
SETTLE_SECONDS = 0.5
# One Orca test at a time on the machine, whichever build or Debian root it
# runs from (a root shares the machine's temporary folder): Orca will not
# start beside another Orca of the same user, and two tests that both found
# none running would start theirs together, one of which then refuses. A
# test waits this long for the others (each takes under a minute).
ORCA_LOCK = os.path.join(tempfile.gettempdir(), "energy-savings-orca.lock")
ORCA_LOCK_SECONDS = 150

ENTRY_NAMES = {
    "size": "Size of Exchanger (BTU/hour)",
    "rate": "Rate of Energy ($/1,000,000 BTU)",
    "cost": "Cost of Exchanger",
    "comments": "Comments",
}


class Failure(Exception):
    pass


def log(message):
    print(message, flush=True)


def wait_for(what, read, seconds=STEP_SECONDS):
    """Polls read() until it returns something true, and returns that.
    read() may raise Failure to give up at once."""
    deadline = time.monotonic() + seconds
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = read()
            if value:
                return value
        except Failure:
            raise
        except Exception as error:  # the accessibility tree changes under our feet
            last_error = error
        time.sleep(0.1)
    raise Failure(f"gave up waiting for {what} after {seconds}s"
                  + (f" (last error: {last_error!r})" if last_error else ""))


class Processes:
    """The processes this test starts, ended in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, name, command, **options):
        process = subprocess.Popen(command, **options)
        self.started.append((name, process))
        return process

    def end(self, process, seconds=10):
        """Asks the process to end (SIGTERM) and waits for it; kills it when
        it does not. Returns its exit status."""
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(seconds)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return process.returncode

    def end_all(self):
        for _, process in reversed(self.started):
            self.end(process)


class Session:
    """A private screen, D-Bus session and home for Orca and the program."""

    def __init__(self, scratch, processes):
        self.scratch = scratch
        self.processes = processes
        home = os.path.join(scratch, "home")
        runtime = os.path.join(scratch, "runtime")
        config = os.path.join(home, ".config")
        for folder in (home, config, os.path.join(config, "speech-dispatcher")):
            os.makedirs(folder, exist_ok=True)
        os.makedirs(runtime, mode=0o700)
        # speech-dispatcher speaks into ALSA's null device: no sound card
        # needed, nothing heard.
        with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as speechd:
            speechd.write('AudioOutputMethod "alsa"\n'
                          'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                          'DefaultModule espeak-ng\n')
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": config,
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            # speech-dispatcher refuses a locale that is not generated; this
            # one always is.
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }

    def start_screen(self):
        # Keys held down repeat only after a minute: a key held until Orca
        # has spoken (alt_until_heard) repeated after 660 ms, and on a loaded
        # machine Orca, taking each repeat for a key typed in the window that
        # has come back, never told that window (seen on 2 cores: Orca said
        # "F4" 280 times and nothing else). The X server's -r leaves XTEST's
        # keyboard, xdotool's, repeating; the delay holds for every keyboard.
        read_end, write_end = os.pipe()
        xvfb = self.processes.start(
            "Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                     "-ardelay", "60000"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise Failure(f"Xvfb did not start (status {xvfb.poll()})")
        self.env["DISPLAY"] = ":" + number

    def start_bus(self):
        bus = self.processes.start(
            "dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise Failure(f"the session D-Bus did not start (status {bus.poll()})")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_mutter(self):
        """GNOME's compositor, nested on the screen: its output is a window
        there, whose seat takes the keys xdotool sends to it."""
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "wayland-energy")
        # Keys that xdotool holds a little long on a busy machine must not
        # repeat.
        subprocess.run(["gsettings", "set", "org.gnome.desktop.peripherals.keyboard", "repeat", "false"],
                       env=self.env, check=True)
        mutter = self.processes.start(
            "mutter", ["mutter", "--nested", "--wayland", "--no-x11", "--wayland-display=wayland-energy"],
            env=dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS="1600x1200"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def output_window():
            if mutter.poll() is not None:
                raise Failure(f"mutter ended with status {mutter.returncode}")
            if not os.path.exists(socket):
                return None
            tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env,
                                  stdout=subprocess.PIPE, text=True).stdout
            return next((line.split()[0] for line in tree.splitlines() if '"mutter"' in line), None)
        window = wait_for("mutter's output window", output_window, START_SECONDS)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)
        self.env["WAYLAND_DISPLAY"] = "wayland-energy"

    def start_speech(self):
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        speechd = self.processes.start(
            "speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            if speechd.poll() is not None:
                raise Failure(f"speech-dispatcher ended with status {speechd.returncode}")
            return os.path.exists(socket)
        wait_for("speech-dispatcher's socket", listening, START_SECONDS)

    def start_orca(self, speech):
        """Starts Orca with its debug log on a terminal of its own, which
        Python writes line by line (into a file it would write only in
        blocks, the last when Orca ends); `speech` reads it as it comes."""
        self.orca_output = os.path.join(self.scratch, "orca.out")
        with open(self.orca_output, "w") as output:
            return self.processes.start(
                "orca", ["orca", "--debug-file", speech.terminal], env=self.env,
                stdout=output, stderr=subprocess.STDOUT)


def take_orca_lock():
    """Waits until no other Orca test on the machine holds the lock, and
    takes it: it is held until this process ends. The wait blocks in the
    kernel, which hands the lock on as soon as it is let go, so a test
    waiting for it goes before one that starts later."""
    lock = os.open(ORCA_LOCK, os.O_RDONLY | os.O_CREAT, 0o644)

    def give_up(*_):
        raise Failure(f"gave up waiting for the other Orca tests on this machine after {ORCA_LOCK_SECONDS}s")
    previous = signal.signal(signal.SIGALRM, give_up)
    signal.alarm(ORCA_LOCK_SECONDS)
    try:
        fcntl.flock(lock, fcntl.LOCK_EX)
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, previous)


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


# The accessibility tree, as the test reads it to know when a step is done.

def application(name):
    import pyatspi
    for app in fresh(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def top_level(app, caption):
    return next((w for w in fresh(app) if w is not None and w.name == caption), None)


def listens_for_events(orca):
    """Whether a client of the accessibility bus (Orca, the only one) has
    asked the registry for the events it presents: Orca does so as it
    starts."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    try:
        events = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                               "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"),
                               Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    finally:
        bus.close_sync(None)
    # The registry spells them as on the bus ("Object:StateChanged:Showing").
    registered = {event.lower().replace("-", "").rstrip(":") for _, event in events}
    return orca.poll() is None and {"object:statechanged:showing", "window:activate"} <= registered


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


class Calculator:
    def __init__(self, app):
        import pyatspi
        self.pyatspi = pyatspi
        self.app = app
        self.window = top_level(app, CAPTION)
        self.boxes = {key: self.find(pyatspi.ROLE_TEXT, name) for key, name in ENTRY_NAMES.items()}

    def find(self, role, name, within=None):
        matches = [a for a in descendants(within or self.window) if a.getRole() == role and a.name == name]
        if len(matches) != 1:
            raise Failure(f"expected one {role.value_nick} named '{name}', found {len(matches)}")
        return matches[0]

    def focused(self, key):
        return fresh(self.boxes[key]).getState().contains(self.pyatspi.STATE_FOCUSED)

    def text(self, key):
        return text_of(fresh(self.boxes[key]))

    def menu_open(self, name):
        """Whether the drop-down menu `name` is shown."""
        return any(a.getRole() in (self.pyatspi.ROLE_MENU, self.pyatspi.ROLE_POPUP_MENU) and a.name == name
                   and fresh(a).getState().contains(self.pyatspi.STATE_SHOWING)
                   for a in descendants(self.app))

    def panel(self):
        panels = [a for a in descendants(self.window)
                  if a.getRole() == self.pyatspi.ROLE_LABEL and a.description == "Results"]
        return fresh(panels[0]).name if len(panels) == 1 else ""


# What Orca said.

SPEECH_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)$")
# The utterance ends with a quote and the voice Orca spoke it in.
SPEECH_END = re.compile(r"(?s)^(.*?)' ?(\{'.*\}|None)$")
CONTINUATION_INDENT = " " * 18


class Speech:
    """Orca's debug log as Orca writes it: kept in a file, and every
    utterance (SPEECH OUTPUT, which may run over several lines) in
    `utterances` as soon as it is logged."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.utterances = []
        self.lock = threading.Lock()
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.terminal = os.ttyname(self.slave)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        pending = b""
        current = None
        with open(self.log_path, "wb") as log_file:
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:  # the terminal was closed
                    break
                if not chunk:
                    break
                log_file.write(chunk)
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for raw in lines:
                    current = self.take(raw.decode("utf-8", "replace"), current)

    def take(self, line, current):
        """Takes one line of the log; returns the utterance still open."""
        if current is None:
            match = SPEECH_START.match(line)
            if not match:
                return None
            current = match.group(1)
        else:
            current += "\n" + (line[len(CONTINUATION_INDENT):] if line.startswith(CONTINUATION_INDENT) else line)
        end = SPEECH_END.match(current)
        if not end:
            return current
        with self.lock:
            self.utterances.append(end.group(1))
        return None

    def since(self, index):
        with self.lock:
            return list(self.utterances[index:])

    def count(self):
        with self.lock:
            return len(self.utterances)

    def close(self):
        """After Orca has ended: reads the rest of the log."""
        os.close(self.slave)
        self.reader.join(10)
        os.close(self.master)


class Step:
    def __init__(self, title, first):
        self.title = title
        self.first = first  # the index of its first utterance
        self.heard = []
        self.failures = []


class OrcaSpeechTest:
    """One walk: the session (screen, bus, speech), Orca, the program and
    what Orca said, with one method for each part of the walk."""

    def __init__(self, scratch, program_path, on_mutter=False):
        self.program_path = program_path
        self.name = os.path.basename(program_path)
        self.on_mutter = on_mutter
        self.processes = Processes()
        self.session = Session(scratch, self.processes)
        self.log_path = os.path.join(scratch, "orca-debug.log")
        self.pyatspi = None
        self.speech = None
        self.orca = None
        self.program = None
        self.app = None
        self.calc = None
        self.details = []
        self.steps = []
        self.began = time.monotonic()

    # The keyboard user.

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "150", *keys], env=self.session.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "80", text], env=self.session.env, check=True)

    def type_boxes(self, *texts):
        """Types each of `texts` into a box, Tab from one box to the next,
        and Enter after the last."""
        for index, text in enumerate(texts):
            if index:
                self.key("Tab")
            self.type(text)
        self.key("Return")

    def alt(self, key):
        # Alt held as a person holds it: the menu bar takes a shorter tap for
        # no tap at all.
        subprocess.run(["xdotool", "keydown", "alt", "sleep", "0.3", "key", key, "sleep", "0.1", "keyup", "alt"],
                       env=self.session.env, check=True)

    def alt_until_heard(self, key, check):
        """Alt+`key`, both held until Orca has said what `check` looks for
        (within a step's wait). Orca 43 takes the window where a key is
        released for the active window at once, while it deals with the
        window's activation only as its turn comes: a key let go before then
        (the F4 whose press the compositor took, or the Alt) loses the new
        window's announcement (seen on a loaded machine)."""
        first = self.speech.count()
        subprocess.run(["xdotool", "keydown", "alt", "sleep", "0.3", "keydown", key],
                       env=self.session.env, check=True)
        try:
            wait_for("Orca's announcement with the keys held", lambda: check(self.speech.since(first)))
        except Failure:
            pass  # the step says what Orca left out
        finally:
            subprocess.run(["xdotool", "keyup", key, "keyup", "alt"], env=self.session.env, check=True)

    def step(self, title, act, done=None, what=None, expect=(), never=()):
        """One thing the user does: `act` (keys), then waits until the
        program has done it (`done`, described by `what`) and until Orca has
        said each of `expect` (pairs of a description and a check of the
        step's utterances). `never` are checks that must not hold of what
        Orca said in the step."""
        step = Step(title, self.speech.count())
        self.steps.append(step)
        log(f"step: {title} ({time.monotonic() - self.began:.1f} s)")
        act()
        if done:
            wait_for(f"{what} after '{title}'", done)
        for description, check in expect:
            try:
                wait_for(f"Orca to say {description}", lambda c=check: c(self.speech.since(step.first)))
            except Failure:
                step.failures.append(f"Orca did not say {description}")
        time.sleep(SETTLE_SECONDS)
        for description, check in never:
            if check(self.speech.since(step.first)):
                step.failures.append(f"Orca said {description}")
        return step

    # What the program shows, as the steps wait for it.

    def window_up(self):
        if self.program.poll() is not None:
            raise Failure(f"{self.name} ended with status {self.program.returncode}")
        app = application(self.name)
        if app is not None and top_level(app, CAPTION) is not None:
            self.app = app
            return True
        return False

    def failure_box(self):
        return any(w is not None and w.getRole() in (self.pyatspi.ROLE_ALERT, self.pyatspi.ROLE_DIALOG)
                   for w in fresh(self.app))

    def contact_details(self):
        window = top_level(self.app, CONTACT_CAPTION)
        return window and [re.sub(r"\s+", " ", a.name).strip() for a in descendants(window)
                           if a.getRole() == self.pyatspi.ROLE_LABEL and a.name]

    def only_contact_closed(self):
        if self.program.poll() is not None:
            raise Failure(f"{self.name} ended with status {self.program.returncode} at Alt+F4")
        return top_level(self.app, CONTACT_CAPTION) is None and top_level(self.app, CAPTION) is not None

    def check_payback_kept(self, when):
        if self.calc.panel() != PAYBACK_PANEL:
            raise Failure(f"the panel changed {when}: {self.calc.panel()!r}")

    # The walk, in the order run() takes it.

    def start_session(self):
        session = self.session
        session.start_screen()
        session.start_bus()
        if self.on_mutter:
            session.start_mutter()
        session.start_speech()
        os.environ.update(session.env)
        # The accessibility library reads the bus address as it loads.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        import pyatspi
        self.pyatspi = pyatspi

    def orca_listening(self):
        if self.orca.poll() is not None:
            raise Failure(self.orca_ended())
        return listens_for_events(self.orca)

    def orca_ended(self):
        with open(self.session.orca_output, errors="replace") as output:
            return f"Orca ended with status {self.orca.returncode} before it was ready:\n{output.read()}"

    def start_orca(self):
        # Orca refuses to start beside another Orca of the same user (a
        # desktop's): wait for it to end.
        wait_for("no other Orca of this user running", lambda: not other_orcas(), START_SECONDS * 2)
        self.speech = Speech(self.log_path)
        self.orca = self.session.start_orca(self.speech)
        wait_for("Orca listening on the accessibility bus", self.orca_listening, START_SECONDS)
        # Orca says so once it is ready, after its listeners are in place;
        # a window that becomes active before then goes unannounced (seen on
        # a loaded machine). A user starts the program after hearing it.
        wait_for("Orca's \"Screen reader on.\"",
                 lambda: self.orca_listening() and any("Screen reader on" in said for said in self.speech.since(0)),
                 START_SECONDS)

    def start_program(self):
        program_env = dict(self.session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if self.on_mutter:
            program_env.update(QT_QPA_PLATFORM="wayland", XDG_CURRENT_DESKTOP="GNOME")
        # The sanitizer build's settings, where the test runs under it.
        program_env.update({name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")})

        def start():
            self.program = self.processes.start("energy-savings", [self.program_path], env=program_env)
        self.step("start the program", start, self.window_up, "its window",
                  expect=[("the window's caption", said(CAPTION)),
                          ("the Size box", said("Size of Exchanger (BTU/hour) text"))])
        self.calc = Calculator(self.app)

    def calculate(self):
        calc = self.calc
        self.step("fill in the five boxes, Enter", lambda: self.type_boxes("1000000", "10", "80", "24", "365"),
                  lambda: calc.panel().startswith("Cost Savings:"), "the savings table in the panel",
                  expect=[("the savings table", said("Cost Savings:", "For One Year:", "$109,500.00", "For 5 Years:",
                                                     "$547,500.00", "For 10 Years:", "$1,095,000.00",
                                                     "For 15 Years:", "$1,642,500.00"))])
        self.step("Enter again", lambda: self.key("Return"),
                  expect=[("the savings table again", said("Cost Savings:", "$109,500.00", "$1,642,500.00"))])

    def cost_recovery(self):
        calc = self.calc
        self.step("Tab, Cost 219000, Alt+O", lambda: (self.key("Tab"), self.type("219000"), self.alt("o")),
                  lambda: calc.panel().startswith("The cost of the exchanger"), "the payback in the panel",
                  expect=[("the payback", said("The cost of the exchanger will be",
                                               "recovered by the energy savings in: 2.00 years."))])

    def back_to_size(self):
        calc = self.calc
        self.step("Shift+Tab back to Size", lambda: self.key(*["shift+Tab"] * 5),
                  lambda: calc.focused("size"), "the focus in the Size box",
                  expect=[("the Size box", said("Size of Exchanger (BTU/hour) text")),
                          ("1000000 whole", said_whole("1000000"))],
                  never=[("1000000 cut to 100000", said_whole("100000"))])

    def reset(self):
        calc = self.calc
        self.step("Tab to Rate, Alt+R", lambda: (self.key("Tab"), self.alt("r")),
                  lambda: calc.focused("size") and calc.text("size") == "" and calc.text("rate") == "",
                  "empty boxes and the focus in Size",
                  expect=[("that the entries are cleared", said("Entries cleared. Size of Exchanger"))])

    def empty_box(self):
        self.step("Enter with the Size box empty", lambda: self.key("Return"),
                  expect=[("which box is empty", said("Size of Exchanger is empty"))])

    def wrong_rate(self):
        calc = self.calc
        self.step("Size 1000000, Rate abc and the rest, Enter",
                  lambda: self.type_boxes("1000000", "abc", "80", "24", "365"),
                  self.failure_box, "the failure box", expect=[("the failure box", said("alert"))])
        self.step("OK on the failure box", lambda: self.key("Return"),
                  lambda: not self.failure_box() and calc.focused("rate"), "the focus back in Rate",
                  expect=[("the Rate box", said("Rate of Energy ($/1,000,000 BTU) text")),
                          ("abc whole", said_whole("abc"))],
                  never=[("abc cut to ab", said_whole("ab"))])

    def comments(self):
        calc = self.calc
        # A user waits for each focus to be spoken before the next key; Orca
        # says nothing for a box the focus has already left again.
        self.step("Tab to Comments, type", lambda: (self.key(*["Tab"] * 5), self.type("north wing")),
                  lambda: calc.focused("comments") and calc.text("comments") == "north wing", "the comment",
                  expect=[("the Comments box", said("Comments text"))])
        self.step("Shift+Tab", lambda: self.key("shift+Tab"), lambda: calc.focused("cost"), "the focus in Cost",
                  expect=[("the Cost box", said("Cost of Exchanger text"))])
        self.step("Tab back into Comments", lambda: self.key("Tab"), lambda: calc.focused("comments"),
                  "the focus in Comments",
                  expect=[("the Comments box", said("Comments text")), ("the whole comment", said_whole("north wing"))],
                  never=[("the comment cut", said_whole("north win"))])

    def menu_bar_and_out(self):
        calc = self.calc
        # F10 and Esc, Esc: into the menus and out again, never to Exit.
        self.step("F10", lambda: self.key("F10"), lambda: calc.menu_open("File"), "the File menu",
                  expect=[("the File menu's item Print", said("Print"))])
        self.step("Esc", lambda: self.key("Escape"), lambda: not calc.menu_open("File"), "the File menu to close",
                  expect=[("File on the menu bar", said("File"))], never=[("the farewell", said("Thank you"))])
        self.step("Esc", lambda: self.key("Escape"), lambda: calc.focused("comments"), "the focus back in Comments",
                  expect=[("the Comments box", said("Comments text"))],
                  never=[("the farewell", said("Thank you"))])
        if top_level(self.app, "Thank You") is not None or self.program.poll() is not None:
            raise Failure("Esc in the menu bar reached Exit")

    def contact_window(self):
        calc = self.calc
        # F10, Right, Enter: to the contact window.
        self.step("F10", lambda: self.key("F10"), lambda: calc.menu_open("File"), "the File menu",
                  expect=[("the File menu's item Print", said("Print"))])
        self.step("Right", lambda: self.key("Right"), lambda: not calc.menu_open("File"), "the File menu to close",
                  expect=[("Contact Us", said("Contact Us"))])
        details = self.details
        opened = self.step("Enter on Contact Us", lambda: self.key("Return"),
                           lambda: details.extend(self.contact_details() or []) or details, "the contact window",
                           expect=[("the contact window", said(CONTACT_CAPTION))])
        if not any(text.startswith("Tel: ") for text in details):
            raise Failure(f"the contact window shows no telephone number: {details}")
        opened.failures += [f"Orca did not say the detail '{text}'"
                            for text in details if not said_spaced(text)(self.speech.since(opened.first))]
        self.check_payback_kept("on the way to the contact window")

    def where_am_i(self):
        self.step("Where am I (keypad Enter) in the contact window", lambda: self.key("KP_Enter"),
                  expect=[(f"the detail '{text}' again", said_spaced(text)) for text in self.details])

    def alt_f4_in_contact_window(self):
        # The compositor closes the active window on Alt+F4: the contact
        # window, never the calculator, which comes back as it was, the
        # keyboard in its Size box. Orca tells the user so by the calculator's
        # caption, or, where it took the F4 for a key typed in the calculator
        # before it dealt with the calculator's activation (its events come
        # in either order on a loaded machine), by the Size box alone.
        back = said_either(said(CAPTION), said(ENTRY_NAMES["size"]))
        self.step("Alt+F4 in the contact window", lambda: self.alt_until_heard("F4", back),
                  self.only_contact_closed,
                  "the contact window to close, the calculator still there",
                  expect=[("the calculator's caption or its Size box", back)])
        self.check_payback_kept("at Alt+F4")

    def report(self):
        failures = []
        everything = self.speech.since(0)
        for step, following in zip(self.steps, self.steps[1:] + [None]):
            # What Orca said from the step's keys to the next step's.
            step.heard = everything[step.first:following.first if following else None]
            log(f"\n{step.title}: Orca said")
            for utterance in step.heard:
                log("    SPEECH OUTPUT: '" + utterance.replace("\n", "\n                   ") + "'")
            failures += [f"{step.title}: {failure}" for failure in step.failures]
        if failures:
            log("\nFAIL:\n  " + "\n  ".join(failures))
            return 1
        log("\nOrca said all that was expected.")
        return 0

    def end(self):
        # Orca writes the last of its log as it ends.
        self.processes.end(self.orca)
        self.speech.close()
        self.processes.end(self.program)
        return self.report()

    def run(self):
        """The walk, one part after another. A Failure ends it at once;
        main() then reports what Orca said until then."""
        take_orca_lock()
        self.start_session()
        self.start_orca()
        self.start_program()
        self.calculate()
        self.cost_recovery()
        self.back_to_size()
        self.reset()
        self.empty_box()
        self.wrong_rate()
        self.comments()
        self.menu_bar_and_out()
        self.contact_window()
        self.where_am_i()
        if self.on_mutter:
            self.alt_f4_in_contact_window()
        return self.end()


# Checks of a step's utterances.

def said(*texts):
    """Whether the utterances contain each of `texts`, each within one."""
    return lambda lines: all(any(text in line for line in lines) for text in texts)


def said_either(*checks):
    """Whether the utterances pass at least one of `checks`."""
    return lambda lines: any(check(lines) for check in checks)


def said_spaced(text):
    """Whether the utterances, runs of blanks and line breaks aside, contain `text`."""
    wanted = re.sub(r"\s+", " ", text).strip()
    return lambda lines: wanted in re.sub(r"\s+", " ", " ".join(lines))


def said_whole(value):
    """Whether `value` was said as a word of its own (not as part of a longer one)."""
    word = re.compile(r"(?<!\w)" + re.escape(value) + r"(?!\w)")
    return lambda lines: any(word.search(line) for line in lines)


def main():
    program_path = os.path.abspath(sys.argv[1])
    on_mutter = sys.argv[2:] == ["mutter"]
    tools = ("Xvfb", "dbus-daemon", "speech-dispatcher", "orca", "xdotool") + (("mutter", "xwininfo") if on_mutter else ())
    for tool in tools:
        if shutil.which(tool) is None:
            log(f"FAIL: {tool} is not installed")
            return 1
    scratch = tempfile.mkdtemp(prefix="orca-speech-")
    test = OrcaSpeechTest(scratch, program_path, on_mutter)
    try:
        return test.run()
    except Failure as failure:
        test.processes.end_all()
        if test.speech is not None:
            test.speech.close()
            test.report()
        log(f"FAIL: {failure}")
        return 1
    finally:
        test.processes.end_all()
        if os.environ.get("ORCA_TEST_KEEP"):
            log(f"kept: {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
