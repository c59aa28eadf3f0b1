#pragma once
// The keys of the two viewers: each action of kViewerKeys that a viewer has
// becomes a QAction of that viewer with its keys, and together they are its
// context menu, which Shift+F10 opens as the Menu key does. The paging
// actions go to the viewer, which moves its browser (MoveByKey) and shows the
// record; the buttons' actions click them, so a disabled or hidden button's
// action does nothing. The scroll bar and the switch take the focus by Tab, after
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
    // Takes the paging actions (Previous .. Last).
    std::function<void(TViewerAction)> Page;
    // Takes copying and saving the record shown (CopyPicture .. SavePicture);
    // none: the viewer has no such entries.
    std::function<void(TViewerAction)> Export;
};

// A paging action as a move of a viewer's browser (a TRecordBrowser): false
// when the cursor stays, at an end or with nothing to page.
template <class TBrowser> bool MoveByKey(TBrowser& browser, TViewerAction action) {
    switch (action) {
    case TViewerAction::Previous:
        return browser.Step(-1);
    case TViewerAction::Next:
        return browser.Step(1);
    case TViewerAction::PageBack:
        return browser.Step(-kViewerPage);
    case TViewerAction::PageOn:
        return browser.Step(kViewerPage);
    case TViewerAction::First:
        return browser.ToFirst();
    case TViewerAction::Last:
        return browser.ToLast();
    default:
        return false;
    }
}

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
