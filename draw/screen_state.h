#pragma once
// What the screen holds besides the pictures themselves: where the carried
// piece's image lies and how it is cut, so that it can be taken off again.
// Only the drawing operations write it; the rules of play never need it.
#include "core/geometry.h"

#include <cstdint>

namespace zz {

struct TScreenState {
    // The moving image: where it lies on the board picture now, its box in the
    // sprite pictures and the part of that box still visible after cutting.
    TRect SpriteRect, SpriteSourceRect, SpriteClipRect;
    // Its place relative to the pointer and its size, per piece and orientation.
    std::int32_t SpriteDX = 0, SpriteDY = 0, SpriteWidth = 0, SpriteHeight = 0;
};

} // namespace zz
