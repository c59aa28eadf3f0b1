#pragma once
// What the two record viewers share as windows: a modeless window of the
// main window, whose close button closes it and has the owner keep its
// place, and which tells the owner of every way of closing.
#include "core/commands.h"
#include "core/puzzle_state.h"
#include "ui/board_export.h"
#include "ui/key_table.h"
#include "ui/settings.h"

#include <QWidget>

#include <span>

namespace zz {

class TRecordViewer : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The record shown, as the viewer's board picture shows it (at its zoom)
    // and as text: what its copy and save entries take.
    virtual TBoardExport ExportedBoard() const = 0;

signals:
    // Every way of closing (the close button, the window's close box, the
    // main window's command) tells the owner; keepPosition when it was the
    // close button, whose place the owner keeps.
    void Closed(bool keepPosition, zz::TWindowPos at);
    // Copying or saving the record shown was asked for (the viewer's keys or
    // its context menu): the owner does it with ExportedBoard().
    void ExportAsked(zz::TCommand command);

protected:
    // The close button's click.
    void CloseKeepingPlace();
    // A copy or save action of the viewer's keys (AddViewerKeys' Export).
    void AskExport(TViewerAction action);
    // The export of the record grid (Cells layout) drawn on picture from its
    // top left corner.
    static TBoardExport ExportOf(const QImage& picture, int zoom, const TPuzzleState& state,
                                 std::span<const std::uint8_t> grid);
    void closeEvent(QCloseEvent* event) override;

private:
    bool KeepPosition = false;
};

} // namespace zz
