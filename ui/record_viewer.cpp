#include "ui/record_viewer.h"

#include "core/geometry.h"
#include "draw/drawing.h"

#include <QCloseEvent>

namespace zz {

void TRecordViewer::CloseKeepingPlace() {
    KeepPosition = true;
    close();
}

void TRecordViewer::AskExport(TViewerAction action) {
    switch (action) {
    case TViewerAction::CopyPicture:
        emit ExportAsked(TCommand::CopyPicture);
        return;
    case TViewerAction::CopyText:
        emit ExportAsked(TCommand::CopyText);
        return;
    case TViewerAction::SavePicture:
        emit ExportAsked(TCommand::SavePicture);
        return;
    default:
        return;
    }
}

TBoardExport TRecordViewer::ExportOf(const QImage& picture, int zoom, const TPuzzleState& state,
                                     std::span<const std::uint8_t> grid) {
    // The silver board area; a viewer draws no frame around it.
    const QRect area = ToQRect(geo::BoardRectAt(0, 0, state.LineCount(), state.LineLength()));
    return BoardExportOf(picture, area, zoom, *state.Board, grid);
}

void TRecordViewer::closeEvent(QCloseEvent* event) {
    // However the window closes, the next command opens it anew.
    event->accept();
    emit Closed(KeepPosition, {x(), y()});
    KeepPosition = false;
}

} // namespace zz
