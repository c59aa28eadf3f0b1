#pragma once
// The game's windows are built in pixels of factor 1; the zoom scales a
// window and everything in it by a whole factor: the places and sizes of its
// controls, their fonts, frame lines and icons (by pixel replication), the
// margins of its layouts, and its pictures (TImageView). The factor-1 values
// are kept on each widget the first time, so any factor can follow any other
// without drift. Qt's own scaling is off (zoom.h), so nothing else scales.
#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace zz {

// Scales window (a top-level widget) and its controls, menus included, to
// factor k; its child windows keep theirs.
void ScaleWindow(QWidget& window, int k);

// The factor of the window that widget belongs to (1 when never scaled).
int WindowScale(const QWidget& widget);

// A new size or place of factor 1 for a control whose window may be
// scaled: it is kept as the control's factor-1 value and applied at the
// window's factor.
void SetBaseFixedSize(QWidget& widget, const QSize& size);

// A control's place and font of factor 1: the ones kept for the zoom, else
// its own divided by the window's factor.
QRect BaseGeometry(const QWidget& widget);
QFont BaseFont(const QWidget& widget);
// A new place or font of factor 1 for a control laid out by hand: kept for
// the zoom when the window was scaled before, and applied at its factor.
void SetBaseGeometry(QWidget& widget, const QRect& geometry);
void SetBaseFont(QWidget& widget, const QFont& font);

} // namespace zz
