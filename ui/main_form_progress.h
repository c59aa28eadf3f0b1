#pragma once
// The main window's help toward a solution and its record of progress, put
// together from parts that each do one job: the game's clock and records
// (TGameRecord, core: the clock, the positions hinted, the best times), the
// count of completions (TCompletionCounter, a service off the main thread),
// the status line (TStatusLine, a view, switched in the 表示 menu and
// remembered in the settings file) and the hint (a blinking outline over the
// board picture, never placed; its blink read on the services' clock).
//
// It is given what it works with explicitly (TProgressParts): the game and
// the play to read, the window whose minimising pauses the clock, the places
// of its views and the one change notice it follows (the analysis holds the
// notice while it shows its solutions). What it wants of the window goes out
// as signals: a command of its menu entries, a message, the game area's new
// height, the switch and the best time to be written. The window owns the
// settings file and tells it how each write went.
#include "core/commands.h"
#include "core/file_names.h"
#include "core/game_clock.h"
#include "core/play.h"
#include "core/puzzle_state.h"
#include "platform/platform_services.h"
#include "platform/settings_store.h"
#include "ui/change_notice.h"
#include "ui/completion_counter.h"
#include "ui/image_view.h"
#include "ui/status_line.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace zz {

// The blinking outline of the hint's cells, drawn on a layer over the board
// picture, so the picture itself never changes.
class THintOverlay : public QWidget {
    Q_OBJECT
public:
    explicit THintOverlay(QWidget* board);
    // Board cells as (column, row).
    void SetCells(const std::vector<std::pair<int, int>>& cells);
    const std::vector<std::pair<int, int>>& Cells() const { return HintCells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<int, int>> HintCells;
};

// What the progress works with, each given by the window that makes it.
struct TProgressParts {
    const TPuzzleState& Game; // read only
    const TPlayState& Play;   // read only
    QWidget& Window;          // minimised, the clock pauses
    QWidget& GameArea;        // the status line goes under the game in it
    TImageView& Board;        // the hint's outline lies over it
    QMenu& ViewMenu;          // its two entries go there
    TChangeNotice& Notice;    // followed
};

class TProgress : public QObject {
    Q_OBJECT
public:
    TProgress(const TProgressParts& parts, TPlatformServices& services, QObject* parent);
    ~TProgress() override;

    // The automatic analysis lays its solutions on the board and ends where
    // it began: the views wait for it, then the line reports it.
    void AnalysisBegins();
    void AnalysisEnds(std::int64_t found, std::int64_t saved);
    // The watched search does the same, and ends with nothing to report.
    void WatchEnds();

    // The two commands. The hint goes in steps at one position: the first
    // press says whether the position can be finished and in how many ways
    // (the count may come later), the second outlines the empty cell with
    // the fewest ways to be covered, the third and any further one a piece
    // of a completion. A change of position starts again at the first. A
    // position counts once as hinted, whatever steps were taken there. The
    // switch is to be written (StatusLineSwitched).
    void ToggleStatusLine();
    void ShowHint();
    // The status line shown or hidden, as the settings file holds it; nothing
    // is written.
    void SetStatusLine(bool on);

    // Brings everything up to date with the state at once (the notice does
    // it after the event that changed the state has been handled).
    void RefreshNow();

    // The blink's step: the outline shown or hidden as the services' clock
    // says; its timer calls it every step.
    void BlinkTick();

    // How the write of the best time asked for by BestTimeToWrite went: the
    // record the file held when the time was compared, or not written.
    // failed: not an other program's lock, which only delays the write.
    void BestTimeWritten(const TSettingValue& before);
    void BestTimeNotWritten(bool failed);

    bool StatusLineOn() const { return StatusOn; }
    bool CountRunning() const { return Counter->Running(); }
    int HintsTaken() const { return Record.Hints(); }
    const TGameClock& Clock() const { return Record.GameClock(); }
    bool HintBlinking() const { return BlinkTimer.isActive(); }
    // The hint's steps taken at the position on the board (0: none yet).
    int HintStep() const { return Step; }

signals:
    // A menu entry's command, for the window to run.
    void CommandRequested(zz::TCommand command);
    // A message for the window's message panel (the status line off).
    void Say(const QString& text);
    // The status line shown or hidden: the game area has its new height.
    void GameAreaResized();
    // The player switched the status line: the window refits and writes it.
    void StatusLineSwitched(bool on);
    // A game completed with the status line on: the best time kept for the
    // game on the board to be compared with this one under the file's lock.
    void BestTimeToWrite(qint64 ms, int hints);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(TChanges what);
    void CountPosition();
    void GameCompleted();
    void UpdateLine();
    void HideHint();
    void Tell(const QString& text);
    // The hint's steps: the count told, the cells outlined and blinking.
    void TellCount();
    void Outline(const std::vector<std::pair<int, int>>& cells);

    const TPuzzleState& Game;
    const TPlayState& Play;
    QWidget& Window;
    QWidget& GameArea;
    TImageView& Board;
    TChangeNotice& Notice;
    TPlatformServices& Services;
    bool StatusOn = false;

    TStatusLine* StatusLine = nullptr;
    THintOverlay* HintOverlay = nullptr;
    TCompletionCounter* Counter = nullptr;
    QAction* mnuStatusLine = nullptr;
    QAction* mnuHint = nullptr;

    // The position last looked at; a different one is a change of the board.
    std::optional<TPositionKey> LastPosition;
    const TBoardTables* LastBoard = nullptr;
    QString Extra;
    // The hint's step at that position, and whether its first step waits for
    // the count to come in.
    int Step = 0;
    bool CountAwaited = false;

    TGameRecord Record;
    // The completion whose record the settings file's writer is to give.
    struct TAwaitedRecord {
        std::int64_t Ms = 0;
        int Hints = 0;
    };
    std::optional<TAwaitedRecord> Awaited;
    QTimer Tick;
    THintBlink Blink;
    QTimer BlinkTimer;
};

} // namespace zz
