#include "platform/settings_store.h"

#include <algorithm>

namespace zz {

bool LockSettingsFile(const std::string& path, int waitMs, TFileLock& lock, TFileError& error) {
    // Read-only at first: a file this user may read but not write (another
    // user's) is still locked, and its save then says why it was not written.
    if (lock.Lock(path, false, error, waitMs)) return true;
    if (error.Problem == TFileProblem::Missing && lock.Lock(path, true, error, waitMs)) return true;
    if (error.Problem == TFileProblem::InUse || error.Problem == TFileProblem::NotAFile)
        return false;
    error = {};
    return true;
}

TSettingsStore::TSettingsStore(std::string path) : FilePath(std::move(path)) {}

TSettingsStore::~TSettingsStore() {
    Stop();
}

TSettingValue TSettingsStore::ValueOf(const TIniFile& ini, std::string_view section,
                                      std::string_view key) {
    if (!ini.HasKey(section, key)) return std::nullopt;
    return ini.ReadString(section, key, "");
}

TSettingsStore::TTracked* TSettingsStore::Find(std::string_view section, std::string_view key) {
    for (TTracked& t : Tracked)
        if (t.Section == section && t.Key == key) return &t;
    return nullptr;
}

void TSettingsStore::Track(std::string_view section, std::string_view key, TSettingValue base,
                           TSettingValue ours) {
    const std::lock_guard data(DataMutex);
    TTracked* t = Find(section, key);
    if (!t) {
        t = &Tracked.emplace_back();
        t->Section = section;
        t->Key = key;
    }
    t->Base = std::move(base);
    t->Synced = ours;
    t->Ours = std::move(ours);
    t->Stale = false;
}

void TSettingsStore::Put(std::string_view section, std::string_view key, TSettingValue ours) {
    const std::lock_guard data(DataMutex);
    TTracked* t = Find(section, key);
    if (!t) { // a key never tracked counts as one the file did not have
        t = &Tracked.emplace_back();
        t->Section = section;
        t->Key = key;
    }
    t->Ours = std::move(ours);
}

std::uint64_t TSettingsStore::WriteSingle(std::string_view section, std::string_view key,
                                          std::string value) {
    const std::lock_guard data(DataMutex);
    // A value of the key not yet written gives way to the later one.
    std::erase_if(
        Singles, [&](const TSingle& s) { return !s.Rule && s.Section == section && s.Key == key; });
    const std::uint64_t id = NextId++;
    Singles.push_back({id, std::string(section), std::string(key), std::move(value), TRule()});
    return id;
}

std::uint64_t TSettingsStore::MergeSingle(std::string_view section, std::string_view key,
                                          TRule rule) {
    const std::lock_guard data(DataMutex);
    const std::uint64_t id = NextId++;
    Singles.push_back({id, std::string(section), std::string(key), {}, std::move(rule)});
    return id;
}

bool TSettingsStore::DirtyLocked() const {
    return std::any_of(Tracked.begin(), Tracked.end(), [](const TTracked& t) { return t.Dirty(); });
}

bool TSettingsStore::Pending() const {
    const std::lock_guard data(DataMutex);
    return Busy > 0 || !Singles.empty() || DirtyLocked();
}

void TSettingsStore::SetListener(TListener listener) {
    const std::lock_guard data(DataMutex);
    Listener = std::move(listener);
}

TSettingsReport TSettingsStore::Flush(TScope scope, int waitMs) {
    const std::lock_guard one(WriteMutex);
    TSettingsReport report;
    // What to write, as it is now; changes made meanwhile wait for the next write.
    std::vector<TTracked> set;
    std::vector<TSingle> singles;
    {
        const std::lock_guard data(DataMutex);
        if (scope == TScope::Whole || DirtyLocked()) set = Tracked;
        singles = Singles;
        if (set.empty() && singles.empty()) return report;
        ++Busy;
    }
    report.Attempted = true;
    const auto done = [&] {
        const std::lock_guard data(DataMutex);
        --Busy;
    };

    TFileLock lock;
    if (!LockSettingsFile(FilePath, waitMs, lock, report.Error)) {
        for (const TSingle& s : singles) report.Single.emplace_back(s.Id, std::nullopt);
        done();
        return report;
    }
    TIniFile ini(FilePath); // what the file holds now, under the lock
    // The single keys first: a switch or a best time written during the game
    // comes before the keys written at its end, as it always did.
    for (const TSingle& s : singles) {
        const TSettingValue before = ValueOf(ini, s.Section, s.Key);
        report.Single.emplace_back(s.Id, before);
        const TSettingValue value = s.Rule ? s.Rule(before) : TSettingValue(s.Value);
        if (value) ini.SetString(s.Section, s.Key, *value);
    }
    struct TOutcome {
        bool Wrote = false, Stale = false;
        TSettingValue Base; // with Wrote: the file's value now
    };
    std::vector<TOutcome> outcomes(set.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        const TTracked& t = set[i];
        if (!t.Ours) continue;
        const TSettingValue theirs = ValueOf(ini, t.Section, t.Key);
        // Another copy's value stays unless this copy changed the key itself;
        // a key gone from the file (no copy removes one) is written again.
        if (t.Dirty() || !theirs || (!t.Stale && theirs == t.Base)) {
            ini.SetString(t.Section, t.Key, *t.Ours);
            outcomes[i].Wrote = true;
            outcomes[i].Base = ValueOf(ini, t.Section, t.Key);
        } else {
            outcomes[i].Stale = true;
        }
    }
    report.Written = ini.Save(&report.Error);

    const std::lock_guard data(DataMutex);
    --Busy;
    if (!report.Written) return report;
    for (std::size_t i = 0; i < set.size(); ++i) {
        TTracked* t = Find(set[i].Section, set[i].Key);
        if (!t) continue;
        if (outcomes[i].Wrote) {
            t->Base = outcomes[i].Base;
            // A value put while this write ran is still to be written.
            t->Synced = set[i].Ours;
            t->Stale = false;
        } else if (outcomes[i].Stale) {
            t->Stale = true;
        }
    }
    std::erase_if(Singles, [&](const TSingle& s) {
        return std::any_of(singles.begin(), singles.end(),
                           [&](const TSingle& w) { return w.Id == s.Id; });
    });
    return report;
}

void TSettingsStore::Request(TWhen when) {
    const std::lock_guard data(DataMutex);
    if (Stopping) return;
    const TClock::time_point now = TClock::now();
    if (when == TWhen::Now) {
        Due = now;
        DueSoon = false;
    } else if (!DirtyLocked() && Singles.empty()) {
        return; // nothing changed: no write, and no worker for it
    } else if (!Due || DueSoon) {
        // Each change of the tracked set puts its write off again.
        Due = now + std::chrono::milliseconds(kDebounceMs);
        DueSoon = true;
    }
    StartWorkerLocked();
    Wake.notify_all();
}

void TSettingsStore::StartWorkerLocked() {
    if (!Worker.joinable()) Worker = std::thread([this] { Work(); });
}

void TSettingsStore::Work() {
    std::unique_lock data(DataMutex);
    for (;;) {
        if (Stopping) return;
        if (!Due) {
            Wake.wait(data);
            continue;
        }
        if (TClock::now() < *Due) {
            Wake.wait_until(data, *Due);
            continue;
        }
        Due.reset();
        DueSoon = false;
        ++Busy; // until its report is handed on
        data.unlock();
        const TSettingsReport report = Flush(TScope::Changed, kLockWaitMs);
        data.lock();
        if (report.Attempted && !report.Written) {
            // Tried again later, the pause growing while it keeps failing.
            const TClock::time_point retry = TClock::now() + std::chrono::milliseconds(RetryMs);
            if (!Due || *Due > retry) {
                Due = retry;
                DueSoon = false;
            }
            RetryMs = std::min(RetryMs * 2, kRetryMaxMs);
        } else if (report.Written) {
            RetryMs = kRetryFirstMs;
        }
        if (report.Attempted && Listener) {
            const TListener listener = Listener;
            data.unlock();
            listener(report);
            data.lock();
        }
        --Busy;
    }
}

void TSettingsStore::Stop() {
    {
        const std::lock_guard data(DataMutex);
        Stopping = true;
        Wake.notify_all();
    }
    if (Worker.joinable() && Worker.get_id() != std::this_thread::get_id()) Worker.join();
}

} // namespace zz
