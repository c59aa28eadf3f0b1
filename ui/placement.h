#pragma once
// Where windows go on the desktop: a stored position is moved onto the free
// area of a screen so the whole window can be seen and used, a window with
// no position of its own opens beside the main window, and a question box
// opens clear of the part of the window it asks about.
#include <QList>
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

// The top-left corner for a frame of the given size beside anchor: to its
// right, else its left, else below, else above, the first side where it fits
// on anchor's area whole; when none fits, the side with the most room,
// moved onto the area.
QPoint BesideFrame(const QRect& anchor, const QSize& frame, const QList<QRect>& areas);

// The same for a frame that must leave keep uncovered: below it, else to its
// right, above, left.
QPoint ClearOfRect(const QRect& keep, const QSize& frame, const QList<QRect>& areas);

// The available (free of panels) areas of the screens, the primary first.
QList<QRect> ScreenAreas();

// Moves a top-level window to pos (as QWidget::move takes it) and then onto
// the screen.
void MoveOnScreen(QWidget& window, QPoint pos);
// Moves a top-level window beside anchor, on the screen.
void PlaceBeside(QWidget& window, const QWidget& anchor);
// A viewer: at its stored position, on the screen, or beside anchor when it
// has none. (0, 0), the position written for a viewer never placed, counts
// as none: a viewer there would cover the main window's menu and board.
void PlaceViewer(QWidget& window, QPoint stored, const QWidget& anchor);

} // namespace zz
