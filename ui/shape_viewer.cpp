#include "ui/shape_viewer.h"

#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "store/shape_file.h"
#include "ui/app_setup.h"
#include "ui/file_wait.h"
#include "ui/placement.h"
#include "ui/text_fit.h"
#include "ui/texts.h"
#include "ui/viewer_keys.h"
#include "ui/viewer_layout.h"
#include "ui/window_scale.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace zz {
namespace {

void MakeWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A record's author as the viewer shows it: the stored name, except that the
// analysis's own name is shown in the windows' language. The file keeps its
// Japanese bytes in every language.
QString AuthorText(const TShapeRecord& record) {
    const auto unpadded = [](std::string name) {
        name.erase(name.find_last_not_of(' ') + 1); // npos + 1: all of it
        return name;
    };
    const std::string stored = FieldText(record.Author);
    if (ChosenLanguage() != TLanguage::Japanese &&
        unpadded(stored) == unpadded(FieldText(kSolverAuthorName)))
        return QCoreApplication::translate("zz::TShapeViewer", "Ｃｏｍ　ちゃん");
    return FromSjisQ(stored);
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

TShapeViewer::TShapeViewer(const TPuzzleState& state, TWindowPos at, QWidget* parent,
                           TPlatformServices* services)
    : TRecordViewer(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      State(state), Services(services) {
    setObjectName(QStringLiteral("ShowPat"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(MinchoFont(14));
    MakeWhite(this);

    BoardPicture = new TImageView(ViewerLayoutOf(*state.Board).ImageSize, this);
    BoardPicture->setObjectName(QStringLiteral("PatImg"));
    BoardPicture->move(25, 30);
    RecordAndAuthor = MakePanel("PanelNam", this);
    // Wide enough for the position among the records before the author.
    RecordAndAuthor->setGeometry(25, 2, 300, 23);
    DateLine = MakePanel("PanelDate", this);
    RecordScroll = new QScrollBar(Qt::Horizontal, this);
    RecordScroll->setObjectName(QStringLiteral("ScrollBar1"));
    CloseButton = new QPushButton(tr("閉る(&C)"), this);
    CloseButton->setObjectName(QStringLiteral("BtnOk"));
    CloseButton->setFont(MinchoFont(15));

    const TViewerLayout layout = ViewerLayoutOf(*State.Board);
    setWindowTitle(layout.ShapeTitle);
    setFixedSize(layout.ClientWidth, layout.ClientHeight);
    RecordScroll->setGeometry(25, layout.ButtonTop, 146, 27);
    CloseButton->setGeometry(181, layout.ButtonTop, 77, 27);
    DateLine->setGeometry(25, layout.ButtonTop - geo::kViewerPanelRise, 252, 23);
    if (Services) {
        // Right of the close button, inside the narrowest viewer (340 pixels).
        DeleteButton = new QPushButton(tr("削除(&D)"), this);
        DeleteButton->setObjectName(QStringLiteral("BtnDel"));
        DeleteButton->setFont(MinchoFont(15));
        DeleteButton->setGeometry(268, layout.ButtonTop, 62, 27);
        connect(DeleteButton, &QPushButton::clicked, this, &TShapeViewer::DeleteClicked);
        FitText(*DeleteButton, layout.ClientWidth - geo::kViewerRightMargin);
    }
    FitText(*CloseButton, DeleteButton ? 0 : layout.ClientWidth - geo::kViewerRightMargin);

    PaintViewerBoardArea(BoardPicture->Image(), State);
    // At the game window's zoom, and near it.
    if (parent) {
        ScaleWindow(*this, WindowScale(*parent));
        PlaceViewer(*this, {at.Left, at.Top}, *parent,
                    BoardOnScreen(*parent, ToQRect(State.BoardRect()).adjusted(0, 0, 1, 1)));
    } else {
        MoveOnScreen(*this, {at.Left, at.Top});
    }

    connect(RecordScroll, &QScrollBar::valueChanged, this, &TShapeViewer::ScrollMoved);
    connect(CloseButton, &QPushButton::clicked, this, &TShapeViewer::CloseKeepingPlace);
    AddViewerKeys(*this, {RecordScroll, CloseButton, DeleteButton, nullptr,
                          [this](TViewerAction a) { KeyMoved(a); },
                          [this](TViewerAction a) { AskExport(a); }});
    // Every step is taken over the file as it is now: the paging keys'
    // actions and the scroll bar follow it first.
    RecordScroll->installEventFilter(this);
    for (QAction* action : actions()) action->installEventFilter(this);
}

void TShapeViewer::Open(const TShapePages& pages) {
    Load(pages);
    {
        const QSignalBlocker quiet(RecordScroll);
        RecordScroll->setRange(0, static_cast<int>(Model.Pages().size()) - 1);
    }
    show();
    ShowPage();
    Watch();
}

void TShapeViewer::Load(TShapePages pages) {
    Stamp = pages.Stamp;
    Damaged = pages.Damaged;
    Model.Load(0, pages.Records, std::move(pages.Whole));
}

void TShapeViewer::ShowPage() {
    {
        const QSignalBlocker quiet(RecordScroll);
        RecordScroll->setRange(0, static_cast<int>(Model.Pages().size()) - 1);
        RecordScroll->setValue(static_cast<int>(Model.Page()));
    }
    ShowCurrentRecord();
}

TBoardExport TShapeViewer::ExportedBoard() const {
    const TGrid grid =
        Model.Shown() ? CellsOfRecord(*State.Board, Model.Shown()->Grid) : State.Board->EmptyGrid();
    return ExportOf(BoardPicture->Image(), BoardPicture->Scale(), State, grid);
}

void TShapeViewer::ShowCurrentRecord() {
    TShapeRecord record{};
    if (!ReadShapeRecord(ShapeFileOf(State), Model.Current(), record)) return;
    // The file changed since it was read, and not into a shape: the watcher
    // brings the new pages.
    if (!ShapeRecordIsWhole(*State.Board, record)) return;
    Model.Show(record);
    BoardPicture->Changed(ToQRect(PaintCells(BoardPicture->Image(), State, record.Grid, 0, 0)));
    RecordAndAuthor->setText(tr("No.%1 / %2  完成者 : %3")
                                 .arg(Model.Current() + 1)
                                 .arg(Model.Count())
                                 .arg(AuthorText(record)));
    FitText(*RecordAndAuthor, ViewerLayoutOf(*State.Board).ClientWidth - geo::kViewerRightMargin);
    SetDateText(tr("作成日時 : %1").arg(FromSjisQ(FieldText(record.Made))));
}

// The panel over the buttons, which may grow to the window's right margin.
void TShapeViewer::SetDateText(const QString& text) {
    DateLine->setText(text);
    FitText(*DateLine, ViewerLayoutOf(*State.Board).ClientWidth - geo::kViewerRightMargin);
}

void TShapeViewer::DeleteClicked() {
    if (!Services) return;
    // The shape asked about, whatever the file does while the question is open.
    const TShapeRecord asked = Model.Shown().value_or(TShapeRecord{});
    const std::int64_t askedAt = Model.Current();
    bool yes = false;
    {
        const QScopedValueRollback<bool> still(Asking, true);
        yes = Services->AskYesNo(tr("この完成形を削除しますか？").toStdString(),
                                 TQuestionKind::Confirmation, TAnswer::No);
    }
    if (!yes) {
        Follow();
        return;
    }
    // The record shown is looked for in the file as it is now: another copy
    // of the game may have saved or deleted shapes since it was read. The
    // window handles its events while it waits for the lock.
    const TDeleteOutcome done =
        DeleteShapeRecord(ShapeFileOf(State), asked, askedAt, WindowFileWait());
    // No file there at all (it or its folder was removed) is no delete either.
    const bool missing =
        done.Result == TDeleteResult::Gone && done.Error.Problem == TFileProblem::Missing;
    if (done.Result == TDeleteResult::Failed || missing) {
        // The file is as it was; so is the display, but for the reason.
        Services->Beep();
        SetDateText(tr("削除できませんでした！"));
        Services->ShowMessage(tr("完成形を削除できませんでした。").toStdString() + "\n" +
                              ShapeFileOf(State) + "\n" +
                              FileProblemText(done.Error).toStdString());
        return;
    }
    if (done.Result == TDeleteResult::Deleted) emit ShapeDeleted();
    TShapePages pages;
    // Unreadable right after the delete: the next step or change follows it.
    if (!ReadShapePages(ShapeFileOf(State), *State.Board, pages)) return;
    if (done.Result == TDeleteResult::Deleted && pages.Whole.empty() && pages.Damaged == 0) {
        // The player deleted the last shape: nothing is left to show or say.
        Load(std::move(pages));
        close();
        return;
    }
    // The record that now follows the deleted one, or the same place when
    // it had gone already.
    if (!TakePages(std::move(pages), done.Result == TDeleteResult::Deleted ? done.Index : askedAt))
        return;
    if (done.Result == TDeleteResult::Gone) {
        Services->Beep();
        SetDateText(tr("この完成形はもう削除されています！"));
    }
}

void TShapeViewer::GameChanged(TChanges what) {
    if (what & kShapesChange) Follow();
}

void TShapeViewer::Follow() {
    if (Asking || !isVisible()) return;
    TFileStamp now;
    // A file that cannot be reached now keeps the display as it is; one that
    // did not change has the records read last.
    if (!StampOf(ShapeFileOf(State), now) || now == Stamp) return;
    TShapePages pages;
    std::int64_t found = -1;
    const std::int64_t at = Model.Current();
    const TShapeRecord* shown = Model.Shown() ? &*Model.Shown() : nullptr;
    if (!ReadShapePages(ShapeFileOf(State), *State.Board, pages, shown, at, &found)) return;
    TakePages(std::move(pages), found >= 0 ? found : at);
}

bool TShapeViewer::TakePages(TShapePages pages, std::int64_t at) {
    const bool damagedChanged = pages.Damaged != Damaged;
    Load(std::move(pages));
    if (!Model.HasPage()) {
        emit NothingToShow(Damaged);
        close();
        return false;
    }
    Model.GoToRecordNear(at);
    ShowPage();
    if (damagedChanged) emit DamagedChanged(Damaged);
    return true;
}

void TShapeViewer::Watch() {
    if (!Watcher) {
        Watcher = new QFileSystemWatcher(this);
        // A replacement renames a new file over the name, which ends the
        // watch of the old one: the folder's change brings it back.
        const auto changed = [this] {
            Follow();
            if (isVisible()) Watch();
        };
        connect(Watcher, &QFileSystemWatcher::fileChanged, this, changed);
        connect(Watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    }
    const std::string& name = ShapeFileOf(State);
    const auto folderOf = [](const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string(1, '.')
                                          : path.substr(0, std::max<std::size_t>(slash, 1));
    };
    const std::string target = FollowLinks(name);
    for (const std::string& path : {name, folderOf(name), folderOf(target)}) {
        const QString watched = QString::fromStdString(path);
        if (Watcher->files().contains(watched) || Watcher->directories().contains(watched))
            continue;
        // Only what can be reached (a link's chain is followed), so the
        // watcher has nothing to complain of.
        TFileStamp reached;
        if (StampOf(path, reached)) Watcher->addPath(watched);
    }
}

void TShapeViewer::ScrollMoved(int value) {
    if (!Model.GoToPage(value)) return;
    ShowCurrentRecord();
}

void TShapeViewer::KeyMoved(TViewerAction action) {
    if (!MoveByKey(Model, action)) return;
    {
        const QSignalBlocker quiet(RecordScroll);
        RecordScroll->setValue(static_cast<int>(Model.Page()));
    }
    ShowCurrentRecord();
}

bool TShapeViewer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        Follow();
        // Closed: no shape is left to step to.
        if (!isVisible()) return true;
        break;
    default:
        break;
    }
    return TRecordViewer::eventFilter(watched, event);
}

bool TShapeViewer::event(QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        Follow();
        if (!isVisible()) return true;
    }
    return TRecordViewer::event(event);
}

} // namespace zz
