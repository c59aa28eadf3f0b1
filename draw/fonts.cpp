#include "draw/fonts.h"

#include <QStringList>

namespace zz {
namespace {

QFont NamedFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace

void RegisterFontSubstitutions() {
    static const bool registered = [] {
        const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                                    QStringLiteral("Noto Serif CJK JP")};
        const QStringList pmincho = {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                     QStringLiteral("Noto Serif CJK JP")};
        QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
        QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pmincho);
        QFont::insertSubstitutions(QStringLiteral("System"), mincho);
        return true;
    }();
    (void)registered;
}

QFont MinchoFont(int pixelSize) {
    return NamedFont(QStringLiteral("ＭＳ 明朝"), pixelSize);
}
QFont PMinchoFont(int pixelSize) {
    return NamedFont(QStringLiteral("ＭＳ Ｐ明朝"), pixelSize);
}
QFont SystemFont(int pixelSize) {
    return NamedFont(QStringLiteral("System"), pixelSize);
}

} // namespace zz
