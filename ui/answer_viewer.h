#pragma once
// The all-answers viewer: a small modeless window that shows the solutions of
// the current X start one at a time, read from the rectangle's answer file,
// with their numbers; the scroll bar pages through the start's block of
// records. The main window's all-answers command opens and closes it. What
// it pages through (the block, its sound records, the saved ones, the
// filter, the cursor) is its TRecordBrowser; the window draws the record
// under the cursor and turns clicks, keys and scrolling into moves.
#include "core/game_clock.h"
#include "core/puzzle_state.h"
#include "core/record_browser.h"
#include "solve/answer_file.h"
#include "ui/change_notice.h"
#include "ui/image_view.h"
#include "ui/key_table.h"
#include "ui/record_viewer.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <climits>
#include <cstdint>
#include <optional>

namespace zz {

using TAnswerBrowser = TRecordBrowser<TAnswerRecord>;

class TAnswerViewer : public TRecordViewer {
    Q_OBJECT
public:
    // A window of its owner, reading the game's rectangle and X start and
    // the answer file in answerDir; its owner deletes it before the game
    // goes, and it deletes itself when it closes.
    TAnswerViewer(const TPuzzleState& state, std::string answerDir, QWidget* owner);

    // Sets the caption, size and controls from the game, puts the window at
    // a screen position, paints the empty board area, shows the window and
    // the first solution of the current X start.
    void Open(TWindowPos at);

    TImageView* BoardPicture = nullptr;
    // The number of the solution shown, or why none is.
    QLabel* RecordNumber = nullptr;
    QScrollBar* RecordScroll = nullptr;
    QPushButton* CloseButton = nullptr;
    // Above the board: how many of the start's solutions the player has
    // saved, and the switch that pages through only the solutions agreeing
    // with the board; beside the number, the mark of a saved solution.
    QLabel* FoundTally = nullptr;
    QCheckBox* AgreeingOnly = nullptr;
    QLabel* FoundMark = nullptr;

    // The start's block as read: its records, the sound ones, the saved ones,
    // those agreeing with the board now, the filter and the cursor.
    const TAnswerBrowser& Browser() const { return Model; }
    TBoardExport ExportedBoard() const override;
    int FoundCount() const { return Model.MarkCount(); }
    // The Number of the record shown.
    QString NumberText() const;

    // Shows record `record` of the answer file (one of the start's block):
    // the filter goes off when the record does not agree with the board.
    // False when the block holds no such sound record.
    bool GoToRecord(std::int64_t record);

    // Follows the game's change notice: the found count, the mark and the
    // filter stay true while the viewer is open.
    void GameChanged(zz::TChanges what);

    // The whole records of the answer file (set before Open): a file cut
    // short is paged only as far as it goes.
    std::int64_t RecordsInFile = INT32_MAX;

    // Shown in RecordNumber for an X start that has no solution of its own.
    static QString NoSolutionText();
    static QString NoAgreeingText();
    // Shown in RecordNumber when the file ends before the start's block.
    static QString NotInFileText();
    // Shown in RecordNumber when every record of the start's block is damaged.
    static QString DamagedBlockText();

signals:
    // A record is about to be shown: the owner empties its message panel.
    void RecordShown();

private:
    // The pieces on the board changed: the agreeing solutions are found again.
    void BoardChanged();
    // The saved shapes changed: the found marks are read again.
    void ShapesChanged();
    // Tells the owner (RecordShown) and shows the record under the cursor.
    void ShowCurrentRecord();
    void ReadCurrentRecord();
    void ShowFoundState();
    // The scroll bar as the cursor stands, then the record under it; with no
    // page, the bar is disabled and RecordNumber says why (none).
    void ShowPage(const QString& none);
    // The scroll bar's numbers: the records themselves while every record
    // of the block is paged, else the pages.
    int ScrollBase() const;
    void ScrollMoved(int value);
    void KeyMoved(TViewerAction action);
    void AgreeingOnlyToggled(bool on);

    const TPuzzleState& State;
    std::string AnswerDir;
    TAnswerBrowser Model;
    std::optional<TPositionKey> Seen; // the position the agreeing ones were found for
    // The board and start it was opened for: once the game is on another
    // (an undo or redo past a Load or a new board), it closes.
    std::string OpenedBoard;
    int OpenedStart = 0;
};

} // namespace zz
