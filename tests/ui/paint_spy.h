#pragma once
// Records the areas a widget repaints, to check that a drawing step repaints
// only what it changed.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace zz::test {

class TPaintSpy : public QObject {
public:
    explicit TPaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace zz::test
