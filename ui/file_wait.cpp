#include "ui/file_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace zz {
namespace {

void HandleEventsFor(int ms) {
    constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents;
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
