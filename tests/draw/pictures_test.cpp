#include "core/puzzle_state.h"
#include "draw/pictures.h"
#include "tests/draw/picture_checks.h"

#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

namespace zz {
namespace {

using namespace vga;

using test::Is;
using test::IsNot;
// A rectangle from both ends included, as the layouts give them.
QRect Span(int x0, int y0, int x1, int y1) {
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The colours the pieces are drawn in on the tiles, by piece index.
constexpr QRgb kTileColour[12] = {Navy,   Teal, Purple, Blue,    Olive,  Lime,
                                  Maroon, Aqua, Green,  Fuchsia, Silver, Red};

TEST(Pictures, SizesAndFormat) {
    const TPictures& p = Pictures();
    const struct {
        const QImage& Image;
        QSize Size;
    } pictures[] = {
        {p.EmptyBoards, {500, 481}}, {p.EmptyPanel, {170, 116}},   {p.OrientationTiles, {320, 320}},
        {p.PaletteIcons, {90, 330}}, {p.BoardPicture, {598, 332}}, {p.PiecePicture, {30, 330}},
        {p.ProgramIcon, {32, 32}},
    };
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture.Image.size(), picture.Size);
        EXPECT_EQ(picture.Image.format(), QImage::Format_RGB32);
    }
    // Buttons with one image and with an enabled and a disabled one.
    const struct {
        const TGlyph& Glyph;
        QSize Size;
        bool TwoImages;
    } glyphs[] = {
        {p.RectButton, {28, 28}, false},    {p.AboutButton, {28, 28}, false},
        {p.HelpButton, {28, 28}, true},     {p.AnalysisButton, {28, 28}, true},
        {p.UserNameButton, {28, 28}, true}, {p.SaveButton, {28, 28}, true},
        {p.ShapesButton, {28, 28}, true},   {p.NewBoardButton, {28, 28}, true},
        {p.TakeBackButton, {28, 28}, true}, {p.QuitButton, {28, 28}, false},
        {p.AnswersButton, {32, 32}, true},
    };
    for (const auto& g : glyphs) {
        EXPECT_EQ(g.Glyph.Enabled.size(), g.Size);
        EXPECT_EQ(g.Glyph.Enabled.format(), QImage::Format_RGB32);
        EXPECT_EQ(!g.Glyph.Disabled.isNull(), g.TwoImages);
        if (g.TwoImages) {
            EXPECT_EQ(g.Glyph.Disabled.size(), g.Size);
        }
    }
}

TEST(Pictures, EmptyBoardsFollowTheBoardDrawing) {
    const QImage& image = Pictures().EmptyBoards;
    const int tops[4] = {0, 75, 175, 300}, columns[4] = {20, 15, 12, 10};
    QImage rest = image;
    for (int i = 0; i < 4; ++i) {
        const int rows = i + 3;
        for (int v = 0; v < 25 * rows; ++v)
            for (int u = 0; u < 25 * columns[i]; ++u) {
                const QRgb p = image.pixel(u, tops[i] + v);
                const bool line = u % 25 == 0 || u % 25 == 24 || v % 25 == 0 || v % 25 == 24;
                if (line)
                    ASSERT_EQ(p, Silver) << u << "," << tops[i] + v;
                else
                    ASSERT_TRUE(p == Black || p == Red) << u << "," << tops[i] + v;
                rest.setPixel(u, tops[i] + v, White);
            }
    }
    // Beside the boards: the unused copy of the empty panel, on white.
    EXPECT_EQ(image.copy(305, 185, 170, 116), Pictures().EmptyPanel);
    for (int y = 185; y < 301; ++y)
        for (int x = 305; x < 475; ++x) rest.setPixel(x, y, White);
    EXPECT_TRUE(test::AllPixels(rest, rest.rect(), Is(White)));
}

// A start mark: an eight-armed red star inside the cell, upright arms of 19
// pixels through the centre, a 5x5 block in the middle.
TEST(Pictures, StartMarkIsARedStarInsideTheCell) {
    const QImage& image = Pictures().EmptyBoards;
    const int x = 25 * 1, y = 300 + 25 * 2; // 10x6, column 1, row 2
    auto at = [&](int u, int v) { return image.pixel(x + u, y + v); };
    for (int d = 3; d <= 21; ++d) {
        EXPECT_EQ(at(12, d), Red) << d;
        EXPECT_EQ(at(d, 12), Red) << d;
    }
    for (int d : {2, 22}) {
        EXPECT_EQ(at(12, d), Black);
        EXPECT_EQ(at(d, 12), Black);
    }
    EXPECT_TRUE(test::AllPixels(image, QRect(x + 10, y + 10, 5, 5), Is(Red)));
    for (int d = 1; d <= 5; ++d) {
        EXPECT_EQ(at(12 + d, 12 + d), Red);
        EXPECT_EQ(at(12 - d, 12 + d), Red);
        EXPECT_EQ(at(12 + d, 12 - d), Red);
        EXPECT_EQ(at(12 - d, 12 - d), Red);
    }
    // Between the arms the cell stays black.
    EXPECT_EQ(at(17, 5), Black);
    EXPECT_EQ(at(5, 17), Black);
    // All marks are the same drawing.
    for (const auto& [c, r] : {std::pair{2, 1}, {4, 1}, {4, 2}})
        EXPECT_EQ(image.copy(25 * c, 300 + 25 * r, 25, 25), image.copy(x, y, 25, 25));
}

TEST(Pictures, EmptyPanelLayout) {
    const QImage& image = Pictures().EmptyPanel;
    // The raised frame; the grey right and bottom edges take the corners.
    EXPECT_TRUE(test::AllPixels(image, Span(4, 4, 164, 4), Is(White)));
    EXPECT_TRUE(test::AllPixels(image, Span(4, 4, 4, 109), Is(White)));
    EXPECT_TRUE(test::AllPixels(image, Span(165, 4, 165, 110), Is(Grey)));
    EXPECT_TRUE(test::AllPixels(image, Span(4, 110, 165, 110), Is(Grey)));
    EXPECT_TRUE(test::AllPixels(image, Span(5, 29, 164, 29), Is(Grey)));
    EXPECT_TRUE(test::AllPixels(image, Span(5, 30, 164, 30), Is(White)));
    EXPECT_TRUE(test::AllPixels(image, Span(5, 31, 164, 109), Is(Silver)));
    EXPECT_TRUE(test::AllPixels(image, Span(169, 0, 169, 115), Is(Grey)));
    EXPECT_TRUE(test::AllPixels(image, Span(0, 115, 169, 115), Is(Grey)));
    EXPECT_TRUE(test::AllPixels(image, Span(0, 0, 168, 3), Is(Silver)));
    EXPECT_TRUE(test::AllPixels(image, Span(0, 0, 3, 114), Is(Silver)));

    // The caption 駒方向選択: black on the band, one character to each of five
    // places spread over x 33 to 137, about 13 pixels high.
    const QRect band = Span(5, 5, 164, 28);
    EXPECT_TRUE(test::AllPixels(image, band, [](QRgb p) { return p == Silver || p == Black; }));
    const QRect ink = test::BoundingBox(image, band, Is(Black));
    EXPECT_EQ(ink.left(), 33);
    EXPECT_EQ(ink.right(), 137);
    EXPECT_GE(ink.height(), 11);
    EXPECT_LE(ink.height(), 15);
    for (int i = 0; i < 5; ++i) {
        const QRect place = Span(33 + 23 * i - 2, 5, 33 + 23 * i + 14, 28);
        const QRect glyph = test::BoundingBox(image, place, Is(Black));
        EXPECT_GE(glyph.width(), 9) << i;
        EXPECT_GE(glyph.height(), 9) << i;
    }
}

// Every tile: white parting lines, black inside, and the orientation of its
// block drawn as cells of the piece's colour with the anchor yellow, centred.
TEST(Pictures, OrientationTilesShowEachOrientationInItsPlace) {
    const QImage& image = Pictures().OrientationTiles;
    for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
            const QRect tile(40 * tx, 40 * ty, 40, 40);
            EXPECT_TRUE(test::AllPixels(
                image, Span(tile.left(), tile.top(), tile.right(), tile.top()), Is(White)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(tile.left(), tile.top(), tile.left(), tile.bottom()), Is(White)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(tile.right(), tile.top(), tile.right(), tile.bottom()), Is(White)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(tile.left(), tile.bottom(), tile.right(), tile.bottom()), Is(White)));
        }

    const int blockLeft[12] = {0, 0, 0, 0, 0, 160, 160, 160, 160, 160, 160, 240};
    const int blockTop[12] = {0, 80, 160, 200, 280, 0, 40, 120, 160, 200, 280, 280};
    for (int p = 0; p < 12; ++p) {
        const auto& shapes = test::ShapeTexts(p);
        for (std::size_t o = 0; o < shapes.size(); ++o) {
            SCOPED_TRACE(testing::Message() << "piece " << p << " orientation " << o);
            const test::TShapeText expected = test::ParseShape(shapes[o]);
            const QRect inside(blockLeft[p] + 40 * (o % 4) + 1, blockTop[p] + 40 * (o / 4) + 1, 38,
                               38);
            const QRect drawing = test::BoundingBox(image, inside, IsNot(Black));
            // The cells lie on a pitch of about 8 pixels, centred in the tile.
            const double pitchX = (drawing.width() - 1.0) / expected.Width;
            const double pitchY = (drawing.height() - 1.0) / expected.Height;
            EXPECT_GE(pitchX, 7);
            EXPECT_LE(pitchX, 8);
            EXPECT_EQ(pitchX, pitchY);
            EXPECT_LE(
                std::abs((drawing.left() - inside.left()) - (inside.right() - drawing.right())), 1);
            EXPECT_LE(
                std::abs((drawing.top() - inside.top()) - (inside.bottom() - drawing.bottom())), 1);
            // Silver outlines, the piece's colour, the yellow anchor; nothing else.
            EXPECT_TRUE(test::AllPixels(image, drawing, [&](QRgb c) {
                return c == Black || c == Silver || c == Yellow || c == kTileColour[p];
            }));
            const QRect cells = test::BoundingBox(image, inside, [&](QRgb c) {
                return c == Yellow || (c == kTileColour[p] && c != Silver);
            });
            const test::TShapeText seen =
                p == 10 ? test::ReadShape(image, drawing.adjusted(1, 1, -1, -1), expected.Width,
                                          expected.Height, IsNot(Black), Yellow)
                        : test::ReadShape(image, cells, expected.Width, expected.Height,
                                          Is(kTileColour[p]), Yellow);
            EXPECT_EQ(seen.Cells, expected.Cells);
            EXPECT_EQ(seen.Anchor, expected.Anchor);
        }
    }
    // The last tile: a start mark on a white area.
    const QRect mark(281, 281, 38, 38);
    EXPECT_TRUE(test::AllPixels(image, mark, [](QRgb c) { return c == White || c == Red; }));
    EXPECT_EQ(image.pixel(300, 300), Red);
    EXPECT_EQ(image.pixel(282, 282), White);
}

TEST(Pictures, PaletteIconsInThreeStates) {
    const QImage& image = Pictures().PaletteIcons;
    for (int k = 0; k < kPaletteCount; ++k) {
        SCOPED_TRACE(k);
        const QRgb colour = k == 10 ? White : kTileColour[k];
        const test::TShapeText expected = test::ParseShape(test::ShapeTexts(k)[0]);
        QRect pieceInNormal;
        for (int s = 0; s < 3; ++s) {
            const QRect icon(30 * s, 30 * k, 30, 30);
            const QRect face = icon.adjusted(1, 1, -1, -1);
            // A one-pixel black border.
            EXPECT_TRUE(test::AllPixels(
                image, Span(icon.left(), icon.top(), icon.right(), icon.top()), Is(Black)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(icon.left(), icon.bottom(), icon.right(), icon.bottom()), Is(Black)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(icon.left(), icon.top(), icon.left(), icon.bottom()), Is(Black)));
            EXPECT_TRUE(test::AllPixels(
                image, Span(icon.right(), icon.top(), icon.right(), icon.bottom()), Is(Black)));
            const QRect inner = face.adjusted(2, 2, -2, -2);
            if (s == 1) {
                // Sunken: black top and left edges two pixels wide, white bottom and right.
                EXPECT_TRUE(test::AllPixels(
                    image, Span(face.left(), face.top(), face.right() - 1, face.top() + 1),
                    Is(Black)));
                EXPECT_TRUE(test::AllPixels(
                    image, Span(face.left(), face.top(), face.left() + 1, face.bottom() - 1),
                    Is(Black)));
                EXPECT_EQ(image.pixel(face.right(), face.center().y()), White);
                EXPECT_EQ(image.pixel(face.center().x(), face.bottom()), White);
            } else {
                // Raised: white top and left edges inside the border.
                EXPECT_TRUE(test::AllPixels(
                    image, Span(face.left(), face.top(), face.right() - 1, face.top()), Is(White)));
                EXPECT_TRUE(test::AllPixels(
                    image, Span(face.left(), face.top(), face.left(), face.bottom() - 1),
                    Is(White)));
                EXPECT_EQ(image.pixel(face.center().x() + 1, face.top() + 1),
                          Silver); // a silver face
            }
            if (s == 2) {
                // Used: engraved, without colour.
                EXPECT_TRUE(test::AllPixels(
                    image, inner, [](QRgb c) { return c == Black || c == White || c == Silver; }));
                EXPECT_TRUE(test::AnyPixel(image, inner, Is(Black)));
                continue;
            }
            const QRect piece = test::BoundingBox(image, inner, Is(colour));
            ASSERT_FALSE(piece.isNull());
            const test::TShapeText seen =
                test::ReadShape(image, piece, expected.Width, expected.Height, Is(colour), 0);
            EXPECT_EQ(seen.Cells, expected.Cells);
            // Centred, and in the same place in both states.
            EXPECT_LE(std::abs((piece.left() - icon.left()) - (icon.right() - piece.right())), 1);
            EXPECT_LE(std::abs((piece.top() - icon.top()) - (icon.bottom() - piece.bottom())), 1);
            if (s == 0) {
                pieceInNormal = piece;
            } else {
                EXPECT_EQ(piece.translated(-30, 0), pieceInNormal);
            }
        }
    }
}

// The board picture and the palette as first shown.
TEST(Pictures, FirstPicturesOfTheMainWindow) {
    const TPictures& p = Pictures();
    EXPECT_EQ(p.BoardPicture.copy(30, 30, 250, 150), p.EmptyBoards.copy(0, 300, 250, 150));
    // The empty panel on x 395 to 564, y 189 to 303: the panel picture with
    // its inner area from (400,220).
    EXPECT_EQ(p.BoardPicture.copy(395, 189, 169, 115), p.EmptyPanel.copy(0, 0, 169, 115));
    EXPECT_TRUE(test::AllPixels(p.BoardPicture, Span(564, 189, 564, 303), Is(Silver)));
    QImage rest = p.BoardPicture;
    for (const QRect& r : {QRect(30, 30, 250, 150), Span(395, 189, 564, 303)})
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) rest.setPixel(x, y, White);
    EXPECT_TRUE(test::AllPixels(rest, rest.rect(), Is(White)));

    EXPECT_EQ(p.PiecePicture, p.PaletteIcons.copy(0, 0, 30, 330));
}

// The first frame's pictures, drawn alone, are those of the whole set, in
// each language's words; the pictures play draws from are left for later.
TEST(Pictures, FirstShownSetIsTheWholeSetsFirstPictures) {
    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        const TPictureWords words = EmbeddedPictureWords(language);
        const TPictures all = DrawPictures(words);
        const TPictures first = DrawPictures(words, TPictureSet::FirstShown);
        EXPECT_EQ(first.BoardPicture, all.BoardPicture);
        EXPECT_EQ(first.PiecePicture, all.PiecePicture);
        EXPECT_EQ(first.EmptyPanel, all.EmptyPanel);
        EXPECT_EQ(first.ProgramIcon, all.ProgramIcon);
        const auto glyphs = [](const TPictures& p) {
            return std::vector<const TGlyph*>{
                &p.RectButton,     &p.AboutButton, &p.HelpButton,   &p.AnalysisButton,
                &p.UserNameButton, &p.SaveButton,  &p.ShapesButton, &p.NewBoardButton,
                &p.TakeBackButton, &p.QuitButton,  &p.AnswersButton};
        };
        for (std::size_t i = 0; i < glyphs(all).size(); ++i) {
            EXPECT_EQ(glyphs(first)[i]->Enabled, glyphs(all)[i]->Enabled) << i;
            EXPECT_EQ(glyphs(first)[i]->Disabled, glyphs(all)[i]->Disabled) << i;
        }
        EXPECT_TRUE(first.EmptyBoards.isNull());
        EXPECT_TRUE(first.OrientationTiles.isNull());
        EXPECT_TRUE(first.PaletteIcons.isNull());
    }
}

TEST(Pictures, ButtonGlyphs) {
    const TPictures& p = Pictures();
    // The words: in their colour on silver; disabled in black, the same letters.
    const struct {
        const TGlyph& Glyph;
        QRgb Colour;
    } words[] = {{p.HelpButton, Teal},      {p.AnalysisButton, Purple}, {p.UserNameButton, Green},
                 {p.SaveButton, Teal},      {p.ShapesButton, Teal},     {p.NewBoardButton, Purple},
                 {p.TakeBackButton, Green}, {p.QuitButton, Red}};
    for (const auto& w : words) {
        const QImage& on = w.Glyph.Enabled;
        EXPECT_TRUE(
            test::AllPixels(on, on.rect(), [&](QRgb c) { return c == Silver || c == w.Colour; }));
        const QRect ink = test::BoundingBox(on, on.rect(), Is(w.Colour));
        EXPECT_GE(ink.width(), 14);
        EXPECT_GE(ink.height(), 8);
        EXPECT_TRUE(QRect(2, 2, 24, 24).contains(ink)); // a margin all round
        if (w.Glyph.Disabled.isNull()) continue;
        const QImage& off = w.Glyph.Disabled;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x)
                ASSERT_EQ(off.pixel(x, y), on.pixel(x, y) == w.Colour ? Black : Silver);
    }
    // The mascot on a blue chequered ground, silver round it.
    EXPECT_EQ(p.RectButton.Enabled.pixel(0, 0), Silver);
    EXPECT_TRUE(test::AnyPixel(p.RectButton.Enabled, p.RectButton.Enabled.rect(), Is(Blue)));
    // The program's figure on the about button.
    for (const QImage* image : {&p.AboutButton.Enabled, &p.ProgramIcon})
        for (QRgb c : {Red, Green, Blue, Navy, Fuchsia, Teal})
            EXPECT_TRUE(test::AnyPixel(*image, image->rect(), Is(c)));
    // The answers box: aqua on a raised face; disabled on a darker one.
    const QImage& on = p.AnswersButton.Enabled;
    const QImage& off = p.AnswersButton.Disabled;
    EXPECT_TRUE(test::AnyPixel(on, on.rect(), Is(Aqua)));
    EXPECT_TRUE(test::AnyPixel(off, off.rect(), Is(Aqua)));
    EXPECT_EQ(on.pixel(0, 5), White);
    EXPECT_EQ(on.pixel(3, 3), Silver);
    EXPECT_LT(qGray(off.pixel(3, 3)), qGray(on.pixel(3, 3)));
}

TEST(Pictures, WindowIconHasSeveralSizesOfTheFigure) {
    const QIcon icon = ProgramWindowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_GE(icon.availableSizes().size(), 3);
    const QImage big = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(big.pixel(63, 0)), 0); // the cut corner shows through
    EXPECT_EQ(big.pixel(5, 5), 0xFFFF0000u);
}

} // namespace
} // namespace zz
