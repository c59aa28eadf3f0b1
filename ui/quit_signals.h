#pragma once
// The ends that do not come through the window: SIGTERM, SIGHUP and SIGINT,
// and the desktop session ending. Each closes the main window as its close
// box does (the settings are written), then leaves every event loop, also
// that of an open modal box. And the display server's end (the X server or
// the Wayland compositor gone, as at many logouts before any signal): Qt's
// platform says so and ends the process at once, exit(1) on X11 and
// _exit(1) on Wayland, with the window open; the settings are written then,
// when Qt says it (and at exit, for any other exit()).
class QWidget;

namespace zz {

// Once, for the one main window, after the application object exists (and
// after any message handler of its own is in place).
void InstallQuitSignals(QWidget& form);

} // namespace zz
