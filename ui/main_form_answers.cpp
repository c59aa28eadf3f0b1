// The main window's all-answers command: opens the viewer of the solutions of
// the current X start, or closes it when it is open.
#include "platform/record_file.h"
#include "ui/main_form.h"
#include "ui/show_all.h"

namespace zz {

void TMainForm::ToggleAnswerViewer() {
    ClearMessage();
    if (State.AnswerViewerOpen) {
        CloseAnswerViewer();
        return;
    }
    if (!PathExists(State.CurrentDir + "/" + State.AnswerFileName)) {
        Services.Beep();
        SetMessage(QStringLiteral("全回答ファイルがありません！"));
        return;
    }
    State.AnswerViewerOpen = 1;
    ShowAll = new TShowAll(*this);
    ShowAll->Open();
}

void TMainForm::CloseAnswerViewer() {
    State.AnswerViewerOpen = 0;
    if (ShowAll) ShowAll->close();
}

} // namespace zz
