// Play on the main window: the mouse events of the board picture and the
// palette and the keys become inputs of the rules of play (core/play.h);
// ApplyEffects carries out what comes back. The rules decide everything;
// here is only what each effect means on the screen.
#include "core/jokes.h"
#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "ui/main_form.h"

#include <QKeySequence>
#include <QShortcut>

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
        return QStringLiteral("置けませんよ！");
    case TMessage::Naked:
        return QStringLiteral("いやーん！ 裸になっちゃう！");
    }
    return {};
}

// Whether an effect draws on the board picture (and so has to find the
// moving image off it).
bool DrawsOnMainImg(TEffectKind kind) {
    switch (kind) {
    case TEffectKind::DrawBoard:
    case TEffectKind::ClearOrientPanel:
    case TEffectKind::VectPice:
    case TEffectKind::InvertMark:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Events into inputs ----------------------------------------------------------

void TMainForm::Input(const TInput& input) {
    ApplyEffects(ApplyInput(State, Play, input));
}

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Press(x, y, ButtonOf(button)));
}
void TMainForm::MainImgDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Press(x, y, ButtonOf(button), true));
}
void TMainForm::MainImgMouseMove(Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Move(x, y));
}
void TMainForm::MainImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Input(TInput::Release(x, y, ButtonOf(button)));
}
// Any button: the press chooses the piece under the pointer, the release acts
// on the piece the press chose.
void TMainForm::ImgPiceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
    Input(TInput::PalettePress(y));
}
void TMainForm::ImgPiceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Input(TInput::Of(TInputKind::PaletteRelease));
}

void TMainForm::BtnBackClick() {
    Input(TInput::Of(TInputKind::TakeBack));
}
void TMainForm::MirrBtnClick() {
    Input(TInput::Of(TInputKind::Mirror));
}

// The keys of play, whenever this window is active: window shortcuts, so no
// child needs the focus and none can take them away.
void TMainForm::CreateKeys() {
    auto bind = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    auto input = [this, bind](const QKeySequence& keys, TInputKind kind, int arg = 0) {
        bind(keys, [this, kind, arg] { Input(TInput::Of(kind, arg)); });
    };
    // The piece letters, in either case.
    for (int k = 0; k < kPaletteCount; ++k) {
        const int key = Qt::Key_A + (kPieceLetters[k] - 'A');
        input(QKeySequence(key), TInputKind::KeyPiece, k);
        input(QKeySequence(Qt::SHIFT | key), TInputKind::KeyPiece, k);
    }
    for (int e = 0; e < geo::kTileCount; ++e) {
        input(QKeySequence(Qt::Key_1 + e), TInputKind::KeyTile, e);
        input(QKeySequence(Qt::KeypadModifier | (Qt::Key_1 + e)), TInputKind::KeyTile, e);
    }
    input(QKeySequence(Qt::Key_Home), TInputKind::KeyHome);
    input(QKeySequence(Qt::Key_Left), TInputKind::KeyMove, static_cast<int>(TDirection::Left));
    input(QKeySequence(Qt::Key_Right), TInputKind::KeyMove, static_cast<int>(TDirection::Right));
    input(QKeySequence(Qt::Key_Up), TInputKind::KeyMove, static_cast<int>(TDirection::Up));
    input(QKeySequence(Qt::Key_Down), TInputKind::KeyMove, static_cast<int>(TDirection::Down));
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
        input(QKeySequence(key), TInputKind::KeyEnter);
    input(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), TInputKind::KeyEnter);
    input(QKeySequence(Qt::Key_R), TInputKind::KeyTurn, static_cast<int>(TTurn::Clockwise));
    input(QKeySequence(Qt::SHIFT | Qt::Key_R), TInputKind::KeyTurn,
          static_cast<int>(TTurn::Anticlockwise));
    input(QKeySequence(Qt::Key_M), TInputKind::KeyTurn, static_cast<int>(TTurn::Flip));
    input(QKeySequence(Qt::SHIFT | Qt::Key_M), TInputKind::KeyTurn, static_cast<int>(TTurn::Flip));
    input(QKeySequence(Qt::Key_Escape), TInputKind::KeyEscape);
    // Take back is the take-back command, as its button; redo has no button.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_Z)})
        bind(keys, [this] {
            Input(TInput::Of(TInputKind::KeyShown));
            Execute(TCommand::TakeBack);
        });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        bind(keys, [this] {
            Input(TInput::Of(TInputKind::KeyShown));
            Input(TInput::Of(TInputKind::Redo));
        });
}

// ---- Effects ------------------------------------------------------------------------

void TMainForm::ApplyEffects(const TEffects& effects) {
    TPoint at;
    const bool wanted = SpriteWanted(Play, at);
    const bool reshaped = SpritePiece != Play.SelectedPiece || SpriteOrient != Play.SelectedOrient;
    bool drawsMain = false;
    for (const TEffect& e : effects) drawsMain = drawsMain || DrawsOnMainImg(e.Kind);
    // The image comes off before anything under it is drawn, so that the
    // pixels saved under it never go stale, and whenever it moves.
    if (SpriteShown && (!wanted || reshaped || drawsMain || !(at == SpriteAt))) {
        EraseMovingPiece();
        SpriteShown = false;
    }

    for (const TEffect& e : effects) {
        switch (e.Kind) {
        case TEffectKind::ClearMessage:
            ClearMessage();
            break;
        case TEffectKind::Message:
            SetMessage(MessageText(static_cast<TMessage>(e.Arg)));
            break;
        case TEffectKind::PlayMessage:
            SetMessageSjis(PickPlayMessage(Services));
            break;
        case TEffectKind::DoneMessage:
            SetMessageSjis(PickDoneMessage(Services));
            break;
        case TEffectKind::Beep:
            Services.Beep();
            break;
        case TEffectKind::DrawBoard:
            DrawBoard();
            break;
        case TEffectKind::ClearOrientPanel:
            ClearOrientPanel();
            break;
        case TEffectKind::VectPice:
            VectPice();
            break;
        case TEffectKind::InvertMark:
            InvertMark(e.Arg);
            break;
        case TEffectKind::IconNormal:
            ShowIcon(e.Arg, 0);
            break;
        case TEffectKind::IconPressed:
            ShowIcon(e.Arg, 1);
            break;
        case TEffectKind::IconUsed:
            ShowIcon(e.Arg, 2);
            break;
        case TEffectKind::ShowMirrorButton:
            MirrBtn->setText(e.Arg ? QStringLiteral("左右反転") : QStringLiteral("前後反転"));
            MirrBtn->show();
            break;
        case TEffectKind::CursorMoved:
            ShowCursor();
            break;
        case TEffectKind::BoardChanged:
            emit BoardChanged();
            break;
        case TEffectKind::ModeChanged:
            emit ModeChanged();
            break;
        }
    }

    if (wanted && !SpriteShown) {
        if (reshaped) {
            MovePice.MakePice(State, Play.SelectedPiece, Play.SelectedOrient, Screen);
            SpritePiece = Play.SelectedPiece;
            SpriteOrient = Play.SelectedOrient;
        }
        DrawMovingPiece(at.X, at.Y);
        SpriteShown = true;
        SpriteAt = at;
    }
}

// ---- The pictures of play ----------------------------------------------------------

void TMainForm::ShowIcon(int k, int column) {
    ImgPice->Changed(ToQRect(zz::ShowIcon(ImgPice->Image(), k, column, Screen)));
}

void TMainForm::InvertMark(int e) {
    MainImg->Changed(ToQRect(InvertTileMark(MainImg->Image(), e, Screen)));
}

void TMainForm::DrawMovingPiece(int x, int y) {
    MainImg->Changed(ToQRect(MovePice.DrawMovingPiece(MainImg->Image(), Screen, x, y)));
}

void TMainForm::EraseMovingPiece() {
    MainImg->Changed(ToQRect(MovePice.EraseMovingPiece(MainImg->Image(), Screen)));
}

// The cursor's frame is drawn over the picture, never into it: it leaves no
// trace in the board picture wherever it goes.
void TMainForm::ShowCursor() {
    if (!Play.CursorShown) {
        MainImg->SetFrame({});
        return;
    }
    MainImg->SetFrame(ToQRect(geo::CursorFrame(Play.Cursor.Column, Play.Cursor.Row)));
}

} // namespace zz
