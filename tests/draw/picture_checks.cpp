/*
 * Turns pictures into comparable data for tests. One path parses written shapes into sets of cells
 * plus an anchor; the other samples a drawn piece into the same structure, so a test can compare
 * Cells and Anchor directly. The region scans go pixel by pixel over QRect's inclusive edges, and
 * areas must lie inside the image.
 */
#include "tests/draw/picture_checks.h"

#include <sstream>

namespace zz::test {

// "A##. / ..##" gives cells (0,0), (1,0), (2,0), (2,1), (3,1), anchor (0,0), width 4 and height 2.
// Without an A the anchor stays (-1,-1).
TShapeText ParseShape(const std::string& text) {
    TShapeText shape;
    std::istringstream rows(text);
    std::string row;
    int r = 0;
    while (rows >> row) {
        // Rows are split at white space, so the slash is a token of its own only with spaces round
        // it.
        if (row == "/") continue;
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[c] == '.') continue;
            shape.Cells.insert({c, r});
            if (row[c] == 'A') shape.Anchor = {c, r};
        }
        shape.Width = std::max(shape.Width, static_cast<int>(row.size()));
        ++r;
    }
    shape.Height = r;
    return shape;
}

// The order within a piece matters: the tile test takes entry o from column o % 4, row o / 4 of
// the piece's block, and the palette test uses entry 0. An index outside 0 to 11 throws.
const std::vector<std::string>& ShapeTexts(int piece) {
    static const std::vector<std::vector<std::string>> table = {
        {"A##. / ..##", ".### / A#..", "..## / A##.", "A#.. / .###", ".# / .# / A# / #.",
         "A. / ## / .# / .#", "A. / #. / ## / .#", ".# / A# / #. / #."},
        {"A### / ..#.", "A### / .#..", "..#. / A###", ".#.. / A###", ".# / .# / A# / .#",
         ".# / A# / .# / .#", "A. / #. / ## / #.", "A. / ## / #. / #."},
        {"A## / ..# / ..#", "..# / ..# / A##", "A.. / #.. / ###", "A## / #.. / #.."},
        {"A### / ...#", "A### / #...", "...# / A###", "A... / ####", ".# / .# / .# / A#",
         "A# / .# / .# / .#", "A. / #. / #. / ##", "A# / #. / #. / #."},
        {"A## / #.#", "A# / .# / ##", "A# / #. / ##", "A.# / ###"},
        {"A#. / .## / ..#", "..# / .## / A#.", "A.. / ##. / .##", ".## / A#. / #.."},
        {"A#. / .## / .#.", "..# / A## / .#.", ".#. / A#. / .##", ".#. / A## / #..",
         ".## / A#. / .#.", "A.. / ### / .#.", ".#. / .## / A#.", ".#. / A## / ..#"},
        {"A#. / .#. / .##", "..# / A## / #..", ".## / .#. / A#.", "A.. / ### / ..#"},
        {"A## / .#. / .#.", "..# / A## / ..#", "A.. / ### / #..", ".#. / .#. / A##"},
        {"A## / ##.", ".# / A# / ##", "A. / ## / ##", ".## / A##", "A#. / ###", "A# / ## / #.",
         "A# / ## / .#", "A## / .##"},
        {"A####", "A / # / # / # / #"},
        {".#. / A## / .#."},
    };
    return table.at(piece);
}

// Stops at the first failing pixel; an empty area gives true.
bool AllPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!pred(image.pixel(x, y))) return false;
    return true;
}

bool AnyPixel(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred) {
    // Some pixel satisfies pred exactly when not all fail it, so an empty area gives false.
    return !AllPixels(image, area, [&](QRgb c) { return !pred(c); });
}

QRect BoundingBox(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& pred) {
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pred(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

bool ChangesWithin(const QImage& a, const QImage& b, const QRect& r) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !r.contains(x, y)) return false;
    return true;
}

TShapeText ReadShape(const QImage& image, const QRect& ink, int w, int h,
                     const std::function<bool(QRgb)>& isPiece, QRgb anchorColour) {
    // Width and Height are copied from the arguments, not measured, so only Cells and Anchor say
    // anything about the drawing.
    TShapeText shape;
    shape.Width = w;
    shape.Height = h;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Multiplying before dividing keeps rounding from adding up across cells: 32 pixels of
            // ink over 4 columns are sampled at offsets 4, 12, 20 and 28.
            const int x = ink.left() + (2 * c + 1) * ink.width() / (2 * w);
            const int y = ink.top() + (2 * r + 1) * ink.height() / (2 * h);
            const QRgb p = image.pixel(x, y);
            if (p == anchorColour) shape.Anchor = {c, r};
            // The anchor counts as a cell even where isPiece rejects its colour. Passing 0 as
            // anchorColour matches no opaque pixel, which leaves Anchor unset.
            if (p == anchorColour || isPiece(p)) shape.Cells.insert({c, r});
        }
    return shape;
}

} // namespace zz::test
