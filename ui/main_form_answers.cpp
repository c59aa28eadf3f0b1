// The main window's all-answers command: opens the viewer of the solutions of
// the current X start, or closes it when it is open.
#include "platform/record_file.h"
#include "solve/answer_file.h"
#include "ui/answer_viewer.h"
#include "ui/change_notice.h"
#include "ui/main_form.h"

#include <algorithm>

namespace zz {

void TMainForm::ToggleAnswerViewer() {
    ClearMessage();
    if (ShowAll) {
        CloseAnswerViewer();
        return;
    }
    // By its name in the current directory, so a deep folder's path never
    // grows past the system's limit.
    const std::string path = State.Board->AnswerFile();
    if (!PathExists(path)) {
        Services.Beep();
        SetMessage(tr("全回答ファイルがありません！"));
        return;
    }
    // A file that cannot be read whole is named; one cut short is shown as
    // far as it goes, and the player is told how much of it there is; a
    // damaged record is never shown as a solution, and the player is told
    // how many there are.
    const QString name = QString::fromStdString(State.Board->AnswerFile());
    const TAnswerFileCheck check = CheckAnswerFile(path, *State.Board);
    const std::int64_t records = check.Records;
    if (records < 0) {
        Services.Beep();
        SetMessage(tr("全回答ファイル %1 を読めません！").arg(name));
        return;
    }
    if (check.Other) {
        Services.Beep();
        SetMessage(tr("%1 は別の長方形のファイルです").arg(name));
        return;
    }
    const std::int64_t expected = State.Board->AnswerRecords();
    QString note;
    if (records < expected)
        note = tr("%1 は %2 件中 %3 件のみ").arg(name).arg(expected).arg(records);
    // Records past the last start's block (a file grown to gigabytes by
    // zeros) are never read, and the player learns that the file is not
    // what it should be.
    if (records > expected)
        note = tr("%1 は %2 件の後に余分なデータがあります").arg(name).arg(expected);
    if (check.Damaged > 0)
        note = note.isEmpty() ? tr("%1 は壊れています（%2 件）").arg(name).arg(check.Damaged)
                              : note + tr("、%1 件は壊れています").arg(check.Damaged);
    if (records == 0 || check.Damaged >= std::min(records, expected)) {
        // Not one solution to show.
        Services.Beep();
        SetMessage(note);
        return;
    }
    ShowAll = new TAnswerViewer(State, ".", this);
    ShowAll->RecordsInFile = records;
    connect(ShowAll, &TAnswerViewer::RecordShown, this, [this, note] {
        ClearMessage();
        if (!note.isEmpty()) SetMessage(note);
    });
    connect(ShowAll, &TAnswerViewer::Closed, this, [this](bool keepPosition, TWindowPos at) {
        if (keepPosition) Settings.AnswerViewerPos = at;
        ShowAll = nullptr;
        SettingsChanged();
    });
    connect(Notice, &TChangeNotice::Changed, ShowAll, &TAnswerViewer::GameChanged);
    FollowViewer(*ShowAll);
    ShowAll->Open(Settings.AnswerViewerPos);
}

void TMainForm::CloseAnswerViewer() {
    if (ShowAll) ShowAll->close();
}

} // namespace zz
