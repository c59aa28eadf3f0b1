#include "ui/image_view.h"

#include "core/geometry.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace zz {

TImageView::TImageView(const QSize& size, QWidget* parent) : QWidget(parent), PictureSize(size) {
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& TImageView::MadeImage() const {
    if (Picture.isNull()) {
        Picture = QImage(PictureSize, QImage::Format_RGB32);
        Picture.fill(Qt::white);
    }
    return Picture;
}

void TImageView::SetScale(int k) {
    if (k < 1 || k == Zoom) return;
    Zoom = k;
    setFixedSize(PictureSize * k);
    update();
}

QRect TImageView::ToWidget(const QRect& r) const {
    return Zoom == 1 ? r : QRect(r.topLeft() * Zoom, r.size() * Zoom);
}

QPoint TImageView::ToPicture(const QPointF& p) const {
    if (Zoom == 1) return p.toPoint();
    return {int(std::floor(p.x() / Zoom)), int(std::floor(p.y() / Zoom))};
}

void TImageView::SetImage(const QImage& image) {
    Picture = image.convertToFormat(QImage::Format_RGB32);
    PictureSize = Picture.size();
    update();
}

namespace {

// The four sides of a frame, each as wide as the board cursor's.
QRegion FrameSides(const QRect& f) {
    if (f.isEmpty()) return {};
    const int w = geo::kCursorFrameWidth;
    QRegion sides(f.left(), f.top(), f.width(), w);
    sides += QRect(f.left(), f.bottom() - w + 1, f.width(), w);
    sides += QRect(f.left(), f.top(), w, f.height());
    sides += QRect(f.right() - w + 1, f.top(), w, f.height());
    return sides;
}

} // namespace

// Only the sides repaint: the old ones show the picture again, the new ones
// the frame.
void TImageView::SetFrame(const QRect& r) {
    if (r == FrameRect) return;
    QRegion sides;
    for (const QRect& side : FrameSides(FrameRect) + FrameSides(r)) sides += ToWidget(side);
    update(sides);
    FrameRect = r;
}

void TImageView::paintEvent(QPaintEvent* event) {
    MadeImage();
    QPainter painter(this);
    if (Zoom != 1) {
        // Pixel by pixel: no smoothing, each picture pixel a Zoom x Zoom block.
        const QRect w = event->region().boundingRect();
        const QRect p = QRect(QPoint(w.left() / Zoom, w.top() / Zoom),
                              QPoint(w.right() / Zoom, w.bottom() / Zoom))
                            .intersected(Picture.rect());
        painter.scale(Zoom, Zoom);
        painter.drawImage(p, Picture, p);
        if (!FrameRect.isEmpty() && p.intersects(FrameRect)) {
            const QColor colour = QColor::fromRgb(kFrameColour);
            for (const QRect& side : FrameSides(FrameRect)) painter.fillRect(side, colour);
        }
        return;
    }
    // A region of many pieces (the moving image's two places and the cursor
    // frame's sides) is drawn in one clipped copy, not one copy a piece.
    const QRegion& region = event->region();
    if (region.rectCount() > 2) {
        painter.setClipRegion(region);
        const QRect all = region.boundingRect();
        painter.drawImage(all, Picture, all);
        painter.setClipping(false);
    } else {
        for (const QRect& r : region) painter.drawImage(r, Picture, r);
    }
    if (FrameRect.isEmpty() || !event->region().intersects(FrameRect)) return;
    const QColor colour = QColor::fromRgb(kFrameColour);
    for (const QRect& side : FrameSides(FrameRect)) painter.fillRect(side, colour);
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = ToPicture(event->position());
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = ToPicture(event->position());
    emit MouseDoubleClick(event->button(), event->modifiers(), p.x(), p.y());
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = ToPicture(event->position());
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = ToPicture(event->position());
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

} // namespace zz
