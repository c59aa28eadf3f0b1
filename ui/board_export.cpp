#include "ui/board_export.h"

#include "core/board_text.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace zz {

QImage ZoomedArea(const QImage& picture, const QRect& area, int k) {
    const QRect part = area & picture.rect();
    if (part.isEmpty() || k < 1) return QImage();
    const QImage cut = picture.copy(part);
    if (k == 1) return cut;
    // Each pixel a k x k block: no smoothing.
    return cut.scaled(cut.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TBoardExport BoardExportOf(const QImage& picture, const QRect& area, int k,
                           const TBoardTables& board, std::span<const std::uint8_t> grid) {
    return {ZoomedArea(picture, area, k), BoardText(board, grid)};
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) return QByteArray();
    return bytes;
}

void CopyBoardPicture(const TBoardExport& board) {
    QGuiApplication::clipboard()->setImage(board.Picture);
}

void CopyBoardText(const TBoardExport& board) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(board.Text));
}

bool WriteBoardExport(const std::string& path, const TBoardExport& board, TExportKind kind,
                      TFileError& error) {
    if (kind == TExportKind::Text) return ReplaceFile(path, board.Text, -1, error);
    const QByteArray png = PngBytes(board.Picture);
    if (png.isEmpty()) {
        error = {};
        error.Problem = TFileProblem::Other;
        error.Text = path + ": the picture could not be encoded";
        return false;
    }
    return ReplaceFile(
        path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), -1, error);
}

TBoardFileWriter::TBoardFileWriter(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("BoardFileWriter"));
    Pool.setMaxThreadCount(1);
}

TBoardFileWriter::~TBoardFileWriter() {
    Pool.waitForDone();
}

void TBoardFileWriter::Write(const TExportTarget& target, const TBoardExport& board) {
    ++Pending;
    Pool.start([this, target, board] {
        TFileError error;
        const bool written = WriteBoardExport(target.Path, board, target.Kind, error);
        QMetaObject::invokeMethod(
            this,
            [this, target, written, error] {
                --Pending;
                if (Done) Done(target, written, error);
            },
            Qt::QueuedConnection);
    });
}

QString PngFilter() {
    return QCoreApplication::translate("zz::BoardExport", "PNG 画像 (*.png)");
}
QString TextFilter() {
    return QCoreApplication::translate("zz::BoardExport", "テキスト (*.txt)");
}

std::optional<TExportTarget> AskExportTarget(QWidget* parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("zz::BoardExport", "画像として保存"));
    dialog.setObjectName(QStringLiteral("SavePictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({PngFilter(), TextFilter()});
    dialog.selectFile(QStringLiteral("zozid32.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    TExportTarget target;
    target.Shown = dialog.selectedFiles().front();
    // The name's ending decides; a name without a known one takes the
    // filter's, and a file already there by that name is not replaced
    // without a question (the dialog asked only about the name as typed).
    const auto ends = [&](const char* suffix) {
        return target.Shown.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (ends(".txt")) {
        target.Kind = TExportKind::Text;
    } else if (ends(".png")) {
        target.Kind = TExportKind::Picture;
    } else {
        const bool text = dialog.selectedNameFilter() == TextFilter();
        target.Kind = text ? TExportKind::Text : TExportKind::Picture;
        target.Shown += text ? QStringLiteral(".txt") : QStringLiteral(".png");
        if (QFileInfo::exists(target.Shown) &&
            QMessageBox::question(parent, dialog.windowTitle(),
                                  QCoreApplication::translate("zz::BoardExport",
                                                              "%1 は既にあります。置き換えますか？")
                                      .arg(target.Shown)) != QMessageBox::Yes)
            return std::nullopt;
    }
    target.Path = QFile::encodeName(target.Shown).toStdString();
    return target;
}

} // namespace zz
