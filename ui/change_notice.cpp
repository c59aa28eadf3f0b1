#include "ui/change_notice.h"

namespace zz {

TChangeNotice::TChangeNotice(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ChangeNotice"));
}

void TChangeNotice::Post(TChanges what) {
    Pending |= what;
    if (Queued || Held) return;
    Queued = true;
    QMetaObject::invokeMethod(
        this, [this] { Flush(); }, Qt::QueuedConnection);
}

void TChangeNotice::Flush() {
    Queued = false;
    if (Held || Pending == 0) return;
    const TChanges what = Pending;
    Pending = 0;
    emit Changed(what);
}

void TChangeNotice::Release() {
    Held = false;
    Flush();
}

} // namespace zz
