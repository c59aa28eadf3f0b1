#pragma once
// The main window's help toward a solution and its record of progress: the
// status line (switched in the 表示 menu, remembered in the settings file),
// the count of completions left (off the main thread when it takes longer
// than a frame, cancelled by the next change), the hint (a blinking outline
// over the board picture, never placed), the clock of the game and the best
// times of each X start.
//
// The main window tells it about changes at a few points: after the board
// drawing operations, around the automatic analysis, and through its input
// signals; everything else it reads from the state when it next refreshes.
#include "core/file_names.h"
#include "core/game_clock.h"
#include "core/puzzle_state.h"
#include "platform/platform_services.h"
#include "solve/solver.h"
#include "ui/status_line.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace zz {

class TMainForm;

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

class TProgress : public QObject {
    Q_OBJECT
public:
    TProgress(TMainForm& form, TPlatformServices& services);
    ~TProgress() override;

    // Hooks of the main window.
    void BoardChanged() { ScheduleRefresh(); }
    void AnalysisBegins();
    void AnalysisEnds(std::int64_t found, std::int64_t saved);

    // The two commands.
    void ToggleStatusLine();
    void ShowHint();

    // Brings the line up to date with the state at once (the hooks do it
    // after the event that changed the state has been handled).
    void RefreshNow();

    bool StatusLineOn() const { return StatusOn; }
    bool CountRunning() const { return Job != nullptr; }
    int HintsTaken() const { return Hints; }
    const TGameClock& Clock() const { return GameClock; }
    bool HintBlinking() const { return BlinkTimer.isActive(); }

    TStatusLine* StatusLine = nullptr;
    THintOverlay* HintOverlay = nullptr;
    QAction* mnuStatusLine = nullptr;
    QAction* mnuHint = nullptr;

    // The search steps a count may take on the main thread before it moves
    // to the worker (roughly a frame's worth).
    std::int64_t InlineStepBudget = 150000;

    // The settings file's keys.
    static constexpr const char* kOptionSection = names::kOptionSection;
    static constexpr const char* kStatusLineKey = names::kStatusLineKey;
    static constexpr const char* kBestSection = names::kBestTimeSection;
    static constexpr const char* kBestHintsSection = names::kBestTimeHintsSection;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScheduleRefresh();
    void SetStatusLine(bool on);
    void StartCount();
    void CancelCount();
    void CountArrived(std::uint64_t generation, std::int64_t completions);
    void GameCompleted();
    void UpdateLine();
    void Say(const QString& text);
    const TSolver& Solver();

    struct TCountJob {
        std::atomic<bool> Cancel{false};
    };

    TMainForm& Form;
    TPlatformServices& Services;
    bool StatusOn = false;
    bool Pending = false;
    bool Analysing = false;

    // The position last looked at; a different one is a change of the board.
    struct TKey {
        int RectKind = 0;
        std::array<std::uint8_t, kGridSize> Cells{};
        std::array<std::uint8_t, kPieceCount> Status{};
        bool operator==(const TKey&) const = default;
    };
    std::optional<TKey> LastKey;
    TCountShown Count;
    QString Extra;

    std::shared_ptr<const TSolver> SolverOfKind;
    int SolverKind = 0;
    QThreadPool Pool;
    std::shared_ptr<TCountJob> Job;
    std::uint64_t Generation = 0;

    TGameClock GameClock;
    int Hints = 0;
    QTimer Tick;
    QTimer BlinkTimer;
    int BlinkPhase = 0;
};

} // namespace zz
