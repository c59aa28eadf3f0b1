#pragma once
// The completed-shape viewer: a small modeless window that pages through the
// shapes saved for the current X start, one record at a time, with its
// number, author and date. The main window opens it on its browse command
// and closes it on the next one.
#include "core/puzzle_state.h"
#include "platform/platform_services.h"
#include "store/shape_file.h"
#include "ui/change_notice.h"
#include "ui/image_view.h"
#include "ui/settings.h"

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
    // Sets up the window for the game's rectangle at a screen position:
    // caption, size, control tops and the silver board area. The viewer reads
    // the game (file name, geometry, colours), so its owner deletes it before
    // the game goes; it deletes itself when it closes.
    // With services, the viewer also offers to delete the shape shown (the
    // question goes through them).
    TShowPat(const TPuzzleState& state, TWindowPos at, QWidget* parent,
             TPlatformServices* services = nullptr);

    // Shows the window on the first of recordCount records.
    void Open(std::int64_t recordCount);

    // Follows the game's change notice: when the saved shapes changed (a
    // save, or a delete here or by another copy of the game), the records
    // are counted again and the shape shown stays on show where it still is.
    void GameChanged(zz::TChanges what);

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
    // Deletes the shape shown, after a question; only with services.
    QPushButton* BtnDel = nullptr;

    std::int32_t RecordIndex = 0;
    // The number of records the viewer pages through.
    std::int64_t RecordCount = 0;
    // The grid of the record last read, in the layout of Cells.
    std::array<std::uint8_t, 80> ShapeGrid{};
    // The whole record shown, by which a delete finds it in the file.
    TShapeRecord Shown{};

signals:
    // A shape was deleted from the file.
    void ShapeDeleted();
    // Every way of closing (the close button, the window's close box, the
    // browse command) tells the owner; keepPosition when it was the close
    // button, whose place the owner keeps.
    void Closed(bool keepPosition, zz::TWindowPos at);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The date panel's text (or what went wrong), fitted to its place.
    void SetDateText(const QString& text);
    void BtnOkClick();
    void BtnDelClick();
    void ScrollBar1Change(int value);

    const TPuzzleState& State;
    bool KeepPosition = false;
    TPlatformServices* Services;
};

} // namespace zz
