// The windows' language: which one the desktop and the settings choose, the
// English translation's file, and the English windows walked through a whole
// game, a save, both viewers, the dialogs and the help, looking for a
// Japanese word left; then once more through a translation that wraps every
// text in brackets, to find texts that never pass through the translation.
#include "core/geometry.h"
#include "core/xstart.h"
#include "draw/pictures.h"
#include "platform/ini_file.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/app_setup.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/qt_services.h"
#include "ui/shape_viewer.h"
#include "ui/status_line.h"
#include "ui/text_fit.h"
#include "ui/window_scale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace zz {
using namespace zz::test;
namespace {

// ---- Which language -------------------------------------------------------

struct TLocaleCase {
    const char *Language, *LcAll, *LcMessages, *Lang;
    TLanguage Expected;
};

TEST(DesktopLanguage, FollowsTheLocaleOfMessages) {
    const auto J = TLanguage::Japanese;
    const auto E = TLanguage::English;
    const TLocaleCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, J}, // nothing chosen
        {nullptr, nullptr, nullptr, "", J},
        {nullptr, nullptr, nullptr, "C", J},
        {nullptr, nullptr, nullptr, "POSIX", J},
        {nullptr, nullptr, nullptr, "C.UTF-8", J},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", J},
        {nullptr, nullptr, nullptr, "ja", J},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", E},
        {nullptr, nullptr, nullptr, "en_GB@euro", E},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", E}, // no German: English, not Japanese
        {nullptr, nullptr, nullptr, "jam_JM", E},      // a language code that begins with "ja"
        // LC_ALL before LC_MESSAGES before LANG.
        {nullptr, "C", nullptr, "en_US.UTF-8", J},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", J},
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", E},
        {nullptr, "", "", "en_US.UTF-8", E},
        // LANGUAGE's first entry that is translated, once a locale is chosen.
        {"ja:en", nullptr, nullptr, "en_US.UTF-8", J},
        {"de:en_GB", nullptr, nullptr, "ja_JP.UTF-8", E},
        {"fr:de", nullptr, nullptr, "ja_JP.UTF-8", J},
        {"::", nullptr, nullptr, "ja_JP.UTF-8", J},
        {"en", nullptr, nullptr, "C", J}, // the C library ignores LANGUAGE in C
        {"en", nullptr, nullptr, nullptr, J},
    };
    for (const TLocaleCase& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.Language ? c.Language : "(unset)") +
                     " LC_ALL=" + (c.LcAll ? c.LcAll : "(unset)") +
                     " LC_MESSAGES=" + (c.LcMessages ? c.LcMessages : "(unset)") +
                     " LANG=" + (c.Lang ? c.Lang : "(unset)"));
        EXPECT_EQ(DesktopLanguage({c.Language, c.LcAll, c.LcMessages, c.Lang}), c.Expected);
    }
}

TEST(LanguageSetting, OnlyJaOrEnIsAChoice) {
    test::TTempDir dir;
    const std::pair<const char*, std::optional<TLanguage>> cases[] = {
        {"[Option]\r\nLanguage=en\r\n", TLanguage::English},
        {"[Option]\r\nLanguage=ja\r\n", TLanguage::Japanese},
        {"[Option]\r\nLanguage = en \r\n", TLanguage::English},
        {"[Option]\r\nLanguage=EN\r\n", std::nullopt},
        {"[Option]\r\nLanguage=fr\r\n", std::nullopt},
        {"[Option]\r\nLanguage=\r\n", std::nullopt},
        {"[Option]\r\nZoom=2\r\n", std::nullopt},
        {"[User]\r\nLanguage=en\r\n", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::ofstream("ZOZID32.INI", std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(ReadLanguageSetting(TIniFile("ZOZID32.INI")), expected);
    }
}

TEST(LanguageSetting, TheChoiceInTheSettingsFileBeatsTheDesktop) {
    test::TTempDir dir;
    const TLanguage desktop = DesktopLanguage();
    EXPECT_EQ(StartLanguage("ZOZID32.INI"), desktop); // no file
    for (const TLanguage chosen : {TLanguage::Japanese, TLanguage::English}) {
        std::ofstream("ZOZID32.INI", std::ios::binary | std::ios::trunc)
            << "[Option]\r\nLanguage=" << LanguageCode(chosen) << "\r\n";
        EXPECT_EQ(StartLanguage("ZOZID32.INI"), chosen);
    }
}

// ---- The English translation's source -------------------------------------

bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// The %n markers of a text, sorted: a translation must keep every one.
QStringList Markers(const QString& text) {
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    return found;
}

int Accelerators(const QString& text) {
    return static_cast<int>(QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&')));
}

QString WithoutAccelerators(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// One message of the translation's source file.
struct TMessage {
    QString Context, Source, Type, English;
};

std::vector<TMessage> TranslationMessages() {
    std::vector<TMessage> messages;
    QFile file(QStringLiteral(ZZ_SOURCE_DIR "/i18n/zozid32_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with a number has its forms as elements of their own
            // (numerusform): all of them, one after the other.
            messages.push_back({context, source, type,
                                xml.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

TEST(EnglishTranslation, EveryTextIsTranslatedKeepingItsMarkersAndOneAccelerator) {
    const std::vector<TMessage> messages = TranslationMessages();
    for (const TMessage& m : messages) {
        SCOPED_TRACE((m.Context + QStringLiteral(": ") + m.Source).toStdString());
        EXPECT_TRUE(m.Type.isEmpty()) << "marked " << m.Type.toStdString();
        EXPECT_FALSE(m.English.isEmpty());
        EXPECT_FALSE(HasJapanese(m.English)) << m.English.toStdString();
        EXPECT_EQ(Markers(m.English), Markers(m.Source)) << m.English.toStdString();
        EXPECT_EQ(Accelerators(m.English), Accelerators(m.Source)) << m.English.toStdString();
    }
    EXPECT_GT(messages.size(), 250u); // every joke and message is there
}

// The English help's pages, markup and all.
std::vector<std::pair<std::string, QString>> EnglishHelpPages() {
    std::vector<std::pair<std::string, QString>> pages;
    for (const char* name :
         {"contents", "play", "buttons", "shapes", "answers", "analysis", "files"}) {
        QFile page(QStringLiteral(":/help/en/%1.html").arg(QLatin1String(name)));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << name;
        pages.emplace_back(std::string("help ") + name, QString::fromUtf8(page.readAll()));
    }
    return pages;
}

// One English word for one thing, over every text of the translation and
// the English help: quitting is Quit (never Exit, nor End but for the End
// key); a rectangle is columns × rows, "20×3"; the all-solutions filter
// matches the board (it does not "agree"); a shape saved twice is refused
// in one wording, whether the player or the analysis saved it.
TEST(EnglishTranslation, OneWordForEachThing) {
    std::vector<std::pair<std::string, QString>> texts = EnglishHelpPages();
    const std::vector<TMessage> messages = TranslationMessages();
    for (const TMessage& m : messages)
        texts.emplace_back((m.Context + QStringLiteral(": ") + m.Source).toStdString(),
                           WithoutAccelerators(m.English));
    static const QRegularExpression exit(QStringLiteral("\\bExit\\b"));
    // The End key: a key cell of the viewers' keys, and "Home and End".
    static const QRegularExpression endKey(
        QStringLiteral("<td>End</td><td>Last</td>|Home and End to the first and last"));
    static const QRegularExpression end(QStringLiteral("\\bEnd\\b"));
    static const QRegularExpression size(QStringLiteral("(\\d+)( ?[×x*] ?)(\\d+)"));
    static const QRegularExpression agree(QStringLiteral("\\bagree"),
                                          QRegularExpression::CaseInsensitiveOption);
    int sizes = 0;
    for (const auto& [where, text] : texts) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(text.contains(exit)) << text.toStdString();
        EXPECT_FALSE(QString(text).remove(endKey).contains(end)) << text.toStdString();
        EXPECT_FALSE(text.contains(agree)) << text.toStdString();
        for (auto it = size.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++sizes;
            // Columns first, no blanks: "20×3" (and "8×8").
            EXPECT_TRUE(m.captured(2) == QStringLiteral("×") &&
                        m.captured(1).toInt() >= m.captured(3).toInt())
                << m.captured().toStdString();
        }
    }
    EXPECT_GT(sizes, 20); // the dialog's, the viewers' titles, the help's
    const auto english = [&](const char* source) {
        for (const TMessage& m : messages)
            if (m.Source == QString::fromUtf8(source)) return m.English;
        ADD_FAILURE() << "no message " << source;
        return QString();
    };
    EXPECT_EQ(english("同形が保存されてますよ！"), english("同形が保存済みです"));
    EXPECT_EQ(english("終了(&X)"), QStringLiteral("&Quit"));
    EXPECT_EQ(english("アプリ終了"), QStringLiteral("Quit"));
}

// The compiled translation is in the program, and a text of each kind of
// context comes out in English.
TEST(EnglishTranslation, IsCompiledIntoTheProgram) {
    const std::pair<const char*, const char*> samples[] = {
        {"zz::TMainForm", "ファイル(&F)"},          {"zz::Jokes", "おめでとう！！"},
        {"zz::TStatusLine", "残りの解: %1"},        {"zz::CommandLine", "使えない引数です: %1"},
        {"zz::TRectConfig", "全解答閲覧 QUIN6*10"},
    };
    for (const auto& [context, source] : samples) {
        SCOPED_TRACE(source);
        const QString english = TranslatedText(TLanguage::English, context, source);
        EXPECT_FALSE(english.isEmpty());
        EXPECT_FALSE(HasJapanese(english)) << english.toStdString();
        EXPECT_EQ(TranslatedText(TLanguage::Japanese, context, source), QString::fromUtf8(source));
    }
}

// ---- The windows in English ------------------------------------------------

QPoint Q(TPoint p) {
    return {p.X, p.Y};
}

// The X on the first 10x6 start, by a click on its cell.
void PlaceTheX(TMainForm& form) {
    const TCell start = RectangleBoard(6)->Starts()[0].Place.Centre;
    QTest::mouseClick(BoardPictureOf(form), Qt::LeftButton, {},
                      Q(geo::CellCentre(start.Column, start.Row)));
}

// The rest of the whole 10x6 game by clicks, as a player plays it (the
// palette, the orientation's tile, the cell), or its first pieces;
// afterMove after each piece.
void PlayTheTenBySixGame(TMainForm& form, const std::function<void(int placed)>& afterMove,
                         int pieces = 11) {
    int placed = 0;
    for (const test::TMove& m : test::kTenBySixGame) {
        if (placed == pieces) break;
        const QPoint icon = Q(geo::IconCentre(m.Piece));
        QTest::mousePress(PiecePictureOf(form), Qt::LeftButton, {}, icon);
        QTest::mouseRelease(PiecePictureOf(form), Qt::LeftButton, {}, icon);
        QTest::mouseClick(BoardPictureOf(form), Qt::LeftButton, {}, Q(geo::TileCentre(m.Orient)));
        QTest::mouseClick(BoardPictureOf(form), Qt::LeftButton, {},
                          Q(geo::CellCentre(m.Column, m.Row)));
        afterMove(++placed);
    }
}

// One text a player can see, and where.
struct TShown {
    std::string Where;
    QString Text;
    // A text of the program's translation (not a page chosen by language).
    bool Translated = true;
};

std::string Name(const QObject* o) {
    return std::string(o->metaObject()->className()) + " " + o->objectName().toStdString();
}

void AddMenu(const QList<QAction*>& actions, const std::string& where, std::vector<TShown>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        const std::string here = where + " > " + a->text().toStdString();
        // After a tab the entry shows its key, which is no text to translate.
        out.push_back({where + " action", WithoutAccelerators(a->text().section('\t', 0, 0))});
        if (!a->toolTip().isEmpty() && a->toolTip() != WithoutAccelerators(a->text()))
            out.push_back({here + " tooltip", a->toolTip()});
        if (a->menu()) AddMenu(a->menu()->actions(), here, out);
    }
}

// Every text of a window and its visible children: titles, labels, buttons,
// group boxes, tooltips, menus and context-menu actions, the help's page.
std::vector<TShown> ShownTexts(QWidget& window) {
    std::vector<TShown> out;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (w != &window && !w->isVisibleTo(&window)) continue;
        const std::string where = Name(&window) + " / " + Name(w);
        if (w->isWindow()) out.push_back({where + " title", w->windowTitle()});
        if (!w->toolTip().isEmpty()) out.push_back({where + " tooltip", w->toolTip()});
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText
                                     ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                                     : l->text();
            out.push_back({where, text});
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out.push_back({where, WithoutAccelerators(b->text())});
        if (auto* g = qobject_cast<QGroupBox*>(w))
            out.push_back({where, WithoutAccelerators(g->title())});
        if (auto* t = qobject_cast<QTextBrowser*>(w))
            out.push_back({where + " page", t->document()->toPlainText(), false});
        if (auto* bar = qobject_cast<QMenuBar*>(w)) AddMenu(bar->actions(), where, out);
        if (!qobject_cast<QMenuBar*>(w)) AddMenu(w->actions(), where, out);
    }
    return out;
}

// Widgets whose one-line text is wider than they are.
std::vector<std::string> TooNarrow(QWidget& window) {
    std::vector<std::string> out;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(&window)) continue;
        int need = 0, room = w->width();
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
            text = l->text();
            need = l->fontMetrics().horizontalAdvance(text);
            room = l->contentsRect().width() - 2 * l->margin() - l->indent();
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w) || qobject_cast<QToolButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty()) continue;
            text = b->text();
            // The style's own room (frame, indicator, margins) comes with the
            // size hint; a push button laid out by hand may be a few pixels
            // narrower than the hint of a short word, not shorter than its
            // text; a check box or radio button draws its text right of its
            // indicator and needs all of its hint.
            need = b->fontMetrics().horizontalAdvance(WithoutAccelerators(text));
            const int around = b->sizeHint().width() - need;
            room = b->width() - (qobject_cast<QPushButton*>(w) ? around / 2 : around);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            need = g->fontMetrics().horizontalAdvance(WithoutAccelerators(text));
            room = g->width() - 16;
        } else {
            continue;
        }
        if (need > room)
            out.push_back(Name(w) + " \"" + text.toStdString() + "\" needs " +
                          std::to_string(need) + " px, has " + std::to_string(room));
    }
    return out;
}

// The width check itself: a label and a button too narrow for their words
// are named, ones wide enough are not.
TEST(TooNarrow, NamesTheWidgetsTheirTextDoesNotFit) {
    QWidget window;
    auto* fits = new QLabel(QStringLiteral("Time"), &window);
    fits->setObjectName(QStringLiteral("fits"));
    fits->setGeometry(0, 0, 200, 20);
    auto* narrow = new QLabel(QStringLiteral("Solutions left: 2339"), &window);
    narrow->setObjectName(QStringLiteral("narrow"));
    narrow->setGeometry(0, 20, 40, 20);
    auto* button = new QPushButton(QStringLiteral("&Cancel the whole thing"), &window);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(0, 40, 50, 30);
    // A check box's text begins after its indicator: a few pixels short of
    // its hint cut the text's end; at its hint it fits.
    auto* cut = new QCheckBox(QStringLiteral("Matching the board only (259)"), &window);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(0, 70, cut->sizeHint().width() - 4, 22);
    auto* whole = new QCheckBox(QStringLiteral("Matching the board only (259)"), &window);
    whole->setObjectName(QStringLiteral("whole"));
    whole->setGeometry(0, 100, whole->sizeHint().width(), 22);
    const std::vector<std::string> found = TooNarrow(window);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(found[0].find("narrow"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("button"), std::string::npos) << found[1];
    EXPECT_NE(found[2].find("cut"), std::string::npos) << found[2];
}

// ---- Accelerator letters ------------------------------------------------------

// The letter of a text ("Save &As" gives "A"), or none.
QString LetterOf(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
}

// The letter of a control: its text's, else an Alt key of its own (a
// shortcut made its child, as the rectangle dialog's sizes have).
QString LetterOf(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    if (const QString letter = LetterOf(text); !letter.isEmpty()) return letter;
    for (const QShortcut* s : w->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (s->key()[0].keyboardModifiers() == Qt::AltModifier)
            return QKeySequence(s->key()[0].key()).toString();
    return {};
}

// One place whose letters must differ (a menu, a window's controls).
struct TLetters {
    std::string Where;
    std::vector<std::pair<std::string, QString>> Entries; // what, its letter
};

void AddMenuLetters(const QList<QAction*>& actions, const std::string& where,
                    std::vector<TLetters>& out, std::vector<std::string>& lacking) {
    TLetters group{where, {}};
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const std::string name = a->text().toStdString();
        group.Entries.push_back({name, LetterOf(a->text())});
        if (group.Entries.back().second.isEmpty()) lacking.push_back(where + " > " + name);
        if (a->menu()) AddMenuLetters(a->menu()->actions(), where + " > " + name, out, lacking);
    }
    out.push_back(group);
}

// What is wrong with the letters of a window: two entries of one menu (the
// menu bar's, its submenus, a context menu) or two controls of the window
// (with the menu bar's titles) that share a letter, and entries or controls
// without one. Every menu entry needs one, and so does every button, check
// box and radio button with a text that the keyboard can reach, but for a
// window's only such button (an OK that Enter and Esc press already); a
// label needs one when it has a buddy. groups counts the places looked at.
std::vector<std::string> LetterFaults(QWidget& window, int* groups = nullptr) {
    std::vector<TLetters> places;
    std::vector<std::string> lacking;
    const std::string name = Name(&window);
    TLetters controls{name + " controls", {}};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    std::vector<QAbstractButton*> buttons;
    for (QWidget* w : widgets) {
        if (w != &window && !w->isVisibleTo(&window)) continue;
        if (w->window() != &window) continue; // a window of its own is looked at alone
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions()) {
                if (!a->isVisible()) continue;
                controls.Entries.push_back(
                    {"menu " + a->text().toStdString(), LetterOf(a->text())});
                if (a->menu())
                    AddMenuLetters(a->menu()->actions(), name + " " + a->text().toStdString(),
                                   places, lacking);
            }
            continue;
        }
        if (w->contextMenuPolicy() == Qt::ActionsContextMenu && !w->actions().isEmpty())
            AddMenuLetters(w->actions(), Name(w) + " context menu", places, lacking);
        auto* button = qobject_cast<QAbstractButton*>(w);
        auto* label = qobject_cast<QLabel*>(w);
        if (button && !button->text().isEmpty() && button->focusPolicy() != Qt::NoFocus)
            buttons.push_back(button);
        if (button || (label && label->buddy()) || qobject_cast<QGroupBox*>(w)) {
            const QString letter = LetterOf(w);
            if (!letter.isEmpty())
                controls.Entries.push_back({Name(w), letter});
            else if (label)
                lacking.push_back(Name(w));
        }
    }
    if (buttons.size() > 1)
        for (QAbstractButton* b : buttons)
            if (LetterOf(b).isEmpty())
                lacking.push_back(Name(b) + " \"" + b->text().toStdString() + "\"");
    places.push_back(controls);

    std::vector<std::string> faults;
    for (const std::string& l : lacking) faults.push_back(name + ": no letter: " + l);
    for (const TLetters& place : places) {
        if (groups) ++*groups;
        for (std::size_t i = 0; i < place.Entries.size(); ++i)
            for (std::size_t j = i + 1; j < place.Entries.size(); ++j)
                if (!place.Entries[i].second.isEmpty() &&
                    place.Entries[i].second == place.Entries[j].second)
                    faults.push_back(place.Where + ": " + place.Entries[i].second.toStdString() +
                                     " for both " + place.Entries[i].first + " and " +
                                     place.Entries[j].first);
    }
    return faults;
}

// The check itself, on a window made to break each rule once.
TEST(LetterFaults, NamesSharedAndMissingLetters) {
    QWidget window;
    window.setObjectName(QStringLiteral("W"));
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("&Show"));   // S again
    file->addAction(QStringLiteral("Nothing")); // none
    file->addSeparator();
    QMenu* sub = file->addMenu(QStringLiteral("S&ub"));
    sub->addAction(QStringLiteral("&One"));
    sub->addAction(QStringLiteral("&Other"));                       // O again, in the submenu
    auto* save = new QPushButton(QStringLiteral("&Find"), &window); // F, as the File menu
    save->setObjectName(QStringLiteral("find"));
    auto* plain = new QPushButton(QStringLiteral("Go"), &window);
    plain->setObjectName(QStringLiteral("go"));
    auto* digit = new QRadioButton(QStringLiteral("3 rows"), &window); // its letter an Alt key
    digit->setObjectName(QStringLiteral("three"));
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_3), digit);
    auto* label = new QLabel(QStringLiteral("Name"), &window); // a buddy, no letter
    label->setObjectName(QStringLiteral("name"));
    label->setBuddy(plain);
    auto* context = new QWidget(&window);
    context->setObjectName(QStringLiteral("ctx"));
    context->setContextMenuPolicy(Qt::ActionsContextMenu);
    context->addAction(new QAction(QStringLiteral("&Previous"), context));
    context->addAction(new QAction(QStringLiteral("&Page"), context)); // P again
    std::vector<std::string> faults = LetterFaults(window);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "QWidget W &File > S&ub: O for both &One and &Other",
                          "QWidget W &File: S for both &Save and &Show",
                          "QWidget W controls: F for both menu &File and QPushButton find",
                          "QWidget W: no letter: QLabel name",
                          "QWidget W: no letter: QPushButton go \"Go\"",
                          "QWidget W: no letter: QWidget W &File > Nothing",
                          "QWidget ctx context menu: P for both &Previous and &Page",
                      }));

    // A window's only button needs no letter.
    QWidget box;
    new QPushButton(QStringLiteral("OK"), &box);
    EXPECT_TRUE(LetterFaults(box).empty());
}

// Every letter a longer language would spend more on: the vowels, n and r
// doubled (about 40% longer, like German or French against English), with
// the markup, the entities, the %n markers, the accelerated letter and a
// key after a tab as they were, and every line where it was.
QString Lengthened(const QString& text) {
    static const QString doubled = QStringLiteral("aeiounrAEIOUNR");
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t') { // a key after a tab, to the line's end
            qsizetype end = text.indexOf(u'\n', i);
            if (end < 0) end = text.size();
            out += text.mid(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == u'<') { // a tag, whole
            const qsizetype end = text.indexOf(u'>', i);
            if (end >= 0) {
                out += text.mid(i, end - i + 1);
                i = end;
                continue;
            }
        }
        if (c == u'&' && i + 1 < text.size()) {
            static const QRegularExpression entity(QStringLiteral("&#?[A-Za-z0-9]+;"));
            const QRegularExpressionMatch m =
                entity.match(text, i, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
            const qsizetype length = m.hasMatch() ? m.capturedLength() : 2;
            out += text.mid(i, length);
            i += length - 1;
            continue;
        }
        out += c;
        if (doubled.contains(c)) out += c;
    }
    return out;
}

TEST(PseudoTranslation, LengthensTheWordsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"Save", "Saavee"},
        {"&Options", "&Optiioonns"},                     // the accelerated letter once
        {"Time %1", "Tiimee %1"},                        // markers kept
        {"Save\tCtrl+S\nRun", "Saavee\tCtrl+S\nRRuunn"}, // a key after a tab kept
        {"A &&B", "AA &&B"},                             // a literal ampersand
        {"<b>Hint</b> &amp; run", "<b>Hiinnt</b> &amp; rruunn"},
        {"one\ntwo", "oonnee\ntwoo"},
        {"日本", "日本"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(Lengthened(QString::fromUtf8(source)), QString::fromUtf8(expected));
    }
}

// A translation that puts every English text (or the source, for Qt's own
// texts that have none) between brackets: a text without them on the screen
// never went through the translation. Lengthening, it also makes the words
// longer, as a longer language would.
class TBracketingTranslator : public QTranslator {
public:
    explicit TBracketingTranslator(bool lengthen = false) : Lengthen(lengthen) {
        Loaded = English.load(QStringLiteral("zozid32_en"), QStringLiteral(":/i18n"));
    }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = English.translate(context, source, disambiguation, n);
        if (text.isEmpty()) text = QString::fromUtf8(source);
        if (Lengthen) text = Lengthened(text);
        return QStringLiteral("[") + text + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
    bool Loaded = false;

private:
    QTranslator English;
    bool Lengthen;
};

class EnglishWindows : public ::testing::Test {
protected:
    void SetUp() override { UseLanguage(*qApp, TLanguage::English); }
    void TearDown() override {
        if (Bracketing) QCoreApplication::removeTranslator(Bracketing.get());
        SetTextFitting(true);
        UseLanguage(*qApp, TLanguage::Japanese);
    }

    void UseBrackets(bool lengthen = false) {
        Bracketing = std::make_unique<TBracketingTranslator>(lengthen);
        ASSERT_TRUE(Bracketing->Loaded);
        QCoreApplication::installTranslator(Bracketing.get());
    }

    // Walks a whole game, a save, both viewers, each dialog and the help,
    // handing each window's texts to look (with the window, for sizes).
    void WalkEverything(const std::function<void(QWidget&, const std::vector<TShown>&)>& look) {
        test::TTempDir dir;
        for (const char* name : {"BQUIN610.DAT"})
            std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/" + name, name);
        TScriptedServices services;
        services.DefaultAnswer = true;
        services.Randoms = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        TMainForm form(services);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const auto walk = [&](QWidget& w) { look(w, ShownTexts(w)); };
        form.Execute(TCommand::ToggleStatusLine); // its texts too
        walk(form);                               // the start

        // The whole 10×6 game, by the rules' own inputs.
        PlaceTheX(form);
        walk(form); // the first piece to choose, the mirror button
        form.Execute(TCommand::Hint);
        // The count of completions arrives: no label shows it still counting.
        const QString counting = CompletionsText({TCountShown::TKind::Counting});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QLabel* l : form.findChildren<QLabel*>())
                    if (l->text().contains(counting)) return false;
                return true;
            },
            20000));
        walk(form);
        PlayTheTenBySixGame(form, [](int) {});
        ASSERT_TRUE(GameComplete(form.Game()));
        walk(form); // the congratulation

        form.Execute(TCommand::SaveShape);
        walk(form);
        form.Execute(TCommand::SaveShape); // the same shape again: refused
        walk(form);

        form.Execute(TCommand::ToggleShapeViewer);
        ASSERT_TRUE(form.ShapeViewer());
        walk(*form.ShapeViewer());
        form.Execute(TCommand::ToggleAnswerViewer);
        ASSERT_TRUE(form.AnswerViewer());
        walk(*form.AnswerViewer());
        form.Execute(TCommand::ToggleAnswerViewer);
        form.Execute(TCommand::ToggleShapeViewer);

        for (const TCommand command : {TCommand::ChoiceRect, TCommand::User, TCommand::About}) {
            test::TOnNextModal onModal([&](QWidget* modal) {
                walk(*modal);
                static_cast<QDialog*>(modal)->reject();
            });
            form.Execute(command);
            EXPECT_TRUE(onModal.Seen);
        }

        // What the scripted desktop was asked and told.
        QWidget box;
        box.setObjectName(QStringLiteral("QuestionsAndMessages"));
        std::vector<TShown> said;
        for (const std::string& q : services.Questions)
            said.push_back({"question", QString::fromStdString(q)});
        for (const std::string& m : services.Messages)
            said.push_back({"message box", QString::fromStdString(m)});
        look(box, said);

        // A real question box: its title and Qt's own Yes and No.
        {
            TQtPlatformServices real;
            real.SetDialogParent(&form);
            test::TOnNextModal onModal([&](QWidget* modal) {
                walk(*modal);
                static_cast<QMessageBox*>(modal)->done(QMessageBox::No);
            });
            EXPECT_FALSE(real.AskYesNo(services.Questions.front(), TQuestionKind::Confirmation));
            EXPECT_TRUE(onModal.Seen);
        }

        THelpWindow help;
        for (const char* topic :
             {"CONTENTS", "play", "buttons", "shapes", "answers", "analysis", "files"}) {
            help.OpenTopic(QString::fromLatin1(topic));
            ASSERT_EQ(help.Browser()->source().toString().contains(QStringLiteral("/en/")),
                      ChosenLanguage() == TLanguage::English);
            walk(help);
        }
        help.close();

        form.Execute(TCommand::NewSet); // the question, then a fresh board
        walk(form);
        services.DefaultAnswer = false;
        form.Execute(TCommand::Quit); // asked, and staying
    }

    std::unique_ptr<TBracketingTranslator> Bracketing;
};

TEST_F(EnglishWindows, NoJapaneseLeftAndEveryTextFits) {
    int texts = 0;
    bool statusLine = false, remark = false;
    WalkEverything([&](QWidget& window, const std::vector<TShown>& shown) {
        for (const TShown& s : shown) {
            ++texts;
            if (s.Where.find("TStatusLine") != std::string::npos && !s.Text.isEmpty())
                statusLine = true;
            if (s.Where.find("MsgPanel") != std::string::npos && !s.Text.isEmpty()) remark = true;
            EXPECT_FALSE(HasJapanese(s.Text)) << s.Where << ": " << s.Text.toStdString();
        }
        for (const std::string& narrow : TooNarrow(window)) ADD_FAILURE() << narrow;
    });
    EXPECT_GT(texts, 100);
    EXPECT_TRUE(statusLine); // the walk reached them
    EXPECT_TRUE(remark);
}

// In both languages, every menu, submenu and context menu and every window of
// the walk (the main window with its menu bar, the viewers, the dialogs, the
// question box, the help) has a letter for each entry and control that needs
// one, and no two of one place share a letter.
TEST_F(EnglishWindows, EveryMenuAndWindowHasLettersOfItsOwn) {
    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
        SCOPED_TRACE(LanguageCode(language));
        UseLanguage(*qApp, language);
        int places = 0;
        std::set<std::string> windows;
        WalkEverything([&](QWidget& window, const std::vector<TShown>&) {
            windows.insert(window.metaObject()->className());
            for (const std::string& fault : LetterFaults(window, &places)) ADD_FAILURE() << fault;
        });
        EXPECT_GT(places, 40);
        for (const char* kind :
             {"zz::TMainForm", "zz::TShapeViewer", "zz::TAnswerViewer", "zz::TRectDlg",
              "zz::TUserDlg", "zz::TAboutBox", "QMessageBox", "zz::THelpWindow"})
            EXPECT_TRUE(windows.count(kind)) << kind << " was not walked";
    }
}

// The English View menu reaches each of its entries by its letter: Alt+V,
// then L is the completed shapes and G the language's submenu.
TEST_F(EnglishWindows, TheViewMenusLettersReachTheirEntries) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    std::vector<TCommand> requested;
    QObject::connect(&form, &TMainForm::CommandRequested,
                     [&](TCommand c) { requested.push_back(c); });
    QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::AltModifier);
    QWidget* view = QApplication::activePopupWidget();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_L);
    EXPECT_EQ(requested, std::vector<TCommand>{TCommand::ToggleShapeViewer});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::AltModifier);
    view = QApplication::activePopupWidget();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_G);
    QWidget* languages = QApplication::activePopupWidget();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->objectName(), QStringLiteral("mnuLanguageMenu"));
    QTest::keyClick(languages, Qt::Key_Escape);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The words drawn into the pictures: the board picture's orientation panel
// carries the English caption, and nothing else of the pictures changes.
TEST_F(EnglishWindows, ThePicturesCarryTheEnglishWords) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    const QImage english = BoardPictureOf(form)->Image().copy();
    EXPECT_EQ(english, Pictures().BoardPicture);
    const QImage panel = Pictures().EmptyPanel;
    UseLanguage(*qApp, TLanguage::Japanese);
    TMainForm japaneseForm(services);
    const QImage japanese = BoardPictureOf(japaneseForm)->Image();
    ASSERT_EQ(english.size(), japanese.size());
    EXPECT_NE(english, japanese);
    // Only the panel's caption band differs (the panel sits at the picture's
    // right; its band is the only part drawn from words).
    const QImage japanesePanel = Pictures().EmptyPanel;
    ASSERT_EQ(panel.size(), japanesePanel.size());
    int changedRows = 0;
    for (int y = 0; y < panel.height(); ++y)
        if (std::memcmp(panel.constScanLine(y), japanesePanel.constScanLine(y),
                        static_cast<std::size_t>(panel.bytesPerLine())) != 0)
            ++changedRows;
    EXPECT_GT(changedRows, 0);
    EXPECT_LT(changedRows, panel.height() / 3);
    EXPECT_EQ(PiecePictureOf(form)->Image(), PiecePictureOf(japaneseForm)->Image());
}

// The analysis saves under its own name: the English viewer shows it in
// English, and the file holds the Japanese bytes every language writes.
TEST_F(EnglishWindows, TheComputersNameIsShownInEnglishAndStoredInJapanese) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PlaceTheX(form);
    PlayTheTenBySixGame(
        form, [](int) {}, 8);
    services.Answers = {true, false}; // the first solution saved, then no more
    form.Execute(TCommand::RunAnalysis);
    const std::string bytes = test::ReadFileBytes("QUINW6_1.ANS");
    ASSERT_EQ(bytes.size(), kShapeRecordSize);
    EXPECT_EQ(bytes.substr(0, 21), std::string("\x82\x62\x82\x8F\x82\x8D\x81\x40"
                                               "\x82\xBF\x82\xE1\x82\xF1      ",
                                               21));
    form.Execute(TCommand::ToggleShapeViewer);
    ASSERT_TRUE(form.ShapeViewer());
    EXPECT_EQ(form.ShapeViewer()->RecordAndAuthor->text().toStdString(), "No.1 / 1  By: Com-chan");
}

// The message of a switch of the status line that could not be written (a
// folder has the settings file's name) is the English one, and so is the
// completion of a game solved with a hint.
TEST_F(EnglishWindows, AFailedSwitchAndAnAssistedTimeAreToldInEnglish) {
    test::TTempDir dir;
    std::filesystem::create_directory("ZOZID32.INI");
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Execute(TCommand::ToggleStatusLine);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form.Message() == QStringLiteral("The settings could not be saved"); }, 10000))
        << form.Message().toStdString();
    EXPECT_EQ(CompletionText(83000, 1, std::nullopt, false),
              QStringLiteral("Time 1:23 (assisted, 1 hint)"));
    EXPECT_EQ(CompletionText(83000, 2, 60000, false),
              QStringLiteral("Time 1:23 (assisted, 2 hints)   Best 1:00"));
}

// Every text of the translation shown between the brackets; the count of
// them in texts.
void ExpectEveryTextWrapped(const std::vector<TShown>& shown, int& texts) {
    for (const TShown& s : shown) {
        const QString text = s.Text.trimmed();
        if (text.isEmpty() || !s.Translated) continue;
        ++texts;
        // A caption that shows its key (CaptionWithKey) has the key after the
        // translated words.
        static const QRegularExpression wrapped(QStringLiteral("^\\[.*\\]( +[A-Za-z0-9+]+)?$"));
        EXPECT_TRUE(wrapped.match(text).hasMatch()) << s.Where << ": " << text.toStdString();
    }
}

TEST_F(EnglishWindows, EveryTextPassesThroughTheTranslation) {
    UseBrackets();
    int texts = 0;
    WalkEverything(
        [&](QWidget&, const std::vector<TShown>& shown) { ExpectEveryTextWrapped(shown, texts); });
    EXPECT_GT(texts, 100);
}

// A menu bar too narrow for its titles hides the last behind an extension
// button (»): every title stays on the bar.
void ExpectEveryMenuTitleOnTheBar(QWidget& window) {
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (!bar->isVisibleTo(&window)) continue;
        for (QAction* a : bar->actions()) {
            const QRect at = bar->actionGeometry(a);
            EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at))
                << Name(&window) << " menu " << a->text().toStdString();
        }
        const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_FALSE(extension && extension->isVisibleTo(bar)) << Name(&window);
    }
}

// A language whose words are 40% longer than English: every text still
// comes through the translation, fits its place and every menu title its bar.
TEST_F(EnglishWindows, LongerWordsFitTooAndPassThroughTheTranslation) {
    UseBrackets(true);
    int texts = 0;
    WalkEverything([&](QWidget& window, const std::vector<TShown>& shown) {
        ExpectEveryTextWrapped(shown, texts);
        for (const std::string& narrow : TooNarrow(window)) ADD_FAILURE() << narrow;
        ExpectEveryMenuTitleOnTheBar(window);
    });
    EXPECT_GT(texts, 100);
}

// Each widget's place, face and tooltip, by window and widget.
std::vector<std::string> Looks(QWidget& window) {
    std::vector<std::string> out;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        const QRect g = w->geometry();
        out.push_back(Name(&window) + " / " + Name(w) + " " + std::to_string(g.x()) + "," +
                      std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
                      std::to_string(g.height()) + " " + w->font().toString().toStdString() +
                      " tip \"" + w->toolTip().toStdString() + "\"");
    }
    return out;
}

// In Japanese the fitting of texts touches nothing: every widget of the
// whole walk has the place, face and tooltip it has without it.
TEST_F(EnglishWindows, JapaneseWindowsAreAsWithoutFitting) {
    UseLanguage(*qApp, TLanguage::Japanese);
    std::vector<std::string> fitted, plain;
    WalkEverything([&](QWidget& window, const std::vector<TShown>&) {
        const std::vector<std::string> looks = Looks(window);
        fitted.insert(fitted.end(), looks.begin(), looks.end());
    });
    SetTextFitting(false); // on again at the end
    WalkEverything([&](QWidget& window, const std::vector<TShown>&) {
        const std::vector<std::string> looks = Looks(window);
        plain.insert(plain.end(), looks.begin(), looks.end());
    });
    EXPECT_GT(plain.size(), 300u);
    ASSERT_EQ(fitted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(fitted[i], plain[i]);
}

// ---- Fitting a text to its place --------------------------------------------

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { UseLanguage(*qApp, TLanguage::English); }
    void TearDown() override { UseLanguage(*qApp, TLanguage::Japanese); }

    // A label of 100 pixels in a 15-pixel face that may grow to x 150.
    QLabel* MakeLabel() {
        auto* label = new QLabel(&Window);
        label->setGeometry(10, 10, 100, 20);
        label->setFont(MinchoFont(15));
        label->setToolTip(QStringLiteral("own tip"));
        return label;
    }
    // Text that needs about pixels at 15 pixels.
    static QString TextOf(int pixels) {
        const QFontMetrics m(MinchoFont(15));
        QString text;
        while (m.horizontalAdvance(text + QLatin1Char('a')) <= pixels) text += QLatin1Char('a');
        return text;
    }
    QWidget Window;
};

// First the room beside, then a smaller face, then the tooltip; a short
// text again gets the label's own place, face and tooltip back.
TEST_F(TextFit, TakesTheRoomBesideThenASmallerFaceThenTheTooltip) {
    QLabel* label = MakeLabel();
    struct TCase {
        int Pixels;
        int Width;      // 0: the text's own, short of the room's end
        int FacePixels; // 0: smaller than its own 15
        bool Fits;
    };
    const TCase cases[] = {
        {60, 100, 15, true},                   // fits as it is
        {120, 0, 15, true},                    // grows as far as needed
        {180, 140, 0, true},                   // the whole room, a smaller face
        {800, 140, kSmallestFitPixels, false}, // even the smallest is too wide
        {40, 100, 15, true},                   // back to its own
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pixels);
        label->setText(TextOf(c.Pixels));
        FitText(*label, 150);
        EXPECT_EQ(label->x(), 10);
        if (c.Width)
            EXPECT_EQ(label->width(), c.Width);
        else
            EXPECT_EQ(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_LE(label->width(), 140);
        if (c.FacePixels)
            EXPECT_EQ(label->font().pixelSize(), c.FacePixels);
        else
            EXPECT_LT(label->font().pixelSize(), 15);
        EXPECT_EQ(TextFits(*label), c.Fits);
        // The tooltip carries the whole text only while it is cut.
        EXPECT_EQ(label->toolTip(), c.Fits ? QStringLiteral("own tip") : label->text());
    }
}

TEST_F(TextFit, TouchesNothingInJapanese) {
    UseLanguage(*qApp, TLanguage::Japanese);
    QLabel* label = MakeLabel();
    label->setText(TextOf(800));
    const QFont face = label->font();
    FitText(*label, 150);
    TipWhenCut(*label);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(label->font(), face);
    EXPECT_EQ(label->toolTip(), QStringLiteral("own tip"));
    EXPECT_FALSE(TextFits(*label));
}

// At the zoom the text fits at the window's factor, and a later change of
// the factor keeps the fitted place and face.
TEST_F(TextFit, FollowsTheZoom) {
    QLabel* label = MakeLabel();
    ScaleWindow(Window, 2);
    label->setText(TextOf(180));
    FitText(*label, 150);
    EXPECT_EQ(label->geometry(), QRect(20, 20, 280, 40));
    const int pixels = label->font().pixelSize();
    EXPECT_LT(pixels, 30);
    EXPECT_TRUE(TextFits(*label));
    ScaleWindow(Window, 1);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 140, 20));
    EXPECT_EQ(label->font().pixelSize(), pixels / 2);
    ScaleWindow(Window, 3);
    EXPECT_EQ(label->geometry(), QRect(30, 30, 420, 60));
    EXPECT_EQ(label->font().pixelSize(), pixels / 2 * 3);
}

// A button keeps to its width (a smaller, then a condensed face), a check
// box too; a group box's smaller title leaves its buttons' face as it was.
TEST_F(TextFit, ButtonsAndGroupBoxes) {
    auto* button = new QPushButton(QStringLiteral("[&Deeleetee]"), &Window);
    button->setFont(MinchoFont(15));
    button->setGeometry(0, 0, 62, 27);
    FitText(*button);
    EXPECT_EQ(button->width(), 62);
    EXPECT_EQ(button->font().pixelSize(), kSmallestFitPixels);
    EXPECT_LT(button->font().stretch(), 100); // even the smallest face was too wide
    EXPECT_TRUE(TextFits(*button));

    // A check box gives up none of its hint: its text starts after the
    // indicator, and a smaller face makes the whole of it fit.
    auto* check = new QCheckBox(QStringLiteral("Matching the board only (259)"), &Window);
    check->setFont(MinchoFont(14));
    check->setGeometry(145, 100, 190, 22);
    FitText(*check, 330);
    EXPECT_EQ(check->geometry(), QRect(145, 100, 190, 22));
    EXPECT_LT(check->font().pixelSize(), 14);
    EXPECT_LE(check->sizeHint().width(), check->width());
    EXPECT_TRUE(TextFits(*check));

    auto* box = new QGroupBox(QStringLiteral("[RReectaannglee]"), &Window);
    box->setFont(MinchoFont(18));
    box->setGeometry(0, 40, 148, 160);
    auto* radio = new QRadioButton(QStringLiteral("3x20"), box);
    radio->setGeometry(20, 30, 100, 22);
    const QFont radioFace = radio->font();
    FitText(*box);
    EXPECT_LT(box->font().pixelSize(), 18);
    EXPECT_EQ(radio->font(), radioFace);
}

// The status line narrows its own face; a line that still does not fit is
// whole in its tooltip until a line fits again.
TEST_F(TextFit, ACutStatusLineIsWholeInItsTooltip) {
    auto* line = new TStatusLine(&Window);
    line->setGeometry(0, 0, 300, TStatusLine::kHeight);
    TStatusFigures figures;
    figures.NextStep = TextOf(2000);
    line->Show(figures);
    EXPECT_FALSE(TextFits(*line));
    EXPECT_EQ(line->toolTip(), figures.NextStep);
    figures.NextStep = TextOf(100);
    line->Show(figures);
    EXPECT_TRUE(TextFits(*line));
    EXPECT_EQ(line->toolTip(), QString());
}

// Not a check: the English screenshots of the README (docs/english-*.png),
// made by tools/screenshots.sh, which runs this alone. The folder is
// ZZ_SCREENSHOT_DIR.
TEST_F(EnglishWindows, DISABLED_Screenshots) {
    const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    const auto save = [&](QWidget& w, const char* name) {
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/") + QLatin1String(name)));
    };
    test::TTempDir dir;
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    TScriptedServices services;
    services.DefaultAnswer = true;
    services.Randoms = {3, 12, 40, 1, 7, 60, 2, 9, 88, 21, 5, 0, 2};
    TMainForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PlaceTheX(form);
    PlayTheTenBySixGame(form, [&](int placed) {
        if (placed == 7) save(form, "english-main.png"); // mid-game, with a remark
    });
    form.Execute(TCommand::SaveShape);
    form.Execute(TCommand::ToggleShapeViewer);
    ASSERT_TRUE(form.ShapeViewer());
    save(*form.ShapeViewer(), "english-shapes.png");
    form.Execute(TCommand::ToggleAnswerViewer);
    ASSERT_TRUE(form.AnswerViewer());
    save(*form.AnswerViewer(), "english-answers.png");
    THelpWindow help;
    help.OpenTopic(QStringLiteral("play"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    save(help, "english-help.png");
}

// Choosing a language speaks from the next start: the settings file gets the
// key only once it is chosen.
TEST(LanguageMenu, TheChoiceIsWrittenOnlyOnceMade) {
    test::TTempDir dir;
    const auto iniText = [] {
        std::ifstream in("ZOZID32.INI", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        TScriptedServices services;
        TMainForm form(services);
        ASSERT_TRUE(LanguageActionOf(form, 0)->isChecked()); // this run's language
        form.close();
    }
    EXPECT_EQ(iniText().find("Language"), std::string::npos);
    {
        TScriptedServices services;
        TMainForm form(services);
        LanguageActionOf(form, static_cast<std::size_t>(TLanguage::English))->trigger();
        EXPECT_TRUE(LanguageActionOf(form, 1)->isChecked());
        EXPECT_EQ(form.Message(), QStringLiteral("次の起動から英語で表示します"));
        form.close();
    }
    EXPECT_NE(iniText().find("Language=en\r\n"), std::string::npos) << iniText();
    EXPECT_EQ(StartLanguage("ZOZID32.INI"), TLanguage::English);
    {
        // Read back and kept; choosing this run's language again says nothing.
        TScriptedServices services;
        TMainForm form(services);
        EXPECT_TRUE(LanguageActionOf(form, 1)->isChecked());
        LanguageActionOf(form, 0)->trigger();
        EXPECT_EQ(form.Message(), QString());
        form.close();
    }
    EXPECT_NE(iniText().find("Language=ja\r\n"), std::string::npos) << iniText();
}

} // namespace
} // namespace zz
