#include "draw/drawing.h"

#include <algorithm>
#include <cstring>

namespace zz {
namespace {

constexpr QRgb kRgbMask = 0x00FFFFFFu;

QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* Row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// The primitives work on 32-bit pixels only; anything else is left alone.
bool Usable(const QImage& image) {
    return image.depth() == 32;
}

// Cuts an equal-size pair of rectangles so that both lie inside their images;
// returns false when nothing is left.
bool ClipImages(const QImage& target, TRect& to, const QImage& src, TRect& from) {
    if (!Usable(target) || !Usable(src)) return false;
    return ClipPair(target.size(), to, src.size(), from);
}

TRect ClipTo(const QImage& image, const TRect& r) {
    if (!Usable(image)) return {};
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, image.width()),
            std::min(r.Bottom, image.height())};
}

template <typename Op>
void CombineCopy(QImage& target, TRect to, const QImage& src, TRect from, Op op) {
    if (!ClipImages(target, to, src, from)) return;
    const int w = to.Width();
    for (int y = 0; y < to.Height(); ++y) {
        QRgb* d = Row(target, to.Top + y) + to.Left;
        const QRgb* s = Row(src, from.Top + y) + from.Left;
        for (int x = 0; x < w; ++x) d[x] = op(d[x], s[x]);
    }
}

// Source index for destination index d of a stretch from n to m pixels: the
// nearest-pixel mapping of the top left, mirrored so that it ends exactly on
// the last source pixel and any doubling falls toward the end.
int StretchIndex(int d, int n, int m) {
    return n - 1 - static_cast<int>(static_cast<long long>(m - 1 - d) * n / m);
}

} // namespace

bool ClipPair(QSize targetSize, TRect& to, QSize sourceSize, TRect& from) {
    auto cut = [](int& toLo, int& fromLo, int& toHi, int& fromHi, int toSize, int fromSize) {
        const int lo = std::max({0, -toLo, -fromLo});
        toLo += lo;
        fromLo += lo;
        const int hi = std::max({0, toHi - toSize, fromHi - fromSize});
        toHi -= hi;
        fromHi -= hi;
    };
    const int w = std::min(to.Width(), from.Width());
    const int h = std::min(to.Height(), from.Height());
    to.Right = to.Left + w;
    to.Bottom = to.Top + h;
    from.Right = from.Left + w;
    from.Bottom = from.Top + h;
    cut(to.Left, from.Left, to.Right, from.Right, targetSize.width(), sourceSize.width());
    cut(to.Top, from.Top, to.Bottom, from.Bottom, targetSize.height(), sourceSize.height());
    return to.Width() > 0 && to.Height() > 0;
}

TRect Union(const TRect& a, const TRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    if (b.Width() <= 0 || b.Height() <= 0) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

void FillRect(QImage& target, const TRect& r, QRgb colour) {
    const TRect c = ClipTo(target, r);
    if (c.Width() <= 0) return;
    for (int y = c.Top; y < c.Bottom; ++y) {
        QRgb* d = Row(target, y);
        std::fill(d + c.Left, d + c.Right, colour);
    }
}

void CopyRect(QImage& target, const TRect& to, const QImage& src, const TRect& from) {
    if (to.Width() == from.Width() && to.Height() == from.Height()) {
        TRect t = to, f = from;
        if (!ClipImages(target, t, src, f)) return;
        const std::size_t bytes = static_cast<std::size_t>(t.Width()) * sizeof(QRgb);
        for (int y = 0; y < t.Height(); ++y)
            std::memmove(Row(target, t.Top + y) + t.Left, Row(src, f.Top + y) + f.Left, bytes);
        return;
    }
    if (to.Width() <= 0 || to.Height() <= 0 || from.Width() <= 0 || from.Height() <= 0) return;
    if (!Usable(src)) return;
    const TRect c = ClipTo(target, to);
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int sy = from.Top + StretchIndex(y - to.Top, from.Height(), to.Height());
        if (sy < 0 || sy >= src.height()) continue;
        QRgb* d = Row(target, y);
        const QRgb* s = Row(src, sy);
        for (int x = c.Left; x < c.Right; ++x) {
            const int sx = from.Left + StretchIndex(x - to.Left, from.Width(), to.Width());
            if (sx >= 0 && sx < src.width()) d[x] = s[sx];
        }
    }
}

void OrCopy(QImage& target, const TRect& to, const QImage& src, const TRect& from) {
    CombineCopy(target, to, src, from, [](QRgb d, QRgb s) { return d | s; });
}

void AndCopy(QImage& target, const TRect& to, const QImage& src, const TRect& from) {
    CombineCopy(target, to, src, from, [](QRgb d, QRgb s) { return d & s; });
}

void InvertRect(QImage& target, const TRect& r) {
    const TRect c = ClipTo(target, r);
    for (int y = c.Top; y < c.Bottom; ++y) {
        QRgb* d = Row(target, y);
        for (int x = c.Left; x < c.Right; ++x) d[x] ^= kRgbMask;
    }
}

} // namespace zz
