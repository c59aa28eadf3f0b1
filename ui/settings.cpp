// The settings file ZOZID32.INI in the current directory: window and dialog
// positions and the player name, read at creation; written through the
// file's one owner soon after a change, at close and at the end of the
// process.
#include "core/file_names.h"
#include "core/game_clock.h"
#include "core/solve_tally.h"
#include "platform/ini_file.h"
#include "platform/sjis.h"
#include "ui/collection_view.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/placement.h"
#include "ui/texts.h"
#include "ui/zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace zz {
namespace {

// The main window's position; the dialogs' and viewers' follow.
constexpr char kMainLeftKey[] = "Left", kMainTopKey[] = "Top";

struct TWindowPosKeys {
    const char* Left;
    const char* Top;
    TWindowPos TSettings::*Field;
    TWindowPos Default;
};

const TWindowPosKeys kDialogKeys[] = {
    {"RectDlgLeft", "RectDlgTop", &TSettings::RectDlgPos, kRectDlgNeverPlaced},
    {"ShowAllLeft", "ShowAllTop", &TSettings::AnswerViewerPos, {0, 0}},
    {"ShowPatLeft", "ShowPatTop", &TSettings::ShapeViewerPos, {0, 0}},
    {"UserDlgLeft", "UserDlgTop", &TSettings::UserDlgPos, kUserDlgNeverPlaced},
    {"AbotDlgLeft", "AbotDlgTop", &TSettings::AboutBoxPos, kAboutBoxNeverPlaced},
};

// Reads a stored position clamped to the limit, whatever number is there.
std::int32_t ReadPosition(const TIniFile& ini, const char* key, std::int32_t def) {
    return std::clamp(ini.ReadInteger(names::kPointSection, key, def), -kPositionLimit,
                      kPositionLimit);
}

// The one owner armed for the end of the process, and the lock that keeps
// it alive while its keys are written from there.
std::mutex ExitMutex;
TSettingsFile* ArmedForExit = nullptr;

// The line on stderr when the settings could not be written.
void TellNotWritten(const std::string& shownPath, const TFileError& why) {
    const std::string reason = FileProblemText(why).toStdString();
    std::fprintf(
        stderr, "zozid32: %s\n",
        FillInBytes(QCoreApplication::translate("zz::TMainForm", "設定を保存できません: %1（%2）"),
                    {shownPath, reason})
            .c_str());
    std::fflush(stderr);
}

} // namespace

// ---- The owner ----------------------------------------------------------------

TSettingsFile::TSettingsFile(const std::string& path, std::string shownPath, QObject* parent)
    : QObject(parent), Keys(std::make_unique<TSettingsStore>(path)),
      ShownPath(std::move(shownPath)) {
    setObjectName(QStringLiteral("SettingsFile"));
    // Each report of the worker is told in the window's thread.
    Keys->SetListener([this](const TSettingsReport& report) {
        ++Untold;
        QMetaObject::invokeMethod(
            this,
            [this, report] {
                emit Written(report);
                --Untold;
            },
            Qt::QueuedConnection);
    });
}

TSettingsFile::~TSettingsFile() {
    {
        const std::lock_guard armed(ExitMutex);
        if (ArmedForExit == this) ArmedForExit = nullptr;
    }
    Keys->Stop(); // before the object it reports to goes
}

std::uint64_t TSettingsFile::WriteNow(std::string_view section, std::string_view key,
                                      std::string value) {
    const std::uint64_t id = Keys->WriteSingle(section, key, std::move(value));
    Keys->Request(TSettingsStore::TWhen::Now);
    return id;
}

std::uint64_t TSettingsFile::MergeNow(std::string_view section, std::string_view key,
                                      TSettingsStore::TRule rule) {
    const std::uint64_t id = Keys->MergeSingle(section, key, std::move(rule));
    Keys->Request(TSettingsStore::TWhen::Now);
    return id;
}

TSettingsReport TSettingsFile::WriteAtEnd() {
    HasEnded = true;
    return Keys->Flush(TSettingsStore::TScope::Whole, kLockWaitMs);
}

void TSettingsFile::ArmForExit() {
    const std::lock_guard armed(ExitMutex);
    ArmedForExit = this;
    static const bool registered = std::atexit([] { FlushAtExit(); }) == 0;
    (void)registered;
}

void TSettingsFile::FlushAtExit() {
    const std::lock_guard armed(ExitMutex);
    TSettingsFile* owner = std::exchange(ArmedForExit, nullptr);
    if (!owner) return;
    if (owner->PutAll && QThread::currentThread() == owner->thread()) owner->PutAll();
    owner->Keys->Stop();
    // After a close only what changed since; without one, all that a close writes.
    const TSettingsReport report = owner->Keys->Flush(
        owner->HasEnded ? TSettingsStore::TScope::Changed : TSettingsStore::TScope::Whole,
        kLockWaitMs);
    if (report.Attempted && !report.Written) TellNotWritten(owner->ShownPath, report.Error);
}

bool TSettingsFile::eventFilter(QObject* watched, QEvent* event) {
    // The place is read once the events of the move are through: while the
    // window is being shown its frame is still being worked out.
    if (event->type() == QEvent::Move && !MoveSeen)
        if (auto* form = qobject_cast<TMainForm*>(watched)) {
            MoveSeen = true;
            QMetaObject::invokeMethod(
                this,
                [this, form] {
                    MoveSeen = false;
                    form->SettingsChanged();
                },
                Qt::QueuedConnection);
        }
    return QObject::eventFilter(watched, event);
}

// ---- The main window's keys ------------------------------------------------------

void TMainForm::LoadSettings() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    std::string dir = error ? std::string(1, '.') : cwd.string();
    if (!dir.empty() && dir.back() == '/') dir.pop_back(); // the root: one separator, not two
    Settings.CurrentDir = dir;
    Settings.IniPath = names::kIniFile;

    // What writers killed half-way left here (a game that was killed while it
    // wrote its settings or deleted a shape), or beside the target of a file
    // that is a link, goes before anything is read.
    RemoveStaleTemporariesAlsoAtLinks(
        ".", [](std::string_view base) { return names::IsGameFile(base); });

    SettingsFile = new TSettingsFile(Settings.IniPath, Settings.ShownIniPath(), this);
    SettingsFile->PutAll = [this] { PutSettings(); };
    TSettingsStore& keys = SettingsFile->Store();
    const TIniFile ini(Settings.IniPath);
    // Each key with its value in the file now, against which another copy's
    // later change of it is told from this copy's own.
    const auto track = [&](const char* section, const char* key, TSettingValue ours) {
        keys.Track(section, key, TSettingsStore::ValueOf(ini, section, key), std::move(ours));
    };
    const auto number = [](std::int32_t n) { return TSettingValue(std::to_string(n)); };

    // Wholly on a screen, wherever the stored position would put it; where a
    // first start puts it when that position is on no screen at all.
    const QPoint first(10, 10);
    const TWindowPos stored{ReadPosition(ini, kMainLeftKey, first.x()),
                            ReadPosition(ini, kMainTopKey, first.y())};
    MoveStoredOnScreen(*this, {stored.Left, stored.Top}, first);
    track(names::kPointSection, kMainLeftKey, number(stored.Left));
    track(names::kPointSection, kMainTopKey, number(stored.Top));
    for (const TWindowPosKeys& key : kDialogKeys) {
        TWindowPos& pos = Settings.*key.Field;
        pos.Left = ReadPosition(ini, key.Left, key.Default.Left);
        pos.Top = ReadPosition(ini, key.Top, key.Default.Top);
        track(names::kPointSection, key.Left, number(pos.Left));
        track(names::kPointSection, key.Top, number(pos.Top));
    }
    Settings.SetUserName(
        ini.ReadString(names::kUserSection, names::kNameKey, ToSjisQ(tr("青銅の亀"))));
    track(names::kUserSection, names::kNameKey, Settings.UserNameText());
    LanguageSetting = ReadLanguageSetting(ini);
    if (LanguageSetting) mnuLanguage[static_cast<std::size_t>(*LanguageSetting)]->setChecked(true);
    ReadWatchSpeed(ini);
    Zoom = ReadZoomSetting(ini);
    ZoomToBeWritten = ini.HasKey(names::kOptionSection, names::kZoomKey);
    ZoomActions[static_cast<std::size_t>(Zoom)]->setChecked(true);
    // The zoom reaches the file once the player has chosen one (or it was there).
    track(names::kOptionSection, names::kZoomKey, ZoomToBeWritten ? number(Zoom) : TSettingValue());
    track(names::kOptionSection, names::kLanguageKey,
          LanguageSetting ? TSettingValue(LanguageCode(*LanguageSetting)) : TSettingValue());
    // Moved by the player (or put back on a screen): written soon.
    installEventFilter(SettingsFile);
}

bool TMainForm::StatusLineStored() const {
    const TIniFile ini(Settings.IniPath);
    return ini.ReadInteger(names::kOptionSection, names::kStatusLineKey, 0) == 1;
}

// The status line's switch, written by itself at once.
void TMainForm::WriteStatusLineSwitch(bool on) {
    SwitchWrite =
        SettingsFile->WriteNow(names::kOptionSection, names::kStatusLineKey, on ? "1" : "0");
}

// A completion's time against the best kept for the game on the board,
// compared under the file's lock with what the file holds then (which
// another copy of the game may have bettered meanwhile).
void TMainForm::WriteBestTime(qint64 ms, int hints) {
    const std::string key = BestTimeKey(State);
    BestTimeWrite = SettingsFile->MergeNow(BestTimeSection(hints), key,
                                           [ms, hints](const TSettingValue& stored) {
                                               return KeepBestTime(stored, ms, hints).Stored;
                                           });
    // The solve is counted too, in the same write, merged under the lock
    // with what the file holds then, so that two copies both count.
    SettingsFile->MergeNow(names::kSolvesSection, key, [hints](const TSettingValue& stored) {
        return TSettingValue(CountSolve(stored, hints > 0));
    });
}

// A write of the settings file is done (or failed, and stays pending).
void TMainForm::SettingsWritten(const TSettingsReport& report) {
    // A best time or a solve may have reached the file.
    if (report.Written && Collection && !report.Single.empty()) Collection->Refresh();
    // Another program holding the file's lock only delays the write.
    const bool failed = !report.Written && report.Error.Problem != TFileProblem::InUse;
    for (const auto& [id, before] : report.Single) {
        if (id == SwitchWrite && failed) SetMessage(tr("設定を保存できませんでした"));
        if (id == SwitchWrite && report.Written) SwitchWrite = 0;
        if (id == DailyWrite) {
            if (report.Written) DailyWrite = 0;
            DailyWritten(before, report.Written, failed);
        }
        if (id == WatchSpeedWrite && failed) SetMessage(tr("設定を保存できませんでした"));
        if (id == WatchSpeedWrite && report.Written) WatchSpeedWrite = 0;
        if (id != BestTimeWrite) continue;
        if (report.Written) {
            BestTimeWrite = 0;
            Progress->BestTimeWritten(before);
        } else {
            Progress->BestTimeNotWritten(failed);
        }
    }
}

void TMainForm::PutSettings() {
    TSettingsStore& keys = SettingsFile->Store();
    const auto number = [](std::int32_t n) { return TSettingValue(std::to_string(n)); };
    keys.Put(names::kPointSection, kMainLeftKey, number(x()));
    keys.Put(names::kPointSection, kMainTopKey, number(y()));
    for (const TWindowPosKeys& key : kDialogKeys) {
        const TWindowPos& pos = Settings.*key.Field;
        keys.Put(names::kPointSection, key.Left, number(pos.Left));
        keys.Put(names::kPointSection, key.Top, number(pos.Top));
    }
    keys.Put(names::kUserSection, names::kNameKey, Settings.UserNameText());
    if (ZoomToBeWritten) keys.Put(names::kOptionSection, names::kZoomKey, number(Zoom));
    if (LanguageSetting)
        keys.Put(names::kOptionSection, names::kLanguageKey, LanguageCode(*LanguageSetting));
}

void TMainForm::SettingsChanged() {
    if (!SettingsFile) return;
    PutSettings();
    SettingsFile->Changed();
}

void TMainForm::SaveSettings() {
    Services.QuitHelp();
    PutSettings();
    // Every key this window writes, merged with the file as it is now.
    const TSettingsReport report = SettingsFile->WriteAtEnd();
    if (!report.Attempted || report.Written) return;
    // The window closes all the same; the player learns, before it goes, why
    // the settings are lost.
    TellNotWritten(Settings.ShownIniPath(), report.Error);
    Services.ShowMessage(tr("設定を保存できませんでした。").toStdString() + "\n" +
                         Settings.ShownIniPath() + "\n" +
                         FileProblemText(report.Error).toStdString());
}

} // namespace zz
