#include "ui/record_viewer.h"

#include <QCloseEvent>

namespace zz {

void TRecordViewer::CloseKeepingPlace() {
    KeepPosition = true;
    close();
}

void TRecordViewer::closeEvent(QCloseEvent* event) {
    // However the window closes, the next command opens it anew.
    event->accept();
    emit Closed(KeepPosition, {x(), y()});
    KeepPosition = false;
}

} // namespace zz
