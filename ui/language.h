#pragma once
// Which language the windows speak. Japanese is the program's own language
// (its texts are written in it and need no translation); English comes from
// the translation compiled into the program. The desktop's locale decides,
// unless the player chose a language in 表示 → 言語, which the settings file
// keeps as "Language" in section "Option" ("ja" or "en").
#include "core/language.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QCoreApplication;

namespace zz {

class TIniFile;

// The locale variables as the C library reads them; a null or empty value
// is unset.
struct TLocaleVariables {
    const char* Language = nullptr;   // LANGUAGE, GNU's list of preferences "en_GB:de"
    const char* LcAll = nullptr;      // LC_ALL
    const char* LcMessages = nullptr; // LC_MESSAGES
    const char* Lang = nullptr;       // LANG
};

// The desktop's language: the locale of messages (LC_ALL, else LC_MESSAGES,
// else LANG) unset, "C" or "POSIX" (also with an encoding, "C.UTF-8") is
// Japanese, the program's own language. Otherwise the first of LANGUAGE's
// entries that is Japanese or English decides, then the locale itself: a
// Japanese locale is Japanese, every other one English, the one translation
// a player of any other language is likelier to read.
TLanguage DesktopLanguage(const TLocaleVariables& variables);
TLanguage DesktopLanguage(); // of this process's environment

// The player's choice in the settings file ("ja" or "en"); none when the key
// is missing or holds anything else.
std::optional<TLanguage> ReadLanguageSetting(const TIniFile& ini);
// The code the settings file holds for a language.
const char* LanguageCode(TLanguage language);

// The language of this start: the player's choice in the settings file in
// the current folder, else the desktop's.
TLanguage StartLanguage(const std::string& iniPath);

// Installs the program's translation into language and Qt's own (the
// standard buttons' texts); Japanese needs only Qt's. True when every
// translation it needs was found.
bool InstallTranslations(QCoreApplication& app, TLanguage language);
// Takes out and deletes the translations InstallTranslations put in.
void RemoveTranslations(QCoreApplication& app);

// A text of the program in language, before or without an application
// (the command line's answers): context and source as tr() takes them.
QString TranslatedText(TLanguage language, const char* context, const char* source);

} // namespace zz
