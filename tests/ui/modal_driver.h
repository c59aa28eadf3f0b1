#pragma once
// Drives the modal dialogs that a command opens: the action runs on the next
// modal window once it is shown, inside the dialog's own event loop. The
// watch ends when the object goes out of scope, so no stray action outlives
// the command it was meant for.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zz::test {

class TOnNextModal {
public:
    explicit TOnNextModal(std::function<void(QWidget*)> action) : Action(std::move(action)) {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            Timer.stop();
            Seen = true;
            Action(modal);
        });
        Timer.start(5);
    }
    TOnNextModal(const TOnNextModal&) = delete;
    TOnNextModal& operator=(const TOnNextModal&) = delete;

    bool Seen = false;

private:
    std::function<void(QWidget*)> Action;
    QTimer Timer;
};

} // namespace zz::test
