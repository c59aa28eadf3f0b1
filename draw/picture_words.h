#pragma once
// The words drawn into the pictures, in one language: the orientation panel's
// caption and the words on the buttons, each as black ink on silver. The game
// takes them from data made at build time (EmbeddedPictureWords), so no font
// is opened for a picture; drawing them with the fonts (DrawPictureWords) is
// how that data is made, and what the tests compare it with.
#include "core/language.h"

#include <QImage>
#include <QRect>
#include <array>

namespace zz {

// The button words, in the order of TPictureWords::Words.
enum class TWord : unsigned char { Help, Auto, Uty, Save, Load, New, Back, End };
inline constexpr int kWordCount = 8;
inline constexpr int kLanguageCount = 2; // TLanguage's values

// The caption band of the orientation panel, in its picture (EmptyPanel): between
// the raised frame's top line and the band's lower edge.
inline constexpr QRect kCaptionBand{5, 5, 160, 24};
inline constexpr int kWordSide = 28; // a button's face

struct TPictureWords {
    QImage Caption;                       // kCaptionBand's size: the band with its caption
    std::array<QImage, kWordCount> Words; // kWordSide square: a button's word, centred
};

// Draws the words with the fonts (needs a QGuiApplication; registers the
// Mincho substitutions). What the generator writes into the program.
TPictureWords DrawPictureWords(TLanguage language);

// The words made at build time: images over the program's own data, nothing
// decoded or copied.
TPictureWords EmbeddedPictureWords(TLanguage language);

} // namespace zz
