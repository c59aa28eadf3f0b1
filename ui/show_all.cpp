#include "ui/show_all.h"

#include "ui/app_setup.h"
#include "ui/main_form.h"
#include "ui/texts.h"

#include <QCloseEvent>
#include <QPainter>

namespace zz {
namespace {

constexpr int kPitch = 25;  // a board cell's square on the picture
constexpr int kSquare = 23; // its painted part; the rest shows the board area
const QColor kBoardArea(192, 192, 192);

QColor ColourOf(TColour c) {
    return QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
}

} // namespace

TShowAll::TShowAll(TMainForm& main) : QWidget(&main, Qt::Dialog), Main(main) {
    setObjectName(QStringLiteral("ShowAll"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog-style window with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("全回答閲覧"));
    setWindowIcon(main.windowIcon());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    AllImg = new TImageView(QSize(500, 150), this);
    AllImg->setObjectName(QStringLiteral("AllImg"));
    AllImg->move(24, 32);

    PanelNo = new QLabel(this);
    PanelNo->setObjectName(QStringLiteral("PanelNo"));
    PanelNo->setGeometry(16, 222, 248, 22);
    PanelNo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanelNo->setTextFormat(Qt::PlainText);
    PanelNo->setFrameStyle(QFrame::NoFrame);
    PanelNo->setFont(MinchoFont(15));
    PanelNo->setAutoFillBackground(true);
    PanelNo->setPalette(white);

    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(16, 257, 145, 26);
    ScrollBar1->setRange(0, 4000);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(5);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TShowAll::ScrollBar1Change);

    BtnOk = new QPushButton(QStringLiteral("閉る(&C)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(171, 257, 76, 26);
    connect(BtnOk, &QPushButton::clicked, this, &TShowAll::BtnOkClick);
}

QString TShowAll::NoSolutionText() {
    return QStringLiteral("この位置の解はありません");
}

void TShowAll::Open() {
    const TPuzzleState& s = Main.State;
    setWindowTitle(FromSjisQ(s.AnswerViewerTitle));
    move(s.AnswerViewerPos.Left, s.AnswerViewerPos.Top);
    setFixedSize(s.ViewerClientWidth, s.ViewerClientHeight);
    BtnOk->move(BtnOk->x(), s.ViewerButtonTop);
    ScrollBar1->move(ScrollBar1->x(), s.ViewerButtonTop);
    PanelNo->move(PanelNo->x(), s.ViewerButtonTop - 28);

    const bool solutions = SegmentHasSolutions(s);
    if (solutions) {
        // The board area, up to but not including the last pixel column and
        // row of the last squares' pitch; the gaps between the squares keep
        // this colour.
        const QRect area(0, 0, s.LineCount * kPitch - 1, s.LineLength * kPitch - 1);
        QPainter(&AllImg->Image()).fillRect(area, kBoardArea);
        AllImg->Changed(area);
    }

    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(s.SegmentFirst, s.SegmentLast);
        ScrollBar1->setValue(s.SegmentFirst);
    }
    RecordIndex = s.SegmentFirst;
    show();
    if (solutions) {
        ShowAnswerRecord();
    } else {
        // This start has no block of its own: no board to show.
        Main.ClearMessage();
        ScrollBar1->setEnabled(false);
        PanelNo->setText(NoSolutionText());
    }
}

void TShowAll::ShowAnswerRecord() {
    Main.ClearMessage();
    const int kind = Main.State.RectKind;
    if (kind >= 3 && kind <= 6) ReadAnswerRecord();
}

void TShowAll::ReadAnswerRecord() {
    const TPuzzleState& s = Main.State;
    TAnswerRecord record;
    // A record that cannot be read leaves the previous one on show.
    if (zz::ReadAnswerRecord(s.CurrentDir + "/" + s.AnswerFileName, s.RectKind, RecordIndex,
                             record) != TFileResult::Ok)
        return;
    Answer = record;
    NumberText = QString::number(Answer.Number);
    PanelNo->setText(QStringLiteral("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                     FromSjisQ(s.SegmentCaption));
    DrawAnswerGrid();
}

void TShowAll::DrawAnswerGrid() {
    const TPuzzleState& s = Main.State;
    QPainter painter(&AllImg->Image());
    for (int r = 0; r < s.LineLength; ++r)
        for (int c = 0; c < s.LineCount; ++c) {
            const std::size_t at = static_cast<std::size_t>(c * s.LineStride + r);
            if (at >= Answer.Grid.size()) continue;
            // A byte that is not a piece letter (a damaged file) paints black,
            // like an empty cell.
            const int piece = PieceIndexOfLetter(Answer.Grid[at]);
            const QColor colour = piece < 0 ? QColor(Qt::black) : ColourOf(s.PieceColours[piece]);
            painter.fillRect(QRect(kPitch * c, kPitch * r, kSquare, kSquare), colour);
        }
    AllImg->Changed(QRect(0, 0, s.LineCount * kPitch, s.LineLength * kPitch));
}

void TShowAll::BtnOkClick() {
    Main.State.AnswerViewerPos = {x(), y()};
    Main.State.AnswerViewerOpen = 0;
    close();
}

void TShowAll::ScrollBar1Change(int position) {
    RecordIndex = position;
    ShowAnswerRecord();
}

void TShowAll::closeEvent(QCloseEvent* event) {
    // However the window closes (its close button, the command again, its
    // own close box), the next command opens it anew.
    Main.State.AnswerViewerOpen = 0;
    event->accept();
}

} // namespace zz
