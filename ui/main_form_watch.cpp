// The watched search: a window of its own runs the search in steps and the
// board shows them, as the analysis shows its completions; when the search
// ends or the window closes, the board is exactly as it was. Meanwhile the
// board is the search's: the player's inputs and the commands that would
// change or use it are refused.
#include "platform/ini_file.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/placement.h"
#include "ui/search_watch.h"
#include "ui/settings.h"

namespace zz {

namespace {
// [Option] WatchSpeed=0..3: the speed last chosen in the watch window.
constexpr char kWatchSpeedKey[] = "WatchSpeed";
} // namespace

bool TMainForm::Watching() const {
    return Watch && Watch->Holding();
}

// What the player may do while the board shows the search: what neither
// changes nor reads the board.
bool TMainForm::ActsWhileWatching(TCommand command) {
    switch (command) {
    case TCommand::About:
    case TCommand::User:
    case TCommand::Help:
    case TCommand::Quit:
    case TCommand::ToggleStatusLine:
    case TCommand::WatchSearch:
        return true;
    default:
        return false;
    }
}

void TMainForm::WatchSearch() {
    if (Watching()) {
        Watch->raise();
        Watch->activateWindow();
        return;
    }
    CloseWatch(); // a search that ended: a new one on the board as it is now
    if (!SearchMayStart()) return;
    Progress->AnalysisBegins();
    Watch = new TSearchWatch(
        State, static_cast<TWatchSpeed>(WatchSpeed), [this] { return Services.MonotonicMs(); },
        this);
    TSearchWatch* watch = Watch;
    connect(watch, &TSearchWatch::Shows, this,
            [this](const TGrid& grid) { Input(TInput::Shows(grid)); });
    connect(watch, &TSearchWatch::ShowsStart, this,
            [this] { Input(TInput::Of(TInputKind::AnalysisEnds)); });
    connect(watch, &TSearchWatch::Finished, this, [this] {
        Input(TInput::Of(TInputKind::AnalysisEnds));
        Progress->WatchEnds();
    });
    connect(watch, &TSearchWatch::SpeedChosen, this, [this](TWatchSpeed speed) {
        WatchSpeed = static_cast<int>(speed);
        WatchSpeedWrite = SettingsFile->WriteNow(names::kOptionSection, kWatchSpeedKey,
                                                 std::to_string(WatchSpeed));
    });
    watch->show();
    PlaceNearMain(*watch, *this, zz::BoardOnScreen(*this, BoardInPicture()));
}

void TMainForm::CloseWatch() {
    if (!Watch) return;
    Watch->close(); // gives the board back
    delete Watch.data();
}

void TMainForm::ReadWatchSpeed(const TIniFile& ini) {
    const int speed = ini.ReadInteger(names::kOptionSection, kWatchSpeedKey, 0);
    WatchSpeed = speed >= 0 && speed < kWatchSpeeds ? speed : 0;
}

} // namespace zz
