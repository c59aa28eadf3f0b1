// The settings file at close: a huge ZOZID32.INI (55 MB of other lines) read,
// the thirteen keys set and the file written once; then the close as the
// game makes it, through the settings file's writer (the lock, the file read
// again under it, the keys merged, one save). Prints the figures in
// milliseconds: `zz_settings_bench [megabytes]`.
#include "platform/ini_file.h"
#include "platform/settings_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using TClock = std::chrono::steady_clock;
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 55;
    const auto folder = std::filesystem::temp_directory_path() / "zz-settings-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "ZOZID32.INI").string();
    {
        std::string text = "[Point]\r\nLeft=10\r\nTop=10\r\n[Notes]\r\n";
        const std::string line = "note=" + std::string(90, 'n') + "\r\n";
        while (text.size() < megabytes * 1024 * 1024) text += line;
        std::ofstream(path, std::ios::binary) << text;
    }
    auto ms = [](TClock::time_point a, TClock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    // Processor time too: on a busy machine the wall clock also counts the
    // time others had the processor.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    };
    const char* keys[] = {"Left",        "Top",        "RectDlgLeft", "RectDlgTop",
                          "ShowAllLeft", "ShowAllTop", "ShowPatLeft", "ShowPatTop",
                          "UserDlgLeft", "UserDlgTop", "AbotDlgLeft", "AbotDlgTop"};
    for (int run = 0; run < 3; ++run) {
        const double c0 = cpu();
        const auto t0 = TClock::now();
        zz::TIniFile ini(path);
        const auto t1 = TClock::now();
        for (const char* key : keys) ini.SetInteger("Point", key, run);
        ini.SetString("User", "Name", "abc");
        const auto t2 = TClock::now();
        const bool saved = ini.Save();
        const auto t3 = TClock::now();
        const double c3 = cpu();
        std::printf("%zu MB: read %.1f ms, 13 keys set %.1f ms, one save %.1f ms (%s), close "
                    "in all %.1f ms (processor %.1f ms)\n",
                    megabytes, ms(t0, t1), ms(t1, t2), ms(t2, t3), saved ? "saved" : "FAILED",
                    ms(t0, t3), c3 - c0);
    }
    for (int run = 0; run < 3; ++run) {
        zz::TSettingsStore store(path);
        {
            const zz::TIniFile ini(path); // as the game reads it at its start
            for (const char* key : keys)
                store.Track("Point", key, zz::TSettingsStore::ValueOf(ini, "Point", key), "1");
            store.Track("User", "Name", zz::TSettingsStore::ValueOf(ini, "User", "Name"), "abc");
        }
        store.Put("Point", "Left", std::to_string(run + 20)); // the window moved
        const double c0 = cpu();
        const auto t0 = TClock::now();
        const zz::TSettingsReport report = store.Flush(zz::TSettingsStore::TScope::Whole, 300);
        const auto t1 = TClock::now();
        const double c1 = cpu();
        std::printf("%zu MB: the writer's close (lock, read again, merge, save) %.1f ms (%s, "
                    "processor %.1f ms)\n",
                    megabytes, ms(t0, t1), report.Written ? "saved" : "FAILED", c1 - c0);
    }
    std::filesystem::remove_all(folder);
}
