/*
 * Finds a window's controls, menu entries and helper objects below it and hands tests a typed
 * pointer to each. The lookups by object name end in PartOf, tool buttons going through ButtonOf
 * and most menu entries through EntryOf; NoticeOf alone searches by type. Nothing is remembered
 * between calls, and the pointers belong to the window, so they must not be deleted or used after
 * it is gone. The names are plain strings the compiler can't check: one renamed in the window has
 * to be renamed here too.
 */
#pragma once
// The main window's controls as a player finds them: by their object names
// (the names the window gives its controls and menu entries), and the parts
// of the progress by theirs. A missing one fails the test that asked.
#include "ui/change_notice.h"
#include "ui/completion_counter.h"
#include "ui/image_view.h"
#include "ui/main_form_progress.h"
#include "ui/settings.h"
#include "ui/status_line.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zz::test {

// The search goes through the whole tree below the window, and both type and name must match: a
// QAction called BtnSave would not satisfy a search for a QToolButton. EXPECT_NE is used since the
// ASSERT macros need a function returning void, so the failure is recorded but the test runs on
// with the null pointer; a caller that may meet one has to stop before using it.
template <class T> T* PartOf(const QObject& window, const QString& name) {
    T* part = window.findChild<T*>(name);
    EXPECT_NE(part, nullptr) << "no " << name.toStdString();
    return part;
}

// The two pictures and the frames of the main window.
inline TImageView* BoardPictureOf(const QObject& w) {
    return PartOf<TImageView>(w, QStringLiteral("MainImg"));
}
inline TImageView* PiecePictureOf(const QObject& w) {
    return PartOf<TImageView>(w, QStringLiteral("ImgPice"));
}
inline QFrame* PiecePanelOf(const QObject& w) {
    return PartOf<QFrame>(w, QStringLiteral("PanelPice"));
}
inline QFrame* PanelSubOf(const QObject& w) {
    return PartOf<QFrame>(w, QStringLiteral("PanelSub"));
}
inline QLabel* MessagePanelOf(const QObject& w) {
    return PartOf<QLabel>(w, QStringLiteral("MsgPanel"));
}
inline QPushButton* MirrorButtonOf(const QObject& w) {
    return PartOf<QPushButton>(w, QStringLiteral("MirrBtn"));
}

// The command buttons.
inline QToolButton* ButtonOf(const QObject& w, const char* name) {
    // The name arrives as a pointer at run time, where QStringLiteral would need a literal.
    return PartOf<QToolButton>(w, QString::fromLatin1(name));
}
inline QToolButton* RectButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnKame");
}
inline QToolButton* AboutButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnAbort");
}
inline QToolButton* HelpButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnHelp");
}
inline QToolButton* AnalysisButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnAuto");
}
inline QToolButton* UserNameButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnUty");
}
inline QToolButton* SaveButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnSave");
}
inline QToolButton* ShapesButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnLoad");
}
inline QToolButton* NewBoardButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnNew");
}
inline QToolButton* TakeBackButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnBack");
}
inline QToolButton* QuitButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnQuit");
}
// The strings don't pair up between buttons and menu: "Eturan" means the answers here but the
// shapes in ShapesActionOf, so neither may be derived from the other.
inline QToolButton* AnswersButtonOf(const QObject& w) {
    return ButtonOf(w, "BtnEturan");
}

// The menu entries.
inline QAction* EntryOf(const QObject& w, const char* name) {
    return PartOf<QAction>(w, QString::fromLatin1(name));
}
inline QAction* SaveActionOf(const QObject& w) {
    return EntryOf(w, "mnuSave");
}
inline QAction* QuitActionOf(const QObject& w) {
    return EntryOf(w, "mnuQuit");
}
inline QAction* ShapesActionOf(const QObject& w) {
    return EntryOf(w, "mnuEturan");
}
inline QAction* AnswersActionOf(const QObject& w) {
    return EntryOf(w, "mnuAnswers");
}
inline QAction* NewBoardActionOf(const QObject& w) {
    return EntryOf(w, "mnuNew");
}
inline QAction* TakeBackActionOf(const QObject& w) {
    return EntryOf(w, "mnuBack");
}
inline QAction* MirrorActionOf(const QObject& w) {
    return EntryOf(w, "mnuMirror");
}
inline QAction* RectActionOf(const QObject& w) {
    return EntryOf(w, "mnuRect");
}
inline QAction* BoardActionOf(const QObject& w) {
    return EntryOf(w, "mnuBoard");
}
inline QAction* UserNameActionOf(const QObject& w) {
    return EntryOf(w, "mnuUser");
}
inline QAction* AnalysisActionOf(const QObject& w) {
    return EntryOf(w, "mnuAuto");
}
inline QAction* ContentsActionOf(const QObject& w) {
    return EntryOf(w, "mnuMokuji");
}
inline QAction* AboutActionOf(const QObject& w) {
    return EntryOf(w, "mnuAbort");
}
inline QMenu* ViewMenuOf(const QObject& w) {
    // Asks for the QMenu itself, which EntryOf could not return as it looks for a QAction.
    return PartOf<QMenu>(w, QStringLiteral("mnuHyoji"));
}
// 表示 → 倍率 by zoom value (0 自動, 1..3).
inline QAction* ZoomActionOf(const QObject& w, int zoom) {
    // Zoom 2 looks for "mnuZoom2". The value is not range checked: a number without an entry fails
    // in PartOf.
    return zoom == 0 ? EntryOf(w, "mnuZoomAuto")
                     : PartOf<QAction>(w, QStringLiteral("mnuZoom%1").arg(zoom));
}
// 表示 → 言語 by TLanguage (0 日本語, 1 English).
inline QAction* LanguageActionOf(const QObject& w, int language) {
    // Any value but 0 gives the English entry, so a wrong number is not noticed here.
    return EntryOf(w, language == 0 ? "mnuLanguageJa" : "mnuLanguageEn");
}

// The progress and its parts, the change notice and the settings file's writer.
inline TProgress* ProgressOf(const QObject& w) {
    return PartOf<TProgress>(w, QStringLiteral("Progress"));
}
inline TStatusLine* StatusLineOf(const QObject& w) {
    return PartOf<TStatusLine>(w, QStringLiteral("StatusLine"));
}
inline THintOverlay* HintOverlayOf(const QObject& w) {
    return PartOf<THintOverlay>(w, QStringLiteral("HintOverlay"));
}
inline TCompletionCounter* CounterOf(const QObject& w) {
    return PartOf<TCompletionCounter>(w, QStringLiteral("CompletionCounter"));
}
inline QAction* StatusLineActionOf(const QObject& w) {
    return EntryOf(w, "mnuStatusLine");
}
inline QAction* HintActionOf(const QObject& w) {
    return EntryOf(w, "mnuHint");
}
inline TChangeNotice* NoticeOf(const QObject& w) {
    // No name and no expectation: without a notice this returns null and the test does not fail,
    // so the caller has to check the pointer itself.
    return w.findChild<TChangeNotice*>();
}
inline TSettingsFile* SettingsFileOf(const QObject& w) {
    return PartOf<TSettingsFile>(w, QStringLiteral("SettingsFile"));
}

} // namespace zz::test
