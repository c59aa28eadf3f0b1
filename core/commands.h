#pragma once
// The main window's commands and the condition under which each one acts. A
// command whose condition is false does nothing at all: no message, no sound.
#include "core/play.h"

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
};

bool CommandActs(TCommand command, TPlayMode playMode, bool dragging);
inline bool CommandActs(TCommand command, const TPlayState& play) {
    return CommandActs(command, play.PlayMode, play.Dragging != 0);
}

} // namespace zz
