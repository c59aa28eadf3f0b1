#include "ui/app_setup.h"

#include "draw/pictures.h"
#include "zz_version.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zz {

QString AppTitle() {
    return QStringLiteral("クインタ盤 ZOZID32.EXE");
}

void SetupApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("zozid32"));
    app.setApplicationVersion(QStringLiteral(ZZ_VERSION));
    // Docks match the running window to the installed desktop entry by this
    // name (and, on X11, by the window class "zozid32", its StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral(ZZ_APP_ID));
    // The windows name the faces of the original desktop; here they resolve to
    // an installed Mincho face, so Latin letters and digits stay Mincho too.
    RegisterFontSubstitutions();
    app.setWindowIcon(ProgramWindowIcon()); // the dialogs and viewers take it too
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace zz
