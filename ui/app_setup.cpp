#include "ui/app_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zz {
namespace {

QFont NamedFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace

QString AppTitle() { return QStringLiteral("クインタ盤 ZOZID32.EXE"); }

QFont MinchoFont(int pixelSize) { return NamedFont(QStringLiteral("ＭＳ 明朝"), pixelSize); }
QFont PMinchoFont(int pixelSize) { return NamedFont(QStringLiteral("ＭＳ Ｐ明朝"), pixelSize); }
QFont SystemFont(int pixelSize) { return NamedFont(QStringLiteral("System"), pixelSize); }

void SetupApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("zozid32"));
    app.setApplicationVersion(QStringLiteral("2.5"));
    // The windows name the faces of the original desktop; here they resolve to
    // an installed Mincho face, so Latin letters and digits stay Mincho too.
    const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")};
    const QStringList pmincho = {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                 QStringLiteral("Noto Serif CJK JP")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pmincho);
    QFont::insertSubstitutions(QStringLiteral("System"), mincho);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace zz
