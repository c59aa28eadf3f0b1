#include "ui/image_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zz {

TImageView::TImageView(const QSize& size, QWidget* parent)
    : QWidget(parent), Picture(size, QImage::Format_RGB32) {
    Picture.fill(Qt::white);
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageView::SetImage(const QImage& image) {
    Picture = image.convertToFormat(QImage::Format_RGB32);
    update();
}

void TImageView::SetFrame(const QRect& r) {
    if (r == FrameRect) return;
    update(FrameRect);
    FrameRect = r;
    update(FrameRect);
}

void TImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r, Picture, r);
    if (FrameRect.isEmpty() || !event->region().intersects(FrameRect)) return;
    const QColor colour = QColor::fromRgb(kFrameColour);
    const QRect& f = FrameRect;
    const int w = 2;
    painter.fillRect(QRect(f.left(), f.top(), f.width(), w), colour);
    painter.fillRect(QRect(f.left(), f.bottom() - w + 1, f.width(), w), colour);
    painter.fillRect(QRect(f.left(), f.top(), w, f.height()), colour);
    painter.fillRect(QRect(f.right() - w + 1, f.top(), w, f.height()), colour);
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseDoubleClick(event->button(), event->modifiers(), p.x(), p.y());
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

} // namespace zz
