#include "ui/file_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace zz {
namespace {

// Repaints, timers and posted events only: no input, and no socket
// notifiers, through which a termination signal, the session's end or a
// watched file's change would close or re-read a window whose save or delete
// is still on the stack; they are handled once the file is done with.
void HandleEventsFor(int ms) {
    constexpr QEventLoop::ProcessEventsFlags kFlags =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    if (ms <= 0) {
        QCoreApplication::processEvents(kFlags);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(kFlags);
}

} // namespace

TFileWait WindowFileWait() {
    return {kLockWaitMs, HandleEventsFor};
}

} // namespace zz
