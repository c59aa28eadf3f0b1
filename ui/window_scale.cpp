#include "ui/window_scale.h"

#include "ui/image_view.h"

#include <QAbstractButton>
#include <QFrame>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace zz {
namespace {

const char kScale[] = "zzScale";
const char kGeometry[] = "zzBaseGeometry";
const char kMin[] = "zzBaseMin";
const char kMax[] = "zzBaseMax";
const char kSize[] = "zzBaseSize";
const char kFont[] = "zzBaseFont";
const char kLines[] = "zzBaseLines";
const char kIconSize[] = "zzBaseIconSize";
const char kIcon[] = "zzBaseIcon";
const char kMargins[] = "zzBaseMargins";
const char kSpacing[] = "zzBaseSpacing";

bool InLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (InLayout(item->layout(), w)) return true;
    }
    return false;
}

bool LaidOut(const QWidget& w) {
    return !w.isWindow() && w.parentWidget() && InLayout(w.parentWidget()->layout(), &w);
}

// The window's own widgets: itself, its controls and its menus, not its
// child windows (dialogs, viewers).
void Collect(QWidget& w, QList<QWidget*>& out) {
    out.append(&w);
    for (QObject* child : w.children()) {
        auto* c = qobject_cast<QWidget*>(child);
        if (!c) continue;
        if (c->isWindow() && !qobject_cast<QMenu*>(c)) continue;
        Collect(*c, out);
    }
}

void CollectLayouts(QLayout* layout, QList<QLayout*>& out) {
    if (!layout) return;
    out.append(layout);
    for (int i = 0; i < layout->count(); ++i) CollectLayouts(layout->itemAt(i)->layout(), out);
}

QSize Times(const QSize& s, int k) {
    auto one = [k](int v) { return v >= QWIDGETSIZE_MAX / k ? QWIDGETSIZE_MAX : v * k; };
    return {one(s.width()), one(s.height())};
}

QFont FontTimes(QFont f, int k) {
    if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() * k);
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * k);
    return f;
}

QIcon IconTimes(const QIcon& icon, const QSize& size, int k) {
    QIcon scaled;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        const QPixmap pm = icon.pixmap(size, mode);
        if (!pm.isNull()) scaled.addPixmap(pm.scaled(pm.size() * k), mode);
    }
    return scaled;
}

// Keeps the factor-1 values the first time a widget is scaled.
void Remember(QWidget& w) {
    if (w.property(kScale).isValid() || w.property(kFont).isValid() ||
        w.property(kGeometry).isValid() || w.property(kMin).isValid())
        return;
    if (w.isWindow() || w.testAttribute(Qt::WA_SetFont)) w.setProperty(kFont, w.font());
    if (!w.isWindow() && !LaidOut(w)) w.setProperty(kGeometry, w.geometry());
    if (!qobject_cast<TImageView*>(&w) && !qobject_cast<QMenu*>(&w)) {
        if (!w.minimumSize().isNull()) w.setProperty(kMin, w.minimumSize());
        if (w.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            w.setProperty(kMax, w.maximumSize());
        if (w.isWindow()) w.setProperty(kSize, w.size());
    }
    if (auto* frame = qobject_cast<QFrame*>(&w))
        w.setProperty(kLines, QPoint(frame->lineWidth(), frame->midLineWidth()));
    if (auto* button = qobject_cast<QAbstractButton*>(&w); button && !button->icon().isNull()) {
        w.setProperty(kIconSize, button->iconSize());
        w.setProperty(kIcon, button->icon());
    }
    QList<QLayout*> layouts;
    CollectLayouts(w.layout(), layouts);
    for (QLayout* l : layouts) {
        l->setProperty(kMargins, QVariant::fromValue(l->contentsMargins()));
        l->setProperty(kSpacing, l->spacing());
    }
    w.setProperty(kScale, 1);
}

void Apply(QWidget& w, int k) {
    w.setProperty(kScale, k);
    if (const QVariant f = w.property(kFont); f.isValid())
        w.setFont(FontTimes(f.value<QFont>(), k));
    if (auto* frame = qobject_cast<QFrame*>(&w)) {
        const QPoint lines = w.property(kLines).toPoint();
        frame->setLineWidth(lines.x() * k);
        frame->setMidLineWidth(lines.y() * k);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        if (const QVariant icon = w.property(kIcon); icon.isValid()) {
            const QSize size = w.property(kIconSize).toSize();
            button->setIcon(k == 1 ? icon.value<QIcon>() : IconTimes(icon.value<QIcon>(), size, k));
            button->setIconSize(size * k);
        }
    }
    QList<QLayout*> layouts;
    CollectLayouts(w.layout(), layouts);
    for (QLayout* l : layouts) {
        if (const QVariant m = l->property(kMargins); m.isValid()) {
            const QMargins base = m.value<QMargins>();
            l->setContentsMargins(base.left() * k, base.top() * k, base.right() * k,
                                  base.bottom() * k);
        }
        if (const int spacing = l->property(kSpacing).toInt(); spacing > 0)
            l->setSpacing(spacing * k);
    }
    if (auto* view = qobject_cast<TImageView*>(&w)) view->SetScale(k);
    const QVariant min = w.property(kMin), max = w.property(kMax);
    if (min.isValid()) w.setMinimumSize(Times(min.toSize(), k));
    if (max.isValid()) w.setMaximumSize(Times(max.toSize(), k));
    if (const QVariant g = w.property(kGeometry); g.isValid()) {
        const QRect base = g.toRect();
        const QSize size = qobject_cast<TImageView*>(&w) ? w.size() : base.size() * k;
        w.setGeometry(QRect(base.topLeft() * k, size));
    }
    if (const QVariant s = w.property(kSize); s.isValid() && !w.layout()) w.resize(s.toSize() * k);
}

} // namespace

void ScaleWindow(QWidget& window, int k) {
    if (k < 1) return;
    if (WindowScale(window) == k) return;
    QList<QWidget*> widgets;
    Collect(window, widgets);
    for (QWidget* w : widgets) Remember(*w);
    for (QWidget* w : widgets) Apply(*w, k);
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
        if (const QVariant s = window.property(kSize);
            s.isValid() && layout->sizeConstraint() != QLayout::SetFixedSize &&
            window.minimumSize() != window.maximumSize())
            window.resize(s.toSize() * k);
        else if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(window.sizeHint());
    }
}

int WindowScale(const QWidget& widget) {
    const QVariant k = widget.window()->property(kScale);
    return k.isValid() ? k.toInt() : 1;
}

void SetBaseFixedSize(QWidget& widget, const QSize& size) {
    const int k = WindowScale(widget);
    if (widget.property(kMin).isValid()) widget.setProperty(kMin, size);
    if (widget.property(kMax).isValid()) widget.setProperty(kMax, size);
    if (const QVariant g = widget.property(kGeometry); g.isValid())
        widget.setProperty(kGeometry, QRect(g.toRect().topLeft(), size));
    widget.setFixedSize(size * k);
}

QRect BaseGeometry(const QWidget& widget) {
    if (const QVariant g = widget.property(kGeometry); g.isValid()) return g.toRect();
    const int k = WindowScale(widget);
    const QRect g = widget.geometry();
    return {g.topLeft() / k, g.size() / k};
}

QFont BaseFont(const QWidget& widget) {
    if (const QVariant f = widget.property(kFont); f.isValid()) return f.value<QFont>();
    QFont f = widget.font();
    if (const int k = WindowScale(widget); k > 1) {
        if (f.pixelSize() > 0)
            f.setPixelSize(f.pixelSize() / k);
        else if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() / k);
    }
    return f;
}

void SetBaseGeometry(QWidget& widget, const QRect& geometry) {
    if (widget.property(kGeometry).isValid()) widget.setProperty(kGeometry, geometry);
    const int k = WindowScale(widget);
    widget.setGeometry(QRect(geometry.topLeft() * k, geometry.size() * k));
}

void SetBaseFont(QWidget& widget, const QFont& font) {
    if (widget.property(kScale).isValid()) widget.setProperty(kFont, font);
    widget.setFont(FontTimes(font, WindowScale(widget)));
}

} // namespace zz
