#include "ui/main_form.h"

#include "core/geometry.h"
#include "core/xstart.h"
#include "draw/drawing.h"
#include "ui/answer_viewer.h"
#include "ui/app_setup.h"
#include "ui/change_notice.h"
#include "ui/collection_view.h"
#include "ui/key_table.h"
#include "ui/main_form_progress.h"
#include "ui/search_watch.h"
#include "ui/shape_viewer.h"
#include "ui/text_fit.h"
#include "ui/texts.h"
#include "ui/viewer_keys.h"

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

using geo::kClientHeight, geo::kClientWidth;

// The menu bar's look without its Alt-key mode. In that mode (a lone Alt, or
// a menu closed by Escape) the bar keeps the keyboard focus, as this window
// has no control that would take it back: the bar then reads F and V as its
// menus' letters and Escape, the arrows and Enter for itself, until the end.
// Without it a closed menu leaves every key to the game at once; the menus
// still open with their Alt keys.
class TMenuBarStyle : public QProxyStyle {
public:
    TMenuBarStyle() : QProxyStyle(QStyleFactory::create(DesktopStyleName())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A control's geometry in its parent: its place in the client area less the
// parent's corner there.
QRect PlaceIn(const TRect& parent, const TRect& place) {
    return QRect(place.Left - parent.Left, place.Top - parent.Top, place.Width(), place.Height());
}

} // namespace

TMainForm::TMainForm(TPlatformServices& services, QWidget* parent, TMaking making)
    : QMainWindow(parent), Services(services) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(MinchoFont(17));
    CreateControls();
    CreateMenu();
    if (making == TMaking::TextLater) {
        // Shown at the size the layout will have, the menu bar hidden until
        // FinishStart (a shown menu bar lays out its entries in its font),
        // and the pictures given then, when the window is on the screen.
        TextPending = true;
        menuBar()->hide();
        setFixedSize(kClientWidth, kClientHeight + kMenuBarHeight);
    } else {
        ShowStartPictures();
        LayOut();
    }
    FormCreate();
    Notice = new TChangeNotice(this);
    connect(this, &TMainForm::BoardChanged, Notice, [this] { Notice->Post(kBoardChange); });
    connect(this, &TMainForm::ModeChanged, Notice, [this] { Notice->Post(kModeChange); });
    CreateProgress();
    // A window that starts scaled is laid out first: the scaling measures it.
    if (TextPending) {
        const std::optional<TZoomFit> fit = ZoomFit();
        if (fit && fit->Zoom != 1) FinishStart();
    }
    // At the zoom of the settings, or the largest that fits the screen, and
    // on the screen at the size it is shown at (the status line and the zoom
    // included), so that nothing changes its size or place once it is mapped.
    RefitToScreen();
}

// The progress gets the parts it works with; what it wants of this window
// comes back as its signals, and the settings file stays this window's.
void TMainForm::CreateProgress() {
    const TProgressParts parts{State,         Play,      *this,  *centralWidget(),
                               *BoardPicture, *ViewMenu, *Notice};
    Progress = new TProgress(parts, Services, this);
    connect(Progress, &TProgress::CommandRequested, this, &TMainForm::Execute);
    connect(Progress, &TProgress::Say, this, &TMainForm::SetMessage);
    connect(Progress, &TProgress::GameAreaResized, this, &TMainForm::GameAreaResized);
    connect(Progress, &TProgress::StatusLineSwitched, this, [this](bool on) {
        // The window grew or shrank: the zoom may no longer fit (or fit
        // again), and a window near the screen's bottom edge would reach past it.
        RefitToScreen();
        WriteStatusLineSwitch(on);
    });
    connect(Progress, &TProgress::BestTimeToWrite, this, &TMainForm::WriteBestTime);
    connect(SettingsFile, &TSettingsFile::Written, this, &TMainForm::SettingsWritten);
    if (StatusLineStored()) Progress->SetStatusLine(true);
}

void TMainForm::LayOut() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // Fixed in size: minimum and maximum are one, so a window manager offers
    // no maximise button (the flags above ask for none either).
    setFixedSize(sizeHint());
}

void TMainForm::FinishStart() {
    if (!TextPending) return;
    TextPending = false;
    ShowStartPictures();
    menuBar()->show();
    LayOut();
    SetMessage(Message());
}

// The viewers go while the game they show still exists; as child windows Qt
// would delete them only after this window's fields are gone.
TMainForm::~TMainForm() {
    delete Watch; // before the parts its signals reach
    delete Progress;
    Progress = nullptr;
    delete ShowPat;
    delete ShowAll;
    delete Collection;
}

TShapeViewer* TMainForm::ShapeViewer() const {
    return ShowPat;
}
TAnswerViewer* TMainForm::AnswerViewer() const {
    return ShowAll;
}
TCollectionView* TMainForm::CollectionView() const {
    return Collection;
}

// Button `place` of the row (geo::kRectButton ...).
QToolButton* TMainForm::AddButton(const char* name, int place, const QString& hint,
                                  TCommand command) {
    auto* button = new QToolButton(PanelSub);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(PlaceIn(geo::kButtonRow, geo::ButtonRect(place)));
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

    BoardPicture = new TImageView(QSize(geo::kMainWidth, geo::kMainHeight), client);
    BoardPicture->setObjectName(QStringLiteral("MainImg"));
    BoardPicture->move(geo::kBoardPicture.Left, geo::kBoardPicture.Top);
    BoardPicture->setMouseTracking(true); // a dragged piece follows the mouse without a button held
    connect(BoardPicture, &TImageView::MouseDown, this, &TMainForm::BoardPictureMouseDown);
    connect(BoardPicture, &TImageView::MouseDoubleClick, this, &TMainForm::BoardPictureDoubleClick);
    connect(BoardPicture, &TImageView::MouseMove, this, &TMainForm::BoardPictureMouseMove);
    connect(BoardPicture, &TImageView::MouseUp, this, &TMainForm::BoardPictureMouseUp);

    PiecePanel = new QFrame(client);
    PiecePanel->setObjectName(QStringLiteral("PanelPice"));
    PiecePanel->setGeometry(ToQRect(geo::kPalettePanel));
    PiecePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PiecePicture = new TImageView(QSize(geo::kPaletteWidth, geo::kPaletteHeight), PiecePanel);
    PiecePicture->setObjectName(QStringLiteral("ImgPice"));
    PiecePicture->move(geo::kPaletteOrigin.X - geo::kPalettePanel.Left,
                       geo::kPaletteOrigin.Y - geo::kPalettePanel.Top);
    PiecePicture->setToolTip(tr("駒を選択 (キー %1)").arg(QString::fromLatin1(kPieceKeys.data())));
    connect(PiecePicture, &TImageView::MouseDown, this, &TMainForm::PiecePictureMouseDown);
    connect(PiecePicture, &TImageView::MouseDoubleClick, this, &TMainForm::PiecePictureMouseDown);
    connect(PiecePicture, &TImageView::MouseUp, this, &TMainForm::PiecePictureMouseUp);

    PanelSub = new QFrame(client);
    PanelSub->setObjectName(QStringLiteral("PanelSub"));
    PanelSub->setGeometry(ToQRect(geo::kButtonRow));
    PanelSub->setFrameStyle(QFrame::NoFrame);
    PanelSub->setFont(PMinchoFont(19));

    MessagePanel = new QLabel(PanelSub);
    MessagePanel->setObjectName(QStringLiteral("MsgPanel"));
    MessagePanel->setGeometry(PlaceIn(geo::kButtonRow, geo::kMessagePanel));
    MessagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MessagePanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessagePanel->setTextFormat(Qt::PlainText);
    MessagePanel->setFont(MinchoFont(15));
    MessagePanel->setToolTip(tr("訳のわからんＭＳＧ"));

    RectButton = AddButton("BtnKame", geo::kRectButton, tr("長方形選択"), TCommand::ChoiceRect);
    AboutButton = AddButton("BtnAbort", geo::kAboutButton, tr("バージョン情報"), TCommand::About);
    HelpButton = AddButton("BtnHelp", geo::kHelpButton, tr("ヘルプ"), TCommand::Help);
    AnalysisButton =
        AddButton("BtnAuto", geo::kAnalysisButton, tr("自動解析"), TCommand::RunAnalysis);
    UserNameButton = AddButton("BtnUty", geo::kUserButton, tr("作成者名変更"), TCommand::User);
    SaveButton = AddButton("BtnSave", geo::kSaveButton, tr("完成形保存"), TCommand::SaveShape);
    ShapesButton =
        AddButton("BtnLoad", geo::kShapesButton, tr("完成形閲覧"), TCommand::ToggleShapeViewer);
    NewBoardButton = AddButton("BtnNew", geo::kNewButton, tr("初期表示"), TCommand::NewSet);
    TakeBackButton = AddButton("BtnBack", geo::kTakeBackButton,
                               tr("前に置いた駒削除 (%1)").arg(CommandKeysText(TCommand::TakeBack)),
                               TCommand::TakeBack);
    QuitButton = AddButton("BtnQuit", geo::kQuitButton, tr("アプリ終了"), TCommand::Quit);

    // Two controls lie over the board picture.
    AnswersButton = new QToolButton(client);
    AnswersButton->setObjectName(QStringLiteral("BtnEturan"));
    AnswersButton->setGeometry(ToQRect(geo::kAnswersButton));
    AnswersButton->setToolTip(tr("全回答閲覧"));
    AnswersButton->setFocusPolicy(Qt::NoFocus);
    connect(AnswersButton, &QToolButton::clicked, this,
            [this] { Execute(TCommand::ToggleAnswerViewer); });

    MirrorButton = new QPushButton(tr("左右反転"), client);
    MirrorButton->setObjectName(QStringLiteral("MirrBtn"));
    MirrorButton->setGeometry(ToQRect(geo::kMirrorButton));
    MirrorButton->setFocusPolicy(Qt::NoFocus);
    MirrorButton->hide();
    connect(MirrorButton, &QPushButton::clicked, this, [this] { Execute(TCommand::Mirror); });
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

    QMenu* file = bar->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    SaveAction = entry(file, "mnuSave", tr("完成形保存(&S)..."), TCommand::SaveShape);
    CopyPictureAction =
        entry(file, "mnuCopyPicture", tr("画像をコピー(&C)"), TCommand::CopyPicture);
    CopyTextAction = entry(file, "mnuCopyText", tr("文字でコピー(&T)"), TCommand::CopyText);
    SavePictureAction =
        entry(file, "mnuSavePicture", tr("画像として保存(&P)..."), TCommand::SavePicture);
    separator(file, "N1");
    QuitAction = entry(file, "mnuQuit", tr("終了(&X)"), TCommand::Quit);

    QMenu* view = bar->addMenu(tr("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuHyoji"));
    ViewMenu = view;
    ShapesAction = entry(view, "mnuEturan", tr("完成形閲覧(&L)..."), TCommand::ToggleShapeViewer);
    AnswersAction =
        entry(view, "mnuAnswers", tr("全回答閲覧(&A)..."), TCommand::ToggleAnswerViewer);
    CollectionAction =
        entry(view, "mnuCollection", tr("コレクション(&O)..."), TCommand::ToggleCollection);
    separator(view, "N3");
    NewBoardAction = entry(view, "mnuNew", tr("盤のクリア(&C)..."), TCommand::NewSet);
    TakeBackAction = entry(view, "mnuBack", tr("前に置いた駒削除(&B)"), TCommand::TakeBack);
    MirrorAction = entry(view, "mnuMirror", tr("左右反転(&M)"), TCommand::Mirror);
    MirrorAction->setEnabled(false); // as its button, shown after a start on a mirror axis
    CreateZoomMenu(view);
    CreateLanguageMenu(view);

    QMenu* option = bar->addMenu(tr("オプション(&O)"));
    option->setObjectName(QStringLiteral("mnuOption"));
    RectAction = entry(option, "mnuRect", tr("長方形選択(&R)..."), TCommand::ChoiceRect);
    BoardAction = entry(option, "mnuBoard", tr("盤の選択(&B)..."), TCommand::ChooseBoard);
    UserNameAction = entry(option, "mnuUser", tr("ユーザー名変更(&N)..."), TCommand::User);
    AnalysisAction = entry(option, "mnuAuto", tr("自動解析(&A)..."), TCommand::RunAnalysis);
    DailyAction = entry(option, "mnuDaily", tr("今日のパズル(&D)"), TCommand::DailyPuzzle);
    WatchAction = entry(option, "mnuWatch", tr("探索を見る(&W)..."), TCommand::WatchSearch);

    QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    ContentsAction =
        entry(help, "mnuMokuji", CaptionWithKey(tr("目次(&C)..."), TCommand::Help), TCommand::Help);
    separator(help, "N2");
    AboutAction = entry(help, "mnuAbort", tr("バージョン情報(&A)..."), TCommand::About);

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
            return SaveAction;
        case TCommand::Quit:
            return QuitAction;
        case TCommand::ToggleShapeViewer:
            return ShapesAction;
        case TCommand::ToggleAnswerViewer:
            return AnswersAction;
        case TCommand::ToggleCollection:
            return CollectionAction;
        case TCommand::NewSet:
            return NewBoardAction;
        case TCommand::TakeBack:
            return TakeBackAction;
        case TCommand::Mirror:
            return MirrorAction;
        case TCommand::ChoiceRect:
            return RectAction;
        case TCommand::ChooseBoard:
            return BoardAction;
        case TCommand::User:
            return UserNameAction;
        case TCommand::RunAnalysis:
            return AnalysisAction;
        case TCommand::DailyPuzzle:
            return DailyAction;
        case TCommand::WatchSearch:
            return WatchAction;
        case TCommand::About:
            return AboutAction;
        case TCommand::CopyPicture:
            return CopyPictureAction;
        case TCommand::CopyText:
            return CopyTextAction;
        case TCommand::SavePicture:
            return SavePictureAction;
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
    MirrorButton->setText(caption);
    FitText(*MirrorButton);
    MirrorButton->show();
    MirrorAction->setText(
        tr("%1(&M)", "the mirror entry: the mirror button's caption").arg(caption));
    MirrorAction->setEnabled(true);
}

void TMainForm::HideMirrorButton() {
    MirrorButton->hide();
    MirrorAction->setEnabled(false);
}

// 表示 → 倍率: one checked entry of four; the choice applies at once
// (main_form_zoom.cpp).
void TMainForm::CreateZoomMenu(QMenu* view) {
    view->addSeparator()->setObjectName(QStringLiteral("N5"));
    QMenu* zoom = view->addMenu(tr("倍率(&Z)"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    auto* group = new QActionGroup(zoom);
    const QString captions[] = {tr("自動(&A)"), tr("×1(&1)"), tr("×2(&2)"), tr("×3(&3)")};
    for (int z = 0; z < 4; ++z) {
        QAction* action = zoom->addAction(captions[z]);
        action->setObjectName(z == 0 ? QStringLiteral("mnuZoomAuto")
                                     : QStringLiteral("mnuZoom%1").arg(z));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, z] { ChooseZoom(z); });
        ZoomActions[static_cast<std::size_t>(z)] = action;
    }
}

void TMainForm::FormCreate() {
    LoadSettings();
    State = GameOfRectangle(6);
    ResetPlay(Play, State);
    SetMessage(tr("駒Ｘを置く位置を＊から選択して下さい。"));
}

void TMainForm::SetMessage(const QString& text) {
    // The panel's face at 15 pixels holds every message of play; a longer
    // one (a file's name in it) is drawn a pixel smaller at a time until it
    // fits whole, so its end is never cut off.
    constexpr int kPanelPixels = 15, kSmallestPixels = 9;
    if (TextPending) {
        // Fitted by FinishStart, before the panel is first painted.
        MessagePanel->setText(text);
        return;
    }
    QFont font = MinchoFont(kPanelPixels);
    // QLabel indents a framed label's text by half an x.
    const auto room = [&](const QFontMetrics& m) {
        return MessagePanel->contentsRect().width() - m.horizontalAdvance(QLatin1Char('x')) / 2;
    };
    for (int pixels = kPanelPixels; pixels > kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= room(metrics)) break;
    }
    MessagePanel->setFont(font);
    MessagePanel->setText(text);
    TipWhenCut(*MessagePanel);
}
QString TMainForm::Message() const {
    return MessagePanel->text();
}

void TMainForm::Execute(TCommand command) {
    emit CommandRequested(command);
    if (!CommandActs(command, Play)) return;
    if (Watching() && !ActsWhileWatching(command)) return;
    switch (command) {
    case TCommand::ChoiceRect:
        ChoiceRect();
        break;
    case TCommand::ChooseBoard:
        ChooseBoard();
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
    case TCommand::WatchSearch:
        WatchSearch();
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
        TakeBackButtonClick();
        break;
    case TCommand::Mirror:
        MirrorButtonClick();
        break;
    case TCommand::Hint:
        Input(TInput::Of(TInputKind::Hint));
        break;
    case TCommand::ToggleStatusLine:
        Progress->ToggleStatusLine();
        break;
    case TCommand::CopyPicture:
    case TCommand::CopyText:
    case TCommand::SavePicture:
        ExportBoard(command, ExportedBoard(), this);
        break;
    case TCommand::DailyPuzzle:
        PlayDailyPuzzle();
        break;
    case TCommand::ToggleCollection:
        ToggleCollection();
        break;
    }
}

void TMainForm::KeyFromViewer(QKeyCombination key) {
    const QKeySequence pressed(key);
    for (const TCommandKey& k : kCommandKeys)
        if (ActsInViewers(k) && QKeySequence(QString::fromLatin1(k.Key)) == pressed) {
            Execute(k.Command);
            return;
        }
    PlayKey(key.key(), key.keyboardModifiers()); // undo or redo
}

void TMainForm::FollowViewer(QWidget& viewer) {
    AddMainWindowKeys(viewer, [this](QKeyCombination key) { KeyFromViewer(key); });
    if (auto* records = qobject_cast<TRecordViewer*>(&viewer))
        connect(records, &TRecordViewer::ExportAsked, this, [this, records](TCommand command) {
            ExportBoard(command, records->ExportedBoard(), records);
        });
    viewer.installEventFilter(this);
}

// A viewer (or the help window) asks for the keyboard as it is shown, and
// gives it back to this window as it closes: a window manager would do both,
// and without one the keys would stay where they were until a click.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType()) { // only the viewers and the help window are watched
        auto* viewer = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && viewer->isWindow())
            viewer->activateWindow();
        else if (event->type() == QEvent::Close && viewer->isActiveWindow() && isVisible())
            activateWindow();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    CloseWatch(); // the board as the player left it, first
    SaveSettings();
    event->accept();
}

void TMainForm::HelpCommand() {
    Services.OpenHelp("CONTENTS");
}

void TMainForm::QuitCommand() {
    if (Services.AskYesNo(tr("もう止めちゃうの？").toStdString(), TQuestionKind::Information,
                          TAnswer::No))
        close();
}

} // namespace zz
