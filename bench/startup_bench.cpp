// Start-up time, from exec to the main window's first paint, of the game
// beside a minimal Qt Widgets window. Each program is started in turn (game,
// yardstick, game, ...) after one warm-up run of each; the time of a run is
// the monotonic clock printed by the program's first-paint probe minus the
// clock just before the process was spawned.
//   zz_startup_bench [-n RUNS] GAME MINIMAL
// Runs in the current folder, on whatever display the environment gives
// (bench/startup.sh sets up a folder and Xvfb). Prints both medians and the
// ratio game / minimal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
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

// One run: milliseconds from spawn to the first paint, or a negative value
// when the program did not report one.
double TimeOneRun(const char* program) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::size_t at = text.find("first-paint ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const long long painted = std::atoll(text.c_str() + at + 12);
    return static_cast<double>(painted - start) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[arg + 1]));
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: zz_startup_bench [-n RUNS] GAME MINIMAL\n");
        return 2;
    }
    const char* game = argv[arg];
    const char* minimal = argv[arg + 1];
    if (TimeOneRun(game) < 0 || TimeOneRun(minimal) < 0) {
        std::fprintf(stderr, "a program did not report its first paint\n");
        return 1;
    }
    std::vector<double> gameMs, minimalMs, ratios;
    for (int i = 0; i < runs; ++i) {
        const double g = TimeOneRun(game);
        const double m = TimeOneRun(minimal);
        if (g < 0 || m < 0) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
        gameMs.push_back(g);
        minimalMs.push_back(m);
        ratios.push_back(g / m);
    }
    std::printf("runs: %d each, alternating, after one warm-up\n", runs);
    std::printf("game     median %7.1f ms  (min %.1f, max %.1f)\n", Median(gameMs),
                *std::min_element(gameMs.begin(), gameMs.end()),
                *std::max_element(gameMs.begin(), gameMs.end()));
    std::printf("minimal  median %7.1f ms  (min %.1f, max %.1f)\n", Median(minimalMs),
                *std::min_element(minimalMs.begin(), minimalMs.end()),
                *std::max_element(minimalMs.begin(), minimalMs.end()));
    std::printf("ratio of medians %.2f, median of pairwise ratios %.2f\n",
                Median(gameMs) / Median(minimalMs), Median(ratios));
    return 0;
}
