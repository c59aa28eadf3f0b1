#include "ui/text_fit.h"

#include "ui/app_setup.h"
#include "ui/window_scale.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

namespace zz {
namespace {

bool Fitting = true;

// The control's own place, face and tooltip, kept at the first fit.
const char kOwnGeometry[] = "zzFitGeometry";
const char kOwnFont[] = "zzFitFont";
const char kOwnTip[] = "zzFitTip";

bool Active() {
    return Fitting && ChosenLanguage() != TLanguage::Japanese;
}

QString WithoutAccelerators(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The one line the control draws; empty for none, or for a label that
// wraps its words or shows a picture.
QString ShownText(const QWidget& w) {
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->wordWrap() || !l->pixmap().isNull() ? QString() : l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return WithoutAccelerators(b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) return WithoutAccelerators(g->title());
    return QString();
}

// The pixels a control drawn in face (at the window's factor) needs beside
// its text, as the control is now.
int Overhead(const QWidget& w, const QFont& face) {
    if (const auto* l = qobject_cast<const QLabel*>(&w)) {
        // A framed label without an indent of its own indents by half an x.
        const int indent = l->indent() >= 0      ? l->indent()
                           : l->frameWidth() > 0 ? QFontMetrics(face).horizontalAdvance(u'x') / 2
                                                 : 0;
        return l->width() - l->contentsRect().width() + 2 * l->margin() + indent;
    }
    return 16 * WindowScale(w); // a group box's title: its frame and the gaps beside the title
}

// Whether a button's text fits its width (at the window's factor) in its face.
bool ButtonFits(const QAbstractButton& b, const QString& text, int width) {
    // The style's frame, indicator and margins come with the size hint. A
    // push button laid out by hand may give up half of them, as its text is
    // centred between them; a check box or radio button draws its text right
    // of its indicator, so it needs all of its hint or the text's end is cut.
    const int need = b.fontMetrics().horizontalAdvance(text);
    const int around = b.sizeHint().width() - need;
    return need + (qobject_cast<const QPushButton*>(&b) ? around / 2 : around) <= width;
}

QFont Times(QFont face, int k) {
    if (face.pixelSize() > 0) face.setPixelSize(face.pixelSize() * k);
    return face;
}

// Whether text fits a control width pixels wide (of factor 1) in face (of factor 1).
bool Fits(QWidget& w, const QString& text, const QFont& face, int width) {
    const int k = WindowScale(w);
    const QFont at = Times(face, k);
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
        // The size hint comes from the button's own face: tried on it, then
        // given back (an inherited face as inherited).
        const QFont was = b->font();
        if (was == at) return ButtonFits(*b, text, width * k);
        const bool own = b->testAttribute(Qt::WA_SetFont);
        b->setFont(at);
        const bool fits = ButtonFits(*b, text, width * k);
        b->setFont(own ? was : QFont());
        return fits;
    }
    return QFontMetrics(at).horizontalAdvance(text) + Overhead(w, at) <= width * k;
}

void KeepOwn(QWidget& w) {
    if (w.property(kOwnGeometry).isValid()) return;
    w.setProperty(kOwnGeometry, BaseGeometry(w));
    w.setProperty(kOwnFont, BaseFont(w));
    w.setProperty(kOwnTip, w.toolTip());
}

void SetTip(QWidget& w, const QString& tip) {
    if (w.toolTip() != tip) w.setToolTip(tip);
}

} // namespace

bool TextFits(const QWidget& control) {
    const QString text = ShownText(control);
    if (text.isEmpty()) return true;
    if (const auto* b = qobject_cast<const QAbstractButton*>(&control))
        return ButtonFits(*b, text, control.width());
    return QFontMetrics(control.font()).horizontalAdvance(text) +
               Overhead(control, control.font()) <=
           control.width();
}

void TipWhenCut(QWidget& control) {
    if (!Active()) return;
    KeepOwn(control);
    SetTip(control, TextFits(control) ? control.property(kOwnTip).toString() : ShownText(control));
}

void FitText(QWidget& control, int growTo) {
    if (!Active()) return;
    KeepOwn(control);
    const QRect own = control.property(kOwnGeometry).toRect();
    const QFont ownFont = control.property(kOwnFont).value<QFont>();
    const QString text = ShownText(control);
    const int spare = std::max(0, growTo - own.x() - own.width());
    QRect place = own;
    QFont face = ownFont;
    bool whole = true;
    if (!text.isEmpty() && !Fits(control, text, ownFont, own.width())) {
        // The least of the free room beside it that holds the text.
        int width = own.width();
        while (width < own.width() + spare && !Fits(control, text, ownFont, width)) ++width;
        place.setWidth(width);
        whole = Fits(control, text, ownFont, width);
        // Else a smaller face, a pixel at a time, and at the smallest a
        // condensed one.
        for (int pixels = ownFont.pixelSize() - 1; !whole && pixels >= kSmallestFitPixels;
             --pixels) {
            face.setPixelSize(pixels);
            whole = Fits(control, text, face, width);
        }
        for (const int stretch : {QFont::SemiCondensed, QFont::Condensed}) {
            if (whole || face.pixelSize() != kSmallestFitPixels) break;
            face.setStretch(stretch);
            whole = Fits(control, text, face, width);
        }
    }
    if (place != BaseGeometry(control)) SetBaseGeometry(control, place);
    if (face != BaseFont(control)) {
        // A group box's face is also its buttons': they keep theirs.
        if (qobject_cast<QGroupBox*>(&control))
            for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->testAttribute(Qt::WA_SetFont)) SetBaseFont(*child, BaseFont(*child));
        SetBaseFont(control, face);
    }
    SetTip(control, whole ? control.property(kOwnTip).toString() : text);
}

void SetTextFitting(bool on) {
    Fitting = on;
}

} // namespace zz
