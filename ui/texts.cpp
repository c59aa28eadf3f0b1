#include "ui/texts.h"

#include "platform/sjis.h"

namespace zz {

QString FromSjisQ(std::string_view sjis) {
    return QString::fromStdString(FromSjis(sjis));
}
std::string ToSjisQ(const QString& text) {
    return ToSjis(text.toStdString());
}

} // namespace zz
