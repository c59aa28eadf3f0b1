#pragma once
// The one writer of a settings file in this process, where other copies of
// the program write the same file. Each write takes the file's lock (waiting
// a bounded time), reads the file again under it, merges this copy's values
// into what the file holds now and writes the whole through TIniFile::Save,
// the safe replacement. So two copies keep each other's changes: a key that
// this copy did not change keeps the value another copy wrote, and a key both
// changed holds the value written last.
//
// Two kinds of keys:
// - the tracked set, written together (the game's window places, the name
//   and the like): each with the value the file held when this copy read it
//   and the value this copy holds now. A key is written when this copy
//   changed it, and also when nobody else did (so the values this copy reads
//   and then writes back stay as they always were: a damaged number is
//   written back as its default, a position as it was clamped);
// - single keys written at once by themselves (a switch, a best time), or
//   merged with the file's value under the lock by a rule (a best time that
//   only a better one replaces).
//
// Writes run on a worker thread of the store's own, debounced for the
// tracked set (a window dragged across the screen is written once, a moment
// after it stops) and at once for single keys; a write that cannot have the
// lock or fails stays pending and is tried again later. A final write on the
// caller's thread (at the end of the program) waits only a bounded time too.
#include "platform/file_replace.h"
#include "platform/ini_file.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zz {

// A key's value in the file: nothing when the key is not there.
using TSettingValue = std::optional<std::string>;

// What one write of the settings file did.
struct TSettingsReport {
    bool Attempted = false; // there was something to write
    bool Written = false;   // and it is in the file
    TFileError Error;       // why not
    // The single keys of this write, each by its number, with the value its
    // key held in the file just before (what a rule compared with). When
    // the write failed they are still pending.
    std::vector<std::pair<std::uint64_t, TSettingValue>> Single;
};

class TSettingsStore {
public:
    // A rule of a merged key: its new value from the value the file holds
    // now, or nothing to leave the file's value as it is.
    using TRule = std::function<TSettingValue(const TSettingValue& stored)>;
    // Called on the worker thread after each of its writes.
    using TListener = std::function<void(const TSettingsReport&)>;

    // How long the tracked set waits after its last change.
    static constexpr int kDebounceMs = 1000;
    // The first pause before a failed write is tried again; it doubles up to
    // kRetryMaxMs.
    static constexpr int kRetryFirstMs = 250;
    static constexpr int kRetryMaxMs = 2000;

    explicit TSettingsStore(std::string path);
    // Stops the worker; what is still pending is not written (Flush first).
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    const std::string& Path() const { return FilePath; }
    // A key's value in a file read, as the store compares values.
    static TSettingValue ValueOf(const TIniFile& ini, std::string_view section,
                                 std::string_view key);

    // A key of the tracked set, in the order they are written: base, its
    // value in the file when this copy read it; ours, this copy's (nothing:
    // not written).
    void Track(std::string_view section, std::string_view key, TSettingValue base,
               TSettingValue ours);
    // This copy's value of a tracked key now.
    void Put(std::string_view section, std::string_view key, TSettingValue ours);
    // A key written by itself at the next write; a later value of the same
    // key replaces one not yet written.
    std::uint64_t WriteSingle(std::string_view section, std::string_view key, std::string value);
    // A key merged by itself at the next write: rule decides from the file's
    // value under the lock.
    std::uint64_t MergeSingle(std::string_view section, std::string_view key, TRule rule);

    // The worker writes what changed: soon (after kDebounceMs without a
    // further request) or now.
    enum class TWhen { Soon, Now };
    void Request(TWhen when);
    // Set before the first request.
    void SetListener(TListener listener);

    // Writes on this thread, waiting at most waitMs for the lock: Changed
    // writes only when something is pending; Whole writes the tracked set
    // (and what is pending) in any case, as the end of the program does.
    enum class TScope { Changed, Whole };
    TSettingsReport Flush(TScope scope, int waitMs);

    // Something is not yet in the file (or a write is under way).
    bool Pending() const;
    // Ends the worker (a write under way is finished first); requests after
    // it are not carried out. From any thread but the worker's.
    void Stop();

private:
    struct TTracked {
        std::string Section, Key;
        TSettingValue Base, Ours, Synced; // Synced: Ours as last written
        bool Stale = false;               // another copy changed the key since: ours is not written
        bool Dirty() const { return Ours && Ours != Synced; }
    };
    struct TSingle {
        std::uint64_t Id = 0;
        std::string Section, Key;
        std::string Value;
        TRule Rule; // when set, the value is the rule's
    };
    using TClock = std::chrono::steady_clock;

    TTracked* Find(std::string_view section, std::string_view key);
    bool DirtyLocked() const;
    void StartWorkerLocked();
    void Work();

    const std::string FilePath;
    std::mutex WriteMutex; // one write at a time, the worker's or a caller's
    mutable std::mutex DataMutex;
    std::condition_variable Wake;
    std::vector<TTracked> Tracked;
    std::vector<TSingle> Singles;
    std::uint64_t NextId = 1;
    int Busy = 0; // writes under way (the worker's until its report is handed on)
    std::optional<TClock::time_point> Due;
    bool DueSoon = false; // Due was set by a debounced request
    int RetryMs = kRetryFirstMs;
    bool Stopping = false;
    TListener Listener;
    std::thread Worker;
};

// The settings file's lock, as every writer of it takes it: on the file
// itself when it is there, on a new empty file when not (so that two copies
// making it at once take turns). A file this process may not open (no
// permission) is written without it, as before there were locks; only a
// holder that does not let go in time (InUse) or a name that is no regular
// file stops the write.
bool LockSettingsFile(const std::string& path, int waitMs, TFileLock& lock, TFileError& error);

} // namespace zz
