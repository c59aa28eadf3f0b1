// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window of the game's size, with the same first-paint probe.
#include "bench/first_paint_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(632, 420);
    zz::QuitOnFirstPaint(window);
    window.show();
    return app.exec();
}
