// Preloaded into a test program (LD_PRELOAD) to make a rare race of Qt's
// Wayland plugin common. Qt answers a compositor's frame callback on a
// thread of its own, and the answer starts by destroying the callback
// (wl_proxy_destroy()) while the window still counts it as awaited. Here
// every Wayland object destroyed on a thread other than the main one is
// destroyed a few milliseconds late, and the only such thread that destroys
// objects is that frame thread: each answer lasts that much longer, and a
// window that the main thread closes meanwhile has its callback destroyed
// twice and is freed under the answer. A test can ask whether an answer is
// under way (energy_frame_answers_under_way()) and close a window right then.
// ENERGY_FRAME_ANSWER_DELAY_US sets the delay (default 10000).

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

struct wl_proxy;

namespace {

using ProxyDestroy = void (*)(wl_proxy *);

pthread_t mainThread;
std::chrono::microseconds delay{10000};
std::atomic<int> answersUnderWay{0};

[[gnu::constructor]] void rememberMainThread()
{
    mainThread = pthread_self();
    if (const char *text = std::getenv("ENERGY_FRAME_ANSWER_DELAY_US"); text && *text)
        delay = std::chrono::microseconds(std::strtol(text, nullptr, 10));
}

// The real function, looked up at the first call: libwayland-client comes
// with Qt's Wayland plugin, loaded on its own (not into the global scope
// that RTLD_NEXT searches) after this library has started.
ProxyDestroy realProxyDestroy()
{
    static const ProxyDestroy real = [] {
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        void *function = library ? dlsym(library, "wl_proxy_destroy") : nullptr;
        if (!function)
            std::abort();
        return reinterpret_cast<ProxyDestroy>(function);
    }();
    return real;
}

} // namespace

extern "C" [[gnu::visibility("default")]] void wl_proxy_destroy(wl_proxy *proxy)
{
    if (pthread_equal(pthread_self(), mainThread) == 0 && delay.count() > 0) {
        ++answersUnderWay;
        std::this_thread::sleep_for(delay);
        realProxyDestroy()(proxy);
        --answersUnderWay;
        return;
    }
    realProxyDestroy()(proxy);
}

// How many answers to frame callbacks are being made slow right now.
extern "C" [[gnu::visibility("default")]] int energy_frame_answers_under_way()
{
    return answersUnderWay.load();
}
