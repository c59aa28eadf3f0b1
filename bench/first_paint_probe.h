#pragma once
// For the start-up benchmark only (never in the game players run): when the
// window gets its first paint event, print the monotonic clock in
// nanoseconds on stdout ("first-paint <ns>") and end the message loop.
class QWidget;

namespace zz {

void QuitOnFirstPaint(QWidget& window);

} // namespace zz
