// Completed shapes: the save command and the viewer of the saved shapes.
#include "platform/record_file.h"
#include "store/shape_file.h"
#include "ui/change_notice.h"
#include "ui/main_form.h"
#include "ui/show_pat.h"

namespace zz {

void TMainForm::SaveShape() {
    Services.Beep();
    if (!GameComplete(State)) {
        Services.Beep();
        SetMessage(tr("まだ完成してまへん！ ﾒﾒ"));
        return;
    }
    FindSameShape(State);
    if (State.SameShapeFound == 1) {
        SetMessage(tr("同形が保存済みです"));
        State.SameShapeFound = 0;
        return;
    }
    if (!Services.AskYesNo(tr("完成形保存しますか？").toStdString(), TQuestionKind::Confirmation))
        return;
    // The test again under the file's lock: another copy of the game may have
    // saved the shape while the question was open.
    switch (SaveNewShape(State, Settings.UserName, Services.Now())) {
    case TSaveResult::Saved:
        Notice->Post(kShapesChange); // the open viewers count it
        break;
    case TSaveResult::SameShape:
        SetMessage(tr("同形が保存済みです"));
        break;
    case TSaveResult::Failed:
        ReportFailedSave();
        break;
    }
}

void TMainForm::ReportFailedSave() {
    Services.Beep();
    SetMessage(tr("完成形を保存できませんでした！"));
}

void TMainForm::ToggleShapeViewer() {
    ClearMessage();
    if (ShowPat) {
        CloseShapeViewer();
        return;
    }
    // A file without a single whole record has nothing to show either.
    const std::int64_t count = ShapeRecordCount(State.ShapeFileName);
    if (count < 0 && PathExists(State.ShapeFileName)) {
        // Saved shapes may well be in it: say that it cannot be read, not that
        // nothing is saved.
        Services.Beep();
        SetMessage(tr("完成形ファイル %1 を読めません！")
                       .arg(QString::fromStdString(State.ShapeFileName)));
        return;
    }
    if (count <= 0) {
        SetMessage(tr("まだ完成形が保存されていない！"));
        return;
    }
    ShowPat = new TShowPat(State, Settings.ShapeViewerPos, this, &Services);
    connect(ShowPat, &TShowPat::Closed, this, [this](bool keepPosition, TWindowPos at) {
        if (keepPosition) Settings.ShapeViewerPos = at;
        ShowPat = nullptr;
        SettingsChanged();
    });
    connect(Notice, &TChangeNotice::Changed, ShowPat, &TShowPat::GameChanged);
    connect(ShowPat, &TShowPat::ShapeDeleted, this, [this] { Notice->Post(kShapesChange); });
    ShowPat->Open(count);
}

void TMainForm::CloseShapeViewer() {
    if (ShowPat) ShowPat->close();
}

} // namespace zz
