#pragma once
// The completed-shape viewer: a small modeless window that pages through the
// shapes saved for the current X start, one record at a time, with its
// number, author and date. The main window opens it on its browse command
// and closes it on the next one.
#include "core/puzzle_state.h"
#include "ui/image_view.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <array>
#include <cstdint>

namespace zz {

class TShowPat : public QWidget {
    Q_OBJECT
public:
    // Sets up the window for the state's rectangle: caption, position, size,
    // control tops and the silver board area. The viewer reads and writes
    // the main window's state (file name, geometry, colours, its position and
    // open flag), so it must not outlive it.
    TShowPat(TPuzzleState& state, QWidget* parent);

    // Shows the window on the first of recordCount records (taken now: later
    // saves are reached after closing and opening again).
    void Open(std::int64_t recordCount);

    // Reads record RecordIndex of the ShapeFile and shows it; when it cannot
    // be read the display keeps what it showed.
    void ShowShapeRecord();
    // Paints ShapeGrid on PatImg: one 23-pixel square per cell.
    void DrawShapeGrid();

    TImageView* PatImg = nullptr;
    QLabel* PanelNam = nullptr;
    QLabel* PanelDate = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* BtnOk = nullptr;

    std::int32_t RecordIndex = 0;
    // The grid of the record last read, in the layout of Cells.
    std::array<std::uint8_t, 80> ShapeGrid{};

protected:
    // Every way of closing (the close button, the window's close box, the
    // browse command) leaves the viewer marked closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void BtnOkClick();
    void ScrollBar1Change(int value);

    TPuzzleState& State;
};

} // namespace zz
