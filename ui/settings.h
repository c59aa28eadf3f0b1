#pragma once
// The player's settings as the settings file ZOZID32.INI holds them: where
// the file and the current folder are, the player's name and the places of
// the dialogs and viewers. Read when the main window is created; written by
// the file's one owner in this copy of the game (TSettingsFile) soon after
// they change and when the game ends, however it ends.
#include "core/file_names.h"
#include "core/puzzle_state.h"
#include "platform/settings_store.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zz {

// Every position read from the settings file is clamped to
// -kPositionLimit..kPositionLimit before anything is done with it: no
// desktop reaches that far, and it leaves room in the int range for the sums
// with window sizes, frames and scale factors that follow.
inline constexpr std::int32_t kPositionLimit = 1000000;

// The settings file's name in the current folder.
inline constexpr const char* kIniFileName = names::kIniFile;

// A screen position of a window (its left and top edge).
struct TWindowPos {
    std::int32_t Left = 0, Top = 0;
    bool operator==(const TWindowPos&) const = default;
};

// The dialogs' positions before the player first places them (the
// settings' defaults): such a dialog opens centred on the main window.
inline constexpr TWindowPos kRectDlgNeverPlaced{175, 120};
inline constexpr TWindowPos kUserDlgNeverPlaced{155, 140};
inline constexpr TWindowPos kAboutBoxNeverPlaced{150, 110};

struct TSettings {
    // The settings file by its name in the current directory, which the
    // game never leaves: a name relative to it works however deep the
    // folder, where a whole path could pass the system's length limit.
    std::string IniPath;
    std::string CurrentDir; // without a trailing separator; for messages
    // The settings file's whole path, as the player is told it.
    std::string ShownIniPath() const { return CurrentDir + "/" + IniPath; }
    TUserName UserName{}; // 20 Shift_JIS bytes padded with spaces, then a zero
    TWindowPos RectDlgPos, AnswerViewerPos, ShapeViewerPos, UserDlgPos, AboutBoxPos;

    std::string UserNameText() const { return zz::UserNameText(UserName); }
    void SetUserName(const std::string& sjisName) { UserName = FitUserName(sjisName); }
};

// The one writer of the settings file in this copy of the game: every key
// goes to the file through it (TSettingsStore: under the file's lock, merged
// with what other copies wrote, through the safe replacement), never on the
// window's thread but at the end. The main window's keys are written a
// moment after they change and at its close; a switch and a best time at
// once. What ends the game without closing the window (the display server
// gone) still gets the keys written (FlushAtExit).
class TSettingsFile : public QObject {
    Q_OBJECT
public:
    // path: the file by its name in the current folder; shownPath: its
    // whole path, as the player is told it.
    TSettingsFile(const std::string& path, std::string shownPath, QObject* parent);
    ~TSettingsFile() override;

    TSettingsStore& Store() { return *Keys; }

    // A key of the main window's set changed: written soon.
    void Changed() { Keys->Request(TSettingsStore::TWhen::Soon); }
    // A key written by itself at once; a best time compared under the lock
    // by rule. Each gives its number, which Written's report names.
    std::uint64_t WriteNow(std::string_view section, std::string_view key, std::string value);
    std::uint64_t MergeNow(std::string_view section, std::string_view key,
                           TSettingsStore::TRule rule);

    // The end of the game: everything written on this thread, the lock
    // waited for a bounded time. Later writes are only what changed after.
    TSettingsReport WriteAtEnd();
    bool Ended() const { return HasEnded; }

    // Nothing is waiting to be written and every report was told.
    bool Settled() const { return !Keys->Pending() && Untold.load() == 0; }

    // From now on the end of the process (exit, or the display server's
    // end, which Qt meets with exit or _exit) writes the keys of this
    // owner, once: all that a close writes, or after a close what changed
    // since.
    void ArmForExit();
    // Writes the armed owner's keys now, once; a failure goes to stderr.
    // Safe from any thread, also from inside exit(). On the window's own
    // thread the window's values are put first (PutAll), so that a move whose
    // place was not read yet is not lost.
    static void FlushAtExit();
    std::function<void()> PutAll;

signals:
    // After each write of the worker, in the window's thread.
    void Written(const zz::TSettingsReport& report);

protected:
    // The watched main window moved: its keys are put and written soon.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TSettingsStore> Keys;
    std::atomic<int> Untold{0};
    std::atomic<bool> HasEnded{false};
    bool MoveSeen = false; // a move whose place is still to be read
    std::string ShownPath;
};

} // namespace zz
