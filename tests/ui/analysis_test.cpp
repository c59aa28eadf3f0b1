#include "core/rules.h"
#include "core/xstart.h"
#include "platform/sjis.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/reference_search.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/main_form.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace zz {
using namespace zz::test;
namespace {

const auto& kGame = test::kTenBySixGame;

class AnalysisTest : public ::testing::Test {
protected:
    AnalysisTest() {
        Form.show();
        QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {},
                          QPoint(30 + 25 + 12, 30 + 50 + 12));
    }

    // The X and the first n moves of the game.
    TPuzzleState Moves(int n) const {
        TPuzzleState position = Form.Game();
        while (TakeBackLast(position) >= 0) {
        }
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(PlacePiece(position, kGame[i].Piece, kGame[i].Orient,
                                   position.CellIndex(kGame[i].Column, kGame[i].Row)));
        return position;
    }
    // The first n moves of the game, on the board and in the picture.
    void Play(int n) { Form.LoadPosition(Moves(n)); }

    // The grids shown at each "保存しますか？", in order.
    std::vector<test::TGrid> Shown;
    void RecordSolutions() {
        Services.OnQuestion = [this](const std::string& q) {
            if (q == "保存しますか？") Shown.push_back(Form.Game().Cells);
        };
    }

    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

TEST_F(AnalysisTest, RefusedOnACompleteBoardAndBelowThreePieces) {
    struct TCase {
        int Pieces;
        const char* Message;
    } cases[] = {{11, "完成しとりますがな ﾒﾒ"},
                 {2, "駒を３個以上置いて下さい！"},
                 {0, "駒を３個以上置いて下さい！"}};
    for (const TCase& c : cases) {
        Play(c.Pieces);
        const auto cells = Form.Game().Cells;
        Services.Events.clear();
        AnalysisButtonOf(Form)->click();
        EXPECT_EQ(Form.Message().toStdString(), c.Message);
        EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
        EXPECT_EQ(Form.Game().Cells, cells);
    }
}

TEST_F(AnalysisTest, OnlyWithNoPieceChosen) {
    for (int mode : {0, 2, 3, 4}) {
        Play(3);
        PlayToMode(Form, mode);
        ASSERT_EQ(ModeNumber(Form.PlayState().PlayMode), mode);
        Services.Events.clear();
        AnalysisButtonOf(Form)->click();
        EXPECT_TRUE(Services.Events.empty()) << mode;
    }
}

TEST_F(AnalysisTest, SolutionsComeInTheOrderOfThePlainSearchAndTheBoardComesBack) {
    Play(3);
    const TPuzzleState before = Form.Game();
    const QImage picture = BoardPictureOf(Form)->Image();
    RecordSolutions();
    Services.DefaultAnswer = false;
    // No save, go on, for every solution.
    std::vector<test::TGrid> expected;
    test::ReferenceSolve(before, [&](const test::TGrid& g) {
        expected.push_back(g);
        return true;
    });
    ASSERT_GT(expected.size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        Services.Answers.insert(Services.Answers.end(), {false, true});
    AnalysisButtonOf(Form)->click();
    EXPECT_EQ(Shown, expected);
    EXPECT_EQ(Services.Questions.size(), 2 * expected.size());
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
    EXPECT_EQ(Services.Events.back(), "beep");
    EXPECT_EQ(Form.Game().Cells, before.Cells);
    EXPECT_EQ(Form.Game().PieceStatus, before.PieceStatus);
    EXPECT_EQ(Form.Game().PlacedCount, before.PlacedCount);
    EXPECT_EQ(Form.Game().PlaceOrder, before.PlaceOrder);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), picture);

    // A second run finds the same solutions in the same order.
    const std::vector<test::TGrid> first = Shown;
    Shown.clear();
    for (std::size_t i = 0; i < expected.size(); ++i)
        Services.Answers.insert(Services.Answers.end(), {false, true});
    AnalysisButtonOf(Form)->click();
    EXPECT_EQ(Shown, first);
}

TEST_F(AnalysisTest, NoToGoOnStopsAtOnceAndRestoresThePosition) {
    Play(5);
    const TPuzzleState before = Form.Game();
    const QImage picture = BoardPictureOf(Form)->Image();
    QImage atQuestion;
    Services.OnQuestion = [&](const std::string&) { atQuestion = BoardPictureOf(Form)->Image(); };
    Services.Answers = {false, false};
    AnalysisButtonOf(Form)->click();
    EXPECT_EQ(Services.Questions, (std::vector<std::string>{"保存しますか？", "解析を続けますか"}));
    EXPECT_NE(atQuestion, picture); // the solution was on the board while asking
    // Both questions are to keep the board in view: its place on the screen.
    const TRect& b = Form.Game().BoardRect();
    const QPoint corner = BoardPictureOf(Form)->mapToGlobal(QPoint(b.Left, b.Top));
    const TScreenRect board{corner.x(), corner.y(), b.Width() + 1, b.Height() + 1};
    EXPECT_EQ(Services.KeptInView, (std::vector<std::pair<std::string, TScreenRect>>{
                                       {"保存しますか？", board}, {"解析を続けますか", board}}));
    EXPECT_EQ(Form.Game().Cells, before.Cells);
    EXPECT_EQ(Form.Game().PieceStatus, before.PieceStatus);
    EXPECT_EQ(Form.Game().PlacedCount, before.PlacedCount);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), picture);
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
}

TEST_F(AnalysisTest, APositionWithNoCompletionAsksNothing) {
    // The vertical I below the top right corner and a T beside it shut
    // that corner cell in.
    TPuzzleState position = Moves(3);
    ASSERT_TRUE(PlacePiece(position, 10, 1, position.CellIndex(9, 1)));
    ASSERT_TRUE(PlacePiece(position, 8, 0, position.CellIndex(6, 0)));
    Form.LoadPosition(position);
    bool any = false;
    test::ReferenceSolve(Form.Game(), [&](const test::TGrid&) { return !(any = true); });
    ASSERT_FALSE(any);
    AnalysisButtonOf(Form)->click();
    EXPECT_TRUE(Services.Questions.empty());
    EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
}

TEST_F(AnalysisTest, SavedSolutionsCarryTheSolversNameAndDuplicatesAreRefused) {
    Play(8);
    RecordSolutions();
    // Save the first solution, go on, save it again in a second run.
    Services.Answers = {true, false};
    AnalysisButtonOf(Form)->click();
    ASSERT_EQ(Shown.size(), 1u);
    TShapeRecord record{};
    ASSERT_TRUE(ReadShapeRecord("QUINW6_1.ANS", 0, record));
    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 1);
    EXPECT_EQ(record.Author, kSolverAuthorName);
    EXPECT_EQ(FieldText(record.Code), "0601");
    EXPECT_EQ(FieldText(record.Made), "2001/02/03 09:05");
    EXPECT_TRUE(std::equal(record.Grid.begin(), record.Grid.end(), Shown[0].begin()));

    QString atGoOn;
    Services.OnQuestion = [&](const std::string& q) {
        if (q == "解析を続けますか") atGoOn = Form.Message();
    };
    Services.Answers = {true, true};
    Services.DefaultAnswer = false;
    AnalysisButtonOf(Form)->click();
    EXPECT_EQ(atGoOn, QStringLiteral("同形が保存されてますよ！"));
    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 1);
    // A player's save afterwards carries the player's name again.
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
}

TEST_F(AnalysisTest, ASaveThatCannotBeWrittenSaysSoAndTheSearchGoesOn) {
    Play(8);
    ASSERT_EQ(::mkdir("QUINW6_1.ANS", 0755), 0); // a folder where the file should be
    QString atGoOn;
    Services.OnQuestion = [&](const std::string& q) {
        if (q == "解析を続けますか") atGoOn = Form.Message();
    };
    Services.Answers = {true, false};
    AnalysisButtonOf(Form)->click();
    EXPECT_EQ(atGoOn, QStringLiteral("完成形を保存できませんでした！"));
    EXPECT_EQ(std::count(Services.Events.begin(), Services.Events.end(), "beep"), 2);
    EXPECT_EQ(Services.Messages,
              std::vector<std::string>{"完成形を保存できませんでした。\n"
                                       "QUINW6_1.ANS\n普通のファイルではありません"});
}

} // namespace
} // namespace zz
