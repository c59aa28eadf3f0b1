#pragma once
// The keys of the two viewers: each action of kViewerKeys that a viewer has
// becomes a QAction of that viewer with its keys, and together they are its
// context menu. Paging moves the viewer's scroll bar, so the viewer's own
// change handler shows the record; the buttons' actions click them, so a
// disabled or hidden button's action does nothing. The scroll bar and the
// switch take the focus by Tab, after the close button where it starts.
#include "ui/key_table.h"

class QAbstractButton;
class QScrollBar;
class QWidget;

namespace zz {

struct TViewerControls {
    QScrollBar* Bar = nullptr;
    QAbstractButton* Close = nullptr;
    QAbstractButton* Delete = nullptr;    // none in the all-answers viewer
    QAbstractButton* AgreeOnly = nullptr; // none in the completed-shape viewer
};

void AddViewerKeys(QWidget& viewer, const TViewerControls& controls);

} // namespace zz
