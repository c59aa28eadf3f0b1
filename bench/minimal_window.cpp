// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window of the game's size with a word in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("hello"));
    window.resize(632, 390);
    window.show();
    return app.exec();
}
