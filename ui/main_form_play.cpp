// Play on the board picture: the board press handler.
#include "core/xstart.h"
#include "ui/main_form.h"

namespace zz {

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    ClearMessage();
    // The right button gives up the current choice; there is none before
    // the X start. It and the other modes come with the play on the board.
    if (button == Qt::RightButton) return;
    if (State.PlayMode == ModeChooseX) {
        if (!State.BoardRect.Contains(x, y)) return;
        if (!SelectXStart(State, (x - 30) / 25, (y - 30) / 25)) return;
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
    }
}

} // namespace zz
