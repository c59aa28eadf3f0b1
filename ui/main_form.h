#pragma once
// The main window: owns the game, the play, the screen state and the
// settings, shows the board picture, the piece palette, the command buttons
// and the message panel, and routes every button, menu entry, key and mouse
// event. Play events become inputs of the rules of play (core/play.h); after
// each one the window draws the difference between what it shows (Drawn) and
// what the game and the play want shown (Redraw), then carries out the
// input's effects, the messages and notices (ApplyEffects).
//
// Closed: its state and its controls are its own. The outside drives it
// through inputs and commands (Input, LoadPosition, Execute, the controls'
// events) and reads it through the const accessors; tests find the controls
// by their object names.
#include "core/commands.h"
#include "core/drawn_state.h"
#include "core/language.h"
#include "core/play.h"
#include "core/puzzle_state.h"
#include "draw/carried_piece.h"
#include "draw/screen_state.h"
#include "platform/platform_services.h"
#include "ui/image_view.h"
#include "ui/settings.h"
#include "ui/zoom.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zz {

class TShapeViewer;
class TAnswerViewer;
class TCollectionView;
class TSearchWatch;
class TIniFile;
class TProgress;
class TChangeNotice;
struct TFileError;
struct TBoardExport;
class TBoardFileWriter;
enum class TSaveResult;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // How the window is made. Whole: laid out and its message measured at
    // once (the tests, and any window made while the program runs). TextLater:
    // the game's start, where nothing is measured in a font before the window
    // is shown, so that it reaches the screen before the font configuration is
    // read (as a bare window does); FinishStart() then lays it out before its
    // first paint, and every pixel is as the whole window's.
    enum class TMaking { Whole, TextLater };
    explicit TMainForm(TPlatformServices& services, QWidget* parent = nullptr,
                       TMaking making = TMaking::Whole);
    ~TMainForm() override;

    // After show(), before the first paint: the menu bar shown and measured,
    // the window laid out at its measured size (the size it was shown at,
    // unless the menu bar's face differs from the one the height below was
    // measured in), the message fitted. Does nothing for a whole window or
    // when called again.
    void FinishStart();
    // The menu bar's height with the faces the program asks for, in pixels of
    // factor 1: the size a window made TextLater is shown at.
    static constexpr int kMenuBarHeight = 24;

    // What the window shows and holds, to read. The game and the play change
    // only through the inputs and commands below.
    const TPuzzleState& Game() const { return State; }
    const TPlayState& PlayState() const { return Play; }
    // What the pictures and controls show now, and where the moving image,
    // the panel's tiles and icons lie.
    const TDrawnState& Shown() const { return Drawn; }
    const TScreenState& ScreenLayout() const { return Screen; }
    const TSettings& PlayerSettings() const { return Settings; }
    // The zoom chosen (0 自動, 1..3) and the whole factor the windows of the
    // game are shown at (the chosen one, or 自動's, when it fits the screen).
    int ZoomChoice() const { return Zoom; }
    int ScaleFactor() const { return Scale; }
    // The board in the board picture's pixels (factor 1), its frame line
    // included.
    QRect BoardInPicture() const;
    // The two viewers while they are open (null otherwise).
    TShapeViewer* ShapeViewer() const;
    TAnswerViewer* AnswerViewer() const;
    TCollectionView* CollectionView() const;
    // The solution of record `record` of start k of a board in the
    // all-answers viewer: when the game's start is another, the game first
    // goes to that board with the X on that start (a Load: undone like a
    // move; refused with the rules' message while a piece is carried).
    void ShowAnswerAt(const TBoardRef& board, int k, std::int64_t record);
    // The message panel, the one status line.
    QString Message() const;
    void SetMessage(const QString& text);

    // One input to the rules of play: the difference redrawn, then its
    // effects carried out.
    void Input(const TInput& input);
    // A whole position shown as the game's own changes of position are (as
    // after undo): the same rules, the same redraw, and kept in the history.
    void LoadPosition(const TPuzzleState& position);
    // Runs a command if its condition holds in the current state.
    void Execute(TCommand command);
    // Chooses the zoom: the windows change at once, to the chosen factor or,
    // when the window would not fit its screen, to the largest that does
    // (the message panel says so).
    void ChooseZoom(int zoom);
    // Shows the main window, its pictures and the open viewers at factor k.
    void ApplyScale(int k);
    // Works out the factor for the chosen zoom on the window's screen and
    // applies it; the entries that cannot fit are disabled. A fall-back is
    // said when the player has just chosen (or the first time it happens).
    // Also after the window changed screens.
    void UpdateZoom(bool chosen = false);
    // The settings file's owner saw the window move: its place is to be
    // written soon (as after any change of the settings).
    void SettingsChanged();

signals:
    // Every command request, before its condition is checked.
    void CommandRequested(zz::TCommand command);
    // The board (cells, pieces, their order) changed; the play mode changed.
    void BoardChanged();
    void ModeChanged();
    // The windows of the game are now shown at factor k.
    void ScaleChanged(int k);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TPuzzleState State;  // the game
    TPlayState Play;     // what the player is doing with it
    TScreenState Screen; // where the moving image, the panel's tiles and icons lie
    TDrawnState Drawn;   // what the pictures and controls show now (at first: the
                         // first pictures, which the default value describes)
    TSettings Settings;  // the settings file's values
    // The settings file's one writer; SettingsChanged() after a change of
    // Settings (or of the zoom or language chosen) has it written soon.
    TSettingsFile* SettingsFile = nullptr;
    // The writes of the status line's switch and of a best time, whose
    // outcome is still to be told (0: none).
    std::uint64_t SwitchWrite = 0;
    std::uint64_t BestTimeWrite = 0;
    // The status line's switch as the settings file held it at the start.
    bool StatusLineStored() const;
    void WriteStatusLineSwitch(bool on);
    void WriteBestTime(qint64 ms, int hints);
    void SettingsWritten(const TSettingsReport& report);

    // Controls, by their object names.
    TImageView* BoardPicture = nullptr;
    QFrame* PiecePanel = nullptr;
    TImageView* PiecePicture = nullptr;
    QFrame* PanelSub = nullptr;
    QLabel* MessagePanel = nullptr;
    QToolButton* RectButton = nullptr;
    QToolButton* AboutButton = nullptr;
    QToolButton* HelpButton = nullptr;
    QToolButton* AnalysisButton = nullptr;
    QToolButton* UserNameButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* ShapesButton = nullptr;
    QToolButton* NewBoardButton = nullptr;
    QToolButton* TakeBackButton = nullptr;
    QToolButton* QuitButton = nullptr;
    QToolButton* AnswersButton = nullptr;
    QPushButton* MirrorButton = nullptr;
    QAction* SaveAction = nullptr;
    // ファイル: the board as a picture or text, to the clipboard or a file.
    QAction* CopyPictureAction = nullptr;
    QAction* CopyTextAction = nullptr;
    QAction* SavePictureAction = nullptr;
    QAction* QuitAction = nullptr;
    QAction* ShapesAction = nullptr;
    QAction* NewBoardAction = nullptr;
    QAction* RectAction = nullptr;
    QAction* BoardAction = nullptr;
    QAction* UserNameAction = nullptr;
    QAction* ContentsAction = nullptr;
    QAction* AboutAction = nullptr;
    // The entries of the controls that had none: 全回答閲覧, 前に置いた駒削除,
    // the mirror (its text follows the button's, usable while it is shown), 自動解析.
    QAction* AnswersAction = nullptr;
    QAction* TakeBackAction = nullptr;
    QAction* MirrorAction = nullptr;
    QAction* AnalysisAction = nullptr;
    // オプション → 今日のパズル (main_form_daily.cpp).
    QAction* DailyAction = nullptr;
    // The puzzle of the day while the game on the board is it: its day and
    // its position as loaded. Its completion by the player's own moves, the
    // given pieces still in place, extends the streak in the settings file.
    struct TDailyGame {
        int Day = 0;
        TPuzzleState Given;
    };
    std::optional<TDailyGame> Daily;
    std::uint64_t DailyWrite = 0;
    int DailyDay = 0; // the day whose streak is being written
    void PlayDailyPuzzle();
    void FollowDaily();
    void DailyWritten(const std::optional<std::string>& before, bool written, bool failed);
    QAction* CollectionAction = nullptr; // 表示 → コレクション
    QAction* WatchAction = nullptr;
    // The 表示 menu, for the entries of the view.
    QMenu* ViewMenu = nullptr;
    // The status line, the count of completions, the hint and the clock.
    TProgress* Progress = nullptr;
    void CreateProgress();
    // The one notice of a change of the game (the board, the mode, the saved
    // shapes) that the progress and the viewers follow.
    TChangeNotice* Notice = nullptr;
    // 表示 → 倍率: 自動, ×1, ×2, ×3 (mnuZoomAuto, mnuZoom1..3), by zoom value.
    std::array<QAction*, 4> ZoomActions{};
    int Zoom = 0;
    int Scale = 1;
    // The zoom that fits the screen the window is on (none without a screen).
    std::optional<TZoomFit> ZoomFit() const;
    // The game area changed its height (the status line): the window takes
    // its new size at once, also before it is laid out (made TextLater),
    // when that is the size it is shown at.
    void GameAreaResized();
    // After a change of the window's size: the zoom is worked out again for
    // the new size (a factor that no longer fits is left and its entry
    // disabled, as for a chosen one that does not fit), and the window is
    // moved wholly onto its screen.
    void RefitToScreen();
    // 表示 → 言語 (mnuLanguageJa, mnuLanguageEn, by TLanguage): the language
    // of the next start; the choice is written to the settings file.
    std::array<QAction*, 2> mnuLanguage{};
    void ChooseLanguage(TLanguage language);
    // The two viewers, each while it is open. Both follow one rule: created
    // by their command, deleted when they close, and they tell this window
    // through their Closed signal.
    QPointer<TShapeViewer> ShowPat;
    QPointer<TAnswerViewer> ShowAll;
    // The collection while it is open (ui/collection_view.h).
    QPointer<TCollectionView> Collection;
    void ToggleCollection();
    // A key of this window pressed in one of its viewers (ActsInViewers,
    // UndoRedoKeys in ui/key_table.h): the same as pressed here.
    void KeyFromViewer(QKeyCombination key);

    // Shows the game and the play as they are now: draws only what differs
    // from what the window shows (Drawn), and notes it as shown; a board
    // drawn anew is posted to the notice.
    void Redraw();
    // The drawing operations of the redraw on the board picture; each
    // repaints only what it changed.
    void DrawBoard();
    void DrawBoardWithStartMarks();
    void ClearOrientPanel();
    void DrawOrientations(int p);

    void ClearMessage() { SetMessage(QString()); }

    // Close a viewer if it is open, without storing its position (before
    // the board or the rectangle changes).
    void CloseShapeViewer();
    void CloseAnswerViewer();

    // Carries out the effects of one input: the messages, the beep, the
    // notices and the hint.
    void ApplyEffects(const TEffects& effects);

    void FormCreate();
    // The window at the size of its layout, fixed (measures the menu bar).
    void LayOut();
    // Made TextLater and not yet finished: nothing is measured in a font.
    bool TextPending = false;
    void CreateControls();
    void CreateMenu();
    void BindCommandKeys();
    void CreateZoomMenu(QMenu* view);
    void CreateLanguageMenu(QMenu* view);
    void ShowStartPictures();
    QToolButton* AddButton(const char* name, int place, const QString& hint, TCommand command);

    // Settings file.
    void LoadSettings();
    void SaveSettings();
    // This window's values of the settings file's keys, to its writer.
    void PutSettings();
    bool ZoomToBeWritten = false;
    // The language the player chose for the next start, once chosen (or
    // found in the settings file): only then is it written.
    std::optional<TLanguage> LanguageSetting;
    // The message of a chosen zoom that did not fit, while it stands.
    QString ZoomMessage;
    // What the window takes beside the game area (the menu bar) at each
    // factor it was laid out at (invalid: not yet).
    std::array<QSize, kZoomMax + 1> MenuBarSeen{};
    bool ScreenWatched = false;
    // The zoom was fitted with the window manager's decorations (known only
    // once it has framed the window).
    bool FittedWithFrame = false;
    void FitWithFrameOnce();
    // The current board on the screen, for questions that must not cover it.
    TScreenRect BoardOnScreen() const;

    // The work of each command, run once its condition holds.
    void ChoiceRect();
    void ChooseBoard();
    void DrawNewBoard();
    void NewSet();
    void CloseViewers();
    void AboutCommand();
    void User();
    void HelpCommand();
    void QuitCommand();
    // The analysis and the watched search start on a board that is neither
    // complete nor nearly empty; otherwise the message panel says why not.
    bool SearchMayStart();
    void RunAnalysis();
    // The watched search (main_form_watch.cpp): its window, while open; while
    // its search holds the board, the player's inputs and the commands that
    // would change or use the board are refused, as during the analysis.
    QPointer<TSearchWatch> Watch;
    void WatchSearch();
    bool Watching() const;
    static bool ActsWhileWatching(TCommand command);
    void CloseWatch();
    // The speed last chosen in the window (0..3), as the settings file held
    // it at the start or the player chose since; written only when chosen.
    int WatchSpeed = 0;
    std::uint64_t WatchSpeedWrite = 0;
    void ReadWatchSpeed(const TIniFile& ini);
    void SaveShape();
    // What the player is told of a save's outcome; true for a saved shape.
    bool ReportSave(TSaveResult result, const TFileError& why, bool byAnalysis = false);
    void ToggleShapeViewer();
    void ToggleAnswerViewer();
    // Copying and saving a board (main_form_export.cpp): this window's
    // board area at its zoom, or the record a viewer shows; from parent (the
    // window asked in) the file dialog opens.
    TBoardExport ExportedBoard() const;
    void ExportBoard(TCommand command, const TBoardExport& board, QWidget* parent);
    TBoardFileWriter* ExportWriter = nullptr; // made at the first save
    // A viewer just made: this window's keys that act in it; the keyboard
    // goes to it as it is shown and back to this window as it closes.
    void FollowViewer(QWidget& viewer);
    void TakeBackButtonClick();
    void MirrorButtonClick();
    // The mirror button and its menu entry shown with a caption, or hidden.
    void ShowMirrorButton(const QString& caption);
    void HideMirrorButton();

    // The keys of play: each becomes an input (main_form_play.cpp).
    bool PlayKey(int key, Qt::KeyboardModifiers modifiers);

    // Mouse handlers of the two pictures: each turns its event into an input.
    void BoardPictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void BoardPictureDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void BoardPictureMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void BoardPictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PiecePictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PiecePictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The pictures of play (main_form_play.cpp). DrawDifference draws what
    // differs between two drawn states, in the order that keeps every pixel:
    // the carried image off before anything under it, the board, the panel
    // and its mark, the icons, the mirror button, the cursor, the image last.
    void DrawDifference(const TDrawnState& from, const TDrawnState& to);
    void ShowIcon(int k, int column);
    void InvertMark(int e);
    void DrawMovingPiece(int x, int y);
    void EraseMovingPiece();
    void ShowCursor(const TDrawnState& to);

    TPlatformServices& Services;
    // The pictures of the piece being carried and the piece and orientation
    // they were last made for (whether and where the image is on
    // BoardPicture is Drawn.Sprite).
    TCarriedPieceImage CarriedImage;
    int SpritePiece = -1, SpriteOrient = -1;
};

} // namespace zz
