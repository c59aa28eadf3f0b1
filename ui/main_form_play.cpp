// Play on the main window: the mouse events of the board picture and the
// palette and the keys become inputs of the rules of play (core/play.h).
// After each input the window compares what it shows with what the game and
// the play want shown (core/drawn_state.h) and draws the difference; then
// ApplyEffects carries out the messages and notices that came back. The
// rules decide everything; here is only how each part is drawn.
#include "core/jokes.h"
#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "ui/change_notice.h"
#include "ui/key_table.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/texts.h"

#include <QKeyEvent>

namespace zz {
namespace {

TButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TButton::Right;
    case Qt::LeftButton:
        return TButton::Left;
    default:
        return TButton::Middle;
    }
}

QString MessageText(TMessage message) {
    switch (message) {
    case TMessage::Refused:
        return TMainForm::tr("置けませんよ！");
    case TMessage::Naked:
        return TMainForm::tr("いやーん！ 裸になっちゃう！");
    case TMessage::ChooseX:
        return TMainForm::tr("駒Ｘを置く位置を＊から選択");
    case TMessage::HintWhileCarry:
        return TMainForm::tr("駒を持っている間はヒントを出せません");
    case TMessage::LoadWhileCarry:
        return TMainForm::tr("駒を持っている間は盤を替えられません");
    }
    return {};
}

} // namespace

// ---- Events into inputs ----------------------------------------------------------

void TMainForm::Input(const TInput& input) {
    const bool fromSearch =
        input.Kind == TInputKind::AnalysisShows || input.Kind == TInputKind::AnalysisEnds;
    if (Watching() && !fromSearch) return; // the board is the watched search's
    const TEffects effects = ApplyInput(State, Play, input);
    Redraw();
    ApplyEffects(effects);
    if (Daily) FollowDaily();
}

void TMainForm::LoadPosition(const TPuzzleState& position) {
    Input(TInput::Loads(position));
}

void TMainForm::BoardPictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Press(x, y, ButtonOf(button)));
}
void TMainForm::BoardPictureDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                        int y) {
    Input(TInput::Press(x, y, ButtonOf(button), true));
}
void TMainForm::BoardPictureMouseMove(Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Move(x, y));
}
void TMainForm::BoardPictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Release(x, y, ButtonOf(button)));
}
// Any button: the press chooses the piece under the pointer, the release acts
// on the piece the press chose.
void TMainForm::PiecePictureMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
    Input(TInput::PalettePress(y));
}
void TMainForm::PiecePictureMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Input(TInput::Of(TInputKind::PaletteRelease));
}

void TMainForm::TakeBackButtonClick() {
    Input(TInput::Of(TInputKind::TakeBack));
}
void TMainForm::MirrorButtonClick() {
    Input(TInput::Of(TInputKind::Mirror));
}

// The keys of play, whenever this window is active. No control of the
// window takes the keyboard focus, so every key comes here first (the menu
// bar only while it is being worked with Alt). Returns whether the key is one
// of play's: a key of kPlayKeys, or a command key read with them.
bool TMainForm::PlayKey(int key, Qt::KeyboardModifiers modifiers) {
    if (const TPlayKeyPress press = FindPlayKey(key, modifiers); press.Entry) {
        if (press.Entry->ShowsCursorFirst) Input(TInput::Of(TInputKind::KeyShown));
        Input(press.Input);
        return true;
    }
    if (PlayModifiersOf(modifiers) == 0) return false;
    const QKeySequence pressed(
        QKeyCombination(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)));
    for (const TCommandKey& k : kCommandKeys)
        if (k.Route == TKeyRoute::PlayKey && QKeySequence(QString::fromLatin1(k.Key)) == pressed) {
            Input(TInput::Of(TInputKind::KeyShown));
            Execute(k.Command);
            return true;
        }
    return false;
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (!PlayKey(event->key(), event->modifiers())) QMainWindow::keyPressEvent(event);
}

// ---- Effects ------------------------------------------------------------------------

void TMainForm::ApplyEffects(const TEffects& effects) {
    for (const TEffect& e : effects) {
        switch (e.Kind) {
        case TEffectKind::ClearMessage:
            ClearMessage();
            break;
        case TEffectKind::Message:
            SetMessage(MessageText(static_cast<TMessage>(e.Arg)));
            break;
        case TEffectKind::PlayMessage:
            SetMessage(PlayRemark(Services));
            break;
        case TEffectKind::DoneMessage:
            SetMessage(DoneRemark(Services));
            break;
        case TEffectKind::Beep:
            Services.Beep();
            break;
        case TEffectKind::BoardChanged:
            emit BoardChanged();
            break;
        case TEffectKind::ModeChanged:
            emit ModeChanged();
            break;
        case TEffectKind::Hint:
            Progress->ShowHint();
            break;
        }
    }
}

// ---- Drawing the difference ------------------------------------------------------------

void TMainForm::Redraw() {
    const TDrawnState wanted = Wanted(State, Play);
    if (wanted == Drawn) return;
    const TDrawnState shown = Drawn;
    DrawDifference(shown, wanted);
    Drawn = wanted;
    // The board drawn anew is a change of the board also where the rules
    // report none (the analysis laying out its solutions).
    const bool boardDrawn = !(shown.Board == wanted.Board);
    if (boardDrawn && Notice) Notice->Post(kBoardChange);
}

// `to` is what State and Play want shown: the boards and the panel are drawn
// from them.
void TMainForm::DrawDifference(const TDrawnState& from, const TDrawnState& to) {
    // The board: a rectangle chosen in its dialog wipes the area of every
    // board white first; the empty board with its start marks (which empties
    // the panel as well), then the cells once the X is on the board. Cells
    // are painted all at once.
    const bool boardChanges = !(from.Board == to.Board);
    const bool wipe =
        from.Board.AreaWipes != to.Board.AreaWipes || from.Board.Board != to.Board.Board;
    const bool emptyBoard = wipe || (boardChanges && !to.Board.CellsPainted);
    const bool paintCells = boardChanges && to.Board.CellsPainted;
    // The panel as it is once the board is drawn: shown afresh, it has no
    // mark; inverting a mark twice takes it away.
    const std::uint8_t panel = emptyBoard ? kNone : from.PanelPiece;
    const bool panelChanges = panel != to.PanelPiece;
    const std::uint8_t mark = emptyBoard || panelChanges ? kNone : from.MarkedTile;
    const bool markChanges = mark != to.MarkedTile;

    // The carried image comes off before anything under it is drawn, so the
    // pixels saved under it never go stale, and whenever it moves or changes.
    const bool boardPictureChanges = boardChanges || wipe || panelChanges || markChanges;
    bool spriteShown = from.Sprite.Shown;
    if (spriteShown && (boardPictureChanges || !(from.Sprite == to.Sprite))) {
        EraseMovingPiece();
        spriteShown = false;
    }

    if (wipe)
        BoardPicture->Changed(ToQRect(
            zz::WipeBoardArea(BoardPicture->Image(), std::max(from.Board.Board->LineLength(),
                                                              to.Board.Board->LineLength()))));
    if (emptyBoard) DrawBoardWithStartMarks();
    if (paintCells) DrawBoard();

    if (panelChanges) {
        if (panel != kNone || to.PanelPiece == kNone) ClearOrientPanel();
        if (to.PanelPiece != kNone) DrawOrientations(to.PanelPiece);
    }
    if (markChanges) {
        if (mark != kNone) InvertMark(mark);
        if (to.MarkedTile != kNone) InvertMark(to.MarkedTile);
    }

    for (int k = 0; k < kPaletteCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (from.Icons[at] != to.Icons[at]) ShowIcon(k, static_cast<int>(to.Icons[at]));
    }

    if (from.Mirror != to.Mirror) {
        if (to.Mirror == TMirrorLook::Hidden)
            HideMirrorButton();
        else
            ShowMirrorButton(to.Mirror == TMirrorLook::LeftRight  ? tr("左右反転")
                             : to.Mirror == TMirrorLook::Diagonal ? tr("対角反転")
                                                                  : tr("前後反転"));
    }

    if (from.CursorShown != to.CursorShown || !(from.Cursor == to.Cursor)) ShowCursor(to);

    if (to.Sprite.Shown && !spriteShown) {
        if (SpritePiece != to.Sprite.Piece || SpriteOrient != to.Sprite.Orient) {
            CarriedImage.MakePieceImage(State, to.Sprite.Piece, to.Sprite.Orient, Screen);
            SpritePiece = to.Sprite.Piece;
            SpriteOrient = to.Sprite.Orient;
        }
        DrawMovingPiece(to.Sprite.At.X, to.Sprite.At.Y);
    }
}

// ---- The pictures of play ----------------------------------------------------------

void TMainForm::ShowIcon(int k, int column) {
    PiecePicture->Changed(ToQRect(zz::ShowIcon(PiecePicture->Image(), k, column)));
}

void TMainForm::InvertMark(int e) {
    BoardPicture->Changed(ToQRect(InvertTileMark(BoardPicture->Image(), e)));
}

void TMainForm::DrawMovingPiece(int x, int y) {
    BoardPicture->Changed(
        ToQRect(CarriedImage.DrawMovingPiece(BoardPicture->Image(), Screen, x, y)));
}

void TMainForm::EraseMovingPiece() {
    BoardPicture->Changed(ToQRect(CarriedImage.EraseMovingPiece(BoardPicture->Image(), Screen)));
}

// The cursor's frame is drawn over the picture, never into it: it leaves no
// trace in the board picture wherever it goes.
void TMainForm::ShowCursor(const TDrawnState& to) {
    if (!to.CursorShown) {
        BoardPicture->SetFrame({});
        return;
    }
    BoardPicture->SetFrame(ToQRect(geo::CursorFrame(to.Cursor.Column, to.Cursor.Row)));
}

} // namespace zz
