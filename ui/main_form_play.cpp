// Play by mouse: the palette (choosing a piece, taking a placed one back),
// the orientation panel, the board press handler (X start, drop, refusal,
// returning a placed piece, giving up a choice), the dragged piece, the
// take-back button and the mirror button. The rules themselves are in
// core/rules.h; the handlers here call them, redraw what changed and set the
// message panel.
#include "core/jokes.h"
#include "core/rules.h"
#include "core/xstart.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "ui/main_form.h"

namespace zz {
namespace {

bool IsPalettePiece(int k) {
    return k >= 0 && k < kPaletteCount;
}

// The number of a panel slot: four slots of 40 pixels to a row from (400, 220).
int SlotAt(int x, int y) {
    return (x - 400) / 40 + 4 * ((y - 220) / 40);
}

// The inverted square that marks the chosen slot: 2 pixels inside the slot.
TRect MarkOfSlot(int x, int y) {
    const int c = (x - 400) / 40, r = (y - 220) / 40;
    return {402 + 40 * c, 222 + 40 * r, 438 + 40 * c, 258 + 40 * r};
}

} // namespace

// ---- The palette icons ----------------------------------------------------

// Where row k's normal, pressed and used icons lie in ImgPIcon. Each copy
// moves 29x29 pixels: the last row and column of a 30-pixel icon stay.
void TMainForm::GetUpRect(int k) {
    State.IconUpRect = {0, 30 * k, 29, 30 * k + 29};
}
void TMainForm::GetDownRect(int k) {
    State.IconDownRect = {30, 30 * k, 59, 30 * k + 29};
}
void TMainForm::GetNotRect(int k) {
    State.IconUsedRect = {60, 30 * k, 89, 30 * k + 29};
}

// Each shows one state of icon k by copying it onto the palette's only
// column, and repaints that icon alone.
void TMainForm::ShowNormalIcon(int k) {
    if (!IsPalettePiece(k)) return;
    GetUpRect(k);
    CopyRect(ImgPice->Image(), State.IconUpRect, Pictures().ImgPIcon, State.IconUpRect);
    ImgPice->Changed(ToQRect(State.IconUpRect));
}
void TMainForm::ShowPressedIcon(int k) {
    if (!IsPalettePiece(k)) return;
    GetUpRect(k);
    GetDownRect(k);
    CopyRect(ImgPice->Image(), State.IconUpRect, Pictures().ImgPIcon, State.IconDownRect);
    ImgPice->Changed(ToQRect(State.IconUpRect));
}
void TMainForm::ShowUsedIcon(int k) {
    if (!IsPalettePiece(k)) return;
    GetUpRect(k);
    GetNotRect(k);
    CopyRect(ImgPice->Image(), State.IconUpRect, Pictures().ImgPIcon, State.IconUsedRect);
    ImgPice->Changed(ToQRect(State.IconUpRect));
}

// ---- The palette ------------------------------------------------------------

// Any button: the press chooses the piece under the pointer, the release acts
// on the piece the press chose.
void TMainForm::ImgPiceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
    if (State.PlayMode == ModeChooseX || State.Dragging) return;
    ClearMessage();
    const int k = y / 30;
    if (y < 0 || !IsPalettePiece(k)) return;
    if (State.PlayMode == ModeChoosePiece) {
        ShowPressedIcon(k);
        State.SelectedPiece = static_cast<std::uint8_t>(k);
    } else if (State.PlayMode == ModePieceChosen || State.PlayMode == ModeOrientChosen) {
        ShowNormalIcon(State.ShownPiece);
        ShowPressedIcon(k);
        State.SelectedPiece = static_cast<std::uint8_t>(k);
        State.PlayMode = ModePieceChosen;
    }
}

void TMainForm::ImgPiceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (State.PlayMode == ModeChooseX || State.Dragging) return;
    if (!IsPalettePiece(State.SelectedPiece)) return; // no press chose a piece
    if (State.PieceStatus[State.SelectedPiece] == kUsed) {
        // The icon of a piece on the board: that piece comes off.
        ReturnPiece();
        ClearOrientPanel();
        State.ShownPiece = kNone;
        State.SelectedOrient = kNone;
        State.PlayMode = ModeChoosePiece;
        return;
    }
    if (State.PlayMode == ModeChoosePiece) {
        VectPice(); // the pressed icon stays as the mark of the chosen piece
        State.SelectedOrient = kNone;
        State.PlayMode = ModePieceChosen;
        return;
    }
    if (State.PlayMode != ModePieceChosen && State.PlayMode != ModeOrientChosen) return;
    ClearOrientPanel();
    if (State.ShownPiece == State.SelectedPiece) {
        // The chosen piece pressed again: nothing is chosen any more.
        ShowNormalIcon(State.SelectedPiece);
        State.ShownPiece = kNone;
        State.SelectedPiece = kNone;
        State.PlayMode = ModeChoosePiece;
    } else {
        VectPice();
        State.PlayMode = ModePieceChosen;
    }
}

// ---- The orientation panel -------------------------------------------------

void TMainForm::ChooseOrientation(int x, int y) {
    const int e = SlotAt(x, y);
    if (!IsPalettePiece(State.SelectedPiece) || e >= State.OrientCount(State.SelectedPiece)) return;
    if (State.PlayMode == ModeOrientChosen && State.SelectedOrient != kNone) {
        InvertRect(MainImg->Image(), State.OrientMarkRect); // the old mark goes
        MainImg->Changed(ToQRect(State.OrientMarkRect));
    }
    State.OrientMarkRect = MarkOfSlot(x, y);
    InvertRect(MainImg->Image(), State.OrientMarkRect);
    MainImg->Changed(ToQRect(State.OrientMarkRect));
    State.SelectedOrient = static_cast<std::uint8_t>(e);
    State.PlayMode = ModeOrientChosen;
}

// ---- Taking pieces off the board and putting them on ------------------------

void TMainForm::ReturnPiece() {
    const int p = State.SelectedPiece;
    if (!IsPalettePiece(p)) return;
    LiftPiece(State, p);
    DrawBoard();
    RestorePaletteIcon();
    State.SelectedPiece = kNone;
    ClearMessage();
}

bool TMainForm::DropPiece(int a) {
    if (!PlaceSelectedPiece(State, a)) return false;
    if (State.PlayMode == ModeDragging) EraseMovingPiece();
    DrawBoard();
    ClearOrientPanel();
    State.PlayMode = ModeChoosePiece;
    State.Dragging = 0;
    return true;
}

// After a successful drop: the piece's icon shows it used, nothing is chosen,
// and the panel shows a remark, or the congratulation for the eleventh piece.
void TMainForm::PlacementEnding() {
    ShowUsedIcon(State.SelectedPiece);
    State.ShownPiece = kNone;
    State.SelectedPiece = kNone;
    State.SelectedOrient = kNone;
    State.PlayMode = ModeChoosePiece;
    SetMessageSjis(State.PlacedCount < kPaletteCount ? PickPlayMessage(Services)
                                                     : PickDoneMessage(Services));
    State.Dragging = 0;
}

// The chosen piece goes back to being free in the palette, its panel closes.
void TMainForm::GiveUpChoice() {
    ShowNormalIcon(State.SelectedPiece);
    State.ShownPiece = kNone;
    State.SelectedPiece = kNone;
    State.SelectedOrient = kNone;
    State.PlayMode = ModeChoosePiece;
    State.Dragging = 0;
    ClearOrientPanel();
}

// ---- The board press --------------------------------------------------------

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    ClearMessage();
    if (button == Qt::RightButton) {
        // Gives up the current choice, or the drag and with it the orientation.
        if (State.PlayMode == ModePieceChosen || State.PlayMode == ModeOrientChosen) {
            GiveUpChoice();
        } else if (State.PlayMode == ModeDragging) {
            EraseMovingPiece();
            State.Dragging = 0;
            VectPice(); // the same tiles again, which also takes the mark away
            State.SelectedOrient = kNone;
            State.PlayMode = ModePieceChosen;
        }
        return;
    }

    const bool onBoard = State.BoardRect.Contains(x, y);
    const bool onPanel = State.OrientPanelRect.Contains(x, y);
    const int column = (x - 30) / 25, row = (y - 30) / 25;
    const int a = State.CellIndex(column, row);
    switch (State.PlayMode) {
    case ModeChooseX:
        if (!onBoard || !SelectXStart(State, column, row)) return;
        DrawBoard();
        State.PlayMode = ModeChoosePiece;
        // No start lies on both mirror axes; the mirror button flips about
        // the one it lies on.
        if (State.XOnMiddleColumn) {
            MirrBtn->setText(QStringLiteral("左右反転"));
            MirrBtn->show();
        }
        if (State.XOnMiddleRow) {
            MirrBtn->setText(QStringLiteral("前後反転"));
            MirrBtn->show();
        }
        return;
    case ModeChoosePiece: {
        // A click on a placed piece takes it off; the X stays.
        if (!onBoard || State.PlacedCount == 0) return;
        const int p = PieceIndexOfLetter(State.Cells[a]);
        if (!IsPalettePiece(p)) return;
        State.SelectedPiece = static_cast<std::uint8_t>(p);
        ReturnPiece();
        return;
    }
    case ModePieceChosen:
        if (onPanel) ChooseOrientation(x, y);
        return;
    case ModeOrientChosen:
        if (onBoard) {
            if (DropPiece(a))
                PlacementEnding();
            else
                SetMessage(QStringLiteral("置けませんよ！"));
        } else if (onPanel) {
            const int e = SlotAt(x, y);
            if (e >= State.OrientCount(State.SelectedPiece)) return;
            if (e == State.SelectedOrient)
                StartDrag(x, y);
            else
                ChooseOrientation(x, y);
        }
        return;
    case ModeDragging:
        // Only a press on the board ends the drag; elsewhere it goes on.
        if (!onBoard) return;
        if (DropPiece(a)) {
            PlacementEnding();
            return;
        }
        EraseMovingPiece();
        SetMessage(QStringLiteral("置けませんよ！"));
        VectPice(); // the orientation has to be chosen again
        State.SelectedOrient = kNone;
        State.PlayMode = ModePieceChosen;
        State.Dragging = 0;
        return;
    default:
        return;
    }
}

// ---- The dragged piece ------------------------------------------------------

void TMainForm::StartDrag(int x, int y) {
    State.DragX = x;
    State.DragY = y;
    State.PlayMode = ModeDragging;
    MovePice.MakePice(State);
    State.Dragging = 1;
    DrawMovingPiece(x, y);
}

void TMainForm::DrawMovingPiece(int x, int y) {
    MainImg->Changed(ToQRect(MovePice.DrawMovingPiece(MainImg->Image(), State, x, y)));
}

void TMainForm::EraseMovingPiece() {
    MainImg->Changed(ToQRect(MovePice.EraseMovingPiece(MainImg->Image(), State)));
}

// The picture follows the pointer: the board pixels go back where it was,
// then it is drawn at the new place. Only these two rectangles repaint.
// While a button is held Qt keeps sending moves from outside the picture;
// those are not followed, the image stays where it was last drawn.
void TMainForm::MainImgMouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (State.PlayMode != ModeDragging) return;
    if (x < 0 || y < 0 || x >= MainImg->width() || y >= MainImg->height()) return;
    EraseMovingPiece();
    DrawMovingPiece(x, y);
    State.DragX = x;
    State.DragY = y;
}

// ---- The two buttons of play ------------------------------------------------

void TMainForm::BtnBackClick() {
    if (State.Dragging || State.PlayMode == ModeChooseX) return;
    ClearMessage();
    if (State.PlacedCount == 0) {
        Services.Beep();
        SetMessage(QStringLiteral("いやーん！ 裸になっちゃう！"));
        return;
    }
    if (State.PlayMode == ModePieceChosen || State.PlayMode == ModeOrientChosen) GiveUpChoice();
    const int p = TakeBackLast(State);
    DrawBoard();
    if (IsPalettePiece(p)) {
        State.SelectedPiece = static_cast<std::uint8_t>(p);
        RestorePaletteIcon();
    }
    State.PlayMode = ModeChoosePiece;
}

// Flips every piece about the axis the X start lies on. During a drag the
// moving image comes off first and goes back on at the pointer afterwards:
// put back later, the pixels saved under it would show the board unflipped.
void TMainForm::MirrBtnClick() {
    if (!State.XOnMiddleColumn && !State.XOnMiddleRow) return;
    const bool dragging = State.PlayMode == ModeDragging && State.Dragging;
    if (dragging) EraseMovingPiece();
    MirrorBoard(State);
    DrawBoard();
    if (dragging) DrawMovingPiece(State.DragX, State.DragY);
}

} // namespace zz
