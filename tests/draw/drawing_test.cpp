#include "draw/drawing.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace zz {
namespace {

QImage Blank(int w, int h, QRgb c = 0xFFFFFFFF) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Every pixel tells where it is: x in blue, y in green.
QImage Coordinates(int w, int h) {
    QImage image = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(0, y, x));
    return image;
}

QImage Noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    QImage image = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

int CountColour(const QImage& image, QRgb c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == c;
    return n;
}

TEST(Drawing, ColoursMapRedFromTheLowByte) {
    EXPECT_EQ(ToRgb32(Rgb(255, 128, 0)), 0xFFFF8000u);
    EXPECT_EQ(ToRgb32(Rgb(0, 0, 128)), 0xFF000080u);
    EXPECT_EQ(ToQRect({31, 31, 54, 54}), QRect(31, 31, 23, 23));
}

TEST(Drawing, FillLeavesRightAndBottomOut) {
    QImage image = Blank(60, 60);
    FillRect(image, {31, 31, 54, 54}, 0xFF000000);
    EXPECT_EQ(CountColour(image, 0xFF000000), 23 * 23);
    EXPECT_EQ(image.pixel(31, 31), 0xFF000000u);
    EXPECT_EQ(image.pixel(53, 53), 0xFF000000u);
    EXPECT_EQ(image.pixel(54, 53), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(53, 54), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(30, 31), 0xFFFFFFFFu);
}

// Rectangles reaching past an edge are cut there; empty or turned-round ones
// draw nothing.
TEST(Drawing, RectanglesAreCutAtTheImageEdges) {
    const QImage source = Coordinates(40, 40);
    QImage image = Blank(20, 20);
    FillRect(image, {-5, -5, 3, 3}, 0xFF000000);
    EXPECT_EQ(CountColour(image, 0xFF000000), 9);
    FillRect(image, {30, 0, 10, 10}, 0xFF000000);
    FillRect(image, {5, 5, 5, 9}, 0xFF000000);
    EXPECT_EQ(CountColour(image, 0xFF000000), 9);

    image = Blank(20, 20);
    CopyRect(image, {15, 15, 25, 25}, source, {0, 0, 10, 10});
    EXPECT_EQ(image.pixel(15, 15), source.pixel(0, 0));
    EXPECT_EQ(image.pixel(19, 19), source.pixel(4, 4));
    CopyRect(image, {-3, 0, 2, 5}, source, {10, 10, 15, 15});
    EXPECT_EQ(image.pixel(0, 0), source.pixel(13, 10));
    EXPECT_EQ(image.pixel(1, 4), source.pixel(14, 14));
    // A source rectangle past the source's edge copies only what exists.
    image = Blank(20, 20);
    CopyRect(image, {0, 0, 10, 10}, source, {35, 35, 45, 45});
    EXPECT_EQ(image.pixel(4, 4), source.pixel(39, 39));
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu);

    for (auto op : {OrCopy, AndCopy}) {
        image = Blank(20, 20, 0xFF808080);
        op(image, {18, 18, 28, 28}, source, {5, 5, 15, 15});
        EXPECT_EQ(CountColour(image, 0xFF808080), 400 - 4);
    }
    image = Blank(20, 20);
    InvertRect(image, {-100, 19, 100, 100});
    EXPECT_EQ(CountColour(image, 0xFF000000), 20);
}

TEST(Drawing, EqualSizeCopyIsExact) {
    const QImage source = Coordinates(50, 50);
    QImage image = Blank(80, 80);
    CopyRect(image, {30, 20, 70, 45}, source, {5, 10, 45, 35});
    EXPECT_EQ(image.copy(30, 20, 40, 25), source.copy(5, 10, 40, 25));
    EXPECT_EQ(image.pixel(70, 30), 0xFFFFFFFFu);
    // Within one image, overlapping.
    QImage same = Coordinates(50, 50);
    CopyRect(same, {1, 0, 50, 50}, same, {0, 0, 49, 50});
    EXPECT_EQ(same.copy(1, 0, 49, 50), source.copy(0, 0, 49, 50));
}

// The empty panel is 169 pixels wide in its picture and 170 on the board
// picture: every column lands on its own place and the last one is doubled,
// so the panel's frame and inner area stay where they are.
TEST(Drawing, OnePixelStretchDoublesTheLastColumn) {
    const QImage source = Coordinates(170, 116);
    QImage image = Blank(598, 332);
    CopyRect(image, {395, 189, 565, 304}, source, {0, 0, 169, 115});
    for (int x = 0; x < 169; ++x) EXPECT_EQ(image.pixel(395 + x, 189 + 7), source.pixel(x, 7)) << x;
    EXPECT_EQ(image.pixel(564, 189 + 7), source.pixel(168, 7));
    for (int y = 0; y < 115; ++y) ASSERT_EQ(image.pixel(400, 189 + y), source.pixel(5, y)) << y;
    EXPECT_EQ(image.pixel(565, 200), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(400, 304), 0xFFFFFFFFu);

    // Larger stretches spread the doubled pixels and still end on the edges.
    QImage wide = Blank(30, 1);
    CopyRect(wide, {0, 0, 30, 1}, source, {0, 0, 10, 1});
    EXPECT_EQ(wide.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(wide.pixel(29, 0), source.pixel(9, 0));
    for (int x = 1; x < 30; ++x) EXPECT_GE(qBlue(wide.pixel(x, 0)), qBlue(wide.pixel(x - 1, 0)));
}

// The bitwise copies work on the pixels directly. They give exactly what
// Qt's raster operations give on this build, and both keep alpha at 0xFF.
TEST(Drawing, BitwiseCopiesAreExactAndAgreeWithQtRasterOps) {
    const QImage a = Noise(64, 48, 1);
    const QImage b = Noise(64, 48, 2);
    const TRect all{0, 0, 64, 48};
    struct TCase {
        void (*Ours)(QImage&, const TRect&, const QImage&, const TRect&);
        QPainter::CompositionMode Mode;
        QRgb (*Expected)(QRgb, QRgb);
    } cases[] = {
        {OrCopy, QPainter::RasterOp_SourceOrDestination, [](QRgb d, QRgb s) { return d | s; }},
        {AndCopy, QPainter::RasterOp_SourceAndDestination, [](QRgb d, QRgb s) { return d & s; }},
    };
    for (const TCase& c : cases) {
        QImage ours = a;
        c.Ours(ours, all, b, all);
        QImage qt = a;
        {
            QPainter painter(&qt);
            painter.setCompositionMode(c.Mode);
            painter.drawImage(0, 0, b);
        }
        EXPECT_EQ(ours, qt);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(ours.pixel(x, y), c.Expected(a.pixel(x, y), b.pixel(x, y)));
                ASSERT_EQ(qAlpha(ours.pixel(x, y)), 0xFF);
            }
    }

    QImage ours = a;
    InvertRect(ours, all);
    QImage qt = a;
    {
        QPainter painter(&qt);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(qt.rect(), Qt::black);
    }
    EXPECT_EQ(ours, qt);
    EXPECT_EQ(ours.pixel(3, 4), 0xFF000000u | (~a.pixel(3, 4) & 0xFFFFFFu));
    InvertRect(ours, all);
    EXPECT_EQ(ours, a);
}

TEST(Drawing, UnionIgnoresEmptyRectangles) {
    EXPECT_EQ(Union({}, {1, 2, 3, 4}), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Union({1, 2, 3, 4}, {5, 0, 5, 9}), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Union({1, 2, 3, 4}, {0, 3, 2, 9}), (TRect{0, 2, 3, 9}));
}

} // namespace
} // namespace zz
