#pragma once
// The three modal dialogs of the main window: the rectangle choice, the user
// name and the about box. They only show and collect; the main window's
// commands read them when they close.
#include <QDialog>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zz {

class TRectDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRectDlg(QWidget* parent);
    // Unchecks all four, then checks the one of kind (3..6).
    void CheckKind(int kind);
    // The kind of the first checked button in the order 3, 4, 5, 6 (6 when none).
    int CheckedKind() const;

    QGroupBox* GroupBox1;
    QRadioButton* RBtn3;
    QRadioButton* RBtn4;
    QRadioButton* RBtn5;
    QRadioButton* RBtn6;
    QPushButton* BtnCan;
    QPushButton* BtnOk;
};

class TUserDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUserDlg(QWidget* parent);

    // Asked when the confirming button is pressed: the dialog closes as
    // confirmed only when it returns true (none set: always).
    std::function<bool(const QString&)> CanAccept;

    QLineEdit* EditUser;
    QPushButton* BtnOk;
    QPushButton* BtnCan;
    // How many of the name's 20 Shift_JIS bytes the text takes, "n/20".
    QLabel* LblBytes;
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
};

} // namespace zz
