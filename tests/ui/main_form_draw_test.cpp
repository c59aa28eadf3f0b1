#include "core/xstart.h"
#include "draw/board_drawing.h"
#include "draw/pictures.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/paint_spy.h"
#include "tests/ui/play_fixture.h"
#include "ui/image_view.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

using test::TPaintSpy;

class MainFormDrawTest : public ::testing::Test {
protected:
    // The empty board of another rectangle in PlayMode 0: the rectangle
    // chosen, as its dialog chooses it.
    void UseRectangle(int kind) { Form.Input(TInput::Of(TInputKind::NewBoard, kind)); }
    void PressCell(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(BoardPictureOf(Form), button, {},
                          QPoint(30 + 25 * column + 12, 30 + 25 * row + 12));
    }
    QRgb CellColour(int column, int row) const {
        return BoardPictureOf(Form)->Image().pixel(30 + 25 * column + 3, 30 + 25 * row + 3);
    }

    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

TEST_F(MainFormDrawTest, StartsWithItsPicturesGlyphsAndIcon) {
    const TPictures& p = Pictures();
    EXPECT_EQ(BoardPictureOf(Form)->Image(), p.BoardPicture);
    EXPECT_EQ(PiecePictureOf(Form)->Image(), p.PiecePicture);
    EXPECT_FALSE(Form.windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull()); // dialogs and viewers take it

    const struct {
        QToolButton* Button;
        const TGlyph& Glyph;
    } buttons[] = {
        {RectButtonOf(Form), p.RectButton},         {AboutButtonOf(Form), p.AboutButton},
        {HelpButtonOf(Form), p.HelpButton},         {AnalysisButtonOf(Form), p.AnalysisButton},
        {UserNameButtonOf(Form), p.UserNameButton}, {SaveButtonOf(Form), p.SaveButton},
        {ShapesButtonOf(Form), p.ShapesButton},     {NewBoardButtonOf(Form), p.NewBoardButton},
        {TakeBackButtonOf(Form), p.TakeBackButton}, {QuitButtonOf(Form), p.QuitButton},
        {AnswersButtonOf(Form), p.AnswersButton}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button->objectName().toStdString());
        const QSize size = b.Glyph.Enabled.size();
        EXPECT_EQ(b.Button->iconSize(), size);
        auto shown = [&](QIcon::Mode mode) {
            return b.Button->icon()
                .pixmap(size, 1.0, mode)
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(shown(QIcon::Normal), b.Glyph.Enabled);
        if (!b.Glyph.Disabled.isNull()) {
            EXPECT_EQ(shown(QIcon::Disabled), b.Glyph.Disabled);
        }
    }
}

// A press on a start mark puts the X there; on a start on a mirror axis the
// mirror button appears, captioned for that axis.
TEST_F(MainFormDrawTest, XStartClick) {
    const struct {
        int Kind, Column, Row;
        bool Accepted;
        const char* Mirror; // caption of the shown mirror button, or nullptr: hidden
    } cases[] = {
        {6, 1, 1, false, nullptr},   {6, 1, 2, true, nullptr},    {6, 4, 1, true, nullptr},
        {5, 1, 1, false, nullptr},   {5, 5, 2, true, "前後反転"}, {5, 5, 1, true, nullptr},
        {4, 7, 1, true, "左右反転"}, {4, 6, 1, true, nullptr},    {4, 8, 1, false, nullptr},
        {3, 2, 1, true, "前後反転"}, {3, 9, 1, true, "前後反転"}, {3, 2, 0, false, nullptr},
    };
    Form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << ": " << c.Column << "," << c.Row);
        MirrorButtonOf(Form)->hide();
        UseRectangle(c.Kind);
        Form.SetMessage(QStringLiteral("駒Ｘを置く位置を＊から選択"));
        const QImage before = BoardPictureOf(Form)->Image();
        PressCell(c.Column, c.Row);
        EXPECT_EQ(Form.Message(), QString());
        EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), c.Accepted ? 1 : 0);
        EXPECT_EQ(MirrorButtonOf(Form)->isVisible(), c.Mirror != nullptr);
        if (c.Mirror) {
            EXPECT_EQ(MirrorButtonOf(Form)->text(), QString::fromUtf8(c.Mirror));
        }
        if (!c.Accepted) {
            EXPECT_EQ(BoardPictureOf(Form)->Image(), before);
            continue;
        }
        // The marks are gone: the X is red, every other cell black.
        for (int x = 0; x < Form.Game().LineCount(); ++x)
            for (int y = 0; y < Form.Game().LineLength(); ++y) {
                const bool onX = std::abs(x - c.Column) + std::abs(y - c.Row) <= 1;
                EXPECT_EQ(CellColour(x, y), onX ? vga::Red : vga::Black) << x << "," << y;
                EXPECT_EQ(Form.Game().Cell(x, y), onX ? 'X' : '\\');
            }
        EXPECT_EQ(Form.Game().PieceStatus[kPieceX], kUsed);
    }
}

TEST_F(MainFormDrawTest, OnlyALeftOrMiddlePressInsideTheBoardChoosesTheStart) {
    Form.SetMessage(QStringLiteral("x"));
    PressCell(1, 2, Qt::RightButton);
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), Pictures().BoardPicture);

    // The board's last pixel column and row count as outside.
    QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {}, QPoint(279, 100));
    QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {}, QPoint(150, 179));
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);

    // The grid line at the top left of a start's block belongs to that cell.
    QTest::mousePress(BoardPictureOf(Form), Qt::MiddleButton, {}, QPoint(55, 80));
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
    EXPECT_EQ(Form.Game().Cell(1, 2), 'X');

    // Once the X is placed, further presses on marks place nothing.
    const auto cells = Form.Game().Cells;
    PressCell(4, 1);
    EXPECT_EQ(Form.Game().Cells, cells);
}

// The click repaints the board's cells and nothing else of the picture.
TEST_F(MainFormDrawTest, RepaintsOnlyWhatChanged) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QApplication::processEvents();
    TPaintSpy spy(BoardPictureOf(Form));
    PressCell(2, 2);
    QApplication::processEvents();
    ASSERT_FALSE(spy.Painted.isEmpty());
    EXPECT_TRUE(QRect(31, 31, 248, 148).contains(spy.Painted.boundingRect()))
        << spy.Painted.boundingRect().x() << "," << spy.Painted.boundingRect().y() << " "
        << spy.Painted.boundingRect().width() << "x" << spy.Painted.boundingRect().height();
}

// A picture control not yet given a picture shows white at its size, at
// every zoom, and drawing on it starts from that white picture.
TEST(ImageView, WhiteUntilGivenAPicture) {
    const QSize size(7, 5);
    for (const int k : {1, 2}) {
        TImageView view(size, nullptr);
        view.SetScale(k);
        EXPECT_EQ(view.size(), size * k);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), size * k);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), 0xFFFFFFFFu) << k << ": " << x << "," << y;
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(view.Image(), white);
    }
}

} // namespace
} // namespace zz
