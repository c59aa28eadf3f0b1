#pragma once
// The all-answers viewer: a small modeless window that shows the solutions of
// the current X start one at a time, read from the rectangle's answer file,
// with their numbers; the scroll bar pages through the start's block of
// records. The main window's all-answers command opens and closes it.
#include "core/game_clock.h"
#include "core/puzzle_state.h"
#include "solve/answer_file.h"
#include "ui/change_notice.h"
#include "ui/image_view.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace zz {

class TShowAll : public QWidget {
    Q_OBJECT
public:
    // A window of its owner, reading the game's rectangle and X start and
    // the answer file in answerDir; its owner deletes it before the game
    // goes, and it deletes itself when it closes.
    TShowAll(const TPuzzleState& state, std::string answerDir, QWidget* owner);

    // Sets the caption, size and controls from the game, puts the window at
    // a screen position, paints the empty board area, shows the window and
    // the first solution of the current X start.
    void Open(TWindowPos at);

    // Tells the owner (RecordShown) and shows record RecordIndex.
    void ShowAnswerRecord();

    TImageView* AllImg = nullptr;
    QLabel* PanelNo = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* BtnOk = nullptr;
    // Above the board: how many of the start's solutions the player has
    // saved, and the switch that pages through only the solutions agreeing
    // with the board; beside the number, the mark of a saved solution.
    QLabel* PanelFound = nullptr;
    QCheckBox* ChkAgree = nullptr;
    QLabel* FoundMark = nullptr;

    // The start's records as the file holds them, the positions (in the
    // block) of those that are sound solutions, whether each is saved, and
    // the positions of the sound ones agreeing with the board now. Damaged
    // records are never shown, marked or counted as agreeing.
    std::vector<TAnswerRecord> Answers;
    std::vector<std::int32_t> Sound;
    std::vector<bool> Found;
    std::vector<std::int32_t> Agreeing;
    int FoundCount() const;

    // The pieces on the board changed: the agreeing solutions are found again.
    void BoardChanged();
    // The saved shapes changed: the found marks are read again.
    void ShapesChanged();
    // Follows the game's change notice: the found count, the mark and the
    // filter stay true while the viewer is open.
    void GameChanged(zz::TChanges what);

    std::int32_t RecordIndex = 0; // the 0-based record shown
    QString NumberText;           // the Number of the record shown

    // The whole records of the answer file (set before Open): a file cut
    // short is paged only as far as it goes.
    std::int64_t RecordsInFile = INT32_MAX;

    // Shown in PanelNo for an X start that has no solution of its own.
    static QString NoSolutionText();
    static QString NoAgreeingText();
    // Shown in PanelNo when the file ends before the start's block.
    static QString NotInFileText();
    // Shown in PanelNo when every record of the start's block is damaged.
    static QString DamagedBlockText();

signals:
    // A record is about to be shown: the owner empties its message panel.
    void RecordShown();
    // Every way of closing tells the owner; keepPosition when it was the
    // close button, whose place the owner keeps.
    void Closed(bool keepPosition, zz::TWindowPos at);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadAnswerRecord();
    void DrawAnswerGrid();
    void BtnOkClick();
    void ScrollBar1Change(int position);
    void ChkAgreeClick(bool on);
    void ShowFoundState();
    void PageAgreeing(int preferred);
    // Whether some records of the block read are damaged: the scroll bar
    // then runs over the sound ones only.
    bool SkipsDamaged() const { return Sound.size() != Answers.size(); }
    void PageOver(const std::vector<std::int32_t>& positions, int preferred, const QString& none);
    void RestorePaging();
    bool IsSound(std::int32_t position) const;
    std::vector<std::int32_t> SoundOnly(std::vector<std::int32_t> positions) const;

    const TPuzzleState& State;
    std::string AnswerDir;
    bool KeepPosition = false;
    TAnswerRecord Answer;             // the record last read; its Grid is the board shown
    std::optional<TPositionKey> Seen; // the position the agreeing ones were found for
};

} // namespace zz
