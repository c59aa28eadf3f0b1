#include "ui/app_setup.h"

#include "draw/pictures.h"
#include "ui/language.h"
#include "zz_version.h"

#include <QApplication>
#include <QLocale>

namespace zz {
namespace {

TLanguage Chosen = TLanguage::Japanese;

} // namespace

QString AppTitle() {
    return QCoreApplication::translate("zz::App", "クインタ盤 ZOZID32.EXE");
}

TLanguage ChosenLanguage() {
    return Chosen;
}

void SetupApplication(QApplication& app, TLanguage language) {
    app.setApplicationName(QStringLiteral("zozid32"));
    app.setApplicationVersion(QStringLiteral(ZZ_VERSION));
    // Docks match the running window to the installed desktop entry by this
    // name (and, on X11, by the window class "zozid32", its StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral(ZZ_APP_ID));
    // The windows name the faces of the original desktop; here they resolve to
    // an installed Mincho face, so Latin letters and digits stay Mincho too.
    RegisterFontSubstitutions();
    app.setWindowIcon(ProgramWindowIcon()); // the dialogs and viewers take it too
    UseLanguage(app, language);
}

void UseLanguage(QApplication& app, TLanguage language) {
    Chosen = language;
    // The pictures' words (the panel's caption) follow from the next window on.
    SetPicturesLanguage(language);
    QLocale::setDefault(language == TLanguage::English
                            ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(QLocale::Japanese, QLocale::Japan));
    RemoveTranslations(app);
    InstallTranslations(app, language);
}

} // namespace zz
