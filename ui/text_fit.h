#pragma once
// Translated texts on controls laid out by hand. The windows place their
// labels and buttons at fixed pixel positions made for the Japanese words; a
// translation may be longer (English a little, German or French a third
// more). Outside Japanese a control whose text does not fit first takes the
// free room the caller names beside it, then narrows its face a pixel at a
// time down to a readable size, and when even that is not enough shows its
// whole text in its tooltip. In Japanese nothing is touched: every control
// keeps the font, place and tooltip it was made with.
//
// Call it each time a control's text is set. The control's own place, font
// and tooltip are kept the first time, so a short text after a long one gets
// them back; places and fonts are of factor 1 and follow the window's zoom.
class QWidget;

namespace zz {

// The smallest face a fitted text is drawn in (pixels at factor 1).
inline constexpr int kSmallestFitPixels = 10;

// Fits control's text (a label's, a button's or a group box's title). The
// free room beside it ends at growTo, an x of factor 1 in its parent; none
// (0) keeps it in its own width.
void FitText(QWidget& control, int growTo = 0);

// Only the tooltip: the whole text there while it does not fit the control
// as it is (a control that narrows its face itself), its own tooltip back
// once it fits. Nothing in Japanese.
void TipWhenCut(QWidget& control);

// Whether control's one-line text fits its width at its face.
bool TextFits(const QWidget& control);

// Fitting is on by default; the tests turn it off to compare a window with
// and without it.
void SetTextFitting(bool on);

} // namespace zz
