#include "core/commands.h"
#include "core/geometry.h"
#include "draw/drawing.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/app_setup.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <set>

namespace zz {
using namespace zz::test;
namespace {

class MainFormTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

// Where the player meets the controls: each lies inside the client area and
// inside its panel, none over another but the two buttons that lie on the
// board picture, and a click at the middle of each one's place (the place
// the end-to-end scripts click, from geo::) reaches it and nothing over it;
// every button says what it does, in a tooltip or its text, as no other
// does. The window keeps its size. (The pixel tests pin the look: faces,
// sizes and texts.)
TEST_F(MainFormTest, WindowAndControlsAreWhereTheyBelong) {
    QWidget* client = Form.centralWidget();
    EXPECT_EQ(client->size(), QSize(geo::kClientWidth, geo::kClientHeight));
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize()); // not resizable
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const auto named = [&](const char* name) {
        return Form.findChild<QWidget*>(QString::fromLatin1(name));
    };
    // At the start the answers' button shows on the board picture and the
    // mirror button does not (it comes with a piece in hand): shown here to
    // check its place.
    ASSERT_NE(named("BtnEturan"), nullptr);
    ASSERT_NE(named("MirrBtn"), nullptr);
    EXPECT_TRUE(named("BtnEturan")->isVisible());
    EXPECT_FALSE(named("MirrBtn")->isVisible());
    named("MirrBtn")->show();

    struct TControl {
        const char* Name;
        const char* Panel;          // the panel it lies in
        std::optional<TRect> Place; // where the scripts click it
        bool Button;
    };
    std::vector<TControl> controls = {
        {"MainImg", "Client", TRect{0, 0, geo::kMainWidth, geo::kMainHeight}, false},
        {"ImgPice", "PanelPice",
         TRect{geo::kPaletteOrigin.X, geo::kPaletteOrigin.Y,
               geo::kPaletteOrigin.X + geo::kPaletteWidth,
               geo::kPaletteOrigin.Y + geo::kPaletteHeight},
         false},
        {"MsgPanel", "PanelSub", std::nullopt, false},
        {"BtnEturan", "MainImg", geo::kAnswersButton, true},
        {"MirrBtn", "MainImg", geo::kMirrorButton, true},
    };
    const char* const buttons[] = {"BtnKame", "BtnAbort", "BtnHelp", "BtnAuto", "BtnUty",
                                   "BtnSave", "BtnLoad",  "BtnNew",  "BtnBack", "BtnQuit"};
    static_assert(std::size(buttons) == geo::kButtonCount);
    for (int i = 0; i < geo::kButtonCount; ++i)
        controls.push_back({buttons[i], "PanelSub", geo::ButtonRect(i), true});

    const auto placeOf = [&](const QWidget* w) {
        return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    };
    const auto reaches = [&](QPoint at, const QWidget* w) {
        const QWidget* hit = client->childAt(at);
        return hit && (hit == w || w->isAncestorOf(hit));
    };
    std::vector<QRect> places;
    std::set<QString> hints;
    for (const TControl& c : controls) {
        SCOPED_TRACE(c.Name);
        const QWidget* w = named(c.Name);
        const QWidget* panel = named(c.Panel);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(panel, nullptr);
        const QRect place = placeOf(w);
        places.push_back(place);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(client->rect().contains(place));
        EXPECT_TRUE(placeOf(panel).contains(place)) << "outside " << c.Panel;
        EXPECT_TRUE(reaches(place.center(), w)) << "covered at its middle";
        if (c.Place) {
            EXPECT_TRUE(reaches(ToQRect(*c.Place).center(), w)) << "not where the scripts click";
        }
        if (c.Button) {
            // What it does: its tooltip, or its own text where it has none.
            const auto* b = qobject_cast<const QAbstractButton*>(w);
            ASSERT_NE(b, nullptr);
            const QString says = b->toolTip().isEmpty() ? b->text() : b->toolTip();
            EXPECT_TRUE(b->isEnabled());
            EXPECT_FALSE(says.trimmed().isEmpty());
            EXPECT_TRUE(hints.insert(says).second) << "says what another button says";
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (std::string(controls[j].Panel) == controls[i].Name) continue; // on it
            EXPECT_FALSE(places[i].intersects(places[j]))
                << controls[i].Name << " and " << controls[j].Name;
        }
    // The palette's panel right of the board picture, the button row's below
    // both, apart.
    const QRect board = placeOf(named("MainImg")), palette = placeOf(named("PanelPice")),
                row = placeOf(named("PanelSub"));
    EXPECT_FALSE(board.intersects(palette));
    EXPECT_FALSE(board.intersects(row));
    EXPECT_FALSE(palette.intersects(row));
    EXPECT_GE(palette.left(), board.right());
    EXPECT_GE(row.top(), std::max(board.bottom(), palette.bottom()));
    // A message is shown as it is written, never as markup.
    EXPECT_EQ(Form.findChild<QLabel*>(QStringLiteral("MsgPanel"))->textFormat(), Qt::PlainText);
    // The faces named resolve to an installed Mincho face.
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{&Form, named("PanelSub"), named("MsgPanel")})
        EXPECT_TRUE(QFontInfo(w->font()).family().contains(QStringLiteral("Mincho")))
            << w->objectName().toStdString() << ": " << QFontInfo(w->font()).family().toStdString();
}

// A message too long for the panel is drawn smaller so that it shows whole,
// up to its last character; every other message keeps the panel's face, and
// a short one after a long one gets it back.
TEST_F(MainFormTest, LongMessagesShowWholeInThePanel) {
    Form.show();
    const QFont panelFont = MessagePanelOf(Form)->font();
    struct TCase {
        QString Text;
        bool Long;
    } cases[] = {
        {QStringLiteral("駒Ｘを置く位置を＊から選択して下さい。"), false},
        {QStringLiteral("完成形ファイル QUINW6_1.ANS を読めません！"), true},
        {QStringLiteral("置けませんよ！"), false},
        {QStringLiteral("全回答ファイル BQUIN610.DAT を読めません！"), true},
        {QStringLiteral("BQUIN610.DAT は壊れています（2339 件）"), false},
        {QStringLiteral("BQUIN610.DAT は 2339 件中 500 件のみ、3 件は壊れています"), true},
        {QStringLiteral("全回答ファイルがありません！"), false},
    };
    for (const TCase& c : cases) {
        Form.SetMessage(c.Text);
        const QFont font = MessagePanelOf(Form)->font();
        const QFontMetrics metrics(font);
        // The text starts half an x in from the frame and must end inside it.
        const int room = MessagePanelOf(Form)->contentsRect().width() -
                         metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        EXPECT_LE(metrics.horizontalAdvance(c.Text), room) << c.Text.toStdString();
        EXPECT_EQ(font.family(), panelFont.family());
        if (c.Long) {
            EXPECT_LT(font.pixelSize(), 15) << c.Text.toStdString();
            // In the panel's own face it would not fit: the case is real.
            EXPECT_GT(QFontMetrics(panelFont).horizontalAdvance(c.Text), room);
        } else {
            EXPECT_EQ(font, panelFont) << c.Text.toStdString();
        }
    }
}

TEST_F(MainFormTest, MenuCaptionsInOrder) {
    QMenuBar* bar = Form.menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
    struct TEntry {
        const char* Name;
        const char* Caption;
    };
    const std::vector<std::pair<TEntry, std::vector<TEntry>>> menus = {
        {{"mnuFile", "ファイル(&F)"},
         {{"mnuSave", "完成形保存(&S)..."},
          {"mnuCopyPicture", "画像をコピー(&C)"},
          {"mnuCopyText", "文字でコピー(&T)"},
          {"mnuSavePicture", "画像として保存(&P)..."},
          {"N1", ""},
          {"mnuQuit", "終了(&X)"}}},
        {{"mnuHyoji", "表示(&V)"},
         {{"mnuEturan", "完成形閲覧(&L)..."},
          {"mnuAnswers", "全回答閲覧(&A)..."},
          {"mnuCollection", "コレクション(&O)..."},
          {"N3", ""},
          {"mnuNew", "盤のクリア(&C)..."},
          {"mnuBack", "前に置いた駒削除(&B)\tBackspace"},
          {"mnuMirror", "左右反転(&M)"},
          {"N5", ""},
          {"", "倍率(&Z)"},
          {"", "言語 / Language(&G)"},
          {"N4", ""},
          {"mnuStatusLine", "ステータス行(&S)"},
          {"mnuHint", "ヒント(&H)                H"}}},
        {{"mnuOption", "オプション(&O)"},
         {{"mnuRect", "長方形選択(&R)..."},
          {"mnuBoard", "盤の選択(&B)..."},
          {"mnuUser", "ユーザー名変更(&N)..."},
          {"mnuAuto", "自動解析(&A)..."},
          {"mnuDaily", "今日のパズル(&D)"},
          {"mnuWatch", "探索を見る(&W)..."}}},
        {{"mnuHelp", "ヘルプ(&H)"},
         {{"mnuMokuji", "目次(&C)...             F1"},
          {"N2", ""},
          {"mnuAbort", "バージョン情報(&A)..."}}},
    };
    const QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* menu = top[static_cast<qsizetype>(i)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(menus[i].first.Name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(menus[i].first.Caption));
        const QList<QAction*> entries = menu->actions();
        ASSERT_EQ(entries.size(), static_cast<qsizetype>(menus[i].second.size()));
        for (std::size_t j = 0; j < menus[i].second.size(); ++j) {
            const TEntry& e = menus[i].second[j];
            QAction* a = entries[static_cast<qsizetype>(j)];
            EXPECT_EQ(a->objectName(), QString::fromLatin1(e.Name));
            EXPECT_EQ(a->isSeparator(), *e.Caption == '\0') << e.Name;
            if (*e.Caption) {
                EXPECT_EQ(a->text(), QString::fromUtf8(e.Caption)) << e.Name;
            }
        }
    }
}

TEST_F(MainFormTest, OpeningState) {
    const TPuzzleState& s = Form.Game();
    EXPECT_EQ(Form.Message(), QStringLiteral("駒Ｘを置く位置を＊から選択して下さい。"));
    const TPlayState& play = Form.PlayState();
    EXPECT_EQ(ModeNumber(play.PlayMode), 0);
    EXPECT_EQ(s.RectKind(), 6);
    EXPECT_EQ(s.LineCount(), 10);
    EXPECT_EQ(play.SelectedPiece, kNone);
    EXPECT_EQ(play.ShownPiece, kNone);
    EXPECT_EQ(play.SelectedOrient, kNone);
    EXPECT_FALSE(play.CursorShown); // no frame until the first key
    EXPECT_EQ(BoardPictureOf(Form)->Frame(), QRect());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(kDefaultPieceColours[0], Rgb(0, 0, 128));
    EXPECT_EQ(kDefaultPieceColours[4], Rgb(255, 128, 0));
    EXPECT_EQ(kDefaultPieceColours[11], Rgb(255, 0, 0));
    EXPECT_EQ(kDefaultPieceColours[11], 0x0000FFu); // red in the low byte
}

// Every control asks for its own command, and the command's condition
// decides whether anything happens.
TEST_F(MainFormTest, EveryControlRoutesToItsCommand) {
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QSignalSpy spy(&Form, &TMainForm::CommandRequested);
    struct TRoute {
        std::function<void()> Trigger;
        TCommand Command;
    };
    auto click = [](QAbstractButton* b) { return [b] { QTest::mouseClick(b, Qt::LeftButton); }; };
    auto trigger = [](QAction* a) { return [a] { a->trigger(); }; };
    MirrorButtonOf(Form)->show();
    const TRoute routes[] = {
        {click(RectButtonOf(Form)), TCommand::ChoiceRect},
        {trigger(RectActionOf(Form)), TCommand::ChoiceRect},
        {click(NewBoardButtonOf(Form)), TCommand::NewSet},
        {trigger(NewBoardActionOf(Form)), TCommand::NewSet},
        {click(AboutButtonOf(Form)), TCommand::About},
        {trigger(AboutActionOf(Form)), TCommand::About},
        {click(UserNameButtonOf(Form)), TCommand::User},
        {trigger(UserNameActionOf(Form)), TCommand::User},
        {click(HelpButtonOf(Form)), TCommand::Help},
        {trigger(ContentsActionOf(Form)), TCommand::Help},
        {[this] { QTest::keyClick(&Form, Qt::Key_F1); }, TCommand::Help},
        {click(QuitButtonOf(Form)), TCommand::Quit},
        {trigger(QuitActionOf(Form)), TCommand::Quit},
        {click(AnalysisButtonOf(Form)), TCommand::RunAnalysis},
        {trigger(AnalysisActionOf(Form)), TCommand::RunAnalysis},
        {click(SaveButtonOf(Form)), TCommand::SaveShape},
        {trigger(SaveActionOf(Form)), TCommand::SaveShape},
        {click(ShapesButtonOf(Form)), TCommand::ToggleShapeViewer},
        {trigger(ShapesActionOf(Form)), TCommand::ToggleShapeViewer},
        {click(AnswersButtonOf(Form)), TCommand::ToggleAnswerViewer},
        {trigger(AnswersActionOf(Form)), TCommand::ToggleAnswerViewer},
        {click(TakeBackButtonOf(Form)), TCommand::TakeBack},
        {trigger(TakeBackActionOf(Form)), TCommand::TakeBack},
        {click(MirrorButtonOf(Form)), TCommand::Mirror},
        {trigger(HintActionOf(Form)), TCommand::Hint},
        {[this] { QTest::keyClick(&Form, Qt::Key_H); }, TCommand::Hint},
        {trigger(StatusLineActionOf(Form)), TCommand::ToggleStatusLine},
    };
    // While a piece is dragged only help, quit and the mirror act, so no
    // dialog opens here; the X is on no mirror axis, so the mirror changes
    // nothing, and quit is answered No.
    PlayToMode(Form, 4);
    Services.DefaultAnswer = false;
    for (const TRoute& r : routes) {
        spy.clear();
        r.Trigger();
        ASSERT_EQ(spy.size(), 1) << static_cast<int>(r.Command);
        EXPECT_EQ(spy[0][0].value<TCommand>(), r.Command);
    }
}

TEST_F(MainFormTest, HelpAlwaysActsAndQuitAsksFirst) {
    Form.show();
    PlayToMode(Form, 4);
    QTest::mouseClick(HelpButtonOf(Form), Qt::LeftButton);
    QTest::mouseClick(QuitButtonOf(Form), Qt::LeftButton); // answered No
    EXPECT_EQ(Services.Events,
              (std::vector<std::string>{"help:CONTENTS", "ask:もう止めちゃうの？"}));
    EXPECT_EQ(Services.QuestionKinds.at(0), TQuestionKind::Information);
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(test::ReadFileBytes("ZOZID32.INI").size()); // nothing written yet

    Services.Answers = {true};
    QuitActionOf(Form)->trigger();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Services.Events.back(), "quit-help");
    EXPECT_NE(test::ReadFileBytes("ZOZID32.INI").find("[Point]"), std::string::npos);
}

// The game's window is shown before its texts are measured and finished
// before its first paint: it is shown at the size it keeps (the menu bar's
// height it is shown with is the measured one) and then looks, pixel for
// pixel, as a window made whole, in each language.
TEST(MainFormStart, TextLaterWindowIsShownAtItsSizeAndLooksAsAWholeOne) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        UseLanguage(*app, language);
        test::TTempDir dir;
        TScriptedServices wholeServices, laterServices;
        TMainForm whole(wholeServices);
        TMainForm later(laterServices, nullptr, TMainForm::TMaking::TextLater);
        const QSize shownAt = later.size();
        EXPECT_EQ(shownAt, whole.size());
        whole.show();
        later.show();
        later.FinishStart();
        later.FinishStart(); // a second call changes nothing
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&whole));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&later));
        EXPECT_EQ(later.size(), shownAt);
        EXPECT_EQ(later.minimumSize(), later.maximumSize());
        EXPECT_EQ(later.Message(), whole.Message());
        EXPECT_EQ(MessagePanelOf(later)->font(), MessagePanelOf(whole)->font());
        EXPECT_EQ(later.grab().toImage(), whole.grab().toImage());
        EXPECT_EQ(later.menuBar()->grab().toImage(), whole.menuBar()->grab().toImage());
    }
    UseLanguage(*app, TLanguage::Japanese);
}

// Whether an image format plugin is loaded in this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// The main window is made without reading the menu bar's extension icon,
// which loads every image format plugin; the icon, read when it is first
// drawn, is the desktop style's own.
TEST(MainFormStart, MenuBarReadsItsExtensionIconOnlyWhenDrawn) {
    if (ImagePluginLoaded())
        GTEST_SKIP() << "an earlier test in this process loaded the image plugins; ctest runs "
                        "each test alone";
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services, nullptr, TMainForm::TMaking::TextLater);
    EXPECT_FALSE(ImagePluginLoaded());
    const auto* extension = form.menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(extension, nullptr);
    std::unique_ptr<QStyle> desktop(QStyleFactory::create(DesktopStyleName()));
    ASSERT_NE(desktop, nullptr);
    const QIcon own =
        desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, form.menuBar());
    EXPECT_FALSE(own.isNull());
    for (const int size : {8, 16, 24})
        EXPECT_EQ(extension->icon().pixmap(size).toImage(), own.pixmap(size).toImage()) << size;
    EXPECT_EQ(extension->icon().availableSizes(), own.availableSizes());
}

} // namespace
} // namespace zz
