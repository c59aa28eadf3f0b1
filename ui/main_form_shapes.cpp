// Completed shapes: the save command and the viewer of the saved shapes.
#include "platform/record_file.h"
#include "store/shape_file.h"
#include "store/shape_pages.h"
#include "ui/change_notice.h"
#include "ui/file_wait.h"
#include "ui/main_form.h"
#include "ui/shape_viewer.h"
#include "ui/texts.h"

namespace zz {

void TMainForm::SaveShape() {
    Services.Beep();
    if (!GameComplete(State)) {
        Services.Beep();
        SetMessage(tr("まだ完成してまへん！ ﾒﾒ"));
        return;
    }
    TFileError why;
    bool same = false;
    if (!FindSameShape(State, same, why)) {
        // A file that no save can go into: no question.
        ReportSave(TSaveResult::Failed, why);
        return;
    }
    if (same) {
        ReportSave(TSaveResult::SameShape, why);
        return;
    }
    if (!Services.AskYesNo(tr("完成形保存しますか？").toStdString(), TQuestionKind::Confirmation))
        return;
    // The test again under the file's lock: another copy of the game may have
    // saved the shape while the question was open. The board as it was
    // answered: the window handles its timers while it waits for the lock.
    const TPuzzleState board = State;
    const TSaveResult result =
        SaveNewShape(board, Settings.UserName, Services.Now(), WindowFileWait(), why);
    if (ReportSave(result, why)) Notice->Post(kShapesChange); // the open viewers count it
}

// A saved shape needs no word; the same shape already saved is told in the
// message panel, in the analysis's own words; a save that could not be
// written must not pass for a saved one: a beep, the message, and the file
// and the reason in a message box.
bool TMainForm::ReportSave(TSaveResult result, const TFileError& why, bool byAnalysis) {
    switch (result) {
    case TSaveResult::Saved:
        return true;
    case TSaveResult::SameShape:
        SetMessage(byAnalysis ? tr("同形が保存されてますよ！") : tr("同形が保存済みです"));
        return false;
    case TSaveResult::Failed:
        break;
    }
    Services.Beep();
    SetMessage(tr("完成形を保存できませんでした！"));
    Services.ShowMessage(tr("完成形を保存できませんでした。").toStdString() + "\n" +
                         ShapeFileOf(State) + "\n" + FileProblemText(why).toStdString());
    return false;
}

void TMainForm::ToggleShapeViewer() {
    ClearMessage();
    if (ShowPat) {
        CloseShapeViewer();
        return;
    }
    // Every record is checked: a damaged one is never shown, and the player
    // hears how many there are.
    const std::string& name = ShapeFileOf(State);
    TShapePages pages;
    if (!ReadShapePages(name, *State.Board, pages) && PathExists(name)) {
        // Saved shapes may well be in it: say that it cannot be read, not that
        // nothing is saved.
        Services.Beep();
        SetMessage(tr("完成形ファイル %1 を読めません！").arg(QString::fromStdString(name)));
        return;
    }
    const auto damagedText = [name](std::int64_t damaged) {
        return tr("%1 は壊れています（%2 件）").arg(QString::fromStdString(name)).arg(damaged);
    };
    // A file without a single whole record has nothing to show.
    const auto nothingToShow = [this, damagedText](std::int64_t damaged) {
        if (damaged == 0) {
            SetMessage(tr("まだ完成形が保存されていない！"));
            return;
        }
        Services.Beep();
        SetMessage(damagedText(damaged));
    };
    if (pages.Whole.empty()) {
        nothingToShow(pages.Damaged);
        return;
    }
    ShowPat = new TShapeViewer(State, Settings.ShapeViewerPos, this, &Services);
    connect(ShowPat, &TShapeViewer::Closed, this, [this](bool keepPosition, TWindowPos at) {
        if (keepPosition) Settings.ShapeViewerPos = at;
        ShowPat = nullptr;
        SettingsChanged();
    });
    connect(Notice, &TChangeNotice::Changed, ShowPat, &TShapeViewer::GameChanged);
    connect(ShowPat, &TShapeViewer::ShapeDeleted, this, [this] { Notice->Post(kShapesChange); });
    // What the viewer follows in the file: the damaged records' count, and
    // why it closes when no shape is left.
    connect(ShowPat, &TShapeViewer::DamagedChanged, this,
            [this, damagedText, shown = pages.Damaged > 0 ? damagedText(pages.Damaged) : QString()](
                std::int64_t damaged) mutable {
                if (damaged > 0)
                    SetMessage(damagedText(damaged));
                else if (Message() == shown)
                    ClearMessage();
                shown = damaged > 0 ? damagedText(damaged) : QString();
            });
    connect(ShowPat, &TShapeViewer::NothingToShow, this, nothingToShow);
    FollowViewer(*ShowPat);
    ShowPat->Open(pages);
    if (pages.Damaged > 0) SetMessage(damagedText(pages.Damaged));
}

void TMainForm::CloseShapeViewer() {
    if (ShowPat) ShowPat->close();
}

} // namespace zz
