#include "core/commands.h"

namespace zz {

bool CommandActs(TCommand command, TPlayMode mode, bool dragging) {
    const int playMode = ModeNumber(mode);
    switch (command) {
    case TCommand::ChoiceRect:
        return playMode <= 1 && !dragging;
    case TCommand::NewSet:
        return playMode == 1 && !dragging;
    case TCommand::About:
    case TCommand::User:
    case TCommand::SaveShape:
    case TCommand::ToggleShapeViewer:
    case TCommand::ToggleAnswerViewer:
    case TCommand::TakeBack:
        return playMode >= 1 && !dragging;
    case TCommand::Hint:
        return playMode >= 1; // while a piece is carried the rules say why there is none
    case TCommand::RunAnalysis:
        return playMode == 1;
    case TCommand::Help:
    case TCommand::Quit:
    case TCommand::Mirror:
    case TCommand::ToggleStatusLine:
        return true;
    }
    return false;
}

} // namespace zz
