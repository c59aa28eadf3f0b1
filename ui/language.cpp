/*
 * Works out the language to start in and puts the matching Qt translators on the application. A
 * stored choice wins over the locale variables, and both ways end in a TLanguage.
 * InstallTranslations turns that into translators owned by the application and marked with one
 * object name, by which RemoveTranslations finds them again. TranslatedText loads the same English
 * resource but installs nothing.
 */
#include "ui/language.h"

#include "core/file_names.h"
#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

namespace zz {
namespace {

bool IsSet(const char* value) {
    return value && *value;
}

// The language part of a locale name: "en" of "en_GB.UTF-8@euro".
std::string_view LanguagePart(std::string_view locale) {
    // Without a separator find_first_of gives npos, and substr then keeps the whole name, as for a
    // bare "ja".
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsPlainLocale(std::string_view locale) {
    const std::string_view language = LanguagePart(locale);
    return language == "C" || language == "POSIX";
}

std::optional<TLanguage> Translated(std::string_view locale) {
    const std::string_view language = LanguagePart(locale);
    if (language == "ja") return TLanguage::Japanese;
    if (language == "en") return TLanguage::English;
    return std::nullopt;
}

// The program's translation, compiled from i18n/zozid32_en.ts into the
// program's resources.
const char* const kTranslationFolder = ":/i18n";
// The object name of the translators installed here, to find them again.
const char* const kTranslatorName = "zz-translation";

} // namespace

TLanguage DesktopLanguage(const TLocaleVariables& v) {
    const char* locale = IsSet(v.LcAll)        ? v.LcAll
                         : IsSet(v.LcMessages) ? v.LcMessages
                         : IsSet(v.Lang)       ? v.Lang
                                               : nullptr;
    // No locale chosen: the C library ignores LANGUAGE then, and so do we.
    if (!locale || IsPlainLocale(locale)) return TLanguage::Japanese;
    if (IsSet(v.Language)) {
        std::string_view list = v.Language;
        // With LANGUAGE "de:en_GB:ja", "de" is dropped as unknown and "en_GB" returns English
        // before "ja" is reached. An empty entry, as in ":ja", matches nothing and is passed over.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto found = Translated(list.substr(0, colon))) return *found;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return Translated(locale).value_or(TLanguage::English);
}

TLanguage DesktopLanguage() {
    // The braces fill TLocaleVariables by position, so this order must stay that of its fields.
    return DesktopLanguage({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                            std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

std::optional<TLanguage> ReadLanguageSetting(const TIniFile& ini) {
    const std::string code = ini.ReadString(names::kOptionSection, names::kLanguageKey, "");
    if (code == LanguageCode(TLanguage::Japanese)) return TLanguage::Japanese;
    if (code == LanguageCode(TLanguage::English)) return TLanguage::English;
    return std::nullopt;
}

const char* LanguageCode(TLanguage language) {
    return language == TLanguage::English ? "en" : "ja";
}

TLanguage StartLanguage(const std::string& iniPath) {
    return ReadLanguageSetting(TIniFile(iniPath)).value_or(DesktopLanguage());
}

void RemoveTranslations(QCoreApplication& app) {
    // findChildren returns a list of its own, so deleting children does not disturb the loop. The
    // name test spares translators other code gave the application.
    for (QTranslator* t : app.findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->objectName() == QLatin1String(kTranslatorName)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
}

// Only adds translators: when the language changes, RemoveTranslations has to run first, or Qt
// would still look up texts in the earlier ones that the new ones lack.
bool InstallTranslations(QCoreApplication& app, TLanguage language) {
    bool all = true;
    if (language == TLanguage::English) {
        auto* own = new QTranslator(&app);
        own->setObjectName(QLatin1String(kTranslatorName));
        if (own->load(QStringLiteral("zozid32_en"), QString::fromLatin1(kTranslationFolder)))
            app.installTranslator(own);
        else {
            // A translator that failed to load is not kept as a child; the call goes on and
            // reports the failure only through its result.
            delete own;
            all = false;
        }
    }
    // Qt's own texts: the standard buttons read はい / いいえ in Japanese; in
    // English Qt's texts are its own and need nothing.
    if (language == TLanguage::Japanese) {
        auto* qt = new QTranslator(&app);
        qt->setObjectName(QLatin1String(kTranslatorName));
        // Qt builds the file name from these parts, so "qtbase", "_" and the locale lead to
        // qtbase_ja.
        if (qt->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(qt);
        else {
            delete qt;
            all = false;
        }
    }
    return all;
}

QString TranslatedText(TLanguage language, const char* context, const char* source) {
    if (language == TLanguage::English) {
        QTranslator own;
        if (own.load(QStringLiteral("zozid32_en"), QString::fromLatin1(kTranslationFolder))) {
            const QString text = own.translate(context, source);
            // An empty result means the translation lacks this text; the source, which is
            // Japanese, is returned then.
            if (!text.isEmpty()) return text;
        }
    }
    return QString::fromUtf8(source);
}

} // namespace zz
