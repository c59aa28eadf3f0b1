#include "ui/viewer_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace zz {
namespace {

// The scroll bar moved by delta records, staying in its range; a disabled
// bar (nothing to page through) stays.
void Page(QScrollBar* bar, int delta) {
    if (!bar->isEnabled()) return;
    const long long to = static_cast<long long>(bar->value()) + delta;
    bar->setValue(static_cast<int>(std::clamp<long long>(to, bar->minimum(), bar->maximum())));
}

void Click(QAbstractButton* button) {
    if (button && button->isVisible() && button->isEnabled()) button->click();
}

} // namespace

void AddViewerKeys(QWidget& viewer, const TViewerControls& c) {
    QScrollBar* bar = c.Bar;
    const TViewerAction actions[] = {
        TViewerAction::Previous,  TViewerAction::Next,   TViewerAction::PageBack,
        TViewerAction::PageOn,    TViewerAction::First,  TViewerAction::Last,
        TViewerAction::AgreeOnly, TViewerAction::Delete, TViewerAction::Close};
    for (TViewerAction a : actions) {
        if ((a == TViewerAction::AgreeOnly && !c.AgreeOnly) ||
            (a == TViewerAction::Delete && !c.Delete))
            continue;
        QList<QKeySequence> keys;
        const char* name = nullptr;
        for (const TViewerKey& k : kViewerKeys)
            if (k.Action == a) {
                keys.append(QKeySequence(QString::fromLatin1(k.Key)));
                name = k.Name;
            }
        auto* action = new QAction(QCoreApplication::translate("zz::ViewerKeys", name), &viewer);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        viewer.addAction(action);
        QObject::connect(action, &QAction::triggered, &viewer, [a, bar, c] {
            switch (a) {
            case TViewerAction::Previous:
                return Page(bar, -1);
            case TViewerAction::Next:
                return Page(bar, 1);
            case TViewerAction::PageBack:
                return Page(bar, -kViewerPage);
            case TViewerAction::PageOn:
                return Page(bar, kViewerPage);
            case TViewerAction::First:
                return Page(bar, bar->minimum() - bar->value());
            case TViewerAction::Last:
                return Page(bar, bar->maximum() - bar->value());
            case TViewerAction::AgreeOnly:
                return Click(c.AgreeOnly);
            case TViewerAction::Delete:
                return Click(c.Delete);
            case TViewerAction::Close:
                return Click(c.Close);
            }
        });
    }
    viewer.setContextMenuPolicy(Qt::ActionsContextMenu);

    // Tab reaches the bar and the switch; a click leaves the focus where it was.
    bar->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = c.Close;
    for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(c.AgreeOnly),
                       static_cast<QWidget*>(c.Delete)}) {
        if (!w) continue;
        if (w == c.AgreeOnly) w->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    c.Close->setFocus(); // where the focus starts, as before the others took it
}

} // namespace zz
