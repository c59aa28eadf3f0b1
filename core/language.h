#pragma once
// The languages the program speaks. Japanese is the default and the only
// language of the files; English is a translation of what is shown.
// Marks a text of the core for translation where the core cannot call Qt:
// Qt's lupdate finds it, and the windows translate it when they show it.
// The same definition as Qt's own, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zz {

enum class TLanguage : unsigned char { Japanese, English };

} // namespace zz
