#include "ui/placement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zz {
namespace {

qint64 Overlap(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

const QRect* AreaOf(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return nullptr;
    const QRect* best = &areas.front();
    qint64 most = 0;
    for (const QRect& area : areas) {
        const qint64 o = Overlap(frame, area);
        if (o > most) {
            most = o;
            best = &area;
        }
    }
    return best;
}

QPoint Clamp(QPoint p, const QSize& frame, const QRect& area) {
    p.setX(std::max(area.left(), std::min(p.x(), area.left() + area.width() - frame.width())));
    p.setY(std::max(area.top(), std::min(p.y(), area.top() + area.height() - frame.height())));
    return p;
}

// The first of the candidate corners whose frame fits on the area, else the
// one whose frame lies most on it, moved onto it.
QPoint FirstThatFits(const QList<QPoint>& candidates, const QSize& frame, const QRect& area) {
    for (const QPoint& p : candidates)
        if (area.contains(QRect(p, frame))) return p;
    QPoint best = candidates.front();
    qint64 most = -1;
    for (const QPoint& p : candidates) {
        const qint64 o = Overlap(QRect(p, frame), area);
        if (o > most) {
            most = o;
            best = p;
        }
    }
    return Clamp(best, frame, area);
}

// The frame's size around a window; before a window is first shown the
// window manager has not told its frame yet, so a shown window's is taken.
QMargins FrameMargins(const QWidget& window) {
    const QWidget* shown = window.isVisible() ? &window : nullptr;
    if (!shown)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup)) {
                shown = w;
                break;
            }
    if (!shown) return {};
    const QRect f = shown->frameGeometry(), g = shown->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

QSize FrameSize(const QWidget& window) {
    const QMargins m = FrameMargins(window);
    return window.size().grownBy(m);
}

// Moves a window onto the screen again once it is shown: only then does the
// platform know the frame it gets, which may push it past the screen's edge.
class TFitWhenShown : public QObject {
public:
    explicit TFitWhenShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, [window] {
                const QRect frame = window->frameGeometry();
                const QPoint fitted = FitFrame(frame, ScreenAreas());
                if (fitted != frame.topLeft())
                    window->move(window->pos() + fitted - frame.topLeft());
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

QPoint FitFrame(const QRect& frame, const QList<QRect>& areas) {
    const QRect* area = AreaOf(frame, areas);
    return area ? Clamp(frame.topLeft(), frame.size(), *area) : frame.topLeft();
}

QPoint BesideFrame(const QRect& anchor, const QSize& frame, const QList<QRect>& areas) {
    const QRect* area = AreaOf(anchor, areas);
    if (!area) return anchor.topRight() + QPoint(1, 0);
    const int gap = 8;
    return FirstThatFits({QPoint(anchor.right() + 1 + gap, anchor.top()),
                          QPoint(anchor.left() - gap - frame.width(), anchor.top()),
                          QPoint(anchor.left(), anchor.bottom() + 1 + gap),
                          QPoint(anchor.left(), anchor.top() - gap - frame.height())},
                         frame, *area);
}

QPoint ClearOfRect(const QRect& keep, const QSize& frame, const QList<QRect>& areas) {
    const QRect* area = AreaOf(keep, areas);
    if (!area) return keep.bottomLeft() + QPoint(0, 1);
    const int gap = 8;
    return FirstThatFits({QPoint(keep.left(), keep.bottom() + 1 + gap),
                          QPoint(keep.right() + 1 + gap, keep.top()),
                          QPoint(keep.left(), keep.top() - gap - frame.height()),
                          QPoint(keep.left() - gap - frame.width(), keep.top())},
                         frame, *area);
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) areas.append(s->availableGeometry());
    return areas;
}

void MoveOnScreen(QWidget& window, QPoint pos) {
    window.move(FitFrame(QRect(pos, FrameSize(window)), ScreenAreas()));
    if (!window.isVisible()) new TFitWhenShown(window);
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    const QRect anchorFrame =
        anchor.isVisible() ? anchor.frameGeometry() : QRect(anchor.pos(), FrameSize(anchor));
    window.move(BesideFrame(anchorFrame, FrameSize(window), ScreenAreas()));
    if (!window.isVisible()) new TFitWhenShown(window);
}

void PlaceViewer(QWidget& window, QPoint stored, const QWidget& anchor) {
    if (stored == QPoint(0, 0))
        PlaceBeside(window, anchor);
    else
        MoveOnScreen(window, stored);
}

} // namespace zz
