#include "ui/viewer_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QKeySequence>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace zz {
namespace {

void Click(QAbstractButton* button) {
    if (button && button->isVisible() && button->isEnabled()) button->click();
}

// A scroll bar draws nothing of its own for the keyboard focus: while it has
// the focus and the window's focus came by the keyboard (as the buttons show
// theirs only then), the style's focus frame goes around it.
class TFocusFrameWhileFocused : public QObject {
public:
    explicit TFocusFrameWhileFocused(QWidget* control) : QObject(control), Control(control) {
        control->installEventFilter(this);
    }
    // Goes with the control (its child), and the frame, which watches the
    // control, with it.
    ~TFocusFrameWhileFocused() override { delete Frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Control) {
            if (event->type() == QEvent::FocusIn &&
                Control->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                if (!Frame) Frame = new QFocusFrame(Control->parentWidget());
                Frame->setWidget(Control);
            } else if ((event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) &&
                       Frame) {
                Frame->setWidget(nullptr); // hides it
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Control;
    QPointer<QFocusFrame> Frame;
};

} // namespace

void AddViewerKeys(QWidget& viewer, const TViewerControls& c) {
    QScrollBar* bar = c.Bar;
    const TViewerAction actions[] = {
        TViewerAction::Previous,    TViewerAction::Next,     TViewerAction::PageBack,
        TViewerAction::PageOn,      TViewerAction::First,    TViewerAction::Last,
        TViewerAction::AgreeOnly,   TViewerAction::Delete,   TViewerAction::Close,
        TViewerAction::CopyPicture, TViewerAction::CopyText, TViewerAction::SavePicture};
    const auto exporting = [](TViewerAction a) {
        return a == TViewerAction::CopyPicture || a == TViewerAction::CopyText ||
               a == TViewerAction::SavePicture;
    };
    for (TViewerAction a : actions) {
        if ((a == TViewerAction::AgreeOnly && !c.AgreeOnly) ||
            (a == TViewerAction::Delete && !c.Delete) || (exporting(a) && !c.Export))
            continue;
        QList<QKeySequence> keys;
        const char* entry = nullptr;
        for (const TViewerKey& k : kViewerKeys)
            if (k.Action == a) {
                keys.append(QKeySequence(QString::fromLatin1(k.Key)));
                entry = k.Entry;
            }
        auto* action = new QAction(QCoreApplication::translate("zz::ViewerKeys", entry), &viewer);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        viewer.addAction(action);
        QObject::connect(action, &QAction::triggered, &viewer, [a, c] {
            switch (a) {
            case TViewerAction::AgreeOnly:
                return Click(c.AgreeOnly);
            case TViewerAction::Delete:
                return Click(c.Delete);
            case TViewerAction::Close:
                return Click(c.Close);
            case TViewerAction::Menu:
                return;
            case TViewerAction::CopyPicture:
            case TViewerAction::CopyText:
            case TViewerAction::SavePicture:
                return c.Export(a);
            default:
                if (c.Page) c.Page(a);
                return;
            }
        });
    }
    viewer.setContextMenuPolicy(Qt::ActionsContextMenu);
    // The bar's own menu (scroll here, the edges) would hide the viewer's,
    // which pages the same ways.
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    for (const TViewerKey& k : kViewerKeys)
        if (k.Action == TViewerAction::Menu) {
            auto* key = new QShortcut(QKeySequence(QString::fromLatin1(k.Key)), &viewer);
            key->setContext(Qt::WindowShortcut);
            QObject::connect(key, &QShortcut::activated, &viewer,
                             [&viewer] { OpenContextMenuByKey(viewer); });
        }

    // Tab reaches the bar and the switch; a click leaves the focus where it was.
    bar->setFocusPolicy(Qt::TabFocus);
    new TFocusFrameWhileFocused(bar);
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

void AddMainWindowKeys(QWidget& viewer, const std::function<void(QKeyCombination)>& act) {
    QList<QKeySequence> keys;
    for (const TCommandKey& k : kCommandKeys)
        if (ActsInViewers(k)) keys.append(QKeySequence(QString::fromLatin1(k.Key)));
    keys.append(UndoRedoKeys());
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &viewer);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &viewer, [act, key] { act(key[0]); });
    }
}

void OpenContextMenuByKey(QWidget& window) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &window) target = &window;
    if (!target->isEnabled()) return;
    // Where Qt puts a menu opened by the Menu key.
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
}

} // namespace zz
