/*
 * Drives a solver search in small portions from a timer on the window's own thread and passes
 * grids to the outside through signals. A timeout enters Tick, which takes one step or a
 * time-bounded slice, then refreshes the labels and lets Schedule pick the next interval or stop
 * the timer. The buttons and keys change the speed, pause and single-step flags, and the timer
 * follows those flags. IsFinished is the latch: once the search ends or the window closes, no
 * further step is taken and Finished is not emitted again.
 */
#include "ui/search_watch.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zz {

// Solver is declared before Search, so it exists when the stepper is built on it and outlives the
// stepper at destruction.
TSearchWatch::TSearchWatch(const TPuzzleState& start, TWatchSpeed speed,
                           std::function<std::int64_t()> clock, QWidget* parent)
    : QWidget(parent, Qt::Tool), Solver(start),
      Search(std::make_unique<TSearchStepper>(Solver, start)), Clock(std::move(clock)),
      CurrentSpeed(speed) {
    setObjectName(QStringLiteral("SearchWatch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("探索を見る"));
    // No control takes the keyboard: the keys 1-4, Space, → and Esc are the window's.
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    StateLabel = new QLabel(this);
    StateLabel->setObjectName(QStringLiteral("WatchState"));
    FoundLabel = new QLabel(this);
    FoundLabel->setObjectName(QStringLiteral("WatchFound"));
    StepsLabel = new QLabel(this);
    StepsLabel->setObjectName(QStringLiteral("WatchSteps"));
    for (QLabel* label : {StateLabel, FoundLabel, StepsLabel}) layout->addWidget(label);

    auto* speeds = new QHBoxLayout;
    SpeedGroup = new QButtonGroup(this);
    const QString captions[kWatchSpeeds] = {tr("ゆっくり"), tr("速く"), tr("完成だけ"),
                                            tr("数えるだけ")};
    // The group id is the enum value and the caption is one higher: id 2 is
    // TWatchSpeed::Completions, shown as 3 and chosen with key 3.
    for (int s = 0; s < kWatchSpeeds; ++s) {
        auto* button = new QRadioButton(QStringLiteral("%1 %2").arg(s + 1).arg(captions[s]), this);
        button->setObjectName(QStringLiteral("WatchSpeed%1").arg(s + 1));
        button->setFocusPolicy(Qt::NoFocus);
        SpeedGroup->addButton(button, s);
        speeds->addWidget(button);
        SpeedButtons[static_cast<std::size_t>(s)] = button;
    }
    SpeedButtons[static_cast<std::size_t>(speed)]->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so ChooseSpeed can check a button without
    // being called again.
    connect(SpeedGroup, &QButtonGroup::idClicked, this,
            [this](int id) { ChooseSpeed(static_cast<TWatchSpeed>(id)); });
    layout->addLayout(speeds);

    auto* buttons = new QHBoxLayout;
    PauseButton = new QPushButton(this);
    PauseButton->setObjectName(QStringLiteral("WatchPause"));
    StepButton = new QPushButton(tr("一手進める (→)"), this);
    StepButton->setObjectName(QStringLiteral("WatchStep"));
    StopButton = new QPushButton(tr("中止 (Esc)"), this);
    StopButton->setObjectName(QStringLiteral("WatchStop"));
    for (QPushButton* button : {PauseButton, StepButton, StopButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
    }
    connect(PauseButton, &QPushButton::clicked, this, &TSearchWatch::TogglePause);
    connect(StepButton, &QPushButton::clicked, this, &TSearchWatch::StepOnce);
    connect(StopButton, &QPushButton::clicked, this, &TSearchWatch::Stop);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&Ticker, &QTimer::timeout, this, &TSearchWatch::Tick);
    // The labels and the pause button get their first texts here, and Schedule starts the timer,
    // so the search begins without a further call.
    UpdateTexts();
    Schedule();
}

// The board is given back by whoever closes the window (closeEvent), never
// from here: the main window may be half gone when its children go.
TSearchWatch::~TSearchWatch() = default;

// The step that ends the search shows no grid: Finish runs instead.
bool TSearchWatch::StepAndShow() {
    if (Search->Step().Event == TSearchEvent::Ended) {
        Finish();
        return false;
    }
    BoardShowsSearch = true;
    emit Shows(Search->Grid());
    return true;
}

// False means either the end or that time ran out, so the caller has to ask Search->Ended(). With
// the clock at 1000 the limit is 1008: a reading of 1007 after a batch starts another 256 steps,
// 1008 stops. A slice can therefore overrun by about one batch.
bool TSearchWatch::RunSlice(bool toCompletion) {
    // The clock is read every so many steps: a step costs far less than
    // reading it.
    constexpr int kStepsBetweenClocks = 256;
    const std::int64_t end = Clock() + kSliceMs;
    for (;;) {
        for (int i = 0; i < kStepsBetweenClocks; ++i) {
            const TSearchEvent event = Search->Step().Event;
            if (event == TSearchEvent::Ended) return false;
            // Leaves the stepper standing on the completion, so its grid can be shown; the next
            // slice goes on from there.
            if (event == TSearchEvent::Completed && toCompletion) return true;
        }
        if (Clock() >= end) return false;
    }
}

void TSearchWatch::Tick() {
    // A tick already on its way when the search was paused does nothing.
    if (IsFinished || (IsPaused && !ToCompletion)) return;
    if (ShowsSteps()) {
        StepAndShow();
    } else {
        // Cleared before the slice, so that one without a completion is followed at once by the
        // next, not after the hold time.
        CompletionShown = false;
        const bool showing = CurrentSpeed == TWatchSpeed::Completions;
        if (RunSlice(showing)) {
            BoardShowsSearch = true;
            CompletionShown = true;
            // The single step has reached its completion; if still paused, Schedule now stops the
            // timer.
            ToCompletion = false;
            emit Shows(Search->Grid());
        }
        if (Search->Ended()) Finish();
    }
    UpdateTexts();
    Schedule();
}

void TSearchWatch::Schedule() {
    if (IsFinished || (IsPaused && !ToCompletion)) {
        Ticker.stop();
        return;
    }
    // Interval 0 fires again as soon as pending events are handled, which lets slices follow each
    // other while the windows still respond.
    int interval = 0;
    if (CurrentSpeed == TWatchSpeed::Slow) interval = kSlowMs;
    if (CurrentSpeed == TWatchSpeed::Fast) interval = kFastMs;
    // A single step asked for during the hold skips the rest of it, as ToCompletion brings the
    // interval back to 0.
    if (CurrentSpeed == TWatchSpeed::Completions && CompletionShown && !ToCompletion)
        interval = kCompletionHoldMs;
    // Started again only when the interval changes: a tick that keeps it
    // leaves the timer's rhythm alone.
    if (!Ticker.isActive() || Ticker.interval() != interval) Ticker.start(interval);
}

// The flags are set before Finished is emitted, so a receiver already sees Holding() false, and
// closing the window from there does not emit it twice.
void TSearchWatch::Finish() {
    if (IsFinished) return;
    IsFinished = true;
    ToCompletion = false;
    BoardShowsSearch = false;
    Ticker.stop();
    emit Finished();
    UpdateTexts();
}

void TSearchWatch::ChooseSpeed(TWatchSpeed speed) {
    SpeedButtons[static_cast<std::size_t>(speed)]->setChecked(true);
    if (speed == CurrentSpeed) return;
    CurrentSpeed = speed;
    emit SpeedChosen(speed);
    if (IsFinished) return;
    // A single step still under way is dropped; a paused search stays paused at the new speed.
    ToCompletion = false;
    CompletionShown = false;
    if (speed == TWatchSpeed::CountOnly && BoardShowsSearch) {
        // Counting leaves the board as the player left it.
        BoardShowsSearch = false;
        emit ShowsStart();
    } else if (ShowsSteps() && Search->Steps() > 0) {
        // Shows where the search stands now, without taking a step. Before the first step there is
        // nothing of the search to show.
        BoardShowsSearch = true;
        emit Shows(Search->Grid());
    }
    UpdateTexts();
    Schedule();
}

void TSearchWatch::TogglePause() {
    if (IsFinished) return;
    IsPaused = !IsPaused;
    // Space during a single step to a completion resumes the search, since StepOnce had set
    // IsPaused.
    ToCompletion = false;
    UpdateTexts();
    Schedule();
}

void TSearchWatch::StepOnce() {
    if (IsFinished) return;
    IsPaused = true;
    switch (CurrentSpeed) {
    case TWatchSpeed::Slow:
    case TWatchSpeed::Fast:
        StepAndShow();
        break;
    case TWatchSpeed::Completions:
        ToCompletion = true; // the timer's slices run on to it
        break;
    case TWatchSpeed::CountOnly:
        // Only the counts move here, no grid is shown, so the end must be caught on the spot.
        if (Search->Step().Event == TSearchEvent::Ended) Finish();
        break;
    }
    UpdateTexts();
    Schedule();
}

void TSearchWatch::Stop() {
    close();
}

// Stop and the window's close box both arrive here; after a search that ran to its end, Finished
// has already been sent.
void TSearchWatch::closeEvent(QCloseEvent* event) {
    if (!IsFinished) {
        IsFinished = true;
        Ticker.stop();
        emit Finished();
    }
    event->accept();
}

void TSearchWatch::keyPressEvent(QKeyEvent* event) {
    // Keypad digits and layouts that need Shift for digits still work; with Ctrl, Alt or Meta the
    // key goes to the base class.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // The key codes are consecutive like the enum: Key_3 - Key_1 is 2, Completions.
        ChooseSpeed(static_cast<TWatchSpeed>(event->key() - Qt::Key_1));
        return;
    case Qt::Key_Space:
        TogglePause();
        return;
    case Qt::Key_Right:
        StepOnce();
        return;
    case Qt::Key_Escape:
        Stop();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TSearchWatch::UpdateTexts() {
    const std::int64_t found = Search->Completions();
    // IsFinished is tested before IsPaused because a single step can reach the end while paused.
    if (IsFinished && Search->Ended())
        StateLabel->setText(tr("終了：全 %1 通り").arg(found));
    else if (IsFinished)
        StateLabel->setText(tr("中止しました"));
    else if (IsPaused)
        StateLabel->setText(tr("一時停止中"));
    else
        StateLabel->setText(tr("探索中"));
    FoundLabel->setText(tr("完成 %1 通り").arg(found));
    StepsLabel->setText(tr("手数 %1").arg(Search->Steps()));
    PauseButton->setText(IsPaused ? tr("再開 (Space)") : tr("一時停止 (Space)"));
    for (QPushButton* button : {PauseButton, StepButton}) button->setEnabled(!IsFinished);
    for (QRadioButton* button : SpeedButtons) button->setEnabled(!IsFinished);
}

} // namespace zz
