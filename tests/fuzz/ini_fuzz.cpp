// The settings file as the game reads and then writes it: every key it
// reads, then every key it writes through the settings file's one writer
// (TSettingsStore: under the lock, merged with the file as it is, one save),
// with a best time compared with the file's. Nothing may crash or hang; the
// values written are the values read; the best time is replaced only by a
// better one; every line of the old file that is not one of the keys written
// is kept.
#include "core/game_clock.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

#include <set>
#include <string_view>
#include <vector>

namespace {

const char* const kPointKeys[] = {"Left",        "Top",        "RectDlgLeft", "RectDlgTop",
                                  "ShowAllLeft", "ShowAllTop", "ShowPatLeft", "ShowPatTop",
                                  "UserDlgLeft", "UserDlgTop", "AbotDlgLeft", "AbotDlgTop"};

// The lines of a text: each ends at CR LF, LF or a lone CR.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The key of a "key=value" line in lower case, or empty.
std::string KeyOf(const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return {};
    std::string key;
    for (char c : line.substr(0, eq))
        if (c != ' ' && c != '\t')
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In a folder in memory where there is one: a save's fsync costs nothing there.
    const std::string path = zz::fuzz::WriteInput("ZOZID32.INI", data, size);
    const std::string before(reinterpret_cast<const char*>(data), size);
    const std::int64_t ms = 1 + static_cast<std::int64_t>(size) * 7;
    std::int32_t values[12];
    std::string name;
    std::optional<std::string> best;
    zz::TSettingsStore store(path);
    {
        const zz::TIniFile ini(path);
        for (int i = 0; i < 12; ++i) {
            values[i] = ini.ReadInteger("Point", kPointKeys[i], 7);
            store.Track("Point", kPointKeys[i],
                        zz::TSettingsStore::ValueOf(ini, "Point", kPointKeys[i]),
                        std::to_string(values[i]));
        }
        name = ini.ReadString("User", "Name", "default");
        store.Track("User", "Name", zz::TSettingsStore::ValueOf(ini, "User", "Name"), name);
        best = zz::TSettingsStore::ValueOf(ini, zz::kBestTimeSection, "0601");
    }
    store.MergeSingle(zz::kBestTimeSection, "0601", [ms](const zz::TSettingValue& stored) {
        return zz::KeepBestTime(stored, ms, 0).Stored;
    });
    const zz::TSettingsReport report = store.Flush(zz::TSettingsStore::TScope::Whole, 0);
    ZZ_FUZZ_CHECK(report.Written);

    // Read back: the values written are the values read; the best time is
    // the better one.
    const zz::TIniFile back(path);
    for (int i = 0; i < 12; ++i)
        ZZ_FUZZ_CHECK(back.ReadInteger("Point", kPointKeys[i], 7) == values[i]);
    const zz::TCompletionRecord record = zz::KeepBestTime(best, ms, 0);
    ZZ_FUZZ_CHECK(zz::TSettingsStore::ValueOf(back, zz::kBestTimeSection, "0601") ==
                  (record.NewBest ? record.Stored : best));

    // Every old line that is not one of the written keys is still there, in order.
    std::set<std::string> written = {"name"};
    if (record.NewBest) written.insert("0601");
    for (const char* k : kPointKeys) written.insert(KeyOf(std::string(k) + "="));
    const std::vector<std::string> after = Lines(zz::fuzz::ReadAll(path));
    std::size_t at = 0;
    for (const std::string& line : Lines(before)) {
        if (written.count(KeyOf(line))) continue;
        while (at < after.size() && after[at] != line) ++at;
        ZZ_FUZZ_CHECK(at < after.size());
        ++at;
    }
    return 0;
}
