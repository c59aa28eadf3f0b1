// Copying and saving a board as a picture or as text: the main window's
// board area at its zoom, or the record a viewer shows.
#include "ui/board_export.h"
#include "ui/main_form.h"
#include "ui/texts.h"

namespace zz {

TBoardExport TMainForm::ExportedBoard() const {
    return BoardExportOf(BoardPicture->Image(), BoardInPicture(), BoardPicture->Scale(),
                         *State.Board, State.Cells);
}

void TMainForm::ExportBoard(TCommand command, const TBoardExport& board, QWidget* parent) {
    switch (command) {
    case TCommand::CopyPicture:
        CopyBoardPicture(board);
        SetMessage(tr("画像をコピーしました"));
        return;
    case TCommand::CopyText:
        CopyBoardText(board);
        SetMessage(tr("文字でコピーしました"));
        return;
    case TCommand::SavePicture:
        break;
    default:
        return;
    }
    const std::optional<TExportTarget> target = AskExportTarget(parent);
    if (!target) return;
    if (!ExportWriter) {
        ExportWriter = new TBoardFileWriter(this);
        ExportWriter->Done = [this](const TExportTarget& to, bool written,
                                    const TFileError& error) {
            // Saved only once the file is in place; a failure is told plainly.
            if (written) {
                SetMessage(tr("%1 に保存しました").arg(to.Shown));
                return;
            }
            Services.Beep();
            SetMessage(tr("保存できませんでした"));
            Services.ShowMessage(tr("ファイルを保存できませんでした。").toStdString() + "\n" +
                                 to.Path + "\n" + FileProblemText(error).toStdString());
        };
    }
    ExportWriter->Write(*target, board);
}

} // namespace zz
