// The main window's pictures: what it shows at creation, and the drawing
// operations as the other parts call them, each followed by a repaint of the
// rectangle it changed.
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
    // The one place the pictures are taken: their words are to follow
    // ChosenLanguage() (ui/app_setup.h) once they are drawn per language.
    const TPictures& p = Pictures();
    MainImg->SetImage(p.MainImg);
    ImgPice->SetImage(p.ImgPice);
    SetGlyph(BtnKame, p.BtnKame);
    SetGlyph(BtnAbort, p.BtnAbort);
    SetGlyph(BtnHelp, p.BtnHelp);
    SetGlyph(BtnAuto, p.BtnAuto);
    SetGlyph(BtnUty, p.BtnUty);
    SetGlyph(BtnSave, p.BtnSave);
    SetGlyph(BtnLoad, p.BtnLoad);
    SetGlyph(BtnNew, p.BtnNew);
    SetGlyph(BtnBack, p.BtnBack);
    SetGlyph(BtnQuit, p.BtnQuit);
    SetGlyph(BtnEturan, p.BtnEturan);
}

void TMainForm::DrawBoard() {
    MainImg->Changed(ToQRect(zz::DrawBoard(MainImg->Image(), State)));
    if (Notice) Notice->Post(kBoardChange);
}
void TMainForm::IntVect() {
    MainImg->Changed(ToQRect(zz::IntVect(MainImg->Image(), State)));
    if (Notice) Notice->Post(kBoardChange);
}
void TMainForm::ClearOrientPanel() {
    MainImg->Changed(ToQRect(zz::ClearOrientPanel(MainImg->Image())));
}
void TMainForm::VectPice() {
    MainImg->Changed(ToQRect(zz::VectPice(MainImg->Image(), State, Play.SelectedPiece, Screen)));
}
void TMainForm::ResetPalette() {
    ImgPice->Changed(ToQRect(zz::ResetPalette(ImgPice->Image(), State)));
}

} // namespace zz
