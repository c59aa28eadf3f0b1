// The main window's all-answers command: opens the viewer of the solutions of
// the current X start, or closes it when it is open.
#include "platform/record_file.h"
#include "ui/main_form.h"
#include "ui/show_all.h"

namespace zz {

void TMainForm::ToggleAnswerViewer() {
    ClearMessage();
    if (ShowAll) {
        CloseAnswerViewer();
        return;
    }
    if (!PathExists(Settings.CurrentDir + "/" + State.AnswerFileName)) {
        Services.Beep();
        SetMessage(QStringLiteral("全回答ファイルがありません！"));
        return;
    }
    ShowAll = new TShowAll(State, Settings.CurrentDir, this);
    connect(ShowAll, &TShowAll::RecordShown, this, &TMainForm::ClearMessage);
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
