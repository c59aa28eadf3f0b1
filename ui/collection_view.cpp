#include "ui/collection_view.h"

#include "core/file_names.h"
#include "core/game_clock.h"
#include "store/board_file.h"
#include "ui/app_setup.h"
#include "ui/placement.h"
#include "ui/viewer_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zz {
namespace {

constexpr int kPictureCell = 5; // a cell of a picture, in pixels
constexpr int kBarWidth = 100, kBarHeight = 10;

// Found out of total as a bar: its frame, the found part filled.
QPixmap Bar(std::int64_t found, std::int64_t total) {
    QImage bar(kBarWidth, kBarHeight, QImage::Format_RGB32);
    bar.fill(QColor(255, 255, 255));
    const QRgb frame = qRgb(128, 128, 128), fill = qRgb(0, 160, 64);
    const int filled =
        total > 0 ? static_cast<int>((kBarWidth - 2) * std::min(found, total) / total) : 0;
    for (int x = 0; x < kBarWidth; ++x)
        for (int y = 0; y < kBarHeight; ++y) {
            const bool edge = x == 0 || y == 0 || x == kBarWidth - 1 || y == kBarHeight - 1;
            if (edge)
                bar.setPixel(x, y, frame);
            else if (x - 1 < filled)
                bar.setPixel(x, y, fill);
        }
    return QPixmap::fromImage(bar);
}

QString FoundText(std::int64_t found, std::int64_t total) {
    return total < 0 ? QStringLiteral("%1 / ?").arg(found)
                     : QStringLiteral("%1 / %2").arg(found).arg(total);
}

QString BestText(const TStartTally& t) {
    if (t.BestMs) return QString::fromStdString(ClockText(*t.BestMs));
    if (t.BestHintsMs)
        return TCollectionView::tr("%1 (ヒントあり)")
            .arg(QString::fromStdString(ClockText(*t.BestHintsMs)));
    return QString();
}

QString SolvesText(const std::optional<TSolveTally>& solves) {
    if (!solves) return QString();
    return TCollectionView::tr("%1 回 (ヒント %2)").arg(solves->Solves).arg(solves->Assisted);
}

} // namespace

// The found solutions of the chosen line; a picture is drawn only when the
// view shows it.
class TCollectionView::TPictureModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    std::vector<TPick> Picks;
    std::vector<const TGrid*> Cells; // into the counts shown
    void Set(std::vector<TPick> picks, std::vector<const TGrid*> cells) {
        beginResetModel();
        Picks = std::move(picks);
        Cells = std::move(cells);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(Picks.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(Picks.size())) return {};
        const TPick& pick = Picks[static_cast<std::size_t>(index.row())];
        if (role == Qt::DecorationRole)
            return QPixmap::fromImage(
                SolutionPicture(*pick.Board, *Cells[static_cast<std::size_t>(index.row())]));
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return pick.Record >= 0 ? TCollectionView::tr("解 %1").arg(pick.Record + 1)
                                    : TCollectionView::tr("保存した解");
        return {};
    }
};

TCollectionView::TCollectionView(std::string dir, std::string iniPath, QWidget* owner)
    : QWidget(owner, Qt::Dialog), Dir(std::move(dir)), IniPath(std::move(iniPath)) {
    setObjectName(QStringLiteral("Collection"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("コレクション"));
    setFont(MinchoFont(14));

    auto* layout = new QVBoxLayout(this);
    TotalText = new QLabel(this);
    TotalText->setObjectName(QStringLiteral("PanelTotal"));
    TotalText->setTextFormat(Qt::PlainText);
    TotalText->setFont(MinchoFont(15));
    layout->addWidget(TotalText);

    Table = new QTreeWidget(this);
    Table->setObjectName(QStringLiteral("TreeCollection"));
    Table->setColumnCount(5);
    Table->setHeaderLabels(
        {tr("盤・開始位置"), tr("発見"), QString(), tr("最高記録"), tr("解いた回数")});
    Table->setRootIsDecorated(true);
    Table->setUniformRowHeights(true);
    Table->setIconSize(QSize(kBarWidth, kBarHeight));
    Table->header()->setStretchLastSection(true);
    Table->setColumnWidth(0, 170);
    Table->setColumnWidth(1, 80);
    Table->setColumnWidth(2, kBarWidth + 8);
    Table->setColumnWidth(3, 110);
    layout->addWidget(Table, 3);
    connect(Table, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        ChosenBoard = item->data(0, Qt::UserRole).toString().toStdString();
        ChosenStart = item->data(0, Qt::UserRole + 1).toInt();
        ShowPictures();
    });

    PictureModel = new TPictureModel(this);
    Pictures = new QListView(this);
    Pictures->setObjectName(QStringLiteral("ListFound"));
    Pictures->setViewMode(QListView::IconMode);
    Pictures->setFlow(QListView::LeftToRight);
    Pictures->setWrapping(true);
    Pictures->setResizeMode(QListView::Adjust);
    Pictures->setMovement(QListView::Static);
    Pictures->setUniformItemSizes(true);
    Pictures->setIconSize(QSize(TBoard::kSideLimit * kPictureCell, 8 * kPictureCell));
    Pictures->setSpacing(4);
    Pictures->setModel(PictureModel);
    layout->addWidget(Pictures, 2);
    // A click, or Enter (and a double click) on the current picture.
    connect(Pictures, &QListView::clicked, this, &TCollectionView::PictureChosen);
    connect(Pictures, &QListView::activated, this, &TCollectionView::PictureChosen);

    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("PanelStatus"));
    StatusText->setTextFormat(Qt::PlainText);
    layout->addWidget(StatusText);
    resize(620, 520);
}

TCollectionView::~TCollectionView() = default;

const std::vector<TCollectionView::TPick>& TCollectionView::Picks() const {
    return PictureModel->Picks;
}

QImage TCollectionView::SolutionPicture(const TBoardTables& board, const TGrid& cells) {
    QImage image(board.LineCount() * kPictureCell, board.LineLength() * kPictureCell,
                 QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    const std::string_view letters(kPieceLetters);
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r) {
            if (!board.Board().Has(c, r)) continue;
            const std::size_t p = letters.find(
                static_cast<char>(cells[static_cast<std::size_t>(board.CellIndex(c, r))]));
            const TColour colour =
                p == std::string_view::npos ? Rgb(0, 0, 0) : kDefaultPieceColours[p];
            const QRgb rgb = qRgb(colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff);
            // The cell less its right and bottom line, so the cells stand apart.
            for (int x = 0; x < kPictureCell - 1; ++x)
                for (int y = 0; y < kPictureCell - 1; ++y)
                    image.setPixel(c * kPictureCell + x, r * kPictureCell + y, rgb);
        }
    return image;
}

void TCollectionView::Refresh() {
    if (Running) {
        Again = true;
        return;
    }
    Running = true;
    Again = false;
    if (!HasCounts()) StatusText->setText(tr("読み込み中…"));
    const std::uint64_t generation = ++Generation;
    auto last = std::make_shared<const TCollection>(Shown);
    // On the application's pool, so that closing the window never waits for
    // a reading (which may wait for locked files); the result goes to the
    // window only while it is there.
    QThreadPool::globalInstance()->start(
        [self = QPointer<TCollectionView>(this), generation, last, dir = Dir, ini = IniPath] {
            std::vector<TBoardRef> boards = BuiltInBoards();
            TBoardFileContent own;
            TFileError why;
            if (ReadBoardFile(dir + "/" + names::kBoardsFile, own, why))
                for (const TPlayerBoard& b : own.Boards)
                    boards.push_back(TablesOf({TBoardFamily::Player, 1, b.Cells, b.Name}));
            TCollection counts = TallyCollection(boards, {dir, ini, kLockWaitMs}, last.get());
            QMetaObject::invokeMethod(
                qApp,
                [self, generation, c = std::move(counts)]() mutable {
                    if (self) self->Arrived(generation, std::move(c));
                },
                Qt::QueuedConnection);
        });
}

void TCollectionView::Arrived(std::uint64_t generation, TCollection counts) {
    if (generation != Generation) return;
    Running = false;
    Shown = std::move(counts);
    ++Readings;
    ShowCounts();
    if (Again) Refresh();
}

void TCollectionView::GameChanged(TChanges what) {
    if (what & kShapesChange) Refresh();
}

bool TCollectionView::event(QEvent* event) {
    // Another copy of the game may have saved or deleted meanwhile.
    if (event->type() == QEvent::WindowActivate) Refresh();
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::event(event);
}

void TCollectionView::closeEvent(QCloseEvent* event) {
    emit Closed();
    QWidget::closeEvent(event);
}

void TCollectionView::ShowCounts() {
    TotalText->setText(tr("全体: %1 / %2 の解を発見").arg(Shown.Found()).arg(Shown.Total()));
    StatusText->setText(
        Shown.AnyStale() ? tr("使用中のファイルがあります。前回の数を表示しています") : QString());
    const QSignalBlocker quiet(Table);
    // The rows kept open, by board.
    std::vector<std::string> open;
    for (int i = 0; i < Table->topLevelItemCount(); ++i)
        if (Table->topLevelItem(i)->isExpanded())
            open.push_back(Table->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString());
    Table->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const TBoardTally& b : Shown.Boards) {
        const QString id = QString::fromStdString(b.Board->Id());
        auto* row = new QTreeWidgetItem(Table);
        row->setText(0, BoardTitle(*b.Board));
        row->setData(0, Qt::UserRole, id);
        row->setData(0, Qt::UserRole + 1, 0);
        row->setText(1, FoundText(b.Found(), b.Total()));
        if (b.Total() > 0) row->setIcon(2, Bar(b.Found(), b.Total()));
        row->setExpanded(std::find(open.begin(), open.end(), b.Board->Id()) != open.end());
        if (b.Board->Id() == ChosenBoard && ChosenStart == 0) chosen = row;
        for (const TStartTally& t : b.Starts) {
            const TStart& start = b.Board->Starts()[static_cast<std::size_t>(t.Start - 1)];
            auto* line = new QTreeWidgetItem(row);
            line->setText(
                0, tr("開始位置 %1 (%2)").arg(t.Start).arg(QString::fromStdString(start.Code)));
            line->setData(0, Qt::UserRole, id);
            line->setData(0, Qt::UserRole + 1, t.Start);
            line->setText(1, FoundText(t.Found, t.Total) +
                                 (t.Stale ? QStringLiteral(" *") : QString()));
            if (t.Total > 0) line->setIcon(2, Bar(t.Found, t.Total));
            line->setText(3, BestText(t));
            line->setText(4, SolvesText(t.Solves));
            if (b.Board->Id() == ChosenBoard && t.Start == ChosenStart) chosen = line;
        }
    }
    if (!chosen && Table->topLevelItemCount() > 0) chosen = Table->topLevelItem(0);
    if (chosen) {
        Table->setCurrentItem(chosen);
        ChosenBoard = chosen->data(0, Qt::UserRole).toString().toStdString();
        ChosenStart = chosen->data(0, Qt::UserRole + 1).toInt();
    }
    ShowPictures();
}

void TCollectionView::ChooseLine(int b, int k) {
    if (b < 0 || b >= Table->topLevelItemCount()) return;
    QTreeWidgetItem* row = Table->topLevelItem(b);
    QTreeWidgetItem* to = row;
    for (int i = 0; i < row->childCount(); ++i)
        if (row->child(i)->data(0, Qt::UserRole + 1).toInt() == k) to = row->child(i);
    Table->setCurrentItem(to);
}

void TCollectionView::ShowPictures() {
    std::vector<TPick> picks;
    std::vector<const TGrid*> cells;
    for (const TBoardTally& b : Shown.Boards) {
        if (b.Board->Id() != ChosenBoard) continue;
        for (const TStartTally& t : b.Starts) {
            if (ChosenStart != 0 && t.Start != ChosenStart) continue;
            for (const TFoundSolution& f : t.Solutions) {
                picks.push_back({b.Board, t.Start, f.Record});
                cells.push_back(&f.Cells);
            }
        }
    }
    PictureModel->Set(std::move(picks), std::move(cells));
    if (PictureModel->rowCount({}) > 0) Pictures->setCurrentIndex(PictureModel->index(0));
}

void TCollectionView::PictureChosen(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= static_cast<int>(Picks().size())) return;
    const TPick pick = Picks()[static_cast<std::size_t>(index.row())];
    emit ShowAnswer(pick.Board, pick.Start, pick.Record);
}

} // namespace zz
