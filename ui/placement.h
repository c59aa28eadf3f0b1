#pragma once
// Where windows go on the desktop. Every decision is made on window frames
// (the window with the window manager's decorations) and the available areas
// of the screens, in pure functions; the functions below them apply the
// decisions to real windows and correct them once the window manager has
// framed the window.
//
// A window opened near the game's window keeps, in this order of need, the
// board in view, the other open windows of the game in view, and the game's
// window in view; it goes on the game's monitor when it fits there, else on
// the monitor with the most room.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zz {

// The top-left corner for a window frame so that it lies wholly on one of
// the areas: the one it overlaps most, or the first (the primary screen's)
// when it overlaps none. A frame larger than the area keeps its top-left
// corner (the title bar) on it.
QPoint FitFrame(const QRect& frame, const QList<QRect>& areas);

// Whether a frame lies on one of the areas at all. A stored position whose
// frame lies on none (kept from a monitor that is gone) counts as none.
bool OnSomeArea(const QRect& frame, const QList<QRect>& areas);

// The top-left corner for a frame of the given size beside anchor: to its
// right, else its left, else below, else above, the first side where it fits
// on anchor's area whole; when none fits, a place on the area that covers
// the least of anchor.
QPoint BesideFrame(const QRect& anchor, const QSize& frame, const QList<QRect>& areas);

// The same for a frame that must leave keep uncovered: below it, else to its
// right, above, left; on keep's area or else on another one; only when no
// area has room anywhere does it cover the least of keep it can.
QPoint ClearOfRect(const QRect& keep, const QSize& frame, const QList<QRect>& areas);

// A window of the game opened near its main window (main, its frame) whose
// board (on the screen) it should not cover, nor the frames of the game's
// other open windows (taken).
struct TNear {
    QRect Main;
    QRect Board;
    QList<QRect> Taken;
};
QPoint PlaceNear(const TNear& near, const QSize& frame, const QList<QRect>& areas);

// The same for a window that may be made smaller, down to smallest: the
// frame is first cut to the largest area, and when no place keeps the board
// in view at that size, it is made smaller to fit into the room beside the
// board. Returns the frame's rectangle.
QRect PlaceNearResizable(const TNear& near, const QSize& frame, const QSize& smallest,
                         const QList<QRect>& areas);

// A dialog never placed by the player: centred on the main window's frame,
// wholly on the main window's area.
QPoint CentreOn(const QRect& main, const QSize& frame, const QList<QRect>& areas);

// The board of the game's window on the screen: boardInPicture (pixels of
// the board picture at factor 1) where the picture "MainImg" shows it.
QRect BoardOnScreen(const QWidget& main, const QRect& boardInPicture);

// The available (free of panels) areas of the screens, the primary first.
QList<QRect> ScreenAreas();

// The decorations the window manager puts around window (its frame less its
// geometry); before the window is framed (shown or not), those of another
// framed window of the program (none: no decorations known).
QMargins Decorations(const QWidget& window);

// Whether a window placed by the functions below is still placed again as
// its frame changes (the first moments after it is shown); after that, only
// the game's own changes move it.
bool StillPlacing(const QWidget& window);

// Moves a top-level window to pos (as QWidget::move takes it) and then onto
// the screen, again once the window manager has framed it.
void MoveOnScreen(QWidget& window, QPoint pos);
// The same for a stored position: one on no screen counts as none, and the
// window goes to first (where it goes without a stored position) instead.
void MoveStoredOnScreen(QWidget& window, QPoint stored, QPoint first);
// Moves a top-level window near the main window (PlaceNear), the frames of
// the other open windows of the game left in view.
void PlaceNearMain(QWidget& window, const QWidget& main, const QRect& board);
// The help window: near the main window, no larger than the screen, smaller
// when that keeps the board in view.
void PlaceHelp(QWidget& window, const QWidget& main, const QRect& board);
// A dialog: at its stored position, on the screen; centred on main when it
// was never placed (stored is its default) or its position is on no screen.
void PlaceDialog(QWidget& dialog, QPoint stored, QPoint never, const QWidget& main);
// A question box: clear of keep (a rectangle of the screen), its frame too.
// Called from its show event, before the window manager frames it, the box
// goes inside the frame it will get (the decorations of the game's other
// windows).
void KeepClearOf(QWidget& window, const QRect& keep);
// A viewer: at its stored position, on the screen, or near the main window
// when it has none. (0, 0), the position written for a viewer never placed,
// counts as none: a viewer there would cover the main window's menu and
// board; so does a position on no screen.
void PlaceViewer(QWidget& window, QPoint stored, const QWidget& main, const QRect& board);

} // namespace zz
