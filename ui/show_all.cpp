#include "ui/show_all.h"

#include "draw/board_drawing.h"
#include "draw/drawing.h"

#include "ui/app_setup.h"
#include "ui/placement.h"
#include "ui/texts.h"

#include <QCloseEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace zz {
TShowAll::TShowAll(const TPuzzleState& state, std::string answerDir, QWidget* owner)
    : QWidget(owner, Qt::Dialog), State(state), AnswerDir(std::move(answerDir)) {
    setObjectName(QStringLiteral("ShowAll"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog-style window with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("全回答閲覧"));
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

QString TShowAll::NotInFileText() {
    return QStringLiteral("この位置の解はファイルにありません");
}

void TShowAll::Open(TWindowPos at) {
    const TPuzzleState& s = State;
    setWindowTitle(FromSjisQ(s.AnswerViewerTitle));
    setFixedSize(s.ViewerClientWidth, s.ViewerClientHeight);
    if (parentWidget())
        PlaceViewer(*this, {at.Left, at.Top}, *parentWidget());
    else
        MoveOnScreen(*this, {at.Left, at.Top});
    BtnOk->move(BtnOk->x(), s.ViewerButtonTop);
    ScrollBar1->move(ScrollBar1->x(), s.ViewerButtonTop);
    PanelNo->move(PanelNo->x(), s.ViewerButtonTop - 28);

    const bool solutions = SegmentHasSolutions(s);
    // A file cut short: the block as far as the file's whole records go.
    const std::int64_t last = std::min<std::int64_t>(s.SegmentLast, RecordsInFile - 1);
    const bool inFile = last >= s.SegmentFirst;
    if (solutions) AllImg->Changed(ToQRect(PaintViewerBoardArea(AllImg->Image(), s)));

    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(s.SegmentFirst, inFile ? static_cast<int>(last) : s.SegmentFirst);
        ScrollBar1->setValue(s.SegmentFirst);
    }
    RecordIndex = s.SegmentFirst;
    show();
    if (solutions && inFile) {
        ShowAnswerRecord();
    } else {
        // This start has no block of its own, or none in the file: no board to show.
        emit RecordShown();
        ScrollBar1->setEnabled(false);
        PanelNo->setText(solutions ? NotInFileText() : NoSolutionText());
    }
}

void TShowAll::ShowAnswerRecord() {
    emit RecordShown();
    const int kind = State.RectKind;
    if (kind >= 3 && kind <= 6) ReadAnswerRecord();
}

void TShowAll::ReadAnswerRecord() {
    const TPuzzleState& s = State;
    TAnswerRecord record;
    // A record that cannot be read leaves the previous one on show.
    if (zz::ReadAnswerRecord(AnswerDir + "/" + s.AnswerFileName, s.RectKind, RecordIndex, record) !=
        TFileResult::Ok)
        return;
    Answer = record;
    NumberText = QString::number(Answer.Number);
    PanelNo->setText(QStringLiteral("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                     FromSjisQ(s.SegmentCaption));
    DrawAnswerGrid();
}

void TShowAll::DrawAnswerGrid() {
    AllImg->Changed(ToQRect(PaintCells(AllImg->Image(), State, Answer.Grid, 0, 0)));
}

void TShowAll::BtnOkClick() {
    KeepPosition = true;
    close();
}

void TShowAll::ScrollBar1Change(int position) {
    RecordIndex = position;
    ShowAnswerRecord();
}

void TShowAll::closeEvent(QCloseEvent* event) {
    // However the window closes (its close button, the command again, its
    // own close box), the next command opens it anew.
    event->accept();
    emit Closed(KeepPosition, {x(), y()});
    KeepPosition = false;
}

} // namespace zz
