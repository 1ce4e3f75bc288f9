// Starts a program and reports how long it takes until its first top-level
// window is mapped and until the program first draws into that window (what
// the user sees first), and its peak memory a while after the map.
//
//   bench_first_paint [--settle-ms N] [--timeout-ms N] -- program [args...]
//
// Prints one line:
//   "map_ms=<ms> paint_ms=<ms> peak_kib=<VmHWM> rss_kib=<VmRSS>"
// with the times counted from the fork and the memory read from /proc N ms
// (default 1000) after the map. The program is then ended with SIGTERM.
//
// Needs an X server without a window manager (Xvfb), where a top-level
// window is a child of the root window, and the X DAMAGE extension. Every
// window created on the root gets a damage object as soon as its creation is
// reported, that is before it can be mapped; the first damage report after
// the map is the first drawing into the window. Toolkits that create their
// windows with no background (Qt does) draw the first pixels themselves, so
// the server's own background painting does not count as a first frame.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long statusKib(pid_t pid, const std::string &key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_first_paint [--settle-ms N] [--timeout-ms N] -- program [args...]\n");
    return 2;
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Damage objects on a window that may already be gone raise BadDrawable or
// BadDamage; such windows never map, so those errors are of no interest.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int settleMs = 1000;
    int timeoutMs = 30000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage();
        if (arg == "--settle-ms")
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--timeout-ms")
            timeoutMs = std::atoi(argv[++first]);
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_first_paint: cannot open the X display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_first_paint: the X server has no DAMAGE extension\n");
        return 1;
    }
    int damageMajor = 1;
    int damageMinor = 1;
    XDamageQueryVersion(display, &damageMajor, &damageMinor);
    XSetErrorHandler(ignoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_first_paint: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror("bench_first_paint: exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    std::vector<Damage> damages;
    Window mappedWindow = None;
    Clock::time_point mappedAt;
    Clock::time_point paintedAt;
    bool painted = false;
    while (!painted) {
        while (!painted && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Read the clock before anything else: the event has just arrived.
            const Clock::time_point now = Clock::now();
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                damages.push_back(XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
                XFlush(display);
            } else if (event.type == MapNotify && mappedWindow == None && !event.xmap.override_redirect) {
                mappedWindow = event.xmap.window;
                mappedAt = now;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (mappedWindow != None && damage.drawable == mappedWindow) {
                    paintedAt = now;
                    painted = true;
                }
            }
        }
        if (painted)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "bench_first_paint: %s ended before drawing a window\n", argv[first]);
            return 1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "bench_first_paint: no window %s within %d ms\n",
                         mappedWindow == None ? "mapped" : "drawn", timeoutMs);
            stop(child);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(std::min<long>(left.count(), 50)));
    }

    std::this_thread::sleep_until(mappedAt + std::chrono::milliseconds(settleMs));
    const long peak = statusKib(child, "VmHWM");
    const long rss = statusKib(child, "VmRSS");
    stop(child);
    XCloseDisplay(display);

    std::printf("map_ms=%.2f paint_ms=%.2f peak_kib=%ld rss_kib=%ld\n", msBetween(start, mappedAt),
                msBetween(start, paintedAt), peak, rss);
    return 0;
}
