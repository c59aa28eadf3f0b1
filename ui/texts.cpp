#include "ui/texts.h"

#include <QList>

#include "platform/sjis.h"

namespace zz {

QString FromSjisQ(std::string_view sjis) {
    return QString::fromStdString(FromSjis(sjis));
}
std::string ToSjisQ(const QString& text) {
    return ToSjis(text.toStdString());
}

QString CharactersWithoutSjis(const QString& text) {
    QString missing;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint point : codePoints) {
        const char32_t c = point;
        const QString one = QString::fromUcs4(&c, 1);
        // The codec writes '?' for a character it cannot hold.
        if (c != U'?' && ToSjisQ(one) == "?" && !missing.contains(one)) missing += one;
    }
    return missing;
}

} // namespace zz
