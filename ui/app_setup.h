#pragma once
// Application-wide set-up shared by the game and the window tests: the
// application title, the Mincho faces behind the font names the windows ask
// for, and Qt's own Japanese texts (はい / いいえ on the standard buttons).
#include "draw/fonts.h" // MinchoFont, PMinchoFont, SystemFont

#include <QString>

class QApplication;

namespace zz {

// "クインタ盤 ZOZID32.EXE": the application title and the main window's caption.
QString AppTitle();

// Also registers the Mincho substitutions and the program icon as the icon
// of every window.
void SetupApplication(QApplication& app);

} // namespace zz
