// Start-up time measured from outside: an X11 client that starts a program,
// watches the root window for the program's new top-level window and waits
// for that window's first Expose. The time of a run is from just before the
// process is spawned to the moment the Expose is read. The programs are
// started in turn (game, yardstick, game, ...) after one warm-up run of each
// and killed once their window shows its first painted frame (below).
//   zz_startup_bench [-n RUNS] GAME YARDSTICK
// Runs in the current folder, on the X display of the environment
// (bench/startup.sh sets up a folder and Xvfb). Prints both medians and the
// ratio game / yardstick, for the Expose and for the first painted frame, and
// what each program had spent by its Expose: processor time (the scheduler's
// count over all its threads) and page faults. With ZZ_STARTUP_TRACE set it
// also writes "trace PID SPAWN_NS EXPOSE_NS" (CLOCK_MONOTONIC) for each run to
// stderr, to cut a system-wide profile (perf record -k mono) at each Expose.
//
// The race: the new window may be mapped and exposed before this client has
// selected Expose events on it. The root's SubstructureNotify (selected before
// the spawn) reports every create and map; after selecting Expose on a new
// window the client asks for the window's attributes. Events and replies
// arrive in the order the server made them, and without a window manager the
// server sends the map's Expose in the same request as the MapNotify. So a
// window whose MapNotify came before that reply without an Expose was mapped
// before the selection: its Expose was missed and the MapNotify's arrival, the
// same instant on the server, stands for it (counted and printed).
//
// The Expose says the window is on the screen, not that anything is drawn in
// it: a program can map its window first and do its work before its first
// paint. So each run also times the first painted frame: from the Expose on,
// three full-width rows of the window (at a quarter, half and three
// quarters of its height) are read back every millisecond until they are no
// longer one colour. Both programs paint their whole window at once, and
// those rows cross the yardstick's word and the game's board.
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

constexpr long long kTimeoutNs = 20'000'000'000LL;

// The processor time all threads of the process have run so far, from the
// scheduler's own count (nanoseconds, unlike the clock ticks of its stat), or
// -1 when it cannot be read.
double RunTimeMs(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(folder.c_str());
    if (!tasks) return -1;
    long long ns = 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        FILE* f = std::fopen((folder + "/" + task->d_name + "/schedstat").c_str(), "r");
        if (!f) continue;
        long long onCpu = 0;
        if (std::fscanf(f, "%lld", &onCpu) == 1) ns += onCpu;
        std::fclose(f);
    }
    closedir(tasks);
    return static_cast<double>(ns) / 1e6;
}

// The page faults the process has taken so far (its stat's minflt, field 10),
// or -1.
double PageFaults(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return -1;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* after = read ? std::strrchr(line, ')') : nullptr; // the name may hold spaces
    long long minflt = -1;
    if (!after || std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %lld", &minflt) != 1)
        return -1;
    return static_cast<double>(minflt);
}

struct TRun {
    double Ms = -1;           // spawn to first Expose; negative when none came
    double PaintMs = -1;      // spawn to the first painted frame; negative when none came
    double CpuMs = 0;         // the processor time the program took until it was killed
    double ExposeCpuMs = -1;  // the processor time it had taken when its Expose was read
    double ExposeFaults = -1; // the page faults it had taken by then
    bool FromMap = false;     // the Expose was missed and the map's arrival stands for it
    const char* Why = "";     // why there is no time
};

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using TReply = std::unique_ptr<T, TFree>;

class TWatcher {
public:
    TWatcher() {
        int screenNumber = 0;
        Connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(Connection)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(Connection));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) return;
        Root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        TReply<xcb_generic_error_t> error(xcb_request_check(
            Connection,
            xcb_change_window_attributes_checked(Connection, Root, XCB_CW_EVENT_MASK, &mask)));
        Ok = !error;
    }
    ~TWatcher() { xcb_disconnect(Connection); }
    TWatcher(const TWatcher&) = delete;
    TWatcher& operator=(const TWatcher&) = delete;

    bool Usable() const { return Ok; }

    TRun TimeOneRun(const char* program) {
        Drain();
        char* argv[] = {const_cast<char*>(program), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const long long start = MonotonicNs();
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        TRun run;
        if (spawned != 0) {
            run.Why = "cannot start the program";
            return run;
        }
        xcb_window_t window = 0;
        const long long exposed = WaitForFirstExpose(pid, start, run, window);
        if (exposed > 0) {
            run.Ms = static_cast<double>(exposed - start) / 1e6;
            run.ExposeCpuMs = RunTimeMs(pid);
            run.ExposeFaults = PageFaults(pid);
            if (std::getenv("ZZ_STARTUP_TRACE"))
                std::fprintf(stderr, "trace %d %lld %lld\n", static_cast<int>(pid), start, exposed);
            const long long painted = WaitForFirstFrame(window, start, run);
            if (painted > 0) run.PaintMs = static_cast<double>(painted - start) / 1e6;
        }
        kill(pid, SIGKILL);
        rusage usage{};
        wait4(pid, nullptr, 0, &usage);
        run.CpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        return run;
    }

private:
    // What is known of a new child of the root.
    struct TWindow {
        bool Selected = false;     // Expose selected, attributes asked
        unsigned int Sequence = 0; // of that attributes request
        long long MappedAt = 0;    // when its MapNotify was read
    };

    void Drain() {
        xcb_flush(Connection);
        while (xcb_generic_event_t* e = xcb_poll_for_event(Connection)) std::free(e);
    }

    bool ExposeQueued(xcb_window_t window) {
        bool found = false;
        while (xcb_generic_event_t* e = xcb_poll_for_queued_event(Connection)) {
            if ((e->response_type & 0x7F) == XCB_EXPOSE &&
                reinterpret_cast<xcb_expose_event_t*>(e)->window == window)
                found = true;
            std::free(e);
        }
        return found;
    }

    // The time the window's rows first showed more than one colour, or 0.
    long long WaitForFirstFrame(xcb_window_t window, long long start, TRun& run) {
        TReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, window), nullptr));
        if (!geometry || geometry->width == 0 || geometry->height < 4) {
            run.Why = "the exposed window has no size";
            return 0;
        }
        const int height = geometry->height;
        for (;;) {
            bool painted = false, first = true;
            uint32_t colour = 0;
            for (const int y : {height / 4, height / 2, 3 * height / 4}) {
                TReply<xcb_get_image_reply_t> row(xcb_get_image_reply(
                    Connection,
                    xcb_get_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                  static_cast<int16_t>(y), geometry->width, 1, ~0u),
                    nullptr));
                if (!row) {
                    run.Why = "cannot read the window back";
                    return 0;
                }
                const uint8_t* data = xcb_get_image_data(row.get());
                const int length = xcb_get_image_data_length(row.get());
                for (int i = 0; i + 4 <= length && !painted; i += 4) {
                    uint32_t pixel = 0;
                    std::memcpy(&pixel, data + i, 4);
                    pixel &= 0xFFFFFFu;
                    if (first) colour = pixel, first = false;
                    painted = pixel != colour;
                }
            }
            const long long now = MonotonicNs();
            if (painted) return now;
            if (now - start > kTimeoutNs) {
                run.Why = "nothing painted within 20 s";
                return 0;
            }
            usleep(1000);
        }
    }

    // The time the first top-level window of the program was exposed, or 0.
    long long WaitForFirstExpose(pid_t pid, long long start, TRun& run, xcb_window_t& window) {
        std::map<xcb_window_t, TWindow> windows;
        const int fd = xcb_get_file_descriptor(Connection);
        for (;;) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(Connection)) {
                const long long now = MonotonicNs();
                TReply<xcb_generic_event_t> event(raw);
                switch (event->response_type & 0x7F) {
                case XCB_CREATE_NOTIFY: {
                    const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                    if (e->parent != Root) break;
                    const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
                    xcb_change_window_attributes(Connection, e->window, XCB_CW_EVENT_MASK, &mask);
                    TWindow& w = windows[e->window];
                    w.Selected = true;
                    w.Sequence = xcb_get_window_attributes(Connection, e->window).sequence;
                    xcb_flush(Connection);
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                    auto w = windows.find(e->window);
                    if (w != windows.end()) w->second.MappedAt = now;
                    break;
                }
                case XCB_EXPOSE: {
                    const auto* e = reinterpret_cast<xcb_expose_event_t*>(raw);
                    if (windows.count(e->window)) {
                        window = e->window;
                        return now;
                    }
                    break;
                }
                case 0: {
                    // An error: a window that went away before it was asked about.
                    const auto* e = reinterpret_cast<xcb_generic_error_t*>(raw);
                    for (auto& [id, w] : windows)
                        if (w.Selected && w.Sequence == e->sequence) w.Selected = false;
                    break;
                }
                default:
                    break;
                }
            }
            // The attributes' replies: a window already mapped by then whose
            // Expose has not come was mapped before Expose was selected.
            for (auto& [id, w] : windows) {
                if (!w.Selected) continue;
                xcb_get_window_attributes_cookie_t cookie{w.Sequence};
                xcb_generic_error_t* error = nullptr;
                void* reply = nullptr;
                if (!xcb_poll_for_reply(Connection, cookie.sequence, &reply, &error)) continue;
                std::free(error);
                TReply<xcb_get_window_attributes_reply_t> attributes(
                    static_cast<xcb_get_window_attributes_reply_t*>(reply));
                w.Selected = false;
                if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED &&
                    w.MappedAt > 0) {
                    // An Expose read with the reply is still queued; the map,
                    // read at the same time, gives the time either way.
                    run.FromMap = !ExposeQueued(id);
                    window = id;
                    return w.MappedAt;
                }
            }
            if (xcb_connection_has_error(Connection)) {
                run.Why = "lost the display";
                return 0;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                run.Why = "the program ended before its window was exposed";
                return 0;
            }
            if (MonotonicNs() - start > kTimeoutNs) {
                run.Why = "no window exposed within 20 s";
                return 0;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 5);
        }
    }

    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = 0;
    bool Ok = false;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintFigures(const char* name, const std::vector<double>& ms) {
    std::printf("%-10s median %7.1f ms  (min %.1f, max %.1f)\n", name, Median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[arg + 1]));
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: zz_startup_bench [-n RUNS] GAME YARDSTICK\n");
        return 2;
    }
    const char* const programs[2] = {argv[arg], argv[arg + 1]};
    TWatcher watcher;
    if (!watcher.Usable()) {
        std::fprintf(stderr, "zz_startup_bench: cannot watch the root window of the display\n");
        return 1;
    }
    std::vector<double> ms[2], paint[2], cpu[2], exposeCpu[2], exposeFaults[2], ratios, paintRatios;
    int fromMap = 0;
    for (int i = -1; i < runs; ++i) {
        double pair[2], pairPaint[2], pairCpu[2];
        for (int k = 0; k < 2; ++k) {
            const TRun run = watcher.TimeOneRun(programs[k]);
            if (run.Ms < 0 || run.PaintMs < 0) {
                std::fprintf(stderr, "zz_startup_bench: %s: %s\n", programs[k], run.Why);
                return 1;
            }
            pair[k] = run.Ms;
            pairPaint[k] = run.PaintMs;
            pairCpu[k] = run.CpuMs;
            // Figures the system would not give are left out.
            if (i >= 0 && run.ExposeCpuMs >= 0) exposeCpu[k].push_back(run.ExposeCpuMs);
            if (i >= 0 && run.ExposeFaults >= 0) exposeFaults[k].push_back(run.ExposeFaults);
            if (i >= 0) fromMap += run.FromMap;
        }
        if (i < 0) continue; // the warm-up
        ms[0].push_back(pair[0]);
        ms[1].push_back(pair[1]);
        paint[0].push_back(pairPaint[0]);
        paint[1].push_back(pairPaint[1]);
        paintRatios.push_back(pairPaint[0] / pairPaint[1]);
        cpu[0].push_back(pairCpu[0]);
        cpu[1].push_back(pairCpu[1]);
        ratios.push_back(pair[0] / pair[1]);
    }
    std::printf("exec to the first Expose of the new top-level window\n");
    std::printf("runs: %d each, alternating, after one warm-up\n", runs);
    PrintFigures("game", ms[0]);
    PrintFigures("yardstick", ms[1]);
    std::printf("ratio of medians %.2f, median of pairwise ratios %.2f\n",
                Median(ms[0]) / Median(ms[1]), Median(ratios));
    if (!exposeCpu[0].empty() && !exposeCpu[1].empty())
        std::printf("processor time to the Expose: game median %.1f ms, yardstick median %.1f "
                    "ms, ratio %.2f\n",
                    Median(exposeCpu[0]), Median(exposeCpu[1]),
                    Median(exposeCpu[0]) / Median(exposeCpu[1]));
    if (!exposeFaults[0].empty() && !exposeFaults[1].empty())
        std::printf("page faults to the Expose: game median %.0f, yardstick median %.0f\n",
                    Median(exposeFaults[0]), Median(exposeFaults[1]));
    std::printf("exec to the first painted frame (read back every millisecond)\n");
    PrintFigures("game", paint[0]);
    PrintFigures("yardstick", paint[1]);
    std::printf("ratio of medians %.2f, median of pairwise ratios %.2f\n",
                Median(paint[0]) / Median(paint[1]), Median(paintRatios));
    // Less sensitive to a busy machine than the wall clock: the processor time
    // each program used, its start included, until it was killed just after
    // its first painted frame.
    std::printf("processor time: game median %.1f ms, yardstick median %.1f ms, ratio %.2f\n",
                Median(cpu[0]), Median(cpu[1]), Median(cpu[0]) / Median(cpu[1]));
    if (fromMap)
        std::printf("%d of %d Exposes came before the window could be watched: their map "
                    "stood for them\n",
                    fromMap, 2 * runs);
    return 0;
}
