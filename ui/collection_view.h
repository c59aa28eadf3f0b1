#pragma once
// The collection: a modeless window of the main window that lists, for each
// board (the built-in ones, then the player's own from ZOZID32.BRD) and each
// of its X starts, how many of the start's solutions the player has saved,
// with a bar, the totals by board and over all, the best time and how many
// solves used a hint; below, the solutions found of the chosen line as small
// pictures. A click or Enter on a picture asks the main window to show that
// solution in the all-answers viewer (ShowAnswer).
//
// The counting (solve/collection.h) runs on a worker thread, so no file or
// lock ever holds the window: it is started when the window opens, when it is
// activated (another copy of the game may have written meanwhile) and on the
// change notice's kShapesChange; a reading asked for while one runs follows
// it. A shape file another program holds is waited for a moment on the
// worker, then its last counts stay and the window says so.
#include "solve/collection.h"
#include "ui/change_notice.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QListView>
#include <QThreadPool>
#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace zz {

class TCollectionView : public QWidget {
    Q_OBJECT
public:
    // A window of owner reading the files in dir and the settings file at
    // iniPath; it deletes itself when it closes.
    TCollectionView(std::string dir, std::string iniPath, QWidget* owner);
    ~TCollectionView() override;

    QLabel* TotalText = nullptr;   // over every board
    QLabel* StatusText = nullptr;  // reading, or a file in use
    QTreeWidget* Table = nullptr;  // a row a board, under it a row a start
    QListView* Pictures = nullptr; // the found solutions of the chosen line

    // The counts last read (none before the first reading is in).
    const TCollection& Counts() const { return Shown; }
    bool HasCounts() const { return Readings > 0; }
    // Readings finished so far, and whether one runs now.
    int ReadingsDone() const { return Readings; }
    bool Reading() const { return Running; }

    // Reads the files again (now, or after the reading that runs).
    void Refresh();
    void GameChanged(zz::TChanges what);

    // A picture's solution: its board, start and record in the answer file.
    struct TPick {
        TBoardRef Board;
        int Start = 0;
        std::int64_t Record = -1;
    };
    // Chooses the line of board b (index into Counts().Boards), start k (0:
    // the board's own line).
    void ChooseLine(int b, int k);
    // The pictures shown now, in order.
    const std::vector<TPick>& Picks() const;

    // The size of a picture of a solution, and the picture drawn in the
    // pieces' colours.
    static QImage SolutionPicture(const TBoardTables& board, const TGrid& cells);

signals:
    void ShowAnswer(zz::TBoardRef board, int start, std::int64_t record);
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Arrived(std::uint64_t generation, TCollection counts);
    void ShowCounts();
    void ShowPictures();
    void PictureChosen(const QModelIndex& index);

    std::string Dir, IniPath;
    TCollection Shown;
    int Readings = 0;
    bool Running = false, Again = false;
    std::uint64_t Generation = 0;
    class TPictureModel;
    TPictureModel* PictureModel = nullptr;
    // The line chosen, kept across readings: board id and start.
    std::string ChosenBoard;
    int ChosenStart = 0;
};

} // namespace zz
