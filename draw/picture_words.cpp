#include "draw/picture_words.h"

#include "draw/fonts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zz {
namespace {

constexpr QRgb kSilver = 0xFFC0C0C0, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

QImage NewImage(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Text as a set of pixels: drawn unsmoothed on a scratch image, its ink
// found, so that it can be set in any colour without blending and the
// pictures keep their named colours.
struct TTextInk {
    QImage Scratch;
    int Left = 0, Top = 0, Right = -1, Bottom = -1; // the ink, both ends included
    int Width() const { return Right - Left + 1; }
};

TTextInk TextInk(const QString& text, QFont font, QSize scratch = {64, 32}) {
    font.setStyleStrategy(QFont::NoAntialias);
    TTextInk ink;
    ink.Scratch = NewImage(scratch.width(), scratch.height(), kWhite);
    {
        QPainter painter(&ink.Scratch);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(ink.Scratch.rect(), Qt::AlignCenter, text);
    }
    ink.Left = ink.Scratch.width();
    ink.Top = ink.Scratch.height();
    for (int y = 0; y < ink.Scratch.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(ink.Scratch.constScanLine(y));
        for (int x = 0; x < ink.Scratch.width(); ++x)
            if (row[x] != kWhite) {
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
            }
    }
    return ink;
}

// Sets the inked pixels black, the ink centred on (cx, cy).
void StampInk(QImage& image, const TTextInk& ink, double cx, double cy) {
    if (ink.Right < 0) return;
    const int dx = static_cast<int>(std::floor(cx - ink.Width() / 2.0 + 0.5)) - ink.Left;
    const int dy =
        static_cast<int>(std::floor(cy - (ink.Bottom - ink.Top + 1) / 2.0 + 0.5)) - ink.Top;
    for (int y = ink.Top; y <= ink.Bottom; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(ink.Scratch.constScanLine(y));
        for (int x = ink.Left; x <= ink.Right; ++x)
            if (row[x] != kWhite && image.valid(x + dx, y + dy))
                image.setPixel(x + dx, y + dy, kBlack);
    }
}

// The caption's span in the panel picture: the ink from x 33 to 137, its
// middle on y 17.
constexpr int kCaptionLeft = 33, kCaptionRight = 137, kCaptionMiddle = 17;

// The Japanese caption: five characters spread out over the span, the first
// starting at its left end, the last ending at its right end, evenly spaced
// between.
void SpreadCaption(QImage& panel, const QString& caption, const QFont& font) {
    std::vector<TTextInk> inks;
    for (int i = 0; i < caption.size(); ++i) inks.push_back(TextInk(caption.mid(i, 1), font));
    const double first = kCaptionLeft + inks.front().Width() / 2.0;
    const double last = kCaptionRight + 1 - inks.back().Width() / 2.0;
    for (std::size_t i = 0; i < inks.size(); ++i)
        StampInk(panel, inks[i], first + (last - first) * i / (inks.size() - 1), kCaptionMiddle);
}

// A caption in a phonetic script: the word whole, centred on the span,
// narrowed until it fits in it.
void CentredCaption(QImage& panel, const QString& caption, QFont font) {
    const QSize scratch(kCaptionBand.width() + 40, 32);
    TTextInk ink = TextInk(caption, font, scratch);
    for (int stretch = 90; ink.Width() > kCaptionRight - kCaptionLeft + 1 && stretch >= 60;
         stretch -= 10) {
        font.setStretch(stretch);
        ink = TextInk(caption, font, scratch);
    }
    StampInk(panel, ink, (kCaptionLeft + kCaptionRight + 1) / 2.0, kCaptionMiddle);
}

// A button's word in the face's middle, narrowed until it fits with a margin
// of two pixels each side.
QImage ButtonWord(const QString& word) {
    QFont font = PMinchoFont(13);
    font.setBold(true);
    TTextInk ink = TextInk(word, font);
    for (int stretch = 90; ink.Width() > kWordSide - 4 && stretch >= 60; stretch -= 10) {
        font.setStretch(stretch);
        ink = TextInk(word, font);
    }
    QImage face = NewImage(kWordSide, kWordSide, kSilver);
    StampInk(face, ink, kWordSide / 2.0, kWordSide / 2.0);
    return face;
}

// The button words: the original's Latin words serve both languages, but
// for the quit button, which English windows call Quit everywhere.
constexpr const char* kButtonWords[kWordCount] = {"Help", "auto", "Uty",  "Save",
                                                  "Load", "New",  "Back", "End"};
constexpr const char* kEnglishQuitWord = "Quit";

} // namespace

TPictureWords DrawPictureWords(TLanguage language) {
    RegisterFontSubstitutions();
    TPictureWords words;
    // The caption is drawn on the whole panel, as the panel's other lines
    // leave it, and its band cut out.
    QImage panel = NewImage(kCaptionBand.right() + 6, kCaptionBand.bottom() + 6, kSilver);
    if (language == TLanguage::English)
        CentredCaption(panel, QStringLiteral("Orientation"), MinchoFont(15));
    else
        SpreadCaption(panel, QStringLiteral("駒方向選択"), MinchoFont(15));
    words.Caption = panel.copy(kCaptionBand);
    for (int i = 0; i < kWordCount; ++i)
        words.Words[i] = ButtonWord(QString::fromLatin1(
            language == TLanguage::English && i == static_cast<int>(TWord::End) ? kEnglishQuitWord
                                                                                : kButtonWords[i]));
    return words;
}

} // namespace zz
