#pragma once
// The layout of the picture words' data that the generator writes into the
// program: RGB32 pixels row by row, no padding.
#include "draw/picture_words.h"

#include <cstdint>

namespace zz {

struct TEmbeddedWords {
    const std::uint32_t* Caption;
    const std::uint32_t* Words[kWordCount];
};

// By TLanguage.
extern const TEmbeddedWords kEmbeddedWords[kLanguageCount];

} // namespace zz
