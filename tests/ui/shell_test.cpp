/*
 * Checks the user-name dialog and the about box from the command that opens them to the settings
 * they leave behind. A test builds a driver with a callback before it runs the command; the
 * callback receives the modal window, fills it in and closes it, and the test then confirms
 * through Seen that it ran. Assertions on the form's settings and message panel follow once the
 * command has returned. The fixture gives each test a fresh form, so state carries over only
 * between steps of the same test.
 */
#include "platform/sjis.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        Form.show();
        PlayToMode(Form, 1); // past the X start
    }
    // Members are built in this order and destroyed in reverse: Form takes Services, so Services
    // has to come first and outlive it.
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

// Types a name into the user dialog, closes it with the given button and
// runs the command that opens it.
void AnswerUserDialog(const std::function<void()>& command, const QString& text, bool confirm,
                      QPoint moveTo = {}) {
    // The driver must exist before command() runs. A failed ASSERT inside the lambda leaves only
    // the lambda, so the test itself carries on.
    test::TOnNextModal driver([=](QWidget* w) {
        auto* dialog = qobject_cast<TUserDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        // The default QPoint is (0, 0), which isNull() reports as null, so this helper cannot be
        // used to move a dialog to the origin.
        if (!moveTo.isNull()) dialog->move(moveTo);
        dialog->EditUser->setText(text);
        QTest::mouseClick(confirm ? dialog->BtnOk : dialog->BtnCan, Qt::LeftButton);
    });
    command();
    EXPECT_TRUE(driver.Seen);
}

TEST_F(ShellTest, UserNameCases) {
    // Stored names are always 20 Shift_JIS bytes, padded with spaces and cut only between
    // characters. In the fourth row "a" plus ten kana needs 21 bytes, so the tenth kana is dropped
    // whole: 1 + 9 * 2 = 19 bytes, then one space. Row order matters, because the last row expects
    // the name left by the fourth.
    struct TCase {
        QString Typed;
        std::string Stored;
    } cases[] = {
        {QStringLiteral("abc"), "abc" + std::string(17, ' ')},
        {QString(25, QLatin1Char('y')), std::string(20, 'y')},
        {QStringLiteral("あいうえおかきくけこさ"), ToSjis("あいうえおかきくけこ")},
        {QStringLiteral("a") + QStringLiteral("あいうえおかきくけこ"),
         ToSjis("aあいうえおかきくけ") + " "},
        {QString(), ToSjis("aあいうえおかきくけ") + " "}, // empty keeps the last name
    };
    for (const TCase& c : cases) {
        AnswerUserDialog([this] { UserNameButtonOf(Form)->click(); }, c.Typed, true);
        EXPECT_EQ(Form.PlayerSettings().UserNameText(), c.Stored) << c.Typed.toStdString();
        // The terminator sits just after the 20 name bytes, even when the name fills them all.
        EXPECT_EQ(Form.PlayerSettings().UserName[20], '\0');
    }
}

TEST_F(ShellTest, UserDialogOpensWithTheStoredNameSelected) {
    RenameThroughTheDialog(Form, QStringLiteral("亀"));
    // Puts text in the panel so that the final check for an empty message proves something.
    Form.SetMessage(QStringLiteral("old"));
    QString shown;
    bool allSelected = false;
    test::TOnNextModal driver([&](QWidget* w) {
        auto* dialog = qobject_cast<TUserDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->EditUser->text();
        allSelected = dialog->EditUser->selectedText() == shown;
        // Never placed: centred on the game's window.
        EXPECT_EQ(dialog->pos(),
                  CentreOn(Form.frameGeometry(), dialog->frameGeometry().size(), ScreenAreas()));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ユーザー名変更"));
        QTest::mouseClick(dialog->BtnCan, Qt::LeftButton);
    });
    UserNameActionOf(Form)->trigger();
    EXPECT_TRUE(driver.Seen);
    // The kanji takes two bytes, so 18 spaces of padding come back with it. This also rules out an
    // empty text, for which the selection check would pass trivially.
    EXPECT_EQ(shown, QStringLiteral("亀") + QString(18, QLatin1Char(' ')));
    EXPECT_TRUE(allSelected);
    EXPECT_EQ(Form.Message(), QString()); // the command empties the panel
}

TEST_F(ShellTest, UserDialogPositionIsStoredOnlyWhenConfirmedWithAName) {
    const TWindowPos before = Form.PlayerSettings().UserDlgPos;
    auto open = [this] { UserNameButtonOf(Form)->click(); };
    AnswerUserDialog(open, QStringLiteral("x"), false, {300, 310});
    EXPECT_EQ(Form.PlayerSettings().UserDlgPos, before);
    AnswerUserDialog(open, QString(), true, {300, 310});
    EXPECT_EQ(Form.PlayerSettings().UserDlgPos, before);
    AnswerUserDialog(open, QStringLiteral("x"), true, {300, 310});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Form.PlayerSettings().UserDlgPos, (TWindowPos{300, 310}));
}

TEST_F(ShellTest, AboutBoxTextsAndPosition) {
    {
        // The enclosing block destroys this driver before the second one is created.
        test::TOnNextModal driver([this](QWidget* w) {
            auto* box = qobject_cast<TAboutBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("バージョン情報"));
            EXPECT_EQ(box->ProductName->text(), QStringLiteral("クインタ盤 ZOZID32.EXE"));
            EXPECT_EQ(box->Version->text(), QStringLiteral("Version 2.5"));
            EXPECT_FALSE(box->Copyright->text().isEmpty());
            EXPECT_EQ(box->Comments->text(), QStringLiteral("パズルファンに捧ぐ"));
            EXPECT_EQ(box->pos(),
                      CentreOn(Form.frameGeometry(), box->frameGeometry().size(), ScreenAreas()));
            EXPECT_EQ(box->size(), QSize(356, 200));
            box->move(200, 210);
            box->reject(); // the close box
        });
        AboutButtonOf(Form)->click();
        EXPECT_TRUE(driver.Seen);
    }
    // The box was moved to (200, 210), but closing it by reject() leaves the stored position
    // alone.
    EXPECT_EQ(Form.PlayerSettings().AboutBoxPos, (TWindowPos{150, 110}));
    test::TOnNextModal driver([](QWidget* w) {
        auto* box = qobject_cast<TAboutBox*>(w);
        ASSERT_NE(box, nullptr);
        box->move(200, 210);
        QTest::mouseClick(box->OKButton, Qt::LeftButton);
    });
    AboutActionOf(Form)->trigger();
    EXPECT_TRUE(driver.Seen);
    EXPECT_EQ(Form.PlayerSettings().AboutBoxPos, (TWindowPos{200, 210}));
}

TEST_F(ShellTest, UserAndAboutDoNothingBeforeTheXStartOrWhileDragging) {
    for (int mode : {0, 4}) {
        PlayToMode(Form, mode);
        Form.SetMessage(QStringLiteral("keep"));
        // Closing any window that does appear lets the test go on and report it through Seen.
        test::TOnNextModal driver([](QWidget* w) { w->close(); });
        UserNameButtonOf(Form)->click();
        AboutButtonOf(Form)->click();
        EXPECT_FALSE(driver.Seen) << mode;
        EXPECT_EQ(Form.Message(), QStringLiteral("keep"));
    }
}

// A name with characters that Shift_JIS cannot hold is refused, the
// characters named, and the dialog stays open; the counter shows the bytes.
TEST_F(ShellTest, UserDialogRefusesCharactersShiftJisCannotHold) {
    const std::string before = Form.PlayerSettings().UserNameText();
    bool stillOpen = false;
    QString counted, countedAfter;
    test::TOnNextModal driver([&](QWidget* w) {
        auto* dialog = qobject_cast<TUserDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->EditUser->setText(QStringLiteral("abc"));
        counted = dialog->LblBytes->text();
        // Both refused characters lie outside the BMP, so each is a surrogate pair in the QString.
        // The "b" between them must vanish from the message, which is searched for the two side by
        // side.
        dialog->EditUser->setText(QStringLiteral("a\U0001F600b\U00020BB7\U0001F600c"));
        QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
        stillOpen = dialog->isVisible();
        dialog->EditUser->setText(QStringLiteral("亀と吉"));
        countedAfter = dialog->LblBytes->text();
        QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    });
    UserNameButtonOf(Form)->click();
    ASSERT_TRUE(driver.Seen);
    EXPECT_EQ(counted, QStringLiteral("3/20"));
    EXPECT_TRUE(stillOpen);
    // Exactly one message also shows that the second, accepted name raised none. ASSERT is needed
    // because the next lines index the first entry.
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_NE(Services.Messages[0].find("\U0001F600\U00020BB7"), std::string::npos)
        << Services.Messages[0];
    EXPECT_EQ(Services.Messages[0].find("a"), std::string::npos); // only the refused ones
    // Three characters of two bytes each give 6, which leaves 14 spaces of padding in the stored
    // name.
    EXPECT_EQ(countedAfter, QStringLiteral("6/20"));
    EXPECT_EQ(Form.PlayerSettings().UserNameText(), ToSjis("亀と吉") + std::string(14, ' '));
    EXPECT_NE(Form.PlayerSettings().UserNameText(), before);
}

} // namespace
} // namespace zz
