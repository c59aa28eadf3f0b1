#pragma once
// The ends that do not come through the window: SIGTERM, SIGHUP and SIGINT,
// and the desktop session ending. Each closes the main window as its close
// box does (the settings are written), then leaves every event loop, also
// that of an open modal box.
class QWidget;

namespace zz {

// Once, for the one main window, after the application object exists.
void InstallQuitSignals(QWidget& form);

} // namespace zz
