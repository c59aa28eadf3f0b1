#pragma once
// The keys of the two viewers: each action of kViewerKeys that a viewer has
// becomes a QAction of that viewer with its keys, and together they are its
// context menu, which Shift+F10 opens as the Menu key does. Paging moves the
// viewer's scroll bar, so the viewer's own change handler shows the record;
// the buttons' actions click them, so a disabled or hidden button's action
// does nothing. The scroll bar and the switch take the focus by Tab, after
// the close button where it starts; the scroll bar then shows a frame.
#include "ui/key_table.h"

#include <QKeyCombination>

#include <functional>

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

// The main window's keys that act in a viewer too (ActsInViewers and
// UndoRedoKeys): each one pressed while the viewer is the active window
// calls act with the key.
void AddMainWindowKeys(QWidget& viewer, const std::function<void(QKeyCombination)>& act);

// Opens the context menu of the window's focus widget (or of the window
// itself), as the Menu key does: at the middle of the focus widget, handed up
// to the first of its parents that has a menu.
void OpenContextMenuByKey(QWidget& window);

} // namespace zz
