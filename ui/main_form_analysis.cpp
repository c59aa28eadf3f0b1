// The automatic analysis: every way to complete the board, shown one by one,
// each offered for saving under the solver's name; afterwards the board is
// exactly as it was.
#include "draw/drawing.h"
#include "solve/solver.h"
#include "store/shape_file.h"
#include "ui/file_wait.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/placement.h"

namespace zz {

QRect TMainForm::BoardInPicture() const {
    return ToQRect(State.BoardRect()).adjusted(0, 0, 1, 1);
}

TScreenRect TMainForm::BoardOnScreen() const {
    const QRect r = zz::BoardOnScreen(*this, BoardInPicture());
    return {r.x(), r.y(), r.width(), r.height()};
}

bool TMainForm::SearchMayStart() {
    ClearMessage();
    if (GameComplete(State)) {
        Services.Beep();
        SetMessage(tr("完成しとりますがな ﾒﾒ"));
        return false;
    }
    if (State.PlacedCount < 3) {
        Services.Beep();
        SetMessage(tr("駒を３個以上置いて下さい！"));
        return false;
    }
    return true;
}

void TMainForm::RunAnalysis() {
    if (!SearchMayStart()) return;
    SetMessage(tr("解析中・・・"));
    MessagePanel->repaint(); // the search holds the window until its first question

    const auto startCells = State.Cells;
    const auto startStatus = State.PieceStatus;

    std::int64_t found = 0, saved = 0;
    Progress->AnalysisBegins();
    const TSolver solver(State);
    TGrid shown{};
    solver.SolveAll(startCells, startStatus, [&](const TSolution& solution) {
        ++found;
        shown = State.Cells;
        solution.WriteCells(shown);
        Input(TInput::Shows(shown));
        // The questions open clear of the board, so the solution stays in view.
        if (Services.AskYesNoBeside(tr("保存しますか？").toStdString(), TQuestionKind::Information,
                                    BoardOnScreen())) {
            // The duplicate test and the append under one lock of the file.
            TFileError why;
            const TPuzzleState board = State;
            const TSaveResult result =
                SaveNewShape(board, kSolverAuthorName, Services.Now(), WindowFileWait(), why);
            if (ReportSave(result, why, true)) ++saved;
        }
        if (!Services.AskYesNoBeside(tr("解析を続けますか").toStdString(),
                                     TQuestionKind::Information, BoardOnScreen()))
            return false;
        ClearMessage();
        return true;
    });

    Services.Beep();
    SetMessage(tr("解析終了しました。"));
    Input(TInput::Of(TInputKind::AnalysisEnds));
    Progress->AnalysisEnds(found, saved);
}

} // namespace zz
