#pragma once
// The three modal dialogs of the main window: the rectangle choice, the user
// name and the about box. They only show and collect; the main window's
// commands read them when they close.
#include <QDialog>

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

    QLineEdit* EditUser;
    QPushButton* BtnOk;
    QPushButton* BtnCan;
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
