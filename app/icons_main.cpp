// Writes the program's icon for the desktop's icon theme:
// zozid32-icons DIR makes DIR/hicolor/<n>x<n>/apps/<name>.png at every size,
// each drawn from the same figure as the windows' icon.
#include "draw/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zozid32-icons DIR NAME\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder) ||
            !zz::ProgramIconImage(size).save(folder + QLatin1Char('/') + name + ".png", "PNG")) {
            std::fprintf(stderr, "zozid32-icons: cannot write into %s\n", qPrintable(folder));
            return 2;
        }
    }
    return 0;
}
