#include "draw/fonts.h"

#include <QStringList>

namespace zz {
namespace {

// The installed Mincho faces that stand for each name, in order of choice.
QStringList MinchoFaces() {
    return {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
            QStringLiteral("Noto Serif CJK JP")};
}
QStringList PMinchoFaces() {
    return {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
            QStringLiteral("Noto Serif CJK JP")};
}

// A font asks for the faces themselves, the first installed one chosen, the
// name it stands for last. Asked by the name alone, which no installed face
// has, the font database would resolve it through the substitutions, and for
// a name it lacks it first sorts every installed face into a fallback list,
// at each size and use: most of the fonts' cost at start. The glyphs come
// from the same face either way.
QFont NamedFont(const QString& name, QStringList faces, int pixelSize) {
    faces.append(name);
    QFont font;
    font.setFamilies(faces);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace

void RegisterFontSubstitutions() {
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), MinchoFaces());
        QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), PMinchoFaces());
        QFont::insertSubstitutions(QStringLiteral("System"), MinchoFaces());
        return true;
    }();
    (void)registered;
}

QFont MinchoFont(int pixelSize) {
    return NamedFont(QStringLiteral("ＭＳ 明朝"), MinchoFaces(), pixelSize);
}
QFont PMinchoFont(int pixelSize) {
    return NamedFont(QStringLiteral("ＭＳ Ｐ明朝"), PMinchoFaces(), pixelSize);
}
QFont SystemFont(int pixelSize) {
    return NamedFont(QStringLiteral("System"), MinchoFaces(), pixelSize);
}

} // namespace zz
