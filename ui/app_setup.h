#pragma once
// Application-wide set-up shared by the game and the window tests: the
// application title, the Mincho faces behind the font names the windows ask
// for, and Qt's own Japanese texts (はい / いいえ on the standard buttons).
#include "core/language.h"
#include "draw/fonts.h" // MinchoFont, PMinchoFont, SystemFont

#include <QString>

class QApplication;

namespace zz {

// "クインタ盤 ZOZID32.EXE": the application title and the main window's caption.
QString AppTitle();

// Also registers the Mincho substitutions, the program icon as the icon of
// every window and the application's style (the desktop's, see
// DesktopStyleName), and installs the translations of language (Japanese, the
// program's own language, unless told otherwise: the tests and benchmarks run
// in it whatever the machine's locale).
void SetupApplication(QApplication& app, TLanguage language = TLanguage::Japanese);

// The name of the style the windows are drawn in, the desktop's (what
// QStyleFactory::create takes): SetupApplication puts a style of its own in
// front of it.
QString DesktopStyleName();

// The language SetupApplication was given: what every window of this run
// speaks. The pictures' words are to be drawn in it too.
TLanguage ChosenLanguage();

// Speaks language from now on: the translations of the language before are
// taken out and language's put in (what SetupApplication does; the tests
// switch with it). Windows already made keep their texts.
void UseLanguage(QApplication& app, TLanguage language);

} // namespace zz
