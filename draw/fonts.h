#pragma once
// The font names the windows and the pictures ask for. They are the faces of
// the original desktop; RegisterFontSubstitutions makes them resolve to an
// installed Mincho face, so that Latin letters and digits stay Mincho too.
#include <QFont>

namespace zz {

// Registers the substitutions once; later calls do nothing. Call it before
// any text is laid out in these faces (the application set-up does).
void RegisterFontSubstitutions();

// The fonts by name, at a pixel size.
QFont MinchoFont(int pixelSize);  // "ＭＳ 明朝"
QFont PMinchoFont(int pixelSize); // "ＭＳ Ｐ明朝"
QFont SystemFont(int pixelSize);  // "System"

} // namespace zz
