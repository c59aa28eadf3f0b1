#pragma once
// Helpers of the picture tests: the shapes of the pieces as the layouts draw
// them, read from text, and ways to look at regions of an image.
#include "core/puzzle_state.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zz::test {

// A shape written row by row from the top, rows parted by " / ": A the anchor
// cell, # another cell, . an empty place.
struct TShapeText {
    int Width = 0, Height = 0;
    std::set<std::pair<int, int>> Cells; // (column, row) in the box, anchor included
    std::pair<int, int> Anchor{-1, -1};
};
TShapeText ParseShape(const std::string& text);

// The shape of every orientation of the palette pieces (index 0..10), and X.
const std::vector<std::string>& ShapeTexts(int piece);

// Pixel tests for AllPixels and the like: this colour, any colour but this.
inline auto Is(QRgb colour) {
    return [colour](QRgb p) { return p == colour; };
}
inline auto IsNot(QRgb colour) {
    return [colour](QRgb p) { return p != colour; };
}

// Whether every pixel of area satisfies pred.
bool AllPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred);
bool AnyPixel(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred);
// The smallest rectangle holding the pixels of area that satisfy pred (null if none).
QRect BoundingBox(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred);
// The pixels where a and b differ lie inside r (a and b of the same size).
bool ChangesWithin(const QImage& a, const QImage& b, const QRect& r);
// Region from of image as a new image.
inline QImage Region(const QImage& image, const QRect& from) {
    return image.copy(from);
}
inline QRect ToQ(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Reads the cells of a piece drawn in box (w x h cells, spread evenly over
// the ink's bounding box): the cells whose centre pixel satisfies isPiece, and
// the cell whose centre is anchorColour.
TShapeText ReadShape(const QImage& image, const QRect& ink, int w, int h,
                     const std::function<bool(QRgb)>& isPiece, QRgb anchorColour);

} // namespace zz::test
