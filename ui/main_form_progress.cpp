#include "ui/main_form_progress.h"

#include "solve/cell_ways.h"
#include "ui/key_table.h"
#include "ui/texts.h"
#include "ui/window_scale.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>

namespace zz {
namespace {

constexpr int kGameWidth = geo::kClientWidth;
constexpr int kGameHeight = geo::kClientHeight;

} // namespace

// ---- The hint's outline -----------------------------------------------------

THintOverlay::THintOverlay(QWidget* board) : QWidget(board) {
    setObjectName(QStringLiteral("HintOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(board->rect());
    hide();
}

void THintOverlay::SetCells(const std::vector<std::pair<int, int>>& cells) {
    HintCells = cells;
    update();
}

// Each cell's edges that no other cell of the piece shares: the piece's
// outline, on the grid lines between the cells.
void THintOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // In the board picture's pixels, at its zoom.
    if (const auto* board = qobject_cast<const TImageView*>(parentWidget()))
        painter.scale(board->Scale(), board->Scale());
    const auto has = [&](int c, int r) {
        for (const auto& cell : HintCells)
            if (cell.first == c && cell.second == r) return true;
        return false;
    };
    const auto edge = [&](QColor colour, int width, int inset) {
        using geo::kBoardLeft, geo::kBoardTop, geo::kCellPitch;
        for (const auto& [c, r] : HintCells) {
            const int x0 = kBoardLeft + kCellPitch * c + inset;
            const int y0 = kBoardTop + kCellPitch * r + inset;
            const int x1 = kBoardLeft + kCellPitch * (c + 1) - inset;
            const int y1 = kBoardTop + kCellPitch * (r + 1) - inset;
            if (!has(c, r - 1)) painter.fillRect(x0, y0, x1 - x0, width, colour);
            if (!has(c, r + 1)) painter.fillRect(x0, y1 - width, x1 - x0, width, colour);
            if (!has(c - 1, r)) painter.fillRect(x0, y0, width, y1 - y0, colour);
            if (!has(c + 1, r)) painter.fillRect(x1 - width, y0, width, y1 - y0, colour);
        }
    };
    edge(Qt::black, 4, -1);
    edge(QColor(255, 255, 0), 2, 0);
}

// ---- Set-up -------------------------------------------------------------------

TProgress::TProgress(const TProgressParts& parts, TPlatformServices& services, QObject* parent)
    : QObject(parent), Game(parts.Game), Play(parts.Play), Window(parts.Window),
      GameArea(parts.GameArea), Board(parts.Board), Notice(parts.Notice), Services(services) {
    setObjectName(QStringLiteral("Progress"));

    StatusLine = new TStatusLine(&GameArea);
    StatusLine->setGeometry(0, kGameHeight, kGameWidth, TStatusLine::kHeight);
    StatusLine->hide();
    HintOverlay = new THintOverlay(&Board);
    Counter = new TCompletionCounter(this);
    connect(Counter, &TCompletionCounter::Counted, this, [this] {
        if (CountAwaited) TellCount();
        UpdateLine();
    });

    QMenu& view = parts.ViewMenu;
    view.addSeparator()->setObjectName(QStringLiteral("N4"));
    mnuStatusLine = view.addAction(tr("ステータス行(&S)"));
    mnuStatusLine->setObjectName(QStringLiteral("mnuStatusLine"));
    mnuStatusLine->setCheckable(true);
    connect(mnuStatusLine, &QAction::triggered, this,
            [this] { emit CommandRequested(TCommand::ToggleStatusLine); });
    mnuHint = view.addAction(CaptionWithKey(tr("ヒント(&H)"), TCommand::Hint));
    mnuHint->setObjectName(QStringLiteral("mnuHint"));
    connect(mnuHint, &QAction::triggered, this, [this] { emit CommandRequested(TCommand::Hint); });
    // Its key, H, is bound with the other command keys by the main window.

    connect(&Notice, &TChangeNotice::Changed, this, &TProgress::Follow);

    Tick.setInterval(500);
    connect(&Tick, &QTimer::timeout, this, [this] { UpdateLine(); });
    BlinkTimer.setInterval(static_cast<int>(THintBlink::kBlinkStepMs));
    connect(&BlinkTimer, &QTimer::timeout, this, &TProgress::BlinkTick);
    Window.installEventFilter(this);
    RefreshNow();
}

TProgress::~TProgress() = default;

// ---- The status line ------------------------------------------------------------

void TProgress::ToggleStatusLine() {
    SetStatusLine(!StatusOn);
    // The window refits (it grew or shrank) and writes the switch, at once
    // and only here: a player who never touches the switch keeps the
    // settings file exactly as it was.
    emit StatusLineSwitched(StatusOn);
}

// The best time's write is done: the record as the file held it when the
// time was compared.
void TProgress::BestTimeWritten(const TSettingValue& before) {
    if (!Awaited) return;
    const TCompletionRecord done = KeepBestTime(before, Awaited->Ms, Awaited->Hints);
    Extra = CompletionText(done.Ms, done.Hints, done.BestMs, done.NewBest);
    Awaited.reset();
    UpdateLine();
}

void TProgress::BestTimeNotWritten(bool failed) {
    if (!Awaited) return;
    if (failed)
        Extra = CompletionText(Awaited->Ms, Awaited->Hints, std::nullopt, false) +
                tr("（記録を保存できません）");
    UpdateLine();
}

void TProgress::SetStatusLine(bool on) {
    StatusOn = on;
    mnuStatusLine->setChecked(on);
    SetBaseFixedSize(GameArea, {kGameWidth, kGameHeight + (on ? TStatusLine::kHeight : 0)});
    StatusLine->setVisible(on);
    emit GameAreaResized();
    if (on) {
        // The position now on the board counted, the line shown afresh; the
        // hint's step there stays.
        Extra.clear();
        Awaited.reset();
        HideHint();
        CountPosition();
        RefreshNow();
    } else {
        // A count the hint waits for goes on.
        if (!CountAwaited) Counter->Clear();
        Tick.stop();
    }
}

void TProgress::Tell(const QString& text) {
    if (StatusOn) {
        Extra = text;
        UpdateLine();
    } else {
        emit Say(text);
    }
}

void TProgress::UpdateLine() {
    if (!StatusOn) return;
    TStatusFigures f;
    f.NextStep = NextStepText(Game, Play.PlayMode);
    f.Completions = CompletionsText(Counter->Shown());
    f.Hints = Record.Hints();
    if (Record.GameClock().Started())
        f.ClockMs = Record.GameClock().Elapsed(Services.MonotonicMs());
    f.Extra = Extra;
    StatusLine->Show(f);
    if (Record.Ticking() && !Tick.isActive()) Tick.start();
    if (!Record.Ticking()) Tick.stop();
}

// ---- Following the game ------------------------------------------------------------

void TProgress::Follow(TChanges what) {
    if (what & (kBoardChange | kModeChange)) RefreshNow();
}

void TProgress::RefreshNow() {
    const TPuzzleState& s = Game;
    const bool playing = Play.PlayMode != TPlayMode::ChooseX;
    // The clock: from the X start on; a board without X is no game.
    // A board reached by undo or redo, or shown by the analysis, was not
    // played to its end.
    TGameRecord::TLook look;
    look.Playing = playing;
    look.Complete = playing && GameComplete(s);
    look.Played = !Play.Travelled && !Play.BeforeAnalysis;
    look.Minimised = Window.isMinimized();
    const TGameRecord::TStep step = Record.Follow(look, Services.MonotonicMs());

    const TPositionKey position = PositionOf(s);
    if (!LastPosition || *LastPosition != position || LastBoard != s.Board.get()) {
        LastPosition = position;
        LastBoard = s.Board.get();
        Extra.clear();
        Awaited.reset(); // its record is still kept, but no longer shown
        // A hint belongs to the position it was asked for: its steps start
        // again.
        HideHint();
        Step = 0;
        CountAwaited = false;
        if (StatusOn)
            CountPosition();
        else
            Counter->Clear(); // a count the hint asked for, of a position gone
    }
    if (step == TGameRecord::TStep::Completed) GameCompleted();
    UpdateLine();
}

void TProgress::CountPosition() {
    const TPuzzleState& s = Game;
    if (Play.PlayMode == TPlayMode::ChooseX || GameComplete(s))
        Counter->Clear();
    else
        Counter->Count(s);
}

// ---- The hint ---------------------------------------------------------------------------

void TProgress::ShowHint() {
    // The position as it is now, also when the notice of its change is still
    // to come: the steps belong to it.
    RefreshNow();
    const TPuzzleState& s = Game;
    if (GameComplete(s)) {
        Tell(tr("もう完成しています"));
        return;
    }
    // Whether a completion is left is known at once (the search stops at the
    // first); how many may take longer.
    const std::optional<TPlacement> piece = Counter->SolverOf(s).FirstLaid(s.Cells, s.PieceStatus);
    if (!piece) {
        Tell(tr("この配置では完成できません（ヒントなし）"));
        return;
    }
    // Counted once per position, whichever steps are taken there.
    Record.HintShown(PositionOf(s));
    const int stride = s.LineStride();
    if (Step == 0) {
        Step = 1;
        HideHint();
        if (Counter->Shown().Kind == TCountShown::TKind::None) CountPosition();
        if (Counter->Shown().Kind == TCountShown::TKind::Known) {
            TellCount();
        } else {
            // The answer comes with the counter's Counted.
            CountAwaited = true;
            Tell(tr("完成できます（何通りか数えています…）"));
        }
        return;
    }
    CountAwaited = false;
    if (Step == 1) {
        Step = 2;
        const std::optional<THardestCell> cell = HardestCell(s);
        if (!cell) return; // no empty cell: the board would be complete
        Outline({{cell->Cell / stride, cell->Cell % stride}});
        Tell(tr("置き方がいちばん少ないマス（%1 通り）").arg(cell->Ways));
        return;
    }
    if (Step == 2) {
        Step = 3;
        Tell(QString()); // the piece speaks for itself
    }
    std::vector<std::pair<int, int>> cells;
    cells.emplace_back(piece->Anchor / stride, piece->Anchor % stride);
    for (int k = 0; k < 4; ++k) {
        const int g = piece->Anchor + s.Offset(piece->Piece, piece->Orient, k);
        cells.emplace_back(g / stride, g % stride);
    }
    Outline(cells);
}

void TProgress::TellCount() {
    CountAwaited = false;
    const TCountShown& count = Counter->Shown();
    if (count.Kind != TCountShown::TKind::Known) return;
    if (count.Completions <= 0)
        Tell(tr("この配置では完成できません（ヒントなし）"));
    else if (count.WithoutMirror > 0 && count.WithoutMirror != count.Completions)
        Tell(tr("完成できます（%1 通り、鏡像を除き %2 通り）")
                 .arg(count.Completions)
                 .arg(count.WithoutMirror));
    else
        Tell(tr("完成できます（%1 通り）").arg(count.Completions));
}

void TProgress::Outline(const std::vector<std::pair<int, int>>& cells) {
    HintOverlay->SetCells(cells);
    HintOverlay->setGeometry(Board.rect());
    HintOverlay->show();
    HintOverlay->raise();
    Blink.Start(Services.MonotonicMs());
    BlinkTimer.start();
    UpdateLine();
}

void TProgress::BlinkTick() {
    const std::int64_t now = Services.MonotonicMs();
    if (!Blink.Blinking(now)) {
        HideHint();
        return;
    }
    HintOverlay->setVisible(Blink.Shown(now));
}

void TProgress::HideHint() {
    Blink.Stop();
    BlinkTimer.stop();
    HintOverlay->hide();
}

// ---- Completion and the best times ------------------------------------------------------

void TProgress::GameCompleted() {
    // The best times belong to the status line: with it off nothing is shown
    // and the settings file is not touched.
    if (!StatusOn) return;
    const std::int64_t ms = Record.GameClock().Elapsed(Services.MonotonicMs());
    const int hints = Record.Hints();
    // The time at once; the best beside it once the file's writer has
    // compared it, under the file's lock, with the best kept there now (which
    // another copy of the game may have bettered meanwhile).
    Extra = CompletionText(ms, hints, std::nullopt, false);
    Awaited = TAwaitedRecord{ms, hints};
    emit BestTimeToWrite(ms, hints);
}

// ---- The analysis ----------------------------------------------------------------------------

void TProgress::AnalysisBegins() {
    Notice.Hold();
}

void TProgress::AnalysisEnds(std::int64_t found, std::int64_t saved) {
    if (saved > 0) Notice.Post(kShapesChange);
    Notice.Release(); // the board is back as it was: nothing to count again
    RefreshNow();
    if (StatusOn) Tell(AnalysisText(found, saved));
}

void TProgress::WatchEnds() {
    Notice.Release();
    RefreshNow();
}

// ---- The window minimised ---------------------------------------------------------------------

bool TProgress::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Window && event->type() == QEvent::WindowStateChange) {
        const std::int64_t now = Services.MonotonicMs();
        if (Window.isMinimized())
            Record.Pause(now);
        else
            Record.Resume(now);
        UpdateLine();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zz
