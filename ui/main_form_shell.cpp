// The small commands of the main window: the user name and the about box.
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/texts.h"

#include <QLabel>
#include <QLineEdit>

namespace zz {

void TMainForm::User() {
    ClearMessage();
    TUserDlg dialog(this);
    dialog.EditUser->setText(FromSjisQ(State.UserNameText()));
    dialog.EditUser->selectAll(); // typing replaces the whole name
    dialog.move(State.UserDlgPos.Left, State.UserDlgPos.Top);
    if (dialog.exec() != QDialog::Accepted) return;
    // An empty box keeps the old name and the old position.
    const QString text = dialog.EditUser->text();
    if (text.isEmpty()) return;
    SetUserName(State, ToSjisQ(text));
    State.UserDlgPos = {dialog.x(), dialog.y()};
}

void TMainForm::AboutCommand() {
    ClearMessage();
    TAboutBox box(this);
    box.ProgramIcon->setPixmap(windowIcon().pixmap(32, 32));
    box.move(State.AboutBoxPos.Left, State.AboutBoxPos.Top);
    if (box.exec() == QDialog::Accepted) State.AboutBoxPos = {box.x(), box.y()};
}

} // namespace zz
