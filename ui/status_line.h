#pragma once
// The status line under the game area: one line of text in the game's face
// that says what the player can do next and carries the figures of the game
// (completions left, hints taken, the clock). It is a view: it shows the
// figures it is given. Its texts are built here from plain values, so they
// can be checked without a window.
#include "core/play.h"
#include "core/puzzle_state.h"

#include <QLabel>
#include <QString>

#include <cstdint>
#include <optional>

namespace zz {

struct TStatusFigures;

class TStatusLine : public QLabel {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    static constexpr int kFontPixels = 15;
    static constexpr int kSmallestPixels = 10;
    explicit TStatusLine(QWidget* parent);
    void Show(const TStatusFigures& figures);
};

// What the player can do next in the state's mode ("駒を選んでください" ...).
QString NextStepText(const TPuzzleState& state, TPlayMode mode);

// The count of completions: a number, none, or still being counted. Where the
// X start lies on a mirror axis, a filling and its mirror image are two
// completions but one solution of the answer files: WithoutMirror counts
// them once, and the line says both numbers where they differ.
struct TCountShown {
    enum class TKind { None, Counting, Known } Kind = TKind::None;
    std::int64_t Completions = 0;
    std::int64_t WithoutMirror = 0;
};
QString CompletionsText(const TCountShown& count);

// The whole line: the next step, the completions, the hints taken and the
// clock, each only when it has something to say.
struct TStatusFigures {
    QString NextStep;
    QString Completions; // empty: not shown
    int Hints = 0;
    std::optional<std::int64_t> ClockMs; // nothing: no game under way
    QString Extra;                       // a message that stands until the board changes
};
QString StatusText(const TStatusFigures& figures);

// The line on completion: the time (marked as assisted when hints were
// taken) and this start's best (of its kind: with hints or without), and
// whether the time is a new best.
QString CompletionText(std::int64_t ms, int hints, std::optional<std::int64_t> bestMs,
                       bool newBest);

// The end of an automatic analysis: completions found and saved.
QString AnalysisText(std::int64_t found, std::int64_t saved);

} // namespace zz
