#pragma once
// Every key of the game in one place. The main window binds its command keys
// from kCommandKeys (the menu entries' shortcuts), the viewers bind theirs
// from kViewerKeys and the main window's that act in them (ActsInViewers,
// UndoRedoKeys); TMainForm::PlayKey reads the keys of play through
// kPlayKeys. The help page and README list the same keys, in the same words
// (a test compares them); the tooltips and the menu captions that show keys
// take them from here.
#include "core/commands.h"
#include "core/language.h" // QT_TRANSLATE_NOOP
#include "core/puzzle_state.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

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
    {TCommand::ToggleCollection, "Ctrl+J", "コレクション", TKeyRoute::Shortcut},
    {TCommand::NewSet, "Ctrl+N", "盤のクリア", TKeyRoute::Shortcut},
    {TCommand::TakeBack, "Backspace", "前に置いた駒削除", TKeyRoute::PlayKey},
    {TCommand::Mirror, "Ctrl+M", "左右反転", TKeyRoute::Shortcut},
    {TCommand::ChoiceRect, "Ctrl+R", "長方形選択", TKeyRoute::Shortcut},
    {TCommand::ChooseBoard, "Ctrl+G", "盤の選択", TKeyRoute::Shortcut},
    {TCommand::User, "Ctrl+U", "ユーザー名変更", TKeyRoute::Shortcut},
    {TCommand::RunAnalysis, "Ctrl+K", "自動解析", TKeyRoute::Shortcut},
    {TCommand::DailyPuzzle, "Ctrl+D", "今日のパズル", TKeyRoute::Shortcut},
    {TCommand::WatchSearch, "Ctrl+Shift+K", "探索を見る", TKeyRoute::Shortcut},
    {TCommand::Hint, "H", "ヒント", TKeyRoute::Shortcut},
    {TCommand::CopyPicture, "Ctrl+C", "画像をコピー", TKeyRoute::Shortcut},
    {TCommand::CopyText, "Ctrl+Shift+C", "文字でコピー", TKeyRoute::Shortcut},
    {TCommand::SavePicture, "Ctrl+E", "画像として保存", TKeyRoute::Shortcut},
    {TCommand::Help, "F1", "ヘルプ", TKeyRoute::Shortcut},
    {TCommand::About, "Ctrl+I", "バージョン情報", TKeyRoute::Shortcut},
};

// The palette pieces' letters, the keys that choose them, spaced as the help
// writes them: "N Y V L U W F Z T P I".
inline constexpr std::array<char, 2 * kPaletteCount> kPieceKeys = [] {
    std::array<char, 2 * kPaletteCount> text{};
    for (int p = 0; p < kPaletteCount; ++p) {
        text[static_cast<std::size_t>(2 * p)] = kPieceLetters[p];
        text[static_cast<std::size_t>(2 * p + 1)] = p + 1 < kPaletteCount ? ' ' : '\0';
    }
    return text;
}();

// ---- The keys of play -------------------------------------------------------------

// The modifier sets a key of play is read with (the keypad's flag aside).
enum TPlayModifiers : unsigned {
    kPlain = 1u << 0,
    kWithShift = 1u << 1,
    kWithCtrl = 1u << 2,
    kWithCtrlShift = 1u << 3,
};

// A few Qt keys (Qt::Key values); the palette's letters are the most.
struct TPlayKeySet {
    std::array<int, kPaletteCount> Keys{};
    int Count = 0;
};
constexpr TPlayKeySet KeySet(std::initializer_list<int> keys) {
    TPlayKeySet set;
    for (int k : keys) set.Keys[static_cast<std::size_t>(set.Count++)] = k;
    return set;
}
// The palette pieces' letters, whose Qt keys are their capitals' codes.
constexpr TPlayKeySet PieceKeySet() {
    TPlayKeySet set;
    for (int p = 0; p < kPaletteCount; ++p)
        set.Keys[static_cast<std::size_t>(set.Count++)] =
            static_cast<unsigned char>(kPieceLetters[p]);
    return set;
}

// The input's Arg is the key's place in its set: the piece, the tile, the
// direction.
inline constexpr int kArgIsPlace = -1;

struct TPlayKey {
    const char* Shown;     // the key as the help and README write it
    const char* Name;      // words of the help's row for the key
    TPlayKeySet Keys;      // the Qt keys that act so
    unsigned Modifiers;    // TPlayModifiers it is read with
    TInputKind Input;      // what it does
    int Arg;               // the input's Arg, or kArgIsPlace
    bool ShowsCursorFirst; // a KeyShown input first: the input itself does not show the cursor
};

// Every key of play and what it does; TMainForm::PlayKey reads the keys
// through this table, and the command keys routed TKeyRoute::PlayKey after
// it. None of them is a command key.
inline constexpr TPlayKey kPlayKeys[] = {
    {kPieceKeys.data(), "アイコンをクリック", PieceKeySet(), kPlain | kWithShift,
     TInputKind::KeyPiece, kArgIsPlace, false},
    {"1～8", "向きの絵をクリック",
     KeySet(
         {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8}),
     kPlain, TInputKind::KeyTile, kArgIsPlace, false},
    {"Home", "左上のマス", KeySet({Qt::Key_Home}), kPlain, TInputKind::KeyHome, 0, false},
    // In TDirection's order.
    {"← → ↑ ↓", "1 マス動かす", KeySet({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}),
     kPlain, TInputKind::KeyMove, kArgIsPlace, false},
    {"Enter", "真ん中をクリック", KeySet({Qt::Key_Return, Qt::Key_Enter}), kPlain,
     TInputKind::KeyEnter, 0, false},
    {"Space", "真ん中をクリック", KeySet({Qt::Key_Space}), kPlain, TInputKind::KeyEnter, 0, false},
    {"R", "右回り", KeySet({Qt::Key_R}), kPlain, TInputKind::KeyTurn,
     static_cast<int>(TTurn::Clockwise), false},
    {"Shift+R", "左回り", KeySet({Qt::Key_R}), kWithShift, TInputKind::KeyTurn,
     static_cast<int>(TTurn::Anticlockwise), false},
    {"M", "裏返す", KeySet({Qt::Key_M}), kPlain | kWithShift, TInputKind::KeyTurn,
     static_cast<int>(TTurn::Flip), false},
    {"Esc", "右ボタンと同じ", KeySet({Qt::Key_Escape}), kPlain, TInputKind::KeyEscape, 0, false},
    // Undo and redo of any action; they have no button, and act in the
    // viewers too (UndoRedoKeys).
    {"Ctrl+Z", "元に戻す", KeySet({Qt::Key_Z}), kWithCtrl, TInputKind::Undo, 0, true},
    {"Ctrl+Y", "やり直し", KeySet({Qt::Key_Y}), kWithCtrl, TInputKind::Redo, 0, true},
    {"Ctrl+Shift+Z", "やり直し", KeySet({Qt::Key_Z}), kWithCtrlShift, TInputKind::Redo, 0, true},
};
static_assert(static_cast<int>(TDirection::Left) == 0 && static_cast<int>(TDirection::Right) == 1 &&
              static_cast<int>(TDirection::Up) == 2 && static_cast<int>(TDirection::Down) == 3);

// The modifier set of a key press, 0 for one no key of play is read with.
inline unsigned PlayModifiersOf(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier) return kPlain;
    if (m == Qt::ShiftModifier) return kWithShift;
    if (m == Qt::ControlModifier) return kWithCtrl;
    if (m == (Qt::ControlModifier | Qt::ShiftModifier)) return kWithCtrlShift;
    return 0;
}

// A key of play found in the table, with the input it gives.
struct TPlayKeyPress {
    const TPlayKey* Entry = nullptr; // none: not a key of play
    TInput Input;
};
inline TPlayKeyPress FindPlayKey(int key, Qt::KeyboardModifiers modifiers) {
    const unsigned mods = PlayModifiersOf(modifiers);
    for (const TPlayKey& k : kPlayKeys) {
        if (!(k.Modifiers & mods)) continue;
        for (int place = 0; place < k.Keys.Count; ++place)
            if (k.Keys.Keys[static_cast<std::size_t>(place)] == key)
                return {&k, TInput::Of(k.Input, k.Arg == kArgIsPlace ? place : k.Arg)};
    }
    return {};
}

// The modifiers of one TPlayModifiers bit.
inline Qt::KeyboardModifiers ModifiersOfBit(unsigned bit) {
    Qt::KeyboardModifiers m;
    if (bit & (kWithShift | kWithCtrlShift)) m |= Qt::ShiftModifier;
    if (bit & (kWithCtrl | kWithCtrlShift)) m |= Qt::ControlModifier;
    return m;
}

// Undo and redo as the viewers bind them: every key and modifier set of the
// table's undo and redo rows.
inline QList<QKeySequence> UndoRedoKeys() {
    QList<QKeySequence> keys;
    for (const TPlayKey& k : kPlayKeys) {
        if (k.Input != TInputKind::Undo && k.Input != TInputKind::Redo) continue;
        for (unsigned bit = kPlain; bit <= kWithCtrlShift; bit <<= 1)
            if (k.Modifiers & bit)
                for (int place = 0; place < k.Keys.Count; ++place)
                    keys.append(QKeySequence(QKeyCombination(
                        ModifiersOfBit(bit),
                        static_cast<Qt::Key>(k.Keys.Keys[static_cast<std::size_t>(place)]))));
    }
    return keys;
}

// The keys of a command as a tooltip lists them, in the table's order:
// "Backspace, Ctrl+Z".
inline QString CommandKeysText(TCommand command) {
    QString text;
    for (const TCommandKey& k : kCommandKeys)
        if (k.Command == command)
            text +=
                (text.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(k.Key);
    return text;
}

// A menu caption that shows its command's key in its own text (the key is a
// window shortcut, not the entry's): the first key of the table, spaced out
// so that it ends at the same column in every such caption.
inline constexpr int kCaptionKeyEnd = 24;
inline QString CaptionWithKey(const QString& caption, TCommand command) {
    for (const TCommandKey& k : kCommandKeys)
        if (k.Command == command) {
            const QString key = QString::fromLatin1(k.Key);
            const auto gap = std::max<qsizetype>(1, kCaptionKeyEnd - caption.size() - key.size());
            return caption + QString(gap, u' ') + key;
        }
    return caption;
}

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
    Menu,      // the context menu, as the Menu key opens it
    // The record shown, as the main window's entries take its board.
    CopyPicture, // its picture to the clipboard
    CopyText,    // its text grid to the clipboard
    SavePicture, // its picture or text grid to a file
};
inline constexpr int kViewerPage = 10;

struct TViewerKey {
    TViewerAction Action;
    const char* Key;   // QKeySequence's portable text
    const char* Shown; // the key as the help and README write it
    const char* Name;  // the action's name in the help and README
    const char* Entry; // its entry in the viewer's context menu, with its letter (none for Menu)
};
inline constexpr TViewerKey kViewerKeys[] = {
    {TViewerAction::Previous, "Left", "←", "前へ", QT_TRANSLATE_NOOP("zz::ViewerKeys", "前へ(&P)")},
    {TViewerAction::Previous, "Up", "↑", "前へ", QT_TRANSLATE_NOOP("zz::ViewerKeys", "前へ(&P)")},
    {TViewerAction::Next, "Right", "→", "次へ", QT_TRANSLATE_NOOP("zz::ViewerKeys", "次へ(&N)")},
    {TViewerAction::Next, "Down", "↓", "次へ", QT_TRANSLATE_NOOP("zz::ViewerKeys", "次へ(&N)")},
    {TViewerAction::PageBack, "PgUp", "PageUp", "10 件前へ",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "10 件前へ(&B)")},
    {TViewerAction::PageOn, "PgDown", "PageDown", "10 件先へ",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "10 件先へ(&O)")},
    {TViewerAction::First, "Home", "Home", "最初へ",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "最初へ(&F)")},
    {TViewerAction::Last, "End", "End", "最後へ",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "最後へ(&L)")},
    {TViewerAction::AgreeOnly, "Ctrl+B", "Ctrl+B", "盤と合う解のみ",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "盤と合う解のみ(&A)")},
    {TViewerAction::Delete, "Del", "Delete", "削除",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "削除(&D)")},
    {TViewerAction::Close, "Esc", "Esc", "閉る", QT_TRANSLATE_NOOP("zz::ViewerKeys", "閉る(&C)")},
    {TViewerAction::Menu, "Shift+F10", "Shift+F10", "右クリックのメニュー", nullptr},
    {TViewerAction::CopyPicture, "Ctrl+C", "Ctrl+C", "画像をコピー",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "画像をコピー(&I)")},
    {TViewerAction::CopyText, "Ctrl+Shift+C", "Ctrl+Shift+C", "文字でコピー",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "文字でコピー(&T)")},
    {TViewerAction::SavePicture, "Ctrl+E", "Ctrl+E", "画像として保存",
     QT_TRANSLATE_NOOP("zz::ViewerKeys", "画像として保存(&S)...")},
};

// Whether the viewers bind a key themselves (the same key of the main
// window then acts there on the viewer's own record).
constexpr bool SameKeyText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
constexpr bool ViewersBindKey(const char* key) {
    for (const TViewerKey& k : kViewerKeys)
        if (SameKeyText(k.Key, key)) return true;
    return false;
}

// The main window's keys that also act while a viewer is in front: every
// command key bound as a shortcut that the viewers do not bind themselves
// (copying and saving take the viewer's record), and undo and redo
// (UndoRedoKeys). The other keys of play stay with the board: a viewer reads
// the arrows, Home and Esc itself, and Backspace lies beside its Delete.
inline constexpr bool ActsInViewers(const TCommandKey& k) {
    return k.Route == TKeyRoute::Shortcut && !ViewersBindKey(k.Key);
}

} // namespace zz
