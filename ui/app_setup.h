#pragma once
// Application-wide set-up shared by the game and the window tests: the
// application title, the Mincho faces behind the font names the windows ask
// for, and Qt's own Japanese texts (はい / いいえ on the standard buttons).
#include <QFont>
#include <QString>

class QApplication;

namespace zz {

// "クインタ盤 ZOZID32.EXE": the application title and the main window's caption.
QString AppTitle();

void SetupApplication(QApplication& app);

// The fonts the windows ask for, by name, at a pixel size.
QFont MinchoFont(int pixelSize);  // "ＭＳ 明朝"
QFont PMinchoFont(int pixelSize); // "ＭＳ Ｐ明朝"
QFont SystemFont(int pixelSize);  // "System"

} // namespace zz
