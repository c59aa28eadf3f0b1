// The language of the windows (表示 → 言語): decided once at start, from the
// player's choice in the settings file or else the desktop's locale; a new
// choice is kept in the settings file and speaks from the next start.
#include "ui/app_setup.h"
#include "ui/language.h"
#include "ui/main_form.h"

#include <QActionGroup>

namespace zz {

void TMainForm::CreateLanguageMenu(QMenu* view) {
    // The caption names itself in English too, so that a player who reads no
    // Japanese finds it in the Japanese menu.
    QMenu* menu = view->addMenu(tr("言語 / Language(&G)"));
    menu->setObjectName(QStringLiteral("mnuLanguageMenu"));
    auto* group = new QActionGroup(menu);
    const struct {
        TLanguage Language;
        QString Caption;
        const char* Name;
    } entries[] = {{TLanguage::Japanese, tr("日本語(&J)"), "mnuLanguageJa"},
                   {TLanguage::English, tr("English(&E)"), "mnuLanguageEn"}};
    for (const auto& e : entries) {
        QAction* action = menu->addAction(e.Caption);
        action->setObjectName(QString::fromLatin1(e.Name));
        action->setCheckable(true);
        action->setChecked(e.Language == ChosenLanguage());
        group->addAction(action);
        const TLanguage language = e.Language;
        connect(action, &QAction::triggered, this, [this, language] { ChooseLanguage(language); });
        mnuLanguage[static_cast<std::size_t>(e.Language)] = action;
    }
}

// The pictures' words stay as they were drawn at start (what the pictures
// show, Drawn, stays true): the choice speaks from the next start.
void TMainForm::ChooseLanguage(TLanguage language) {
    LanguageSetting = language;
    mnuLanguage[static_cast<std::size_t>(language)]->setChecked(true);
    SettingsChanged();
    if (language == ChosenLanguage())
        ClearMessage();
    else
        SetMessage(language == TLanguage::English ? tr("次の起動から英語で表示します")
                                                  : tr("次の起動から日本語で表示します"));
}

} // namespace zz
