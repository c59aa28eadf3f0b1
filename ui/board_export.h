#pragma once
// The board as the player takes it away: its picture at the window's zoom
// (each picture pixel a k x k block of device pixels, nearest neighbour, so
// it stays crisp), or its text grid (core/board_text.h: one line per row,
// the pieces' letters, '.' for an empty cell, '#' for a place not on the
// board), to the clipboard or to a file the player names. A file is written
// whole by replacement, so a kill leaves the old file or the new one.
#include "core/board_tables.h"
#include "platform/file_replace.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <span>
#include <string>

class QWidget;

namespace zz {

struct TBoardExport {
    QImage Picture;   // the board area with its frame, zoomed
    std::string Text; // BoardText
};

// The area of a picture (clipped to it), each pixel a k x k block.
QImage ZoomedArea(const QImage& picture, const QRect& area, int k);
// The export of a board shown in a picture: area (its frame included) at
// zoom k, and the grid (Cells layout) as text.
TBoardExport BoardExportOf(const QImage& picture, const QRect& area, int k,
                           const TBoardTables& board, std::span<const std::uint8_t> grid);

// The picture as PNG bytes (empty when it cannot be encoded).
QByteArray PngBytes(const QImage& image);

// To the clipboard: the picture, or the text.
void CopyBoardPicture(const TBoardExport& board);
void CopyBoardText(const TBoardExport& board);

// Which the file holds.
enum class TExportKind { Picture, Text };
// Writes the file at path whole: the picture as PNG, or the text. False with
// the reason when it was not written (the old file, if any, stays).
bool WriteBoardExport(const std::string& path, const TBoardExport& board, TExportKind kind,
                      TFileError& error);

// The file the player picks in a file dialog (PNG or text), with the kind its
// name or the filter chosen says; none when the player cancelled.
struct TExportTarget {
    std::string Path; // in the file system's bytes
    QString Shown;    // as the player reads it
    TExportKind Kind = TExportKind::Picture;
};
std::optional<TExportTarget> AskExportTarget(QWidget* parent);

// The filters of the dialog, for the tests that drive it.
QString PngFilter();
QString TextFilter();

// Writes the files off the window's thread, one after another, and tells
// Done on the window's thread how each went. Going, it waits for a write
// under way (a small file), so no write is left half done by it.
class TBoardFileWriter : public QObject {
    Q_OBJECT
public:
    explicit TBoardFileWriter(QObject* parent);
    ~TBoardFileWriter() override;
    void Write(const TExportTarget& target, const TBoardExport& board);
    bool Writing() const { return Pending > 0; }
    std::function<void(const TExportTarget& target, bool written, const TFileError& error)> Done;

private:
    QThreadPool Pool;
    int Pending = 0;
};

} // namespace zz
