#pragma once
// The window in which the player watches the search: the main window's board
// shows the search laying and taking away pieces at the speed chosen here,
// and the window counts the completions and the steps. The search runs on
// the window's thread, in steps (TSearchStepper) driven by a timer, never for
// longer than a short slice at a time, so every window of the game stays
// responsive at every speed.
//
// The window does not touch the board itself: it asks for a grid to be shown
// (Shows), for the board as it was to come back (ShowsStart), and says when
// the search no longer holds the board (Finished: at the search's end, or
// when the window is closed, which stops it).
#include "core/puzzle_state.h"
#include "solve/search_steps.h"
#include "solve/solver.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace zz {

enum class TWatchSpeed : int {
    Slow = 0,        // every step, about two a second
    Fast = 1,        // every step, about thirty a second
    Completions = 2, // the search in slices; each completion stays a moment
    CountOnly = 3,   // the search in slices; the board shows the position
};
inline constexpr int kWatchSpeeds = 4;

class TSearchWatch : public QWidget {
    Q_OBJECT
public:
    // The longest a timer tick runs the search, and how long a completion
    // stays on the board at 完成だけ; the timer's intervals at the two
    // speeds that show every step.
    static constexpr std::int64_t kSliceMs = 8;
    static constexpr int kCompletionHoldMs = 500;
    static constexpr int kSlowMs = 500, kFastMs = 33;

    // Watches the search of start's position. clock: a monotonic clock in
    // milliseconds, which bounds the slices.
    TSearchWatch(const TPuzzleState& start, TWatchSpeed speed, std::function<std::int64_t()> clock,
                 QWidget* parent);
    ~TSearchWatch() override;

    TWatchSpeed Speed() const { return CurrentSpeed; }
    bool Paused() const { return IsPaused; }
    // The search still holds the board: not at its end, not stopped.
    bool Holding() const { return !IsFinished; }
    const TSearchStepper& Stepper() const { return *Search; }
    // The timer that drives the search (its ticks are Tick).
    QTimer& Timer() { return Ticker; }
    // Another clock for the slices (a test's, which moves as it is read).
    void SetClock(std::function<std::int64_t()> clock) { Clock = std::move(clock); }

    // What the timer does at each tick: one step at the speeds that show
    // every step, else one slice of steps.
    void Tick();
    // The player's controls, also by their keys in this window.
    void ChooseSpeed(TWatchSpeed speed);
    void TogglePause();
    // Paused, then one step on (at 完成だけ: on to the next completion, in
    // slices).
    void StepOnce();
    // The search stops, the board is as it was; the window closes.
    void Stop();

signals:
    void Shows(const zz::TGrid& grid);
    void ShowsStart();
    void Finished();
    // The player chose a speed (not the one the window opened with).
    void SpeedChosen(zz::TWatchSpeed speed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One step of the search, shown on the board. False at the end.
    bool StepAndShow();
    // Steps until the end, the slice's end or (toCompletion) a completion;
    // true at a completion.
    bool RunSlice(bool toCompletion);
    void Finish();
    void Schedule();
    void UpdateTexts();
    bool ShowsSteps() const {
        return CurrentSpeed == TWatchSpeed::Slow || CurrentSpeed == TWatchSpeed::Fast;
    }

    TSolver Solver;
    std::unique_ptr<TSearchStepper> Search;
    std::function<std::int64_t()> Clock;
    TWatchSpeed CurrentSpeed;
    bool IsPaused = false;
    bool IsFinished = false;
    bool ToCompletion = false;    // a single step at 完成だけ: runs on to the next completion
    bool CompletionShown = false; // a completion stays on the board until the next tick
    bool BoardShowsSearch = false;
    QTimer Ticker;

    QLabel* StateLabel = nullptr;
    QLabel* FoundLabel = nullptr;
    QLabel* StepsLabel = nullptr;
    QButtonGroup* SpeedGroup = nullptr;
    std::array<QRadioButton*, kWatchSpeeds> SpeedButtons{};
    QPushButton* PauseButton = nullptr;
    QPushButton* StepButton = nullptr;
    QPushButton* StopButton = nullptr;
};

} // namespace zz
