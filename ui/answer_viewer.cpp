/*
 * Pages through the answer-file records that belong to the game's current X start and draws the
 * one under a cursor. Open reads the block, drops records that fail the soundness check and loads
 * the rest into Model, which holds the cursor, marks and filter for the other methods. Scrolling,
 * keys, the filter switch and GoToRecord first move that cursor, then redraw through ShowPage or
 * ShowCurrentRecord and refresh the counts with ShowFoundState. GameChanged brings marks and
 * matches up to date from the live game state, or closes the window when the board or start is
 * another one.
 */
#include "ui/answer_viewer.h"

#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "solve/answer_match.h"
#include "store/shape_file.h"

#include "ui/app_setup.h"
#include "ui/placement.h"
#include "ui/text_fit.h"
#include "ui/texts.h"
#include "ui/viewer_keys.h"
#include "ui/viewer_layout.h"
#include "ui/window_scale.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace zz {
namespace {

// The block of the game's start in the board's answer file (none before the X).
std::int32_t BlockFirst(const TPuzzleState& s) {
    const TStart* start = StartOf(s);
    // First 0 paired with BlockLast's -1 describes an empty block: its length, last - first + 1,
    // comes to 0, and Open's test last >= first fails.
    return start ? start->First : 0;
}
std::int32_t BlockLast(const TPuzzleState& s) {
    const TStart* start = StartOf(s);
    return start ? start->Last() : -1;
}
std::string BlockCaption(const TPuzzleState& s) {
    const TStart* start = StartOf(s);
    return start ? start->Caption() : std::string();
}

} // namespace

TAnswerViewer::TAnswerViewer(const TPuzzleState& state, std::string answerDir, QWidget* owner)
    : TRecordViewer(owner, Qt::Dialog), State(state), AnswerDir(std::move(answerDir)) {
    setObjectName(QStringLiteral("ShowAll"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog-style window with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("全回答閲覧"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    BoardPicture = new TImageView(ViewerLayoutOf(*state.Board).ImageSize, this);
    BoardPicture->setObjectName(QStringLiteral("AllImg"));
    BoardPicture->move(24, 32);

    RecordNumber = new QLabel(this);
    RecordNumber->setObjectName(QStringLiteral("PanelNo"));
    RecordNumber->setGeometry(16, 222, 248, 22);
    RecordNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RecordNumber->setTextFormat(Qt::PlainText);
    RecordNumber->setFrameStyle(QFrame::NoFrame);
    RecordNumber->setFont(MinchoFont(15));
    RecordNumber->setAutoFillBackground(true);
    RecordNumber->setPalette(white);

    RecordScroll = new QScrollBar(Qt::Horizontal, this);
    RecordScroll->setObjectName(QStringLiteral("ScrollBar1"));
    RecordScroll->setGeometry(16, 257, 145, 26);
    // Placeholder range; Open replaces it with the record numbers of the start's block.
    RecordScroll->setRange(0, 4000);
    RecordScroll->setSingleStep(1);
    RecordScroll->setPageStep(5);
    connect(RecordScroll, &QScrollBar::valueChanged, this, &TAnswerViewer::ScrollMoved);

    CloseButton = new QPushButton(tr("閉る(&C)"), this);
    CloseButton->setObjectName(QStringLiteral("BtnOk"));
    CloseButton->setGeometry(geo::kAnswersCloseLeft, 257, geo::kAnswersCloseWidth,
                             geo::kAnswersCloseHeight);
    connect(CloseButton, &QPushButton::clicked, this, &TAnswerViewer::CloseKeepingPlace);

    // In the strip above the board picture, which is empty otherwise, and
    // beside the number panel: the places where nothing was before.
    FoundTally = new QLabel(this);
    FoundTally->setObjectName(QStringLiteral("PanelFound"));
    FoundTally->setGeometry(16, 4, 125, 22);
    FoundTally->setTextFormat(Qt::PlainText);
    FoundTally->setFont(MinchoFont(15));
    AgreeingOnly = new QCheckBox(this);
    AgreeingOnly->setObjectName(QStringLiteral("ChkAgree"));
    AgreeingOnly->setGeometry(145, 4, 190, 22);
    AgreeingOnly->setFont(MinchoFont(14));
    // Neither a click nor Tab moves the keyboard focus to the switch.
    AgreeingOnly->setFocusPolicy(Qt::NoFocus);
    connect(AgreeingOnly, &QCheckBox::toggled, this, &TAnswerViewer::AgreeingOnlyToggled);
    FoundMark = new QLabel(this);
    FoundMark->setObjectName(QStringLiteral("FoundMark"));
    FoundMark->setGeometry(268, 194, 66, 22);
    FoundMark->setTextFormat(Qt::PlainText);
    FoundMark->setFont(MinchoFont(15));
    QPalette red = FoundMark->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    FoundMark->setPalette(red);
    AddViewerKeys(*this, {RecordScroll, CloseButton, nullptr, AgreeingOnly,
                          [this](TViewerAction a) { KeyMoved(a); },
                          [this](TViewerAction a) { AskExport(a); }});
}

TBoardExport TAnswerViewer::ExportedBoard() const {
    // Until a record has been shown there is no grid to export, so the board's empty grid stands
    // in.
    if (!Model.Shown())
        return ExportOf(BoardPicture->Image(), BoardPicture->Scale(), State,
                        State.Board->EmptyGrid());
    return ExportOf(BoardPicture->Image(), BoardPicture->Scale(), State, Model.Shown()->Grid);
}

QString TAnswerViewer::NoSolutionText() {
    return tr("この位置の解はありません");
}

QString TAnswerViewer::NoAgreeingText() {
    return tr("盤と合う解はありません");
}

QString TAnswerViewer::NotInFileText() {
    return tr("この位置の解はファイルにありません");
}

QString TAnswerViewer::DamagedBlockText() {
    return tr("この位置の解は壊れています");
}

QString TAnswerViewer::NumberText() const {
    return Model.Shown() ? QString::number(Model.Shown()->Number) : QString();
}

void TAnswerViewer::Open(TWindowPos at) {
    const TPuzzleState& s = State;
    // State refers to the live game and changes under the window, so the board and start are
    // copied here for GameChanged to compare against.
    OpenedBoard = s.Board->Id();
    OpenedStart = s.XStart;
    const TViewerLayout layout = ViewerLayoutOf(*s.Board);
    setWindowTitle(layout.AnswerTitle);
    setFixedSize(layout.ClientWidth, layout.ClientHeight);
    CloseButton->move(CloseButton->x(), layout.ButtonTop);
    RecordScroll->move(RecordScroll->x(), layout.ButtonTop);
    RecordNumber->move(RecordNumber->x(), layout.ButtonTop - geo::kViewerPanelRise);
    FoundMark->move(FoundMark->x(), layout.ButtonTop - geo::kViewerPanelRise);
    // At the game window's zoom, and near it.
    if (QWidget* owner = parentWidget()) {
        ScaleWindow(*this, WindowScale(*owner));
        PlaceViewer(*this, {at.Left, at.Top}, *owner,
                    BoardOnScreen(*owner, ToQRect(s.BoardRect()).adjusted(0, 0, 1, 1)));
    } else {
        MoveOnScreen(*this, {at.Left, at.Top});
    }

    const bool solutions = StartHasSolutions(s);
    const std::int32_t first = BlockFirst(s);
    // A file cut short: the block as far as the file's whole records go.
    const std::int64_t last = std::min<std::int64_t>(BlockLast(s), RecordsInFile - 1);
    // For a block of 100 to 149 and 120 whole records in the file, last is 119 and 20 records can
    // be paged. With 100 whole records last is 99, below first, and nothing of the block is in the
    // file.
    const bool inFile = last >= first;
    if (solutions) {
        std::vector<TAnswerRecord> answers = ReadAnswerRecords(
            AnswerDir + "/" + s.Board->AnswerFile(), *s.Board, first, BlockLast(s));
        // Holds offsets from first, not record numbers: with first 100, a sound record 103 is
        // stored as 3. The soundness check itself needs the record number, hence the sum.
        std::vector<std::int32_t> sound;
        for (std::size_t i = 0; i < answers.size(); ++i)
            if (AnswerIsSound(*s.Board, first + static_cast<std::int64_t>(i), answers[i]))
                sound.push_back(static_cast<std::int32_t>(i));
        // The records move into Model here, so the steps after this read them through
        // Model.Records(). The marks and matches below are computed over those records and must
        // come after the load.
        Model.Load(first, inFile ? last - first + 1 : 0, std::move(sound), std::move(answers));
        ShapesChanged();
        // Remembers the position these matches are for, so that a later board notice with the same
        // position does not compute them again.
        Seen = PositionOf(s);
        Model.SetMatching(AgreeingAnswers(s, Model.Records()));
    }
    AgreeingOnly->setEnabled(solutions && Model.SoundCount() > 0);
    // The empty board area goes on before any record, since showing a record paints just its cells
    // on top.
    if (solutions) BoardPicture->Changed(ToQRect(PaintViewerBoardArea(BoardPicture->Image(), s)));

    {
        // Setting the range or value could emit valueChanged and run ScrollMoved, which would show
        // a record before the window is ready for it.
        const QSignalBlocker quiet(RecordScroll);
        RecordScroll->setRange(first, inFile ? static_cast<int>(last) : first);
        RecordScroll->setValue(first);
    }
    show();
    if (solutions && inFile && Model.HasPage()) {
        ShowPage(DamagedBlockText());
    } else {
        // This start has no block of its own, none in the file, or none
        // sound: no board to show.
        emit RecordShown();
        RecordScroll->setEnabled(false);
        // The missing solutions are tested first: without a start the block is 0 to -1, which
        // makes inFile false as well, and the file would get the blame.
        RecordNumber->setText(!solutions ? NoSolutionText()
                              : !inFile  ? NotInFileText()
                                         : DamagedBlockText());
        FitText(*RecordNumber);
    }
    FitText(*CloseButton, ViewerLayoutOf(*s.Board).ClientWidth - geo::kViewerRightMargin);
    ShowFoundState();
}

// The found count, the switch's count and the mark of the solution shown.
void TAnswerViewer::ShowFoundState() {
    // The tally counts against the block's full length even when the file is cut short: 100 to 149
    // gives 50, though fewer records may have been read.
    const std::int64_t block = BlockLast(State) - BlockFirst(State) + 1;
    FoundTally->setText(
        Model.Records().empty() ? QString() : tr("発見 %1 / %2").arg(Model.MarkCount()).arg(block));
    FitText(*FoundTally);
    AgreeingOnly->setText(tr("盤と合う解のみ(&A) (%1)").arg(Model.MatchingCount()));
    FitText(*AgreeingOnly, ViewerLayoutOf(*State.Board).ClientWidth - geo::kViewerRightMargin);
    FoundMark->setText(Model.Marked(Model.Current()) ? tr("★発見済") : QString());
    FitText(*FoundMark, ViewerLayoutOf(*State.Board).ClientWidth - geo::kViewerRightMargin);
}

bool TAnswerViewer::GoToRecord(std::int64_t record) {
    // A record number that is not sound is refused before the filter or cursor is touched, so a
    // false result from here leaves the view as it was.
    if (Model.Records().empty() || !Model.IsSound(record)) return false;
    // Pages are offsets from the block's first record, so the number is reduced by Model.First()
    // before the lookup. The binary search relies on the pages being in ascending order.
    const std::vector<std::int32_t>& pages = Model.Pages();
    if (Model.Filtered() && !std::binary_search(pages.begin(), pages.end(), record - Model.First()))
        AgreeingOnly->setChecked(false); // pages over every sound record again
    // Unchecking the switch above has already run AgreeingOnlyToggled, so the filter is off in
    // Model by now and the cursor moves among the unfiltered pages.
    Model.GoToRecordNear(record);
    ShowPage(DamagedBlockText());
    ShowFoundState();
    return Model.Current() == record;
}

void TAnswerViewer::GameChanged(TChanges what) {
    // Its block, marks and filter belong to the start it was opened for.
    if ((what & kBoardChange) &&
        (State.Board->Id() != OpenedBoard || State.XStart != OpenedStart)) {
        // Returns straight after closing: the loaded block belongs to the earlier start, and the
        // marks and matches below would compare it with another game.
        close();
        return;
    }
    // With no records loaded there is nothing to mark or match, whatever changed.
    if (Model.Records().empty()) return;
    if (what & kShapesChange) {
        ShapesChanged();
        ShowFoundState();
    }
    // Only a new position: a change of the mode alone leaves the filter (and
    // the message panel, which showing a record empties) as it is.
    if ((what & kBoardChange) && Seen != PositionOf(State)) BoardChanged();
}

void TAnswerViewer::ShapesChanged() {
    // Reads the shape file afresh and matches it against the loaded records, so Model.Load has to
    // come first. The caller refreshes the labels with ShowFoundState.
    Model.SetMarks(FoundMarks(State, Model.Records(), ReadShapeRecords(ShapeFileOf(State))));
}

void TAnswerViewer::BoardChanged() {
    if (Model.Records().empty()) return;
    Seen = PositionOf(State);
    // With the filter on, the cursor stays on the solution shown when that
    // one still agrees, else it goes to the first that does.
    Model.SetMatching(AgreeingAnswers(State, Model.Records()));
    // Without the filter a new position alters just the matching count, so the record on show is
    // left alone and its cells are not redrawn.
    if (Model.Filtered()) ShowPage(NoAgreeingText());
    ShowFoundState();
}

void TAnswerViewer::AgreeingOnlyToggled(bool on) {
    Model.SetFilter(on);
    // The reason for an empty view depends on the switch: with it on, no solution agrees with the
    // board; with it off, the block has no sound record.
    ShowPage(on ? NoAgreeingText() : DamagedBlockText());
    ShowFoundState();
}

int TAnswerViewer::ScrollBase() const {
    // For a block starting at 100 with every record paged, the bar runs from 100 and its value is
    // the record number. Once records are left out the numbers have gaps, so the bar counts pages
    // from 0.
    return Model.PagesEveryRecord() ? static_cast<int>(Model.First()) : 0;
}

void TAnswerViewer::ShowPage(const QString& none) {
    // The bar follows the cursor here; letting its signal through would send the same move back
    // into ScrollMoved.
    const QSignalBlocker quiet(RecordScroll);
    if (!Model.HasPage()) {
        RecordScroll->setEnabled(false);
        RecordNumber->setText(none);
        FitText(*RecordNumber);
        return;
    }
    // Taken anew each time, because switching the filter can change the base. Seven filtered pages
    // give a range of 0 to 6; fifty unfiltered ones from record 100 give 100 to 149.
    const int base = ScrollBase();
    RecordScroll->setEnabled(true);
    RecordScroll->setRange(base, base + static_cast<int>(Model.Pages().size()) - 1);
    RecordScroll->setValue(base + static_cast<int>(Model.Page()));
    ShowCurrentRecord();
}

void TAnswerViewer::ShowCurrentRecord() {
    // Sent before the read, so the owner is told even when the record then turns out to be
    // unreadable.
    emit RecordShown();
    if (BoardHasAnswerRecords(*State.Board)) ReadCurrentRecord();
}

void TAnswerViewer::ReadCurrentRecord() {
    const TPuzzleState& s = State;
    // Read into a local first: Model.Show runs after both checks pass, so on a failure the cursor
    // has moved but the number and picture still belong to the earlier record.
    TAnswerRecord record;
    // A record that cannot be read leaves the previous one on show.
    if (zz::ReadAnswerRecord(AnswerDir + "/" + s.Board->AnswerFile(), *s.Board, Model.Current(),
                             record) != TFileResult::Ok)
        return;
    // Nor is a record shown that is no solution (the file changed since it opened).
    if (!AnswerIsSound(*s.Board, Model.Current(), record)) return;
    // Must precede the lines below, since NumberText and the painting take the number and grid
    // from Model.Shown().
    Model.Show(record);
    RecordNumber->setText(
        tr("閲覧番号: %1 %2").arg(NumberText(), QString::fromStdString(BlockCaption(s))));
    FitText(*RecordNumber);
    BoardPicture->Changed(
        ToQRect(PaintCells(BoardPicture->Image(), State, Model.Shown()->Grid, 0, 0)));
}

void TAnswerViewer::ScrollMoved(int value) {
    // Turns the bar's value back into a page: 103 with base 100 is page 3. When Model reports no
    // move, nothing is redrawn.
    if (!Model.GoToPage(static_cast<std::int64_t>(value) - ScrollBase())) return;
    ShowCurrentRecord();
    ShowFoundState();
}

void TAnswerViewer::KeyMoved(TViewerAction action) {
    // The key moves the cursor first and the bar is then set to match, the reverse of ScrollMoved.
    // Its signal is blocked because the move is already made.
    if (!MoveByKey(Model, action)) return;
    {
        const QSignalBlocker quiet(RecordScroll);
        RecordScroll->setValue(ScrollBase() + static_cast<int>(Model.Page()));
    }
    ShowCurrentRecord();
    ShowFoundState();
}

} // namespace zz
