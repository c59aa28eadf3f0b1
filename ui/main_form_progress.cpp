#include "ui/main_form_progress.h"

#include "platform/ini_file.h"
#include "ui/main_form.h"
#include "ui/show_all.h"
#include "ui/texts.h"
#include "ui/window_scale.h"

#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>

namespace zz {
namespace {

constexpr int kGameWidth = 632;
constexpr int kGameHeight = 368;
constexpr int kBlinkMs = 250;
constexpr int kBlinkPhases = 8; // about two seconds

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
        for (const auto& [c, r] : HintCells) {
            const int x0 = 30 + 25 * c + inset, y0 = 30 + 25 * r + inset;
            const int x1 = 30 + 25 * (c + 1) - inset, y1 = 30 + 25 * (r + 1) - inset;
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

TProgress::TProgress(TMainForm& form, TPlatformServices& services)
    : QObject(&form), Form(form), Services(services) {
    setObjectName(QStringLiteral("Progress"));
    Pool.setMaxThreadCount(1);

    StatusLine = new TStatusLine(Form.centralWidget());
    StatusLine->setGeometry(0, kGameHeight, kGameWidth, TStatusLine::kHeight);
    StatusLine->hide();
    HintOverlay = new THintOverlay(Form.MainImg);

    if (QMenu* view = Form.mnuView) {
        view->addSeparator()->setObjectName(QStringLiteral("N4"));
        mnuStatusLine = view->addAction(tr("ステータス行(&S)"));
        mnuStatusLine->setObjectName(QStringLiteral("mnuStatusLine"));
        mnuStatusLine->setCheckable(true);
        connect(mnuStatusLine, &QAction::triggered, &Form,
                [this] { Form.Execute(TCommand::ToggleStatusLine); });
        mnuHint = view->addAction(tr("ヒント(&H)                H"));
        mnuHint->setObjectName(QStringLiteral("mnuHint"));
        connect(mnuHint, &QAction::triggered, &Form, [this] { Form.Execute(TCommand::Hint); });
    }
    // Its key, H, is bound with the other command keys by the main window.

    // Every input may change the mode or the board; the line is brought up to
    // date once the handler is through.
    connect(Form.MainImg, &TImageView::MouseDown, this, [this] { ScheduleRefresh(); });
    connect(Form.ImgPice, &TImageView::MouseDown, this, [this] { ScheduleRefresh(); });
    connect(Form.ImgPice, &TImageView::MouseUp, this, [this] { ScheduleRefresh(); });
    connect(&Form, &TMainForm::CommandRequested, this, [this] { ScheduleRefresh(); });
    // Keys and every other input reach the rules of play, which say what changed.
    connect(&Form, &TMainForm::BoardChanged, this, [this] { ScheduleRefresh(); });
    connect(&Form, &TMainForm::ModeChanged, this, [this] { ScheduleRefresh(); });

    Tick.setInterval(500);
    connect(&Tick, &QTimer::timeout, this, [this] { UpdateLine(); });
    BlinkTimer.setInterval(kBlinkMs);
    connect(&BlinkTimer, &QTimer::timeout, this, [this] {
        if (++BlinkPhase >= kBlinkPhases) {
            BlinkTimer.stop();
            HintOverlay->hide();
            return;
        }
        HintOverlay->setVisible(BlinkPhase % 2 == 0);
    });
    Form.installEventFilter(this);

    const TIniFile ini(Form.Settings.IniPath);
    if (ini.ReadInteger(kOptionSection, kStatusLineKey, 0) == 1) SetStatusLine(true);
    RefreshNow();
}

TProgress::~TProgress() {
    CancelCount();
    Pool.clear();
    Pool.waitForDone();
}

// ---- The status line ------------------------------------------------------------

void TProgress::ToggleStatusLine() {
    SetStatusLine(!StatusOn);
    // Written at once and only here: a player who never touches the switch
    // keeps the settings file exactly as it was.
    TIniFile ini(Form.Settings.IniPath);
    if (!ini.WriteInteger(kOptionSection, kStatusLineKey, StatusOn ? 1 : 0))
        Form.SetMessage(tr("設定を保存できませんでした"));
}

void TProgress::SetStatusLine(bool on) {
    StatusOn = on;
    if (mnuStatusLine) mnuStatusLine->setChecked(on);
    QWidget* client = Form.centralWidget();
    SetBaseFixedSize(*client, {kGameWidth, kGameHeight + (on ? TStatusLine::kHeight : 0)});
    StatusLine->setVisible(on);
    Form.layout()->activate();
    if (on) {
        LastKey.reset(); // count the position now on the board
        RefreshNow();
    } else {
        CancelCount();
        Count = {};
        Tick.stop();
    }
}

void TProgress::Say(const QString& text) {
    if (StatusOn) {
        Extra = text;
        UpdateLine();
    } else {
        Form.SetMessage(text);
    }
}

void TProgress::UpdateLine() {
    if (!StatusOn) return;
    const TPuzzleState& s = Form.State;
    TStatusFigures f;
    f.NextStep = NextStepText(s, Form.Play.PlayMode);
    f.Completions = CompletionsText(Count);
    f.Hints = Hints;
    if (GameClock.Started()) f.ClockMs = GameClock.Elapsed(Services.MonotonicMs());
    f.Extra = Extra;
    StatusLine->setText(StatusText(f));
    const bool ticking = GameClock.Started() && !GameClock.Finished() && !GameClock.Paused();
    if (ticking && !Tick.isActive()) Tick.start();
    if (!ticking) Tick.stop();
}

// ---- Refreshing after a change -----------------------------------------------------

void TProgress::ScheduleRefresh() {
    if (Pending) return;
    Pending = true;
    QMetaObject::invokeMethod(
        this, [this] { RefreshNow(); }, Qt::QueuedConnection);
}

void TProgress::RefreshNow() {
    Pending = false;
    if (Analysing) return; // the analysis shows its solutions on the board; it ends where it began
    const TPuzzleState& s = Form.State;
    const std::int64_t now = Services.MonotonicMs();

    // The clock: from the X start on; a board without X is no game.
    if (Form.Play.PlayMode == TPlayMode::ChooseX) {
        GameClock.Reset();
        Hints = 0;
    } else if (!GameClock.Started()) {
        GameClock.Start(now);
        if (Form.isMinimized()) GameClock.Pause(now);
        Hints = 0;
    }

    const TKey key{s.RectKind, s.Cells, s.PieceStatus};
    if (!LastKey || *LastKey != key) {
        LastKey = key;
        Extra.clear();
        // A hint belongs to the position it was asked for.
        BlinkTimer.stop();
        HintOverlay->hide();
        if (StatusOn) StartCount();
        if (Form.ShowAll) Form.ShowAll->BoardChanged();
    }
    if (Form.Play.PlayMode != TPlayMode::ChooseX && s.PlacedCount >= kPaletteCount &&
        GameClock.Started() && !GameClock.Finished()) {
        GameClock.Stop(now);
        GameCompleted();
    }
    UpdateLine();
}

// ---- The count of completions -------------------------------------------------------

const TSolver& TProgress::Solver() {
    if (!SolverOfKind || SolverKind != Form.State.RectKind) {
        SolverOfKind = std::make_shared<const TSolver>(Form.State);
        SolverKind = Form.State.RectKind;
    }
    return *SolverOfKind;
}

void TProgress::CancelCount() {
    if (Job) Job->Cancel = true;
    Job.reset();
    ++Generation;
}

void TProgress::StartCount() {
    CancelCount();
    const TPuzzleState& s = Form.State;
    if (Form.Play.PlayMode == TPlayMode::ChooseX || s.PlacedCount >= kPaletteCount) {
        Count = {};
        return;
    }
    // Most positions are counted well within a frame; the few that are not
    // go on on the worker, and the line says so meanwhile.
    const std::int64_t n = Solver().Count(s.Cells, s.PieceStatus, {nullptr, InlineStepBudget});
    if (n != TSolver::kCountCut) {
        Count = {TCountShown::TKind::Known, n};
        return;
    }
    Count = {TCountShown::TKind::Counting, 0};
    auto job = std::make_shared<TCountJob>();
    Job = job;
    const std::uint64_t generation = Generation;
    std::shared_ptr<const TSolver> solver = SolverOfKind;
    const auto cells = s.Cells;
    const auto status = s.PieceStatus;
    Pool.start([this, job, solver, cells, status, generation] {
        const std::int64_t completions = solver->Count(cells, status, {&job->Cancel, 0});
        if (completions == TSolver::kCountCut) return;
        QMetaObject::invokeMethod(
            this, [this, generation, completions] { CountArrived(generation, completions); },
            Qt::QueuedConnection);
    });
}

void TProgress::CountArrived(std::uint64_t generation, std::int64_t completions) {
    if (generation != Generation) return; // a count of a position that has gone
    Job.reset();
    Count = {TCountShown::TKind::Known, completions};
    UpdateLine();
}

// ---- The hint ---------------------------------------------------------------------------

void TProgress::ShowHint() {
    const TPuzzleState& s = Form.State;
    if (s.PlacedCount >= kPaletteCount) {
        Say(tr("もう完成しています"));
        return;
    }
    const std::optional<TPlacement> hint = Solver().FirstLaid(s.Cells, s.PieceStatus);
    if (!hint) {
        Say(tr("この配置では完成できません（ヒントなし）"));
        return;
    }
    ++Hints;
    std::vector<std::pair<int, int>> cells;
    cells.emplace_back(hint->Anchor / s.LineStride, hint->Anchor % s.LineStride);
    for (int k = 0; k < 4; ++k) {
        const int g = hint->Anchor + s.Offset(hint->Piece, hint->Orient, k);
        cells.emplace_back(g / s.LineStride, g % s.LineStride);
    }
    HintOverlay->SetCells(cells);
    HintOverlay->setGeometry(Form.MainImg->rect());
    HintOverlay->show();
    HintOverlay->raise();
    BlinkPhase = 0;
    BlinkTimer.start();
    UpdateLine();
}

// ---- Completion and the best times ------------------------------------------------------

void TProgress::GameCompleted() {
    // The best times belong to the status line: with it off nothing is shown
    // and the settings file is not touched.
    if (!StatusOn) return;
    const TPuzzleState& s = Form.State;
    const std::int64_t ms = GameClock.Elapsed(Services.MonotonicMs());
    const bool withHints = Hints > 0;
    const char* section = withHints ? kBestHintsSection : kBestSection;
    const std::string code(s.SegmentCode.data(), 4);
    TIniFile ini(Form.Settings.IniPath);
    const std::optional<TBestTime> best =
        ParseBestTime(ini.ReadString(section, code, ""), withHints);
    const bool newBest = IsNewBest(best, ms);
    bool saved = true;
    if (newBest) saved = ini.WriteString(section, code, FormatBestTime({ms, Hints}));
    QString text = CompletionText(
        ms, Hints, best ? std::optional<std::int64_t>(best->Ms) : std::nullopt, newBest);
    if (!saved) text += tr("（記録を保存できません）");
    Extra = text;
}

// ---- The analysis ----------------------------------------------------------------------------

void TProgress::AnalysisBegins() {
    Analysing = true;
}

void TProgress::AnalysisEnds(std::int64_t found, std::int64_t saved) {
    Analysing = false;
    RefreshNow(); // the board is back as it was: nothing to count again
    if (StatusOn) Say(AnalysisText(found, saved));
}

// ---- The window minimised ---------------------------------------------------------------------

bool TProgress::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Form && event->type() == QEvent::WindowStateChange) {
        const std::int64_t now = Services.MonotonicMs();
        if (Form.isMinimized())
            GameClock.Pause(now);
        else
            GameClock.Resume(now);
        UpdateLine();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zz
