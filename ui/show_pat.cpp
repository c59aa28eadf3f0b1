#include "ui/show_pat.h"

#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "store/shape_file.h"
#include "ui/app_setup.h"
#include "ui/file_wait.h"
#include "ui/placement.h"
#include "ui/text_fit.h"
#include "ui/texts.h"
#include "ui/viewer_keys.h"
#include "ui/window_scale.h"

#include <QCloseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace zz {
namespace {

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

TShowPat::TShowPat(const TPuzzleState& state, TWindowPos at, QWidget* parent,
                   TPlatformServices* services)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      State(state), Services(services) {
    setObjectName(QStringLiteral("ShowPat"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(MinchoFont(14));
    MakeWhite(this);

    PatImg = new TImageView(QSize(geo::kViewerImageWidth, geo::kViewerImageHeight), this);
    PatImg->setObjectName(QStringLiteral("PatImg"));
    PatImg->move(25, 30);
    PanelNam = MakePanel("PanelNam", this);
    // Wide enough for the position among the records before the author.
    PanelNam->setGeometry(25, 2, 300, 23);
    PanelDate = MakePanel("PanelDate", this);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    BtnOk = new QPushButton(tr("閉る(&C)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setFont(MinchoFont(15));

    setWindowTitle(TranslatedSjis("zz::TRectConfig", State.ShapeViewerTitle));
    setFixedSize(State.ViewerClientWidth, State.ViewerClientHeight);
    ScrollBar1->setGeometry(25, State.ViewerButtonTop, 146, 27);
    BtnOk->setGeometry(181, State.ViewerButtonTop, 77, 27);
    PanelDate->setGeometry(25, State.ViewerButtonTop - geo::kViewerPanelRise, 252, 23);
    if (Services) {
        // Right of the close button, inside the narrowest viewer (340 pixels).
        BtnDel = new QPushButton(tr("削除(&D)"), this);
        BtnDel->setObjectName(QStringLiteral("BtnDel"));
        BtnDel->setFont(MinchoFont(15));
        BtnDel->setGeometry(268, State.ViewerButtonTop, 62, 27);
        connect(BtnDel, &QPushButton::clicked, this, &TShowPat::BtnDelClick);
        FitText(*BtnDel, State.ViewerClientWidth - geo::kViewerRightMargin);
    }
    FitText(*BtnOk, BtnDel ? 0 : State.ViewerClientWidth - geo::kViewerRightMargin);

    PaintViewerBoardArea(PatImg->Image(), State);
    // At the game window's zoom, and near it.
    if (parent) {
        ScaleWindow(*this, WindowScale(*parent));
        PlaceViewer(*this, {at.Left, at.Top}, *parent,
                    BoardOnScreen(*parent, ToQRect(State.BoardRect).adjusted(0, 0, 1, 1)));
    } else {
        MoveOnScreen(*this, {at.Left, at.Top});
    }

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TShowPat::ScrollBar1Change);
    connect(BtnOk, &QPushButton::clicked, this, &TShowPat::BtnOkClick);
    AddViewerKeys(*this, {ScrollBar1, BtnOk, BtnDel, nullptr});
}

void TShowPat::Open(std::int64_t recordCount) {
    RecordCount = recordCount;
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
    Shown = record;
    ShapeGrid = record.Grid;
    DrawShapeGrid();
    PanelNam->setText(tr("No.%1 / %2  完成者 : %3")
                          .arg(RecordIndex + 1)
                          .arg(RecordCount)
                          .arg(FromSjisQ(FieldText(record.Author))));
    FitText(*PanelNam, State.ViewerClientWidth - geo::kViewerRightMargin);
    SetDateText(tr("作成日時 : %1").arg(FromSjisQ(FieldText(record.Made))));
}

// The panel over the buttons, which may grow to the window's right margin.
void TShowPat::SetDateText(const QString& text) {
    PanelDate->setText(text);
    FitText(*PanelDate, State.ViewerClientWidth - geo::kViewerRightMargin);
}

void TShowPat::DrawShapeGrid() {
    PatImg->Changed(ToQRect(PaintCells(PatImg->Image(), State, ShapeGrid, 0, 0)));
}

void TShowPat::BtnOkClick() {
    KeepPosition = true;
    close();
}

void TShowPat::BtnDelClick() {
    if (!Services || !Services->AskYesNo(tr("この完成形を削除しますか？").toStdString(),
                                         TQuestionKind::Confirmation))
        return;
    // The record shown is looked for in the file as it is now: another copy
    // of the game may have saved or deleted shapes since it was read. The
    // record as it was answered: the window handles its events while it
    // waits for the lock.
    const TShapeRecord shown = Shown;
    const TDeleteOutcome done =
        DeleteShapeRecord(State.ShapeFileName, shown, RecordIndex, WindowFileWait());
    if (done.Result == TDeleteResult::Failed) {
        // The file is as it was; so is the display, but for the reason.
        Services->Beep();
        SetDateText(tr("削除できませんでした！"));
        Services->ShowMessage(tr("完成形を削除できませんでした。").toStdString() + "\n" +
                              State.ShapeFileName + "\n" +
                              FileProblemText(done.Error).toStdString());
        return;
    }
    RecordCount = std::max<std::int64_t>(done.Count, 0);
    if (done.Result == TDeleteResult::Deleted) emit ShapeDeleted();
    if (RecordCount == 0) {
        close();
        return;
    }
    // The record that now follows the deleted one, or the same place when
    // it had gone already.
    const std::int64_t at = done.Result == TDeleteResult::Deleted ? done.Index : RecordIndex;
    RecordIndex = static_cast<std::int32_t>(std::min<std::int64_t>(at, RecordCount - 1));
    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, static_cast<int>(std::min<std::int64_t>(RecordCount - 1, INT_MAX)));
        ScrollBar1->setValue(RecordIndex);
    }
    ShowShapeRecord();
    if (done.Result == TDeleteResult::Gone) {
        Services->Beep();
        SetDateText(tr("この完成形はもう削除されています！"));
    }
}

void TShowPat::GameChanged(TChanges what) {
    if (!(what & kShapesChange)) return;
    // A file that cannot be read now keeps the display as it is.
    const std::int64_t count = ShapeRecordCount(State.ShapeFileName);
    if (count < 0) return;
    const std::vector<TShapeRecord> records = ReadShapeRecords(State.ShapeFileName);
    if (records.empty()) {
        close();
        return;
    }
    // The shape shown where it is, else where it went, else the same place.
    const auto same = [this](const TShapeRecord& r) {
        return std::memcmp(&r, &Shown, sizeof Shown) == 0;
    };
    std::int64_t at = RecordIndex;
    if (at >= static_cast<std::int64_t>(records.size()) ||
        !same(records[static_cast<std::size_t>(at)])) {
        const auto found = std::find_if(records.begin(), records.end(), same);
        if (found != records.end()) at = found - records.begin();
    }
    RecordCount = static_cast<std::int64_t>(records.size());
    RecordIndex = static_cast<std::int32_t>(std::min<std::int64_t>(at, RecordCount - 1));
    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, static_cast<int>(std::min<std::int64_t>(RecordCount - 1, INT_MAX)));
        ScrollBar1->setValue(RecordIndex);
    }
    ShowShapeRecord();
}

void TShowPat::ScrollBar1Change(int value) {
    RecordIndex = value;
    ShowShapeRecord();
}

void TShowPat::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed(KeepPosition, {x(), y()});
    KeepPosition = false;
}

} // namespace zz
