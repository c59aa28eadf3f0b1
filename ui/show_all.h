#pragma once
// The all-answers viewer: a small modeless window that shows the solutions of
// the current X start one at a time, read from the rectangle's answer file,
// with their numbers; the scroll bar pages through the start's block of
// records. The main window's all-answers command opens and closes it.
#include "solve/answer_file.h"
#include "ui/image_view.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <climits>
#include <cstdint>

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

    std::int32_t RecordIndex = 0; // the 0-based record shown
    QString NumberText;           // the Number of the record shown

    // The whole records of the answer file (set before Open): a file cut
    // short is paged only as far as it goes. FileNote, when set, says so in
    // the main window's message panel with every record shown.
    std::int64_t RecordsInFile = INT32_MAX;
    QString FileNote;

    // Shown in PanelNo for an X start that has no solution of its own.
    static QString NoSolutionText();
    // Shown in PanelNo when the file ends before the start's block.
    static QString NotInFileText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadAnswerRecord();
    void DrawAnswerGrid();
    void BtnOkClick();
    void ScrollBar1Change(int position);

    TMainForm& Main;
    TAnswerRecord Answer; // the record last read; its Grid is the board shown
};

} // namespace zz
