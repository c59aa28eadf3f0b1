#include "ui/dialogs.h"

#include "ui/app_setup.h"
#include "ui/text_fit.h"
#include "ui/texts.h"
#include "zz_version.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace zz {
namespace {

// A fixed-size dialog with a title and a close box only, sized by its client
// area (the program's icon comes from the application).
void SetUpDialog(QDialog* dialog, const char* name, const QString& caption, int width, int height) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(width, height);
}

// The least room kept between a text grown into free room and what is beside it.
constexpr int kGap = 6;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

TRectDlg::TRectDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "RectDlg", tr("新長方形選択"), 298, 192);
    setFont(MinchoFont(17));
    GroupBox1 = new QGroupBox(tr("長方形選択"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 10, 148, 167);
    GroupBox1->setFont(MinchoFont(18));
    auto radio = [this](const char* name, const QString& caption, QRect geometry) {
        auto* b = new QRadioButton(caption, GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        return b;
    };
    RBtn3 = radio("RBtn3", tr("３＊２０"), {20, 29, 108, 22});
    RBtn4 = radio("RBtn4", tr("４＊１５"), {20, 65, 108, 21});
    RBtn5 = radio("RBtn5", tr("５＊１２"), {20, 101, 108, 21});
    RBtn6 = radio("RBtn6", tr("６＊１０"), {20, 137, 108, 21});
    BtnCan = Button(this, "BtnCan", tr("取消(&C)"), {176, 49, 109, 40});
    BtnOk = Button(this, "BtnOk", tr("決定(&O)"), {176, 137, 109, 40});
    BtnOk->setDefault(true);
    connect(BtnCan, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    // The box's title may take the room before the buttons.
    FitText(*GroupBox1, BtnCan->x() - kGap);
    for (QWidget* w : {RBtn3, RBtn4, RBtn5, RBtn6}) FitText(*w, GroupBox1->width() - kGap);
    for (QWidget* w : {BtnCan, BtnOk}) FitText(*w);

    // The four sizes by keys, with their captions as they are: the number of
    // rows (3 to 6), with or without Alt, chooses the size and takes the
    // focus there (the button's letter, so its shortcuts are its own). On the
    // checked size the arrows choose the next one (the radio buttons' own
    // keys), and Tab reaches only the checked size.
    QRadioButton* buttons[] = {RBtn3, RBtn4, RBtn5, RBtn6};
    for (int k = 0; k < 4; ++k) {
        QRadioButton* b = buttons[k];
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_3 + k),
              QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_3 + k))}) {
            auto* shortcut = new QShortcut(key, b);
            connect(shortcut, &QShortcut::activated, b, [b] {
                b->setChecked(true);
                b->setFocus(Qt::ShortcutFocusReason);
            });
        }
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QRadioButton::toggled, b,
                [b](bool on) { b->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
    }
}

// The focus starts on the checked size.
void TRectDlg::CheckKind(int kind) {
    QRadioButton* buttons[] = {RBtn3, RBtn4, RBtn5, RBtn6};
    for (QRadioButton* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (kind >= 3 && kind <= 6) {
        buttons[kind - 3]->setChecked(true);
        buttons[kind - 3]->setFocus();
    }
}

int TRectDlg::CheckedKind() const {
    if (RBtn3->isChecked()) return 3;
    if (RBtn4->isChecked()) return 4;
    if (RBtn5->isChecked()) return 5;
    return 6;
}

TUserDlg::TUserDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "UserDlg", tr("ユーザー名変更"), 259, 92);
    setFont(MinchoFont(15));
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(green);
    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(8, 11, 241, 24);
    EditUser->setFont(MinchoFont(16));
    QPalette edit = EditUser->palette(); // the box keeps its own white face
    edit.setColor(QPalette::Base, Qt::white);
    edit.setColor(QPalette::Window, Qt::white);
    EditUser->setPalette(edit);
    BtnOk = Button(this, "BtnOk", tr("決定(&O)"), {64, 46, 89, 33});
    BtnCan = Button(this, "BtnCan", tr("中止(&C)"), {160, 46, 89, 33});
    BtnOk->setDefault(true);
    LblBytes = new QLabel(this);
    LblBytes->setObjectName(QStringLiteral("LblBytes"));
    LblBytes->setGeometry(8, 46, 52, 33);
    LblBytes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblBytes->setToolTip(tr("名前に使うバイト数（最大 20）"));
    QPalette white = LblBytes->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    LblBytes->setPalette(white);
    auto count = [this](const QString& text) {
        LblBytes->setText(tr("%1/20").arg(ToSjisQ(text).size()));
        FitText(*LblBytes);
    };
    count(QString());
    connect(EditUser, &QLineEdit::textChanged, this, count);
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (!CanAccept || CanAccept(EditUser->text())) accept();
    });
    connect(BtnCan, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {BtnOk, BtnCan}) FitText(*w);
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "AboutBox", tr("バージョン情報"), 356, 200);
    setFont(SystemFont(16));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(6, 6, 347, 147);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(13, 13, 40, 40);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    auto label = [this](const char* name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setTextFormat(Qt::PlainText);
        l->setFont(MinchoFont(17));
        QPalette black = l->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(black);
        return l;
    };
    ProductName = label("ProductName", AppTitle(), {71, 11, 263, 24});
    Version = label("Version", tr("Version %1").arg(QStringLiteral(ZZ_VERSION)), {71, 44, 263, 24});
    Copyright = label("Copyright", tr("© 2026 Zozid32 開発チーム"), {13, 79, 324, 24});
    Comments = label("Comments", tr("パズルファンに捧ぐ"), {13, 112, 324, 24});
    Comments->setWordWrap(true);

    OKButton = Button(this, "OKButton", tr("OK"), {123, 156, 102, 37});
    OKButton->setFont(MinchoFont(17));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // The labels may take the panel's width but for its frame and a gap.
    for (QWidget* w : {ProductName, Version, Copyright})
        FitText(*w, Panel1->width() - Panel1->frameWidth() - kGap);
    FitText(*OKButton);
}

} // namespace zz
