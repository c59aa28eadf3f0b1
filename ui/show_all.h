#pragma once
// The all-answers viewer: a small modeless window that shows the solutions of
// the current X start one at a time, read from the rectangle's answer file,
// with their numbers; the scroll bar pages through the start's block of
// records. The main window's all-answers command opens and closes it.
#include "solve/answer_file.h"
#include "ui/image_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <vector>

namespace zz {

class TMainForm;

class TShowAll : public QWidget {
    Q_OBJECT
public:
    // A window of the main form: it closes with it. Deletes itself when closed.
    explicit TShowAll(TMainForm& main);

    // Sets the caption, place, size and controls from the main form's state,
    // paints the empty board area, shows the window and the first solution of
    // the current X start.
    void Open();

    // Clears the main window's message panel and shows record RecordIndex.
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

    // The start's solutions, whether each is saved, and the positions (in
    // the block) of those agreeing with the board now.
    std::vector<TAnswerRecord> Answers;
    std::vector<bool> Found;
    std::vector<std::int32_t> Agreeing;
    int FoundCount() const;

    // The pieces on the board changed: the agreeing solutions are found again.
    void BoardChanged();

    std::int32_t RecordIndex = 0; // the 0-based record shown
    QString NumberText;           // the Number of the record shown

    // Shown in PanelNo for an X start that has no solution of its own.
    static QString NoSolutionText();
    static QString NoAgreeingText();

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

    TMainForm& Main;
    TAnswerRecord Answer; // the record last read; its Grid is the board shown
};

} // namespace zz
