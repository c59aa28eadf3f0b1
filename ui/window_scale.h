#pragma once
// The game's windows are built in pixels of factor 1; the zoom scales a
// window and everything in it by a whole factor: the places and sizes of its
// controls, their fonts, frame lines and icons (by pixel replication), the
// margins of its layouts, and its pictures (TImageView). The factor-1 values
// are kept on each widget the first time, so any factor can follow any other
// without drift. Qt's own scaling is off (zoom.h), so nothing else scales.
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

} // namespace zz
