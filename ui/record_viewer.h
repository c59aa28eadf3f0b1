#pragma once
// What the two record viewers share as windows: a modeless window of the
// main window, whose close button closes it and has the owner keep its
// place, and which tells the owner of every way of closing.
#include "ui/settings.h"

#include <QWidget>

namespace zz {

class TRecordViewer : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // Every way of closing (the close button, the window's close box, the
    // main window's command) tells the owner; keepPosition when it was the
    // close button, whose place the owner keeps.
    void Closed(bool keepPosition, zz::TWindowPos at);

protected:
    // The close button's click.
    void CloseKeepingPlace();
    void closeEvent(QCloseEvent* event) override;

private:
    bool KeepPosition = false;
};

} // namespace zz
