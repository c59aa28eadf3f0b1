// Every command by keyboard: the menus leave the keys to the game once they
// close, every command key reaches its command through the command's
// condition and none is a key of play, the new menu entries act, the
// viewers page and close by keys, the rectangle dialog chooses by keys, the
// help page and README list exactly the program's keys (and README the
// program's version), the keys that tooltips and captions show act, and keys
// do not move a piece carried with the mouse button held.
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/dialogs.h"
#include "ui/key_table.h"
#include "ui/main_form_progress.h"
#include "ui/qt_services.h"
#include "ui/shape_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace zz {
using namespace zz::test;
namespace {

// Makes w the active window and waits until the application has it so.
bool Activate(QWidget* w) {
    w->activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i) QTest::qWait(5);
    return QApplication::activeWindow() == w;
}

class CommandKeysTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Activate(&Form));
        QObject::connect(&Form, &TMainForm::CommandRequested,
                         [this](TCommand c) { Requested.push_back(c); });
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Form.windowHandle(), key, modifiers);
    }
    // A key as the key table writes it, pressed on the window.
    void Key(const char* portable) {
        const QKeyCombination k = QKeySequence(QString::fromLatin1(portable))[0];
        Key(k.key(), k.keyboardModifiers());
    }
    int Mode() const { return ModeNumber(Form.PlayState().PlayMode); }
    const TPuzzleState& S() const { return Form.Game(); }
    QMenuBar* Bar() { return Form.menuBar(); }

    std::vector<TCommand> Requested;
};

// ---- The menus leave the keys to the game ------------------------------------------

// After each way of using the menus, a piece letter that is also a menu's
// letter (F, V), Escape and the arrows act on the game.
TEST_F(CommandKeysTest, KeysAreTheGamesAgainOnceAMenuCloses) {
    StartGame();
    auto expectKeysPlay = [this](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_NE(QApplication::focusWidget(), Bar());
        Key(Qt::Key_F); // the F piece, not the ファイル menu
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Mode(), 2);
        EXPECT_EQ(Form.PlayState().SelectedPiece, 6);
        Key(Qt::Key_V);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Form.PlayState().SelectedPiece, 2);
        Key(Qt::Key_Escape); // gives the choice up
        EXPECT_EQ(Mode(), 1);
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        EXPECT_EQ(Form.PlayState().Cursor, (TCell{1, 1}));
    };

    // Alt+F opens ファイル; Escape closes it, a second Escape is the game's.
    Key(Qt::Key_F, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("mnuFile"));
    QTest::keyClick(popup, Qt::Key_Escape);
    expectKeysPlay("Alt+F, Escape");

    // A lone Alt, pressed and let go.
    QTest::keyPress(Form.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(Form.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    expectKeysPlay("a lone Alt");

    // Alt+V, then an entry chosen by its letter: the status line.
    Key(Qt::Key_V, Qt::AltModifier);
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_S);
    EXPECT_TRUE(ProgressOf(Form)->StatusLineOn());
    expectKeysPlay("Alt+V, S");

    // The mouse: ヘルプ opened by a click and closed by Escape.
    QAction* helpMenu = Bar()->actions().back();
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(helpMenu).center());
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    expectKeysPlay("a click on ヘルプ, Escape");
}

// The bar without its Alt-key mode looks exactly as with the application's
// own style.
TEST_F(CommandKeysTest, TheMenuBarLooksAsBefore) {
    const QImage ours = Bar()->grab().toImage();
    Bar()->setStyle(nullptr);
    EXPECT_EQ(ours, Bar()->grab().toImage());
    EXPECT_EQ(ours.size(), QSize(632, Bar()->height()));
}

// ---- Command keys ------------------------------------------------------------------

// While a piece is carried, every command key asks for its command, and only
// those that act then (help, quit, the mirror) do anything: the carried piece
// stays where it is, so no command key is a key of play.
TEST_F(CommandKeysTest, EveryCommandKeyGoesThroughItsCondition) {
    StartGame(4, 6); // on a mirror axis: the mirror's key is live
    PickUp(9, 0);
    MoveTo(AimPoint(3, 2));
    ASSERT_EQ(Mode(), 4);
    const TPoint carried{Form.PlayState().DragX, Form.PlayState().DragY};
    for (const TCommandKey& k : kCommandKeys) {
        SCOPED_TRACE(k.Key);
        Requested.clear();
        Key(k.Key);
        EXPECT_EQ(Requested, std::vector<TCommand>{k.Command});
        EXPECT_EQ(Mode(), 4);
        EXPECT_EQ((TPoint{Form.PlayState().DragX, Form.PlayState().DragY}), carried);
    }
    EXPECT_EQ(Services.Questions.size(), 1u); // the quit question, answered No
    EXPECT_EQ(std::count(Services.Events.begin(), Services.Events.end(), "help:CONTENTS"), 1);
    EXPECT_EQ(S().PlacedCount, 0);
}

// The keys reach the commands that act: Ctrl+A opens and closes the
// all-answers viewer, Ctrl+L the shape viewer's refusal, Ctrl+K the analysis
// (refused with a piece chosen, asked with none).
TEST_F(CommandKeysTest, CommandKeysAct) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    StartGame();
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(Form.AnswerViewer());
    EXPECT_TRUE(Form.AnswerViewer()->isVisible());
    ASSERT_TRUE(Activate(&Form));
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(Form.AnswerViewer());

    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成形が保存されていない！"));

    for (const test::TMove& m :
         {test::kTenBySixGame[0], test::kTenBySixGame[1], test::kTenBySixGame[2]})
        Place(m);
    Key(Qt::Key_P);
    Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(Services.Questions.empty());
    Key(Qt::Key_Escape);
    Services.DefaultAnswer = false;
    Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(Services.Questions.empty()); // the analysis asked at its first solution
}

// The entries of the controls that had none, and the keys beside every entry.
TEST_F(CommandKeysTest, EveryEntryShowsItsKey) {
    struct TEntry {
        QAction* Action;
        const char* Shown; // what the menu shows beside the caption
    } entries[] = {
        {SaveActionOf(Form), "Ctrl+S"},
        {QuitActionOf(Form), "Ctrl+Q"},
        {ShapesActionOf(Form), "Ctrl+L"},
        {AnswersActionOf(Form), "Ctrl+A"},
        {NewBoardActionOf(Form), "Ctrl+N"},
        {TakeBackActionOf(Form), "Backspace"},
        {MirrorActionOf(Form), "Ctrl+M"},
        {RectActionOf(Form), "Ctrl+R"},
        {UserNameActionOf(Form), "Ctrl+U"},
        {AnalysisActionOf(Form), "Ctrl+K"},
        {AboutActionOf(Form), "Ctrl+I"},
        {Form.findChild<QAction*>(QStringLiteral("mnuCopyPicture")), "Ctrl+C"},
        {Form.findChild<QAction*>(QStringLiteral("mnuCopyText")), "Ctrl+Shift+C"},
        {Form.findChild<QAction*>(QStringLiteral("mnuSavePicture")), "Ctrl+E"},
    };
    for (const TEntry& e : entries) {
        const QString shown = QString::fromLatin1(e.Shown);
        SCOPED_TRACE(e.Shown);
        ASSERT_NE(e.Action, nullptr);
        EXPECT_TRUE(e.Action->shortcut().toString() == shown || e.Action->text().endsWith(shown))
            << e.Action->text().toStdString();
    }
    // 前に置いた駒削除 takes back as its button does.
    StartGame();
    Place(test::kTenBySixGame[0]);
    TakeBackActionOf(Form)->trigger();
    EXPECT_EQ(S().PlacedCount, 0);
}

// The mirror's entry is usable while its button is shown and reads as the
// button does; it flips the board as the button does.
TEST_F(CommandKeysTest, TheMirrorEntryFollowsItsButton) {
    EXPECT_FALSE(MirrorActionOf(Form)->isEnabled());
    struct {
        int Kind, Start;
        const char* Caption;
        test::TMove Piece;
    } cases[] = {{3, 1, "前後反転(&M)", {10, 0, 5, 0}}, {4, 6, "左右反転(&M)", {10, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        StartGame(c.Kind, c.Start);
        ASSERT_TRUE(MirrorButtonOf(Form)->isVisible());
        EXPECT_TRUE(MirrorActionOf(Form)->isEnabled());
        EXPECT_EQ(MirrorActionOf(Form)->text(), QString::fromUtf8(c.Caption));
        Place(c.Piece);
        const auto before = S().Cells;
        Key(Qt::Key_M, Qt::ControlModifier);
        const auto byKey = S().Cells;
        EXPECT_NE(byKey, before);
        QTest::mouseClick(MirrorButtonOf(Form), Qt::LeftButton);
        EXPECT_EQ(S().Cells, before); // the button flips it back
        MirrorActionOf(Form)->trigger();
        EXPECT_EQ(S().Cells, byKey);
        Services.DefaultAnswer = true;
        Key(Qt::Key_N, Qt::ControlModifier); // a new board: no button, no entry
        Services.DefaultAnswer = false;
        EXPECT_FALSE(MirrorButtonOf(Form)->isVisible());
        EXPECT_FALSE(MirrorActionOf(Form)->isEnabled());
    }
}

// ---- The viewers ----------------------------------------------------------------------

class ViewerKeysTest : public CommandKeysTest {
protected:
    void ViewerKey(QWidget* viewer, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(viewer->windowHandle(), key, modifiers);
    }
    // The focus chain from the widget that has the focus, by Tab.
    static std::vector<QWidget*> TabCycle(QWidget* viewer, int steps) {
        std::vector<QWidget*> seen{QApplication::focusWidget()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(viewer->windowHandle(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget());
        }
        return seen;
    }
};

// The all-answers viewer pages by the arrows, PageUp/PageDown (ten records),
// Home and End, wherever the focus is; Ctrl+B switches 盤と合う解のみ; Tab
// reaches the scroll bar and the switch; Escape closes it as 閉る does.
TEST_F(ViewerKeysTest, TheAnswerViewerByKeys) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    StartGame();
    QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton);
    TAnswerViewer* v = Form.AnswerViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(Activate(v));
    QScrollBar* bar = v->RecordScroll;
    const int first = bar->minimum(), last = bar->maximum();
    ASSERT_GT(last - first, 25);
    EXPECT_EQ(QApplication::focusWidget(), v->CloseButton); // where it started before
    EXPECT_EQ(TabCycle(v, 3),
              (std::vector<QWidget*>{v->CloseButton, bar, v->AgreeingOnly, v->CloseButton}));

    struct {
        Qt::Key Key;
        int Expected; // from the first record
    } steps[] = {{Qt::Key_Right, 1},
                 {Qt::Key_Down, 2},
                 {Qt::Key_PageDown, 12},
                 {Qt::Key_Left, 11},
                 {Qt::Key_Up, 10},
                 {Qt::Key_PageUp, 0},
                 {Qt::Key_PageUp, 0},
                 {Qt::Key_Left, 0},
                 {Qt::Key_End, last - first},
                 {Qt::Key_Right, last - first},
                 {Qt::Key_Home, 0}};
    for (QWidget* focus : {static_cast<QWidget*>(v->CloseButton), static_cast<QWidget*>(bar)}) {
        focus->setFocus();
        for (const auto& s : steps) {
            ViewerKey(v, s.Key);
            EXPECT_EQ(bar->value() - first, s.Expected)
                << QKeySequence(s.Key).toString().toStdString();
        }
    }
    ViewerKey(v, Qt::Key_End);
    EXPECT_EQ(v->Browser().Current(), last);

    ViewerKey(v, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(v->AgreeingOnly->isChecked());
    ViewerKey(v, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(v->AgreeingOnly->isChecked());

    // Every action is in the viewer's context menu, with its keys.
    std::set<QString> names;
    for (QAction* a : v->actions()) names.insert(a->text());
    for (const TViewerKey& k : kViewerKeys)
        if (k.Action != TViewerAction::Delete && k.Action != TViewerAction::Menu) {
            EXPECT_TRUE(names.count(QString::fromUtf8(k.Entry))) << k.Entry;
        }
    EXPECT_EQ(v->contextMenuPolicy(), Qt::ActionsContextMenu);

    v->move(120, 90);
    ViewerKey(v, Qt::Key_Escape);
    EXPECT_FALSE(Form.AnswerViewer());
    EXPECT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{120, 90})); // kept, as by 閉る
}

// Over a block with damaged records, and with the filter on, the keys step
// over the records paged only; the scroll bar, the number and the picture
// follow each step.
TEST_F(ViewerKeysTest, TheAnswerViewersKeysStepOverTheRecordsPaged) {
    std::string bytes = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
    for (std::size_t n : {832u, 834u, 835u}) bytes.replace(n * 72, 72, 72, '\0');
    test::WriteFileBytes("BQUIN610.DAT", bytes);
    StartGame(6, 3); // records 831..1092
    QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton);
    TAnswerViewer* v = Form.AnswerViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(Activate(v));
    QScrollBar* bar = v->RecordScroll;
    ASSERT_EQ(bar->maximum(), 258);
    const auto pictureAt = [&](int value) {
        bar->setValue(value);
        return v->BoardPicture->Image();
    };
    const QImage at833 = pictureAt(1), at1082 = pictureAt(248);
    bar->setValue(0);
    struct {
        Qt::Key Key;
        int Record, Value;
    } steps[] = {{Qt::Key_Right, 833, 1},  {Qt::Key_Right, 836, 2},     {Qt::Key_Left, 833, 1},
                 {Qt::Key_End, 1092, 258}, {Qt::Key_PageUp, 1082, 248}, {Qt::Key_Home, 831, 0},
                 {Qt::Key_Up, 831, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Record);
        ViewerKey(v, s.Key);
        EXPECT_EQ(v->Browser().Current(), s.Record);
        EXPECT_EQ(bar->value(), s.Value);
        EXPECT_EQ(v->RecordNumber->text(),
                  QStringLiteral("閲覧番号: %1 (832-1093)").arg(s.Record + 1));
        if (s.Record == 833 || s.Record == 1082) {
            EXPECT_EQ(v->BoardPicture->Image(), s.Record == 833 ? at833 : at1082);
        }
    }

    // Filtered by the board (the X alone: every sound record agrees), the
    // keys page over the agreeing ones.
    ViewerKey(v, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(v->AgreeingOnly->isChecked());
    EXPECT_EQ(v->Browser().MatchingCount(), 259u);
    ViewerKey(v, Qt::Key_Right);
    EXPECT_EQ(v->Browser().Current(), 833);
    EXPECT_EQ(bar->value(), 1);
    ViewerKey(v, Qt::Key_End);
    EXPECT_EQ(v->Browser().Current(), 1092);
    EXPECT_EQ(bar->value(), 258);
}

// The shape viewer: the same paging over its records, Delete asks to delete
// the shape shown, Tab reaches the bar and 削除.
TEST_F(ViewerKeysTest, TheShapeViewerByKeys) {
    ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, 6, 1));
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(
            AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, {2001, 1, 1, 0, i}));
    Key(Qt::Key_L, Qt::ControlModifier);
    TShapeViewer* v = Form.ShapeViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(Activate(v));
    EXPECT_EQ(TabCycle(v, 3), (std::vector<QWidget*>{v->CloseButton, v->RecordScroll,
                                                     v->DeleteButton, v->CloseButton}));
    ViewerKey(v, Qt::Key_PageDown);
    EXPECT_EQ(v->Browser().Current(), 10);
    ViewerKey(v, Qt::Key_PageDown);
    EXPECT_EQ(v->Browser().Current(), 14);
    EXPECT_TRUE(v->RecordAndAuthor->text().startsWith(QStringLiteral("No.15 / 15")));
    ViewerKey(v, Qt::Key_Home);
    ViewerKey(v, Qt::Key_Right);
    EXPECT_TRUE(v->RecordAndAuthor->text().startsWith(QStringLiteral("No.2 / 15")));
    ViewerKey(v, Qt::Key_Delete); // answered No: nothing goes
    ASSERT_EQ(Services.Questions.size(), 1u);
    EXPECT_EQ(Services.Questions[0], "この完成形を削除しますか？");
    EXPECT_EQ(v->Browser().Count(), 15);
    ViewerKey(v, Qt::Key_Escape);
    EXPECT_FALSE(Form.ShapeViewer());
}

// The main window's command keys act while a viewer is in front, each through
// its command's condition: with a piece carried every one is asked for and
// only help, quit and the mirror act, so the piece stays where it is; undo
// and redo act on the board. The keys of play are the viewer's or nothing.
TEST_F(ViewerKeysTest, TheMainWindowsCommandKeysActInTheViewers) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    StartGame();
    Place(test::kTenBySixGame[0]);
    Key(Qt::Key_A, Qt::ControlModifier);
    TAnswerViewer* v = Form.AnswerViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(Activate(v));
    const TCell cursor = Form.PlayState().Cursor;

    ViewerKey(v, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(S().PlacedCount, 0);
    ViewerKey(v, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(S().PlacedCount, 1);
    ViewerKey(v, Qt::Key_Z, Qt::ControlModifier);
    ViewerKey(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(S().PlacedCount, 1);
    // A piece letter, a tile, Backspace, a turn: nothing on the board.
    const int record = v->Browser().Current();
    for (Qt::Key k : {Qt::Key_N, Qt::Key_1, Qt::Key_Backspace, Qt::Key_R}) {
        ViewerKey(v, k);
        EXPECT_EQ(Mode(), 1) << k;
        EXPECT_EQ(S().PlacedCount, 1) << k;
    }
    EXPECT_EQ(Form.PlayState().Cursor, cursor);
    EXPECT_EQ(v->Browser().Current(), record);

    PickUp(9, 0);
    MoveTo(AimPoint(3, 2));
    ASSERT_EQ(Mode(), 4);
    ASSERT_TRUE(Activate(v));
    int keys = 0;
    for (const TCommandKey& k : kCommandKeys) {
        if (!ActsInViewers(k)) continue;
        SCOPED_TRACE(k.Key);
        ++keys;
        Requested.clear();
        const QKeyCombination key = QKeySequence(QString::fromLatin1(k.Key))[0];
        ViewerKey(v, key.key(), key.keyboardModifiers());
        EXPECT_EQ(Requested, std::vector<TCommand>{k.Command});
        EXPECT_EQ(Mode(), 4);
        ASSERT_EQ(Form.AnswerViewer(), v);
    }
    EXPECT_EQ(keys, 16);
    EXPECT_EQ(Services.Questions, std::vector<std::string>{"もう止めちゃうの？"}); // answered No
    EXPECT_EQ(std::count(Services.Events.begin(), Services.Events.end(), "help:CONTENTS"), 1);
}

// Shift+F10 opens the viewer's context menu wherever the focus is, as the
// Menu key does, and so does a right click on the scroll bar; every entry of
// the menu has a letter of its own.
TEST_F(ViewerKeysTest, ShiftF10OpensTheViewersMenu) {
    ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, 6, 1));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, {2001, 1, 1, 0, i}));
    Key(Qt::Key_L, Qt::ControlModifier);
    TShapeViewer* v = Form.ShapeViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(Activate(v));
    // The entries of the next popup menu, which is then closed.
    const auto nextMenu = [](const std::function<void()>& open) {
        QStringList entries;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            poll.stop();
            for (QAction* a : menu->actions()) entries << a->text();
            menu->close();
        });
        poll.start(5);
        open();
        return entries;
    };
    QStringList expected;
    for (QAction* a : v->actions()) expected << a->text();
    ASSERT_EQ(expected.size(), 11);
    std::set<QString> letters;
    for (const QString& e : expected) letters.insert(QKeySequence::mnemonic(e).toString());
    EXPECT_EQ(letters.size(), 11u);
    EXPECT_FALSE(letters.count(QString()));
    EXPECT_EQ(expected.front(), QStringLiteral("前へ(&P)"));

    EXPECT_EQ(QApplication::focusWidget(), v->CloseButton);
    EXPECT_EQ(nextMenu([&] { ViewerKey(v, Qt::Key_F10, Qt::ShiftModifier); }), expected);
    ASSERT_TRUE(Activate(v)); // a window system would give it back when the menu closes
    ViewerKey(v, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), v->RecordScroll);
    EXPECT_EQ(nextMenu([&] { ViewerKey(v, Qt::Key_F10, Qt::ShiftModifier); }), expected);
    ASSERT_TRUE(Activate(v));
    EXPECT_EQ(nextMenu([&] {
                  // A right click on the bar, as the window hands it on.
                  const QPoint at(70, 10);
                  QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                                          v->RecordScroll->mapToGlobal(at));
                  QApplication::sendEvent(v->RecordScroll, &click);
              }),
              expected);
    EXPECT_EQ(v->Browser().Current(), 0); // only menus opened
}

// Every control of the viewers and dialogs that Tab reaches shows that it has
// the focus: the window looks otherwise around it once the focus goes.
TEST_F(ViewerKeysTest, EveryControlThatTabReachesShowsItsFocus) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, 6, 1));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, {2001, 1, 1, 0, i}));
    Key(Qt::Key_L, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(Form.ShapeViewer() && Form.AnswerViewer());
    TRectDlg rect(&Form);
    rect.CheckKind(6);
    TUserDlg user(&Form);
    TAboutBox about(&Form);
    int controls = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{Form.ShapeViewer(), Form.AnswerViewer(),
                                                           &rect, &user, &about}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(Activate(window));
        std::set<QWidget*> seen;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && focus->window() == window);
            if (!seen.insert(focus).second) continue;
            ++controls;
            const QImage with = window->grab().toImage();
            focus->clearFocus();
            const QImage without = window->grab().toImage();
            focus->setFocus(Qt::TabFocusReason);
            const QRect around = QRect(focus->mapTo(window, QPoint()), focus->size())
                                     .adjusted(-3, -3, 3, 3)
                                     .intersected(with.rect());
            EXPECT_NE(with.copy(around), without.copy(around)) << focus->objectName().toStdString();
        }
        if (window == &rect || window == &user || window == &about) window->hide();
    }
    EXPECT_EQ(controls, 3 + 3 + 3 + 3 + 1);
}

// ---- Questions by keys, in real boxes ---------------------------------------------

// The game with the desktop's own question boxes; keys go where a keyboard's
// would, to the window that has the focus.
class RealQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Real.SetDialogParent(&Form);
        Form.show();
        ASSERT_TRUE(Activate(&Form));
    }
    static QWidget* FocusWindow() {
        QWindow* w = QGuiApplication::focusWindow();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == w) return top;
        return nullptr;
    }
    // Waits until window has the focus (a window system activates later).
    static bool HasFocus(QWidget* window) {
        for (int i = 0; i < 400 && FocusWindow() != window; ++i) QTest::qWait(5);
        return FocusWindow() == window;
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* w = FocusWindow();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w->windowHandle(), key, modifiers);
    }
    // Answers the next question box by a key, once the box has the focus;
    // asked tells whose box it was and which answer Enter would give.
    struct TAnswering {
        TAnswering(Qt::Key key)
            : Modal([this, key](QWidget* box) {
                  auto* question = qobject_cast<QMessageBox*>(box);
                  ASSERT_NE(question, nullptr);
                  Owner = question->parentWidget();
                  EnterSays = question->defaultButton() == question->button(QMessageBox::Yes)
                                  ? QMessageBox::Yes
                                  : QMessageBox::No;
                  ASSERT_TRUE(HasFocus(box));
                  Press(key);
              }) {}
        test::TOnNextModal Modal;
        QWidget* Owner = nullptr;
        QMessageBox::StandardButton EnterSays = QMessageBox::NoButton;
    };

    test::TTempDir Dir;
    TQtPlatformServices Real;
    TMainForm Form{Real};
};

// In the shape viewer, Delete asks in a box of the viewer's own: Enter alone
// answers No and deletes nothing; the viewer has the focus again after each
// answer, so its keys delete two shapes in a row, with a move between, and
// none of them reaches the main window.
TEST_F(RealQuestionsTest, TwoShapesDeletedByKeysInTheViewer) {
    ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, 6, 1));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, {2001, 1, 1, 0, i}));
    const std::string file = ShapeFileOf(Form.Game());
    const std::string records = test::ReadFileBytes(file);
    const std::size_t record = records.size() / 5;
    Form.Execute(TCommand::ToggleShapeViewer);
    TShapeViewer* v = Form.ShapeViewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(HasFocus(v));
    const TDrawnState board = Form.Shown();

    {
        TAnswering answer(Qt::Key_Return);
        Press(Qt::Key_Delete);
        ASSERT_TRUE(answer.Modal.Seen);
        EXPECT_EQ(answer.Owner, v);
        EXPECT_EQ(answer.EnterSays, QMessageBox::No);
    }
    EXPECT_EQ(test::ReadFileBytes(file), records);
    ASSERT_TRUE(HasFocus(v));
    for (int deleted = 1; deleted <= 2; ++deleted) {
        SCOPED_TRACE(deleted);
        TAnswering answer(Qt::Key_Y); // はい by its letter
        Press(Qt::Key_Delete);
        ASSERT_TRUE(answer.Modal.Seen);
        ASSERT_TRUE(HasFocus(v));
        Press(Qt::Key_Right);
    }
    // The first and then the third record went (the move passed the second).
    EXPECT_EQ(test::ReadFileBytes(file),
              records.substr(record, record) + records.substr(3 * record, 2 * record));
    EXPECT_EQ(v->Browser().Current(), 2);
    EXPECT_EQ(Form.Shown(), board); // no key moved or showed the board's cursor
}

// Enter answers No to every question whose Yes loses something (quit, a new
// board over a game); the save question keeps Yes.
TEST_F(RealQuestionsTest, EnterAnswersNoWhereYesLosesSomething) {
    const TCell s = RectangleBoard(6)->Starts()[0].Place.Centre;
    QTest::mouseClick(
        BoardPictureOf(Form), Qt::LeftButton, {},
        QPoint(geo::CellCentre(s.Column, s.Row).X, geo::CellCentre(s.Column, s.Row).Y));
    ASSERT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
    ASSERT_TRUE(HasFocus(&Form));
    const struct {
        Qt::Key Key;
        QMessageBox::StandardButton EnterSays;
    } cases[] = {{Qt::Key_Q, QMessageBox::No}, {Qt::Key_N, QMessageBox::No}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key).toString().toStdString());
        TAnswering answer(Qt::Key_Return);
        Press(c.Key, Qt::ControlModifier);
        ASSERT_TRUE(answer.Modal.Seen);
        EXPECT_EQ(answer.Owner, &Form);
        EXPECT_EQ(answer.EnterSays, c.EnterSays);
        EXPECT_TRUE(Form.isVisible());
        EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 1); // the X stays
        ASSERT_TRUE(HasFocus(&Form));
    }
    ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, 6, 1));
    TAnswering answer(Qt::Key_Return);
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(answer.Modal.Seen);
    EXPECT_EQ(answer.EnterSays, QMessageBox::Yes);
    EXPECT_EQ(ShapeRecordCount(ShapeFileOf(Form.Game())), 1);
}

// After each dialog, closed by a key, the main window has the keys again.
TEST_F(RealQuestionsTest, TheKeysComeBackAfterEachDialog) {
    const TCell s = RectangleBoard(6)->Starts()[0].Place.Centre;
    QTest::mouseClick(
        BoardPictureOf(Form), Qt::LeftButton, {},
        QPoint(geo::CellCentre(s.Column, s.Row).X, geo::CellCentre(s.Column, s.Row).Y));
    for (Qt::Key key : {Qt::Key_R, Qt::Key_U, Qt::Key_I}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_TRUE(HasFocus(&Form));
        QString shown;
        test::TOnNextModal close([&](QWidget* dialog) {
            shown = dialog->objectName();
            ASSERT_TRUE(HasFocus(dialog));
            Press(Qt::Key_Escape);
        });
        Press(key, Qt::ControlModifier);
        EXPECT_TRUE(close.Seen);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(HasFocus(&Form)) << shown.toStdString();
    }
}

// ---- The rectangle dialog ---------------------------------------------------------

// The focus starts on the checked size; the arrows choose; the digit of the
// rows (with or without Alt) chooses; Tab stops only at the checked size.
TEST_F(CommandKeysTest, TheRectangleDialogByKeys) {
    TRectDlg dialog(&Form);
    dialog.CheckKind(5);
    dialog.show();
    ASSERT_TRUE(Activate(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.RBtn5);
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(dialog.windowHandle(), k, m);
    };
    key(Qt::Key_Down);
    EXPECT_EQ(dialog.CheckedKind(), 6);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(dialog.CheckedKind(), 4);
    EXPECT_EQ(QApplication::focusWidget(), dialog.RBtn4);
    key(Qt::Key_3);
    EXPECT_EQ(dialog.CheckedKind(), 3);
    key(Qt::Key_6, Qt::AltModifier);
    EXPECT_EQ(dialog.CheckedKind(), 6);
    EXPECT_EQ(QApplication::focusWidget(), dialog.RBtn6);
    std::set<QWidget*> reached;
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::set<QWidget*>{dialog.RBtn6, dialog.BtnCan, dialog.BtnOk}));
    // The captions are as they were.
    EXPECT_EQ(dialog.RBtn3->text(), QStringLiteral("３＊２０"));
    key(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- The help page and README list the program's keys ------------------------------

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of a key table: the key cell's keys (split at "、"), the rest of the row.
struct TRow {
    std::vector<QString> Keys;
    QString Text;
};

std::vector<TRow> HelpKeyRows(const QString& html) {
    std::vector<TRow> rows;
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    for (auto m = row.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        TRow r;
        for (const QString& k : hit.captured(1).split(u'、')) r.Keys.push_back(k.trimmed());
        r.Text = hit.captured(2);
        rows.push_back(r);
    }
    return rows;
}

// README: the rows of the tables under "### Keys": "| `K1`, `K2` | text |".
std::vector<TRow> ReadmeKeyRows(const QString& readme) {
    std::vector<TRow> rows;
    const QString section = readme.section(QStringLiteral("### Keys"), 1).section(u'#', 0, 0);
    static const QRegularExpression row(QStringLiteral("^\\| (`.*?) \\| (.*) \\|$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression key(QStringLiteral("`([^`]+)`"));
    for (auto m = row.globalMatch(section); m.hasNext();) {
        const auto hit = m.next();
        TRow r;
        for (auto k = key.globalMatch(hit.captured(1)); k.hasNext();)
            r.Keys.push_back(k.next().captured(1));
        r.Text = hit.captured(2);
        rows.push_back(r);
    }
    return rows;
}

// Every key of the tables is in a row with its name, in both the help page
// and README, and the two list no key that the program does not have.
TEST(KeyDocumentation, HelpAndReadmeListTheProgramsKeys) {
    struct TKnown {
        QString Key, Name;
    };
    std::vector<TKnown> known;
    for (const TCommandKey& k : kCommandKeys)
        known.push_back({QString::fromLatin1(k.Key), QString::fromUtf8(k.Name)});
    for (const TViewerKey& k : kViewerKeys)
        known.push_back({QString::fromUtf8(k.Shown), QString::fromUtf8(k.Name)});
    std::set<QString> all;
    for (const TKnown& k : known) all.insert(k.Key);
    // The keys of play are named in the help's words; README describes them
    // in English.
    std::vector<TKnown> played;
    for (const TPlayKey& k : kPlayKeys) {
        all.insert(QString::fromUtf8(k.Shown));
        played.push_back({QString::fromUtf8(k.Shown), QString::fromUtf8(k.Name)});
    }

    QFile help(QStringLiteral(":/help/play.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const std::vector<TRow> helpRows = HelpKeyRows(QString::fromUtf8(help.readAll()));
    const std::vector<TRow> readmeRows =
        ReadmeKeyRows(QString::fromStdString(ReadText(std::string(ZZ_SOURCE_DIR) + "/README.md")));
    for (const auto& [doc, rows] :
         {std::pair{"help", &helpRows}, std::pair{"README", &readmeRows}}) {
        SCOPED_TRACE(doc);
        ASSERT_GT(rows->size(), 20u);
        std::set<QString> listed;
        for (const TRow& r : *rows)
            for (const QString& k : r.Keys) {
                EXPECT_TRUE(all.count(k)) << "a key the program does not have: " << k.toStdString();
                listed.insert(k);
            }
        for (const QString& k : all) EXPECT_TRUE(listed.count(k)) << "missing " << k.toStdString();
        std::vector<TKnown> named = known;
        if (rows == &helpRows) named.insert(named.end(), played.begin(), played.end());
        for (const TKnown& k : named) {
            const bool found = std::any_of(rows->begin(), rows->end(), [&](const TRow& r) {
                return std::find(r.Keys.begin(), r.Keys.end(), k.Key) != r.Keys.end() &&
                       r.Text.contains(k.Name);
            });
            EXPECT_TRUE(found) << k.Key.toStdString() << " with " << k.Name.toStdString();
        }
    }
}

// What a key of play does is read with the very key its help row shows:
// each row that shows one key (Esc, Shift+R, Ctrl+Shift+Z, ...) is read with
// that key and modifiers, and the palette's row with each letter it lists.
TEST(KeyDocumentation, EachPlayKeyIsTheKeyItsRowShows) {
    int checked = 0;
    for (const TPlayKey& k : kPlayKeys) {
        SCOPED_TRACE(k.Shown);
        const QString shown = QString::fromUtf8(k.Shown);
        std::vector<QKeyCombination> listed;
        if (k.Input == TInputKind::KeyPiece) {
            for (const QString& letter : shown.split(u' '))
                listed.push_back(QKeySequence(letter)[0]);
        } else if (k.Arg == kArgIsPlace) {
            continue; // a range: "1～8", the arrows
        } else {
            const QKeySequence one(shown);
            ASSERT_EQ(one.count(), 1);
            listed.push_back(one[0]);
        }
        for (const QKeyCombination& c : listed) {
            const TPlayKeyPress press = FindPlayKey(c.key(), c.keyboardModifiers());
            EXPECT_EQ(press.Entry, &k) << QKeySequence(c).toString().toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, kPaletteCount + 10);
}

// README names the package by the project's version, the one CMake's
// project() sets and the program reports.
TEST(KeyDocumentation, ReadmeNamesTheProjectsVersion) {
    const QString readme =
        QString::fromStdString(ReadText(std::string(ZZ_SOURCE_DIR) + "/README.md"));
    static const QRegularExpression package(QStringLiteral("zozid32_([0-9][0-9.]*)_"));
    int named = 0;
    for (auto m = package.globalMatch(readme); m.hasNext(); ++named)
        EXPECT_EQ(m.next().captured(1), QApplication::applicationVersion());
    EXPECT_GT(named, 0);
}

// ---- Tooltips and captions show keys that act --------------------------------------

// Every key a tooltip or a caption shows does what it names: the palette's
// tooltip lists the letters that choose its pieces in its order, each key of
// the take-back button's tooltip takes the piece back, and the key at the end
// of 目次 and ヒント asks for the entry's own command; those two keys end at
// one column.
TEST_F(CommandKeysTest, TooltipsAndCaptionsShowKeysThatAct) {
    const auto inBrackets = [](const QString& text, const QString& head) {
        const auto m = QRegularExpression(QStringLiteral("\\(") + head + QStringLiteral("(.*)\\)$"))
                           .match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    StartGame();
    const QStringList letters =
        inBrackets(PiecePictureOf(Form)->toolTip(), QStringLiteral("キー ")).split(u' ');
    ASSERT_EQ(letters.size(), kPaletteCount) << PiecePictureOf(Form)->toolTip().toStdString();
    for (int p = 0; p < kPaletteCount; ++p) {
        SCOPED_TRACE(letters[p].toStdString());
        Key(letters[p].toLatin1().constData());
        EXPECT_EQ(Form.PlayState().SelectedPiece, p);
        Key(Qt::Key_Escape);
    }

    const QStringList backKeys =
        inBrackets(TakeBackButtonOf(Form)->toolTip(), {}).split(QStringLiteral(", "));
    ASSERT_FALSE(backKeys.isEmpty());
    for (const QString& k : backKeys) {
        SCOPED_TRACE(k.toStdString());
        Place(test::kTenBySixGame[0]);
        ASSERT_EQ(S().PlacedCount, 1);
        Key(k.toLatin1().constData());
        EXPECT_EQ(S().PlacedCount, 0);
    }

    for (QAction* entry : {ContentsActionOf(Form), HintActionOf(Form)}) {
        const QString key = entry->text().section(u' ', -1);
        SCOPED_TRACE(key.toStdString());
        Requested.clear();
        Key(key.toLatin1().constData());
        entry->trigger();
        ASSERT_EQ(Requested.size(), 2u);
        EXPECT_EQ(Requested[0], Requested[1]);
    }
    EXPECT_EQ(ContentsActionOf(Form)->text().size(), HintActionOf(Form)->text().size());
}

// ---- One pointer at a time ---------------------------------------------------------

// With the button that picked the piece up still held, the arrows and Enter
// leave the piece with the pointer; the release drops it there, where it
// was shown. Let go, the arrows carry it again.
TEST_F(CommandKeysTest, KeysDoNotMoveAPieceCarriedWithTheButtonHeld) {
    StartGame();
    Choose(9, 0);
    QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {}, SlotPoint(0));
    MoveTo(QPoint(300, 200));
    MoveTo(AimPoint(5, 3));
    const QImage shown = BoardPictureOf(Form)->Image();
    const int placed = S().PlacedCount;
    Key(Qt::Key_Home);
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return); // no drop at the cursor's cell, where the piece would fit
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(Form.PlayState().Cursor, (TCell{6, 2})); // the cursor moves, the piece does not
    EXPECT_EQ(BoardPictureOf(Form)->Image(), shown);
    EXPECT_EQ(S().PlacedCount, placed);
    QTest::mouseRelease(BoardPictureOf(Form), Qt::LeftButton, {}, AimPoint(5, 3));
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(S().PlacedCount, placed + 1);
    EXPECT_EQ(S().Cell(5, 3), 'P');

    // Picked up by a click, then released: the keys carry it.
    PickUp(8, 0);
    Key(Qt::Key_Home);
    EXPECT_EQ(Form.PlayState().DragX, AimPoint(0, 0).x());
    Key(Qt::Key_Right);
    EXPECT_EQ(Form.PlayState().DragX, AimPoint(1, 0).x());
}

} // namespace
} // namespace zz
