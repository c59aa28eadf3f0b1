// The main window's pictures: what it shows at creation, and the drawing
// operations of the redraw, each followed by a repaint of the rectangle it
// changed.
#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "ui/change_notice.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"

#include <QPixmap>

namespace zz {
namespace {

QIcon GlyphIcon(const TGlyph& glyph) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyph.Enabled), QIcon::Normal);
    if (!glyph.Disabled.isNull())
        icon.addPixmap(QPixmap::fromImage(glyph.Disabled), QIcon::Disabled);
    return icon;
}

void SetGlyph(QToolButton* button, const TGlyph& glyph) {
    button->setIcon(GlyphIcon(glyph));
    button->setIconSize(glyph.Enabled.size());
}

} // namespace

void TMainForm::ShowStartPictures() {
    // The one place the pictures are taken: their words are in the language
    // UseLanguage set (ui/app_setup.h). They show the empty 10x6 board, the
    // empty panel and every icon normal: what Drawn's default value says.
    const TPictures& p = FirstShownPictures();
    BoardPicture->SetImage(p.BoardPicture);
    PiecePicture->SetImage(p.PiecePicture);
    SetGlyph(RectButton, p.RectButton);
    SetGlyph(AboutButton, p.AboutButton);
    SetGlyph(HelpButton, p.HelpButton);
    SetGlyph(AnalysisButton, p.AnalysisButton);
    SetGlyph(UserNameButton, p.UserNameButton);
    SetGlyph(SaveButton, p.SaveButton);
    SetGlyph(ShapesButton, p.ShapesButton);
    SetGlyph(NewBoardButton, p.NewBoardButton);
    SetGlyph(TakeBackButton, p.TakeBackButton);
    SetGlyph(QuitButton, p.QuitButton);
    SetGlyph(AnswersButton, p.AnswersButton);
}

// The parts of the redraw (main_form_play.cpp): each draws from State only,
// and the redraw notes what it drew.
void TMainForm::DrawBoard() {
    BoardPicture->Changed(ToQRect(zz::DrawBoard(BoardPicture->Image(), State)));
}
// The empty board's picture holds the empty panel too.
void TMainForm::DrawBoardWithStartMarks() {
    BoardPicture->Changed(ToQRect(zz::DrawBoardWithStartMarks(BoardPicture->Image(), State)));
}
void TMainForm::ClearOrientPanel() {
    BoardPicture->Changed(ToQRect(zz::ClearOrientPanel(BoardPicture->Image())));
}
void TMainForm::DrawOrientations(int p) {
    BoardPicture->Changed(ToQRect(zz::DrawOrientations(BoardPicture->Image(), State, p)));
}

} // namespace zz
