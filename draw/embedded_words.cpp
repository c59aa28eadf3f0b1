// The picture words as the program carries them: images over the data the
// generator wrote at build time.
#include "draw/picture_words.h"
#include "draw/picture_words_data.h"

namespace zz {

TPictureWords EmbeddedPictureWords(TLanguage language) {
    const TEmbeddedWords& data = kEmbeddedWords[static_cast<int>(language)];
    const auto image = [](const std::uint32_t* pixels, QSize size) {
        return QImage(reinterpret_cast<const uchar*>(pixels), size.width(), size.height(),
                      size.width() * 4, QImage::Format_RGB32);
    };
    TPictureWords words;
    words.Caption = image(data.Caption, kCaptionBand.size());
    for (int i = 0; i < kWordCount; ++i)
        words.Words[i] = image(data.Words[i], {kWordSide, kWordSide});
    return words;
}

} // namespace zz
