// The main window's collection command: opens the collection of the
// solutions found over every board, or closes it when it is open; and the
// collection's request to show one of them in the all-answers viewer.
#include "core/xstart.h"
#include "ui/answer_viewer.h"
#include "ui/change_notice.h"
#include "ui/collection_view.h"
#include "ui/main_form.h"
#include "ui/placement.h"

namespace zz {

void TMainForm::ToggleCollection() {
    if (Collection) {
        Collection->close();
        return;
    }
    Collection = new TCollectionView(".", Settings.IniPath, this);
    connect(Collection, &TCollectionView::ShowAnswer, this, &TMainForm::ShowAnswerAt);
    connect(Notice, &TChangeNotice::Changed, Collection, &TCollectionView::GameChanged);
    FollowViewer(*Collection);
    MoveOnScreen(*Collection, geometry().topRight() + QPoint(8, 0));
    Collection->show();
    Collection->Refresh();
}

void TMainForm::ShowAnswerAt(const TBoardRef& board, int k, std::int64_t record) {
    if (!board || k < 1 || k > static_cast<int>(board->Starts().size())) return;
    // While a piece is carried the board stays, and no viewer opens.
    if (Play.PlayMode == TPlayMode::Dragging) {
        TEffects refused;
        refused.Add(TEffectKind::Message, static_cast<int>(TMessage::LoadWhileCarry));
        ApplyEffects(refused);
        return;
    }
    const auto atStart = [&] { return State.Board->Id() == board->Id() && State.XStart == k; };
    if (!atStart()) {
        // The viewers show the start that goes.
        CloseShapeViewer();
        CloseAnswerViewer();
        LoadPosition(GameWithX(board, k));
        if (!atStart()) return;
    }
    if (!ShowAll) ToggleAnswerViewer(); // which says why when it cannot open
    if (!ShowAll) return;
    if (record >= 0) ShowAll->GoToRecord(record);
    ShowAll->raise();
    ShowAll->activateWindow();
}

} // namespace zz
