// Starts a program and reports how long it takes until its first top-level
// window is mapped, and its peak memory a while after that.
//
//   bench_map_wait [--settle-ms N] [--timeout-ms N] -- program [args...]
//
// Prints one line: "map_ms=<ms> peak_kib=<VmHWM> rss_kib=<VmRSS>", the
// memory read from /proc N ms (default 1000) after the window was mapped.
// The program is then ended with SIGTERM. Needs an X server without a window
// manager (Xvfb), where a mapped top-level window is a mapped child of the
// root window.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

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
    std::fprintf(stderr, "usage: bench_map_wait [--settle-ms N] [--timeout-ms N] -- program [args...]\n");
    return 2;
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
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
        std::fprintf(stderr, "bench_map_wait: cannot open the X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_map_wait: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror("bench_map_wait: exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    bool mapped = false;
    Clock::time_point mappedAt;
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mappedAt = Clock::now();
                mapped = true;
            }
        }
        if (mapped)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "bench_map_wait: %s ended before mapping a window\n", argv[first]);
            return 1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "bench_map_wait: no window mapped within %d ms\n", timeoutMs);
            stop(child);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(std::min<long>(left.count(), 50)));
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = statusKib(child, "VmHWM");
    const long rss = statusKib(child, "VmRSS");
    stop(child);
    XCloseDisplay(display);

    const double mapMs = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    std::printf("map_ms=%.2f peak_kib=%ld rss_kib=%ld\n", mapMs, peak, rss);
    return 0;
}
