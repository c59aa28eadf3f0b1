#pragma once
// Whether an input or a command acts in the player's mode: one guard, asked
// by the rules before any input and by the window before any command. An
// input or command that does not act does nothing at all: no message, no
// sound, no change.
#include "core/play.h"

#include <optional>

namespace zz {

enum class TCommand {
    ChoiceRect,         // choose rectangle
    NewSet,             // new board
    About,              // about box
    User,               // change user name
    Help,               // help contents
    Quit,               // quit
    RunAnalysis,        // automatic analysis
    SaveShape,          // save completed shape
    ToggleShapeViewer,  // browse completed shapes
    ToggleAnswerViewer, // browse all answers
    TakeBack,           // take back the last piece
    Mirror,             // mirror the board (acts whenever its button is visible)
    Hint,               // show where one more piece of a completion goes
    ToggleStatusLine,   // show or hide the status line
    ChooseBoard,        // choose any board: rectangles, squares, the player's own
    CopyPicture,        // the board's picture to the clipboard
    CopyText,           // the board as a text grid to the clipboard
    SavePicture,        // the board's picture or text grid to a file
    DailyPuzzle,        // the puzzle of the day, loaded as a position
    ToggleCollection,   // the collection: the solutions found over every board
    WatchSearch,        // watch the search lay and take away pieces
};

inline constexpr TCommand kAllCommands[] = {
    TCommand::ChoiceRect,
    TCommand::NewSet,
    TCommand::About,
    TCommand::User,
    TCommand::Help,
    TCommand::Quit,
    TCommand::RunAnalysis,
    TCommand::SaveShape,
    TCommand::ToggleShapeViewer,
    TCommand::ToggleAnswerViewer,
    TCommand::TakeBack,
    TCommand::Mirror,
    TCommand::Hint,
    TCommand::ToggleStatusLine,
    TCommand::ChooseBoard,
    TCommand::CopyPicture,
    TCommand::CopyText,
    TCommand::SavePicture,
    TCommand::DailyPuzzle,
    TCommand::ToggleCollection,
    TCommand::WatchSearch,
};

// The guard. Inputs that act in every mode (the board's presses, the
// cursor keys, the mirror, the analysis) decide the rest by the position.
bool InputActs(const TInput& in, TPlayMode mode);

// The input a command gives the rules, for the commands that are one
// (new board, take back, mirror, hint); ChoiceRect's is the 10x6 chosen in
// its dialog, as good as any board for asking the guard.
std::optional<TInput> InputOf(TCommand command);

// A command that is an input acts exactly when its input does.
bool CommandActs(TCommand command, TPlayMode mode);
inline bool CommandActs(TCommand command, const TPlayState& play) {
    return CommandActs(command, play.PlayMode);
}

} // namespace zz
