#pragma once
// The main window: owns the puzzle state, shows the board picture, the piece
// palette, the command buttons and the message panel, and routes every
// button, menu entry and mouse event. Handlers stay thin: they check the
// command's condition, call the rule, then redraw and set the message.
#include "core/commands.h"
#include "core/puzzle_state.h"
#include "draw/move_pice.h"
#include "platform/platform_services.h"
#include "ui/image_view.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace zz {

class TShowPat;
class TShowAll;
class TProgress;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TPlatformServices& services, QWidget* parent = nullptr);
    ~TMainForm() override;

    TPuzzleState State;

    // Controls, by their object names.
    TImageView* MainImg = nullptr;
    QFrame* PanelPice = nullptr;
    TImageView* ImgPice = nullptr;
    QFrame* PanelSub = nullptr;
    QLabel* MsgPanel = nullptr;
    QToolButton* BtnKame = nullptr;
    QToolButton* BtnAbort = nullptr;
    QToolButton* BtnHelp = nullptr;
    QToolButton* BtnAuto = nullptr;
    QToolButton* BtnUty = nullptr;
    QToolButton* BtnSave = nullptr;
    QToolButton* BtnLoad = nullptr;
    QToolButton* BtnNew = nullptr;
    QToolButton* BtnBack = nullptr;
    QToolButton* BtnQuit = nullptr;
    QToolButton* BtnEturan = nullptr;
    QPushButton* MirrBtn = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuQuit = nullptr;
    QAction* mnuEturan = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuRect = nullptr;
    QAction* mnuUser = nullptr;
    QAction* mnuMokuji = nullptr;
    QAction* mnuAbort = nullptr;
    // The 表示 menu, for the entries of the view.
    QMenu* mnuView = nullptr;
    // The status line, the count of completions, the hint and the clock.
    TProgress* Progress = nullptr;
    // The completed-shape viewer while it exists (open, or closed and not yet replaced).
    QPointer<TShowPat> ShowPat;

    // Runs a command if its condition holds in the current state.
    void Execute(TCommand command);

    // The drawing operations on the board picture and the palette; each
    // repaints only what it changed.
    void DrawBoard();
    void IntVect();
    void ClearOrientPanel();
    void VectPice();
    void ResetPalette();
    void RestorePaletteIcon();

    // The message panel, the one status line.
    void SetMessage(const QString& text);
    void SetMessageSjis(const std::string& sjis);
    void ClearMessage() { SetMessage(QString()); }
    QString Message() const;

    // Closes the completed-shape viewer if it is open, without storing its
    // position (before the board or the rectangle changes).
    void CloseShapeViewer();
    // The all-answers viewer while it is open. CloseAnswerViewer clears
    // AnswerViewerOpen and closes it without storing its position (the
    // rectangle choice and the new board close it first).
    QPointer<TShowAll> ShowAll;
    void CloseAnswerViewer();

signals:
    // Every command request, before its condition is checked.
    void CommandRequested(zz::TCommand command);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void CreateControls();
    void CreateMenu();
    void ShowStartPictures();
    QToolButton* AddButton(const char* name, int left, const QString& hint, TCommand command);

    // Settings file.
    void LoadSettings();
    void SaveSettings();

    // The work of each command, run once its condition holds.
    void ChoiceRect();
    void NewSet();
    void CloseViewers();
    void StartEmptyBoard();
    void AboutCommand();
    void User();
    void HelpCommand();
    void QuitCommand();
    void RunAnalysis();
    void SaveShape();
    // A save that could not be written must not pass for a saved one.
    void ReportFailedSave();
    void ToggleShapeViewer();
    void ToggleAnswerViewer();
    void BtnBackClick();
    void MirrBtnClick();

    // Mouse handlers of the two pictures.
    void MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MainImgMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // Play: the palette icons, the orientation panel, dropping, returning
    // and giving up a choice, and the dragged piece (main_form_play.cpp).
    void GetUpRect(int k);
    void GetDownRect(int k);
    void GetNotRect(int k);
    void ShowNormalIcon(int k);
    void ShowPressedIcon(int k);
    void ShowUsedIcon(int k);
    void ChooseOrientation(int x, int y);
    void ReturnPiece();
    bool DropPiece(int a);
    void PlacementEnding();
    void GiveUpChoice();
    void StartDrag(int x, int y);
    void DrawMovingPiece(int x, int y);
    void EraseMovingPiece();

    TPlatformServices& Services;
    // The pictures of the piece being dragged.
    TMakeMovePice MovePice;
};

} // namespace zz
