#pragma once
// The completed-shape viewer: a small modeless window that pages through the
// shapes saved for the current X start, one record at a time, with its
// number, author and date. The main window opens it on its browse command
// and closes it on the next one. It pages over the whole records only (a
// damaged one is never shown) and follows the file as another copy of the
// game saves and deletes. What it pages through (the file's records, the
// whole ones, the cursor, the shape shown) is its TRecordBrowser; the window
// draws the record under the cursor and turns clicks, keys and scrolling into
// moves.
#include "core/puzzle_state.h"
#include "core/record_browser.h"
#include "platform/platform_services.h"
#include "store/shape_file.h"
#include "store/shape_pages.h"
#include "ui/change_notice.h"
#include "ui/image_view.h"
#include "ui/key_table.h"
#include "ui/record_viewer.h"
#include "ui/settings.h"

#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cstdint>

namespace zz {

using TShapeBrowser = TRecordBrowser<TShapeRecord>;

class TShapeViewer : public TRecordViewer {
    Q_OBJECT
public:
    // Sets up the window for the game's rectangle at a screen position:
    // caption, size, control tops and the silver board area. The viewer reads
    // the game (file name, geometry, colours), so its owner deletes it before
    // the game goes; it deletes itself when it closes.
    // With services, the viewer also offers to delete the shape shown (the
    // question goes through them).
    TShapeViewer(const TPuzzleState& state, TWindowPos at, QWidget* parent,
                 TPlatformServices* services = nullptr);

    // Shows the window on the first whole record of the file as read into
    // pages, which holds at least one.
    void Open(const TShapePages& pages);

    // Follows the game's change notice: when the saved shapes changed (a
    // save, or a delete here), the file is followed.
    void GameChanged(zz::TChanges what);

    // When the file is no longer the one read last (its stamp changed: a save
    // or a delete by this game or another copy), reads it again: the count,
    // the whole records, the shape shown kept by its bytes where it still is,
    // else the whole record nearest its place. Called by the watcher of the
    // file and its folder and before every step of the paging, so a step goes
    // over the records the file holds now. A file that cannot be read keeps
    // the display; one without a whole record left closes the viewer, which
    // says why first (NothingToShow).
    void Follow();

    TImageView* BoardPicture = nullptr;
    // The record's place among the file's records, and its author.
    QLabel* RecordAndAuthor = nullptr;
    // The date the shape was saved, or what went wrong.
    QLabel* DateLine = nullptr;
    QScrollBar* RecordScroll = nullptr;
    QPushButton* CloseButton = nullptr;
    // Deletes the shape shown, after a question; only with services.
    QPushButton* DeleteButton = nullptr;

    // The file as read last: its records (Count, the "m" of "No.n / m"),
    // the whole ones, which are paged, the cursor (Current, the position in
    // the file of the record shown) and the whole record shown, by which a
    // delete finds it in the file.
    const TShapeBrowser& Browser() const { return Model; }
    TBoardExport ExportedBoard() const override;

signals:
    // A shape was deleted from the file.
    void ShapeDeleted();
    // The count of records that cannot be shown changed while following.
    void DamagedChanged(std::int64_t damaged);
    // The file holds no whole record any more (damaged ones it may): the
    // viewer closes right after.
    void NothingToShow(std::int64_t damaged);

protected:
    // Follows the file before a step: a paging key's action, a click, a
    // wheel turn or a key on the scroll bar, the context menu.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Takes pages as the file's, the cursor on the first page.
    void Load(TShapePages pages);
    // The scroll bar on the cursor's page, and the record under it.
    void ShowPage();
    // Reads the record under the cursor and shows it; when it cannot be
    // read, or is no whole record, the display keeps what it showed.
    void ShowCurrentRecord();
    // Takes pages as the file's, on the whole record nearest `at` (or where
    // the shape shown went, found). False when none is left: the viewer has
    // said so and closes.
    bool TakePages(TShapePages pages, std::int64_t at);
    // The file and the folders it lies in (its own, a link's target's).
    void Watch();
    // The date line's text (or what went wrong), fitted to its place.
    void SetDateText(const QString& text);
    void DeleteClicked();
    void ScrollMoved(int value);
    void KeyMoved(TViewerAction action);

    const TPuzzleState& State;
    TPlatformServices* Services;
    TShapeBrowser Model;
    // The file as read last: its stamp, and the records it holds that
    // cannot be shown (a partial one at the end included).
    TFileStamp Stamp;
    std::int64_t Damaged = 0;
    QFileSystemWatcher* Watcher = nullptr;
    // While the delete's question is open the viewer does not follow: it
    // must neither close under the question nor change the shape asked about.
    bool Asking = false;
};

} // namespace zz
