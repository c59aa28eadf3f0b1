#include "ui/main_form.h"

#include "core/geometry.h"
#include "core/rect_config.h"
#include "ui/app_setup.h"
#include "ui/key_table.h"
#include "ui/main_form_progress.h"
#include "ui/show_all.h"
#include "ui/show_pat.h"
#include "ui/texts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>

namespace zz {
namespace {

constexpr int kClientWidth = geo::kClientWidth;
constexpr int kClientHeight = geo::kClientHeight;

// The menu bar's look without its Alt-key mode. In that mode (a lone Alt, or
// a menu closed by Escape) the bar keeps the keyboard focus, as this window
// has no control that would take it back: the bar then reads F and V as its
// menus' letters and Escape, the arrows and Enter for itself, until the end.
// Without it a closed menu leaves every key to the game at once; the menus
// still open with their Alt keys.
class TMenuBarStyle : public QProxyStyle {
public:
    TMenuBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TMainForm::TMainForm(TPlatformServices& services, QWidget* parent)
    : QMainWindow(parent), Services(services) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(MinchoFont(17));
    CreateControls();
    CreateMenu();
    ShowStartPictures();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // Fixed in size: minimum and maximum are one, so a window manager offers
    // no maximise button (the flags above ask for none either).
    setFixedSize(sizeHint());
    FormCreate();
    Progress = new TProgress(*this, Services);
    // At the zoom of the settings, or the largest that fits the screen.
    UpdateZoom();
}

// The viewers go while the game they show still exists; as child windows Qt
// would delete them only after this window's fields are gone.
TMainForm::~TMainForm() {
    delete Progress;
    Progress = nullptr;
    delete ShowPat;
    delete ShowAll;
}

int TMainForm::ShapeViewerOpen() const {
    return ShowPat ? 1 : 0;
}
int TMainForm::AnswerViewerOpen() const {
    return ShowAll ? 1 : 0;
}

QToolButton* TMainForm::AddButton(const char* name, int left, const QString& hint,
                                  TCommand command) {
    auto* button = new QToolButton(PanelSub);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 2, 32, 32);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, command] { Execute(command); });
    return button;
}

void TMainForm::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    setCentralWidget(client);

    MainImg = new TImageView(QSize(geo::kMainWidth, geo::kMainHeight), client);
    MainImg->setObjectName(QStringLiteral("MainImg"));
    MainImg->move(0, 0);
    MainImg->setMouseTracking(true); // a dragged piece follows the mouse without a button held
    connect(MainImg, &TImageView::MouseDown, this, &TMainForm::MainImgMouseDown);
    connect(MainImg, &TImageView::MouseDoubleClick, this, &TMainForm::MainImgDoubleClick);
    connect(MainImg, &TImageView::MouseMove, this, &TMainForm::MainImgMouseMove);
    connect(MainImg, &TImageView::MouseUp, this, &TMainForm::MainImgMouseUp);

    PanelPice = new QFrame(client);
    PanelPice->setObjectName(QStringLiteral("PanelPice"));
    PanelPice->setGeometry(kClientWidth - 34, 0, 34, 332);
    PanelPice->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ImgPice = new TImageView(QSize(geo::kPaletteWidth, geo::kPaletteHeight), PanelPice);
    ImgPice->setObjectName(QStringLiteral("ImgPice"));
    ImgPice->move(2, 1);
    ImgPice->setToolTip(QStringLiteral("駒を選択 (キー N Y V L U W F Z T P I)"));
    connect(ImgPice, &TImageView::MouseDown, this, &TMainForm::ImgPiceMouseDown);
    connect(ImgPice, &TImageView::MouseDoubleClick, this, &TMainForm::ImgPiceMouseDown);
    connect(ImgPice, &TImageView::MouseUp, this, &TMainForm::ImgPiceMouseUp);

    PanelSub = new QFrame(client);
    PanelSub->setObjectName(QStringLiteral("PanelSub"));
    PanelSub->setGeometry(0, kClientHeight - 36, kClientWidth, 36);
    PanelSub->setFrameStyle(QFrame::NoFrame);
    PanelSub->setFont(PMinchoFont(19));

    MsgPanel = new QLabel(PanelSub);
    MsgPanel->setObjectName(QStringLiteral("MsgPanel"));
    MsgPanel->setGeometry(1, 2, 308, 32);
    MsgPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MsgPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MsgPanel->setTextFormat(Qt::PlainText);
    MsgPanel->setFont(MinchoFont(15));
    MsgPanel->setToolTip(QStringLiteral("訳のわからんＭＳＧ"));

    BtnKame = AddButton("BtnKame", 310, QStringLiteral("長方形選択"), TCommand::ChoiceRect);
    BtnAbort = AddButton("BtnAbort", 342, QStringLiteral("バージョン情報"), TCommand::About);
    BtnHelp = AddButton("BtnHelp", 374, QStringLiteral("ヘルプ"), TCommand::Help);
    BtnAuto = AddButton("BtnAuto", 406, QStringLiteral("自動解析"), TCommand::RunAnalysis);
    BtnUty = AddButton("BtnUty", 438, QStringLiteral("作成者名変更"), TCommand::User);
    BtnSave = AddButton("BtnSave", 470, QStringLiteral("完成形保存"), TCommand::SaveShape);
    BtnLoad = AddButton("BtnLoad", 502, QStringLiteral("完成形閲覧"), TCommand::ToggleShapeViewer);
    BtnNew = AddButton("BtnNew", 534, QStringLiteral("初期表示"), TCommand::NewSet);
    BtnBack = AddButton("BtnBack", 566, QStringLiteral("前に置いた駒削除 (Backspace, Ctrl+Z)"),
                        TCommand::TakeBack);
    BtnQuit = AddButton("BtnQuit", 598, QStringLiteral("アプリ終了"), TCommand::Quit);

    // Two controls lie over the board picture.
    BtnEturan = new QToolButton(client);
    BtnEturan->setObjectName(QStringLiteral("BtnEturan"));
    BtnEturan->setGeometry(16, 288, 32, 32);
    BtnEturan->setToolTip(QStringLiteral("全回答閲覧"));
    BtnEturan->setFocusPolicy(Qt::NoFocus);
    connect(BtnEturan, &QToolButton::clicked, this,
            [this] { Execute(TCommand::ToggleAnswerViewer); });

    MirrBtn = new QPushButton(QStringLiteral("左右反転"), client);
    MirrBtn->setObjectName(QStringLiteral("MirrBtn"));
    MirrBtn->setGeometry(16, 248, 97, 33);
    MirrBtn->setFocusPolicy(Qt::NoFocus);
    MirrBtn->hide();
    connect(MirrBtn, &QPushButton::clicked, this, [this] { Execute(TCommand::Mirror); });
}

void TMainForm::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);
    auto* barStyle = new TMenuBarStyle;
    barStyle->setParent(bar);
    bar->setStyle(barStyle);

    auto entry = [this](QMenu* menu, const char* name, const QString& caption, TCommand command) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = entry(file, "mnuSave", QStringLiteral("完成形保存(&S)..."), TCommand::SaveShape);
    separator(file, "N1");
    mnuQuit = entry(file, "mnuQuit", QStringLiteral("終了(&X)"), TCommand::Quit);

    QMenu* view = bar->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuHyoji"));
    mnuView = view;
    mnuEturan =
        entry(view, "mnuEturan", QStringLiteral("完成形閲覧(&L)..."), TCommand::ToggleShapeViewer);
    mnuAnswers = entry(view, "mnuAnswers", QStringLiteral("全回答閲覧(&A)..."),
                       TCommand::ToggleAnswerViewer);
    separator(view, "N3");
    mnuNew = entry(view, "mnuNew", QStringLiteral("盤のクリア(&C)..."), TCommand::NewSet);
    mnuBack = entry(view, "mnuBack", QStringLiteral("前に置いた駒削除(&B)"), TCommand::TakeBack);
    mnuMirror = entry(view, "mnuMirror", QStringLiteral("左右反転(&M)"), TCommand::Mirror);
    mnuMirror->setEnabled(false); // as its button, shown after a start on a mirror axis
    QMenu* viewMenu = bar->findChild<QMenu*>(QStringLiteral("mnuView"));
    CreateZoomMenu(viewMenu ? viewMenu : view);

    QMenu* option = bar->addMenu(QStringLiteral("オプション(&O)"));
    option->setObjectName(QStringLiteral("mnuOption"));
    mnuRect = entry(option, "mnuRect", QStringLiteral("長方形選択(&R)..."), TCommand::ChoiceRect);
    mnuUser = entry(option, "mnuUser", QStringLiteral("ユーザー名変更(&N)..."), TCommand::User);
    mnuAuto = entry(option, "mnuAuto", QStringLiteral("自動解析(&A)..."), TCommand::RunAnalysis);

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuMokuji =
        entry(help, "mnuMokuji", QStringLiteral("目次(&C)...             F1"), TCommand::Help);
    separator(help, "N2");
    mnuAbort = entry(help, "mnuAbort", QStringLiteral("バージョン情報(&A)..."), TCommand::About);

    BindCommandKeys();
}

// The command keys of the key table. An entry takes its key as its shortcut,
// which the menu shows beside it; the captions of 目次 and ヒント carry
// theirs in the text, so their keys are window shortcuts; the keys read with
// the keys of play are only shown.
void TMainForm::BindCommandKeys() {
    auto entryOf = [this](TCommand command) -> QAction* {
        switch (command) {
        case TCommand::SaveShape:
            return mnuSave;
        case TCommand::Quit:
            return mnuQuit;
        case TCommand::ToggleShapeViewer:
            return mnuEturan;
        case TCommand::ToggleAnswerViewer:
            return mnuAnswers;
        case TCommand::NewSet:
            return mnuNew;
        case TCommand::TakeBack:
            return mnuBack;
        case TCommand::Mirror:
            return mnuMirror;
        case TCommand::ChoiceRect:
            return mnuRect;
        case TCommand::User:
            return mnuUser;
        case TCommand::RunAnalysis:
            return mnuAuto;
        case TCommand::About:
            return mnuAbort;
        default:
            return nullptr; // 目次 and ヒント show their keys in their captions
        }
    };
    for (const TCommandKey& k : kCommandKeys) {
        const QKeySequence key(QString::fromLatin1(k.Key));
        QAction* action = entryOf(k.Command);
        if (k.Route == TKeyRoute::PlayKey) {
            // Shown once, the first key: the menu's column of keys has room for one.
            if (action && !action->text().contains(u'\t'))
                action->setText(action->text() + u'\t' + QString::fromLatin1(k.Key));
            continue;
        }
        if (action) {
            action->setShortcuts(action->shortcuts() << key);
            continue;
        }
        auto* shortcut = new QShortcut(key, this);
        shortcut->setObjectName(QStringLiteral("Key_") + QString::fromLatin1(k.Key));
        const TCommand command = k.Command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { Execute(command); });
    }
}

void TMainForm::ShowMirrorButton(const QString& caption) {
    MirrBtn->setText(caption);
    MirrBtn->show();
    mnuMirror->setText(caption + QStringLiteral("(&M)"));
    mnuMirror->setEnabled(true);
}

void TMainForm::HideMirrorButton() {
    MirrBtn->hide();
    mnuMirror->setEnabled(false);
}

// 表示 → 倍率: one checked entry of four; the choice applies at once
// (main_form_zoom.cpp).
void TMainForm::CreateZoomMenu(QMenu* view) {
    view->addSeparator()->setObjectName(QStringLiteral("N5"));
    QMenu* zoom = view->addMenu(QStringLiteral("倍率(&Z)"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    auto* group = new QActionGroup(zoom);
    const QString captions[] = {QStringLiteral("自動(&A)"), QStringLiteral("×1(&1)"),
                                QStringLiteral("×2(&2)"), QStringLiteral("×3(&3)")};
    for (int z = 0; z < 4; ++z) {
        QAction* action = zoom->addAction(captions[z]);
        action->setObjectName(z == 0 ? QStringLiteral("mnuZoomAuto")
                                     : QStringLiteral("mnuZoom%1").arg(z));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, z] { ChooseZoom(z); });
        mnuZoom[static_cast<std::size_t>(z)] = action;
    }
}

void TMainForm::FormCreate() {
    LoadSettings();
    State.RectKind = 6;
    InitRectangle(State);
    State.PieceColours = kDefaultPieceColours;
    State.XOnMiddleColumn = 0;
    State.XOnMiddleRow = 0;
    ResetPlay(Play, State);
    SetMessage(QStringLiteral("駒Ｘを置く位置を＊から選択して下さい。"));
}

void TMainForm::SetMessage(const QString& text) {
    // The panel's face at 15 pixels holds every message of play; a longer
    // one (a file's name in it) is drawn a pixel smaller at a time until it
    // fits whole, so its end is never cut off.
    constexpr int kPanelPixels = 15, kSmallestPixels = 9;
    QFont font = MinchoFont(kPanelPixels);
    // QLabel indents a framed label's text by half an x.
    const auto room = [&](const QFontMetrics& m) {
        return MsgPanel->contentsRect().width() - m.horizontalAdvance(QLatin1Char('x')) / 2;
    };
    for (int pixels = kPanelPixels; pixels > kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= room(metrics)) break;
    }
    MsgPanel->setFont(font);
    MsgPanel->setText(text);
}
void TMainForm::SetMessageSjis(const std::string& sjis) {
    SetMessage(FromSjisQ(sjis));
}
QString TMainForm::Message() const {
    return MsgPanel->text();
}

void TMainForm::Execute(TCommand command) {
    emit CommandRequested(command);
    if (!CommandActs(command, Play)) return;
    switch (command) {
    case TCommand::ChoiceRect:
        ChoiceRect();
        break;
    case TCommand::NewSet:
        NewSet();
        break;
    case TCommand::About:
        AboutCommand();
        break;
    case TCommand::User:
        User();
        break;
    case TCommand::Help:
        HelpCommand();
        break;
    case TCommand::Quit:
        QuitCommand();
        break;
    case TCommand::RunAnalysis:
        RunAnalysis();
        break;
    case TCommand::SaveShape:
        SaveShape();
        break;
    case TCommand::ToggleShapeViewer:
        ToggleShapeViewer();
        break;
    case TCommand::ToggleAnswerViewer:
        ToggleAnswerViewer();
        break;
    case TCommand::TakeBack:
        BtnBackClick();
        break;
    case TCommand::Mirror:
        MirrBtnClick();
        break;
    case TCommand::Hint:
        Progress->ShowHint();
        break;
    case TCommand::ToggleStatusLine:
        Progress->ToggleStatusLine();
        break;
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    SaveSettings();
    event->accept();
}

void TMainForm::HelpCommand() {
    Services.OpenHelp("CONTENTS");
}

void TMainForm::QuitCommand() {
    if (Services.AskYesNo("もう止めちゃうの？", TQuestionKind::Information)) close();
}

} // namespace zz
