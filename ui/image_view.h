#pragma once
// A picture control: shows one QImage, each of its pixels as a k x k block
// of screen pixels (the zoom k, 1 unless set), and reports mouse presses,
// double-clicks, moves and releases with the button and the picture
// coordinates; it is the one place that maps widget pixels to picture
// pixels. Drawing operations change Image() and then call Changed()
// with the rectangle they touched, so only that part is repainted. A frame
// (the board cursor) can be shown over the picture without changing it.
#include <QImage>
#include <QWidget>

namespace zz {

class TImageView : public QWidget {
    Q_OBJECT
public:
    TImageView(const QSize& size, QWidget* parent);

    // The picture; until one is given or drawn on it is white, and its memory
    // is taken only then (a window given its pictures before its first paint
    // never fills a white one).
    QImage& Image() { return MadeImage(); }
    const QImage& Image() const { return MadeImage(); }
    void SetImage(const QImage& image);
    // Schedules a repaint of r (picture coordinates, Right/Bottom exclusive
    // as QRect(QPoint, QSize) gives it).
    void Changed(const QRect& r) { update(ToWidget(r)); }

    // The zoom: every picture pixel as a k x k block; the control's size
    // follows.
    void SetScale(int k);
    int Scale() const { return Zoom; }
    // A rectangle of the picture as the control's pixels, and a point of the
    // control as the picture's pixel under it.
    QRect ToWidget(const QRect& r) const;
    QPoint ToPicture(const QPointF& p) const;

    // Shows a two-pixel frame along the inside of r over the picture (an
    // empty r: none). The picture itself is not touched.
    void SetFrame(const QRect& r);
    QRect Frame() const { return FrameRect; }
    static constexpr QRgb kFrameColour = 0xFFFFFF00; // yellow

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The second press of a double-click (instead of MouseDown).
    void MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage& MadeImage() const;

    QSize PictureSize;
    mutable QImage Picture; // null until given or first asked for: white then
    QRect FrameRect;
    int Zoom = 1;
};

} // namespace zz
