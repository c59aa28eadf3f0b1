#include "ui/show_pat.h"

#include "store/shape_file.h"
#include "ui/app_setup.h"
#include "ui/texts.h"

#include <QCloseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

namespace zz {
namespace {

constexpr int kSquare = 25; // a cell's pitch on the picture
constexpr int kFill = 23;   // the painted part; the rest is the silver gap

QColor ToQColor(TColour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void MakeWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* MakePanel(const char* name, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setTextFormat(Qt::PlainText); // an author's name is shown as it is, never as markup
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setFont(MinchoFont(15));
    MakeWhite(panel);
    return panel;
}

} // namespace

TShowPat::TShowPat(TPuzzleState& state, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      State(state) {
    setObjectName(QStringLiteral("ShowPat"));
    setFont(MinchoFont(14));
    MakeWhite(this);

    PatImg = new TImageView(QSize(500, 150), this);
    PatImg->setObjectName(QStringLiteral("PatImg"));
    PatImg->move(25, 30);
    PanelNam = MakePanel("PanelNam", this);
    PanelNam->setGeometry(25, 2, 260, 23);
    PanelDate = MakePanel("PanelDate", this);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    BtnOk = new QPushButton(QStringLiteral("閉る(&C)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setFont(MinchoFont(15));

    setWindowTitle(FromSjisQ(State.ShapeViewerTitle));
    move(State.ShapeViewerPos.Left, State.ShapeViewerPos.Top);
    setFixedSize(State.ViewerClientWidth, State.ViewerClientHeight);
    ScrollBar1->setGeometry(25, State.ViewerButtonTop, 146, 27);
    BtnOk->setGeometry(181, State.ViewerButtonTop, 77, 27);
    PanelDate->setGeometry(25, State.ViewerButtonTop - 28, 252, 23);

    // The board area; the gaps between the squares keep this silver.
    QPainter(&PatImg->Image())
        .fillRect(QRect(0, 0, State.LineCount * kSquare - 1, State.LineLength * kSquare - 1),
                  QColor(192, 192, 192));

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TShowPat::ScrollBar1Change);
    connect(BtnOk, &QPushButton::clicked, this, &TShowPat::BtnOkClick);
}

void TShowPat::Open(std::int64_t recordCount) {
    const int last = static_cast<int>(std::clamp<std::int64_t>(recordCount - 1, 0, INT_MAX));
    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, last);
    }
    RecordIndex = 0;
    show();
    ScrollBar1->setValue(ScrollBar1->minimum());
    ShowShapeRecord();
}

void TShowPat::ShowShapeRecord() {
    TShapeRecord record{};
    if (!ReadShapeRecord(State.ShapeFileName, RecordIndex, record)) return;
    ShapeGrid = record.Grid;
    DrawShapeGrid();
    PanelNam->setText(QStringLiteral("No.") + QString::number(RecordIndex + 1) +
                      QStringLiteral("  完成者 : ") + FromSjisQ(FieldText(record.Author)));
    PanelDate->setText(QStringLiteral("作成日時 : ") + FromSjisQ(FieldText(record.Made)));
}

void TShowPat::DrawShapeGrid() {
    QPainter painter(&PatImg->Image());
    for (int r = 0; r < State.LineLength; ++r) {
        for (int c = 0; c < State.LineCount; ++c) {
            const int i = State.CellIndex(c, r);
            // An empty cell is black; so is any byte that is no piece letter.
            const int piece = i >= 0 && i < static_cast<int>(ShapeGrid.size())
                                  ? PieceIndexOfLetter(ShapeGrid[static_cast<std::size_t>(i)])
                                  : -1;
            const QColor colour = piece >= 0 ? ToQColor(State.PieceColours[piece]) : Qt::black;
            painter.fillRect(QRect(kSquare * c, kSquare * r, kFill, kFill), colour);
        }
    }
    PatImg->Changed(QRect(0, 0, State.LineCount * kSquare, State.LineLength * kSquare));
}

void TShowPat::BtnOkClick() {
    State.ShapeViewerPos = {x(), y()};
    State.ShapeViewerOpen = 0;
    close();
}

void TShowPat::ScrollBar1Change(int value) {
    RecordIndex = value;
    ShowShapeRecord();
}

void TShowPat::closeEvent(QCloseEvent* event) {
    State.ShapeViewerOpen = 0;
    event->accept();
}

} // namespace zz
