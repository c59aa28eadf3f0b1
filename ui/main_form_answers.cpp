// The main window's all-answers command: opens the viewer of the solutions of
// the current X start, or closes it when it is open.
#include "platform/record_file.h"
#include "solve/answer_file.h"
#include "ui/main_form.h"
#include "ui/show_all.h"

namespace zz {

void TMainForm::ToggleAnswerViewer() {
    ClearMessage();
    if (ShowAll) {
        CloseAnswerViewer();
        return;
    }
    const std::string path = Settings.CurrentDir + "/" + State.AnswerFileName;
    if (!PathExists(path)) {
        Services.Beep();
        SetMessage(QStringLiteral("全回答ファイルがありません！"));
        return;
    }
    // A file that cannot be read whole is named; one cut short is shown as
    // far as it goes, and the player is told how much of it there is.
    const QString name = QString::fromStdString(State.AnswerFileName);
    const std::int64_t records = ReadableAnswerRecords(path, State.RectKind);
    if (records < 0) {
        Services.Beep();
        SetMessage(QStringLiteral("全回答ファイル %1 を読めません！").arg(name));
        return;
    }
    const std::int64_t expected = ExpectedAnswerRecords(State.RectKind);
    QString note;
    if (records < expected)
        note = QStringLiteral("%1 は %2 件中 %3 件のみ").arg(name).arg(expected).arg(records);
    if (records == 0) {
        Services.Beep();
        SetMessage(note);
        return;
    }
    ShowAll = new TShowAll(State, Settings.CurrentDir, this);
    ShowAll->RecordsInFile = records;
    connect(ShowAll, &TShowAll::RecordShown, this, [this, note] {
        ClearMessage();
        if (!note.isEmpty()) SetMessage(note);
    });
    connect(ShowAll, &TShowAll::Closed, this, [this](bool keepPosition, TWindowPos at) {
        if (keepPosition) Settings.AnswerViewerPos = at;
        ShowAll = nullptr;
    });
    ShowAll->Open(Settings.AnswerViewerPos);
}

void TMainForm::CloseAnswerViewer() {
    if (ShowAll) ShowAll->close();
}

} // namespace zz
