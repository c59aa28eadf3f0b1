#pragma once
// The drawing primitives of the program's pictures: a solid fill and four
// kinds of rectangle copy on RGB32 images, all with the program's TRect
// (Right and Bottom exclusive). Every other picture change is built from
// these. They work on the pixels directly: the results are exact, alpha
// stays 0xFF, and a rectangle reaching past an image's edge is cut there.
#include "core/puzzle_state.h"

#include <QImage>
#include <QRect>

namespace zz {

// The program's colour (red in the low byte) as an opaque Qt pixel value.
constexpr QRgb ToRgb32(TColour c) {
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The smallest rectangle holding both; an empty one counts as nothing.
TRect Union(const TRect& a, const TRect& b);

// Cuts an equal-size pair of rectangles so that to lies inside a target of
// targetSize and from inside a source of sourceSize, both losing the same
// rows and columns (first the larger is cut to the smaller's size); false
// when nothing is left.
bool ClipPair(QSize targetSize, TRect& to, QSize sourceSize, TRect& from);

// Fills r of target with one colour.
void FillRect(QImage& target, const TRect& r, QRgb colour);

// Plain copy of src's rectangle from onto target's rectangle to. Where the
// two differ in size, the source is stretched to the destination by nearest
// pixels, anchored at the top left: the columns and rows that are doubled
// lie toward the right and the bottom.
void CopyRect(QImage& target, const TRect& to, const QImage& src, const TRect& from);

// Each pixel of to becomes target OR source, and target AND source. The two
// rectangles have the same size.
void OrCopy(QImage& target, const TRect& to, const QImage& src, const TRect& from);
void AndCopy(QImage& target, const TRect& to, const QImage& src, const TRect& from);

// Inverts every pixel of r (each of red, green and blue becomes 255 minus
// itself); inverting twice gives back the picture.
void InvertRect(QImage& target, const TRect& r);

} // namespace zz
