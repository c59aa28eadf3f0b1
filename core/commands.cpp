#include "core/commands.h"

namespace zz {

bool InputActs(const TInput& in, TPlayMode mode) {
    const bool carrying = mode == TPlayMode::Dragging;
    const bool xPlaced = mode != TPlayMode::ChooseX;
    switch (in.Kind) {
    case TInputKind::PalettePress:
    case TInputKind::PaletteRelease:
    case TInputKind::TakeBack:
        return xPlaced && !carrying;
    case TInputKind::Undo:
    case TInputKind::Redo:
    case TInputKind::Load:
        return !carrying; // the carried piece first goes down or back
    case TInputKind::NewBoard: {
        // A board chosen in its dialog: before any piece is chosen. The same
        // board again: once the X is on it and nothing is chosen.
        const bool chosen = in.Arg != 0;
        if (!in.Board && chosen && (in.Arg < 3 || in.Arg > 6)) return false;
        return chosen ? mode == TPlayMode::ChooseX || mode == TPlayMode::ChoosePiece
                      : mode == TPlayMode::ChoosePiece;
    }
    case TInputKind::Hint:
        return xPlaced; // while a piece is carried the rules say why there is none
    default:
        return true;
    }
}

std::optional<TInput> InputOf(TCommand command) {
    switch (command) {
    case TCommand::ChoiceRect:
        return TInput::Of(TInputKind::NewBoard, 6);
    case TCommand::ChooseBoard:
        return TInput::NewBoardOf(SquareBoard(1), true);
    case TCommand::NewSet:
        return TInput::Of(TInputKind::NewBoard);
    case TCommand::TakeBack:
        return TInput::Of(TInputKind::TakeBack);
    case TCommand::Mirror:
        return TInput::Of(TInputKind::Mirror);
    case TCommand::Hint:
        return TInput::Of(TInputKind::Hint);
    default:
        return std::nullopt;
    }
}

bool CommandActs(TCommand command, TPlayMode mode) {
    if (const std::optional<TInput> in = InputOf(command)) return InputActs(*in, mode);
    switch (command) {
    case TCommand::About:
    case TCommand::User:
    case TCommand::SaveShape:
    case TCommand::ToggleShapeViewer:
    case TCommand::ToggleAnswerViewer:
        return mode != TPlayMode::ChooseX && mode != TPlayMode::Dragging;
    case TCommand::RunAnalysis:
    case TCommand::WatchSearch:
        return mode == TPlayMode::ChoosePiece;
    case TCommand::CopyPicture:
    case TCommand::CopyText:
    case TCommand::SavePicture:
        return mode != TPlayMode::Dragging; // the carried piece is drawn on the board
    case TCommand::DailyPuzzle: // a new board: as a board chosen, before a piece is in hand
        return mode == TPlayMode::ChooseX || mode == TPlayMode::ChoosePiece;
    case TCommand::ToggleCollection:
        return mode != TPlayMode::Dragging; // it reads no position: also before the X
    default:                                // help, quit, the status line
        return true;
    }
}

} // namespace zz
