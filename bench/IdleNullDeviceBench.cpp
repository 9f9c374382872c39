// The idle editor on ALSA's plain null device, which calls back as fast as the program takes its
// buffers: its resident memory and the longest stall of its main loop over a span of seconds, and
// how long a SIGTERM then takes to end it. The main loop is timed with the window manager's ping
// (_NET_WM_PING), which the toolkit answers from its main loop. The watch ends early once the
// editor holds 5 GB, above what its caches may hold with an opened project (2 GiB of renderings and
// 2 GiB of media pages), so that a flood does not take the machine's memory.
// Given a file, the editor opens it as one handed over by the desktop, and the watch says when the
// resident memory last grew. Usage: bench_idle_null_device <editor program> [seconds, 60 by default]
// [file to open]; needs DISPLAY.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long kCapKb = 5L * 1024 * 1024;

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

pid_t StartEditor(const std::string& program, const fs::path& scratch, const char* file) {
    for (const char* folder : {"home", "config", "tmp"})
        fs::create_directories(scratch / folder);
    std::ofstream(scratch / "home/.asoundrc")
        << "pcm.!default { type asym; playback.pcm \"null\" capture.pcm \"null\" }\n";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", (scratch / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
        if (chdir((scratch / "home").c_str()) != 0 || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execl(program.c_str(), program.c_str(), file, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// A top-level window of the process that takes part in the ping protocol.
Window FindWindow(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XWindowAttributes attributes;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// Sends a ping and waits for its answer; answers the wait, or a negative duration when none came
// before the deadline.
double PingSeconds(Display* display, Window window, long serial, double deadline) {
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(XInternAtom(display, "_NET_WM_PING", False));
    ping.xclient.data.l[1] = serial;
    ping.xclient.data.l[2] = long(window);
    const auto sent = Clock::now();
    XSendEvent(display, window, False, NoEventMask, &ping);
    XFlush(display);
    while (std::chrono::duration<double>(Clock::now() - sent).count() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.data.l[1] == serial)
                return std::chrono::duration<double>(Clock::now() - sent).count();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <editor program> [seconds] [file to open]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60.0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const fs::path scratch = fs::temp_directory_path() / ("idle-null-" + std::to_string(getpid()));
    const char* file = argc > 3 ? argv[3] : nullptr;
    // The editor starts in a home of its own, so a program named from here is found from anywhere.
    const pid_t editor = StartEditor(fs::absolute(argv[1]).string(), scratch, file);

    Window window = 0;
    const auto started = Clock::now();
    while (!(window = FindWindow(display, editor)) && Clock::now() - started < std::chrono::minutes(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!window) {
        std::fprintf(stderr, "the editor showed no window\n");
        kill(editor, SIGKILL);
        return 1;
    }
    double longestStall = 0.0;
    long largestKb = 0;
    bool unanswered = false;
    double watched = 0.0;
    double lastGrowth = 0.0;
    long shownKb = 0;
    const auto shown = Clock::now();
    for (long serial = 1; (watched = std::chrono::duration<double>(Clock::now() - shown).count()) < seconds &&
                          largestKb < kCapKb;
         ++serial) {
        const double left = seconds - watched;
        const double wait = PingSeconds(display, window, serial, std::max(left, 0.1));
        const long residentKb = ResidentKb(editor);
        if (shownKb == 0)
            shownKb = residentKb;
        // Growth beyond the allocator's small changes.
        if (residentKb > largestKb + 4096)
            lastGrowth = std::chrono::duration<double>(Clock::now() - shown).count();
        largestKb = std::max(largestKb, residentKb);
        if (wait < 0) {
            unanswered = true;
            longestStall = std::max(longestStall, left);
            break;
        }
        longestStall = std::max(longestStall, wait);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const long endKb = ResidentKb(editor);
    const auto signalled = Clock::now();
    kill(editor, SIGTERM);
    int status = 0;
    double endSeconds = -1.0;
    while (Clock::now() - signalled < std::chrono::seconds(30)) {
        if (waitpid(editor, &status, WNOHANG) == editor) {
            endSeconds = std::chrono::duration<double>(Clock::now() - signalled).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (endSeconds < 0) {
        kill(editor, SIGKILL);
        waitpid(editor, &status, 0);
    }
    std::printf("idle on null for %.0f s%s%s%s: resident %ld MB as the window showed, largest %ld MB "
                "(last grown %.0f s after the window showed), at the end %ld MB; main loop's longest stall "
                "%.3f s%s; SIGTERM ended it in %s\n",
                watched, file ? " with " : "", file ? file : "",
                largestKb >= kCapKb ? " (ended at the 5 GB cap)" : "", shownKb / 1024, largestKb / 1024,
                lastGrowth, endKb / 1024, longestStall, unanswered ? " (a ping unanswered)" : "",
                endSeconds < 0 ? "no time (killed after 30 s)" : (std::to_string(endSeconds) + " s").c_str());
    XCloseDisplay(display);
    fs::remove_all(scratch);
    return 0;
}
