#pragma once
// Every key of the game in one place. The main window binds its command keys
// from kCommandKeys (the menu entries' shortcuts), the viewers bind theirs
// from kViewerKeys; the keys of play are read by TMainForm::keyPressEvent and
// are listed in kPlayKeys. The help page and README list the same keys, in
// the same words (a test compares them).
#include "core/commands.h"

namespace zz {

// How a key reaches its command.
enum class TKeyRoute {
    Shortcut, // the menu entry's shortcut (or a window shortcut beside its caption)
    PlayKey,  // read with the keys of play (it also shows the board cursor)
};

struct TCommandKey {
    TCommand Command;
    const char* Key;  // QKeySequence's portable text; the help and README write it so
    const char* Name; // the command's name in the help's key table
    TKeyRoute Route;
};

// None of them is a key of play: not a piece letter, R, M, a digit 1-8, an
// arrow, Home, Enter, Space, Esc, Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z.
inline constexpr TCommandKey kCommandKeys[] = {
    {TCommand::SaveShape, "Ctrl+S", "完成形保存", TKeyRoute::Shortcut},
    {TCommand::Quit, "Ctrl+Q", "終了", TKeyRoute::Shortcut},
    {TCommand::ToggleShapeViewer, "Ctrl+L", "完成形閲覧", TKeyRoute::Shortcut},
    {TCommand::ToggleAnswerViewer, "Ctrl+A", "全回答閲覧", TKeyRoute::Shortcut},
    {TCommand::NewSet, "Ctrl+N", "盤のクリア", TKeyRoute::Shortcut},
    {TCommand::TakeBack, "Backspace", "前に置いた駒削除", TKeyRoute::PlayKey},
    {TCommand::Mirror, "Ctrl+M", "左右反転", TKeyRoute::Shortcut},
    {TCommand::ChoiceRect, "Ctrl+R", "長方形選択", TKeyRoute::Shortcut},
    {TCommand::User, "Ctrl+U", "ユーザー名変更", TKeyRoute::Shortcut},
    {TCommand::RunAnalysis, "Ctrl+K", "自動解析", TKeyRoute::Shortcut},
    {TCommand::Hint, "H", "ヒント", TKeyRoute::Shortcut},
    {TCommand::Help, "F1", "ヘルプ", TKeyRoute::Shortcut},
    {TCommand::About, "Ctrl+I", "バージョン情報", TKeyRoute::Shortcut},
};

// The keys of play, as the help and README write them (keyPressEvent reads them).
inline constexpr const char* kPlayKeys[] = {
    "N Y V L U W F Z T P I",
    "1～8",
    "Home",
    "← → ↑ ↓",
    "Enter",
    "Space",
    "R",
    "Shift+R",
    "M",
    "Esc",
    "Ctrl+Z",
    "Ctrl+Y",
    "Ctrl+Shift+Z",
};

// What the keys of the two viewers do.
enum class TViewerAction {
    Previous,  // the record before
    Next,      // the record after
    PageBack,  // ten records back
    PageOn,    // ten records on
    First,     // the first record
    Last,      // the last record
    AgreeOnly, // the all-answers viewer: only the solutions that agree with the board
    Delete,    // the completed-shape viewer: delete the shape shown
    Close,     // the close button
};
inline constexpr int kViewerPage = 10;

struct TViewerKey {
    TViewerAction Action;
    const char* Key;   // QKeySequence's portable text
    const char* Shown; // the key as the help and README write it
    const char* Name;  // the action's name in the help and the viewer's context menu
};
inline constexpr TViewerKey kViewerKeys[] = {
    {TViewerAction::Previous, "Left", "←", "前へ"},
    {TViewerAction::Previous, "Up", "↑", "前へ"},
    {TViewerAction::Next, "Right", "→", "次へ"},
    {TViewerAction::Next, "Down", "↓", "次へ"},
    {TViewerAction::PageBack, "PgUp", "PageUp", "10 件前へ"},
    {TViewerAction::PageOn, "PgDown", "PageDown", "10 件先へ"},
    {TViewerAction::First, "Home", "Home", "最初へ"},
    {TViewerAction::Last, "End", "End", "最後へ"},
    {TViewerAction::AgreeOnly, "Ctrl+B", "Ctrl+B", "盤と合う解のみ"},
    {TViewerAction::Delete, "Del", "Delete", "削除"},
    {TViewerAction::Close, "Esc", "Esc", "閉る"},
};

} // namespace zz
