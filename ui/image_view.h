#pragma once
// A picture control: shows one QImage at 1:1 and reports mouse presses,
// double-clicks, moves and releases with the button and the picture
// coordinates. Drawing operations change Image() and then call Changed()
// with the rectangle they touched, so only that part is repainted. A frame
// (the board cursor) can be shown over the picture without changing it.
#include <QImage>
#include <QWidget>

namespace zz {

class TImageView : public QWidget {
    Q_OBJECT
public:
    TImageView(const QSize& size, QWidget* parent);

    QImage& Image() { return Picture; }
    const QImage& Image() const { return Picture; }
    void SetImage(const QImage& image);
    // Schedules a repaint of r (picture coordinates, Right/Bottom exclusive
    // as QRect(QPoint, QSize) gives it).
    void Changed(const QRect& r) { update(r); }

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
    QImage Picture;
    QRect FrameRect;
};

} // namespace zz
