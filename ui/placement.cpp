#include "ui/placement.h"

#include "ui/image_view.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace zz {
namespace {

constexpr int kGap = 8;

qint64 Overlap(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

const QRect* AreaOf(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return nullptr;
    const QRect* best = &areas.front();
    qint64 most = 0;
    for (const QRect& area : areas) {
        const qint64 o = Overlap(frame, area);
        if (o > most) {
            most = o;
            best = &area;
        }
    }
    return best;
}

// The area of anchor first, then the others, the largest first.
QList<QRect> AreasFrom(const QRect& anchor, const QList<QRect>& areas) {
    QList<QRect> ordered;
    const QRect* own = AreaOf(anchor, areas);
    if (!own) return ordered;
    ordered.append(*own);
    QList<QRect> others;
    for (const QRect& area : areas)
        if (&area != own) others.append(area);
    std::stable_sort(others.begin(), others.end(), [](const QRect& a, const QRect& b) {
        return qint64(a.width()) * a.height() > qint64(b.width()) * b.height();
    });
    ordered.append(others);
    return ordered;
}

QPoint Clamp(QPoint p, const QSize& frame, const QRect& area) {
    p.setX(std::max(area.left(), std::min(p.x(), area.left() + area.width() - frame.width())));
    p.setY(std::max(area.top(), std::min(p.y(), area.top() + area.height() - frame.height())));
    return p;
}

// The places beside a rectangle: right, left, below, above (top or left
// edges aligned).
void AddBeside(QList<QPoint>& candidates, const QRect& r, const QSize& frame) {
    candidates.append({r.right() + 1 + kGap, r.top()});
    candidates.append({r.left() - kGap - frame.width(), r.top()});
    candidates.append({r.left(), r.bottom() + 1 + kGap});
    candidates.append({r.left(), r.top() - kGap - frame.height()});
}

// The first candidate that, moved onto an area (the areas in order), covers
// none of the rectangles of the first level of need that has such a place;
// when none has, the one that covers the least of the last level.
QPoint Choose(const QList<QPoint>& candidates, const QSize& frame, const QList<QRect>& areas,
              const QList<QList<QRect>>& levels) {
    for (const QList<QRect>& avoid : levels)
        for (const QRect& area : areas)
            for (const QPoint& c : candidates) {
                const QRect r(Clamp(c, frame, area), frame);
                if (!area.contains(r)) continue; // larger than the area
                if (std::none_of(avoid.begin(), avoid.end(),
                                 [&](const QRect& a) { return r.intersects(a); }))
                    return r.topLeft();
            }
    const QList<QRect>& last = levels.back();
    QPoint best = Clamp(candidates.front(), frame, areas.front());
    qint64 least = -1;
    for (const QRect& area : areas)
        for (const QPoint& c : candidates) {
            const QPoint p = Clamp(c, frame, area);
            qint64 covered = 0;
            for (const QRect& a : last) covered += Overlap(QRect(p, frame), a);
            if (least < 0 || covered < least) {
                least = covered;
                best = p;
            }
        }
    return best;
}

QList<QPoint> NearCandidates(const TNear& near, const QSize& frame) {
    QList<QPoint> candidates;
    AddBeside(candidates, near.Main, frame);
    for (const QRect& t : near.Taken) AddBeside(candidates, t, frame);
    if (!near.Board.isEmpty()) AddBeside(candidates, near.Board, frame);
    return candidates;
}

QList<QList<QRect>> NearLevels(const TNear& near) {
    QList<QRect> board;
    if (!near.Board.isEmpty()) board.append(near.Board);
    QList<QRect> windows = near.Taken + board;
    QList<QRect> all = windows;
    all.append(near.Main);
    return {all, windows, board.isEmpty() ? QList<QRect>{near.Main} : board};
}

// The largest rectangle of area, at least smallest, that covers none of
// obstacles (each kept a gap away); empty when there is none. The edges of
// such a rectangle lie on the area's edges or the obstacles', so those are
// all that is tried.
QRect LargestRoom(const QRect& area, const QList<QRect>& obstacles, const QSize& smallest) {
    QList<int> xs{area.left(), area.right() + 1}, ys{area.top(), area.bottom() + 1};
    QList<QRect> kept;
    for (const QRect& o : obstacles) {
        const QRect g = o.adjusted(-kGap, -kGap, kGap, kGap);
        kept.append(g);
        xs << g.left() << g.right() + 1;
        ys << g.top() << g.bottom() + 1;
    }
    QRect best;
    for (int x0 : xs)
        for (int x1 : xs)
            for (int y0 : ys)
                for (int y1 : ys) {
                    if (x1 - x0 < smallest.width() || y1 - y0 < smallest.height()) continue;
                    const QRect r(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
                    if (!area.contains(r)) continue;
                    if (qint64(r.width()) * r.height() <= qint64(best.width()) * best.height())
                        continue;
                    if (std::none_of(kept.begin(), kept.end(),
                                     [&](const QRect& k) { return r.intersects(k); }))
                        best = r;
                }
    return best;
}

} // namespace

QPoint FitFrame(const QRect& frame, const QList<QRect>& areas) {
    const QRect* area = AreaOf(frame, areas);
    return area ? Clamp(frame.topLeft(), frame.size(), *area) : frame.topLeft();
}

bool OnSomeArea(const QRect& frame, const QList<QRect>& areas) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const QRect& area) { return Overlap(frame, area) > 0; });
}

QPoint BesideFrame(const QRect& anchor, const QSize& frame, const QList<QRect>& areas) {
    const QRect* area = AreaOf(anchor, areas);
    if (!area) return anchor.topRight() + QPoint(1, 0);
    QList<QPoint> candidates;
    AddBeside(candidates, anchor, frame);
    return Choose(candidates, frame, {*area}, {{anchor}});
}

QPoint ClearOfRect(const QRect& keep, const QSize& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return keep.bottomLeft() + QPoint(0, 1);
    const QList<QPoint> candidates = {{keep.left(), keep.bottom() + 1 + kGap},
                                      {keep.right() + 1 + kGap, keep.top()},
                                      {keep.left(), keep.top() - kGap - frame.height()},
                                      {keep.left() - kGap - frame.width(), keep.top()}};
    return Choose(candidates, frame, AreasFrom(keep, areas), {{keep}});
}

QPoint PlaceNear(const TNear& near, const QSize& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return near.Main.topRight() + QPoint(1, 0);
    return Choose(NearCandidates(near, frame), frame, AreasFrom(near.Main, areas),
                  NearLevels(near));
}

QRect PlaceNearResizable(const TNear& near, const QSize& frame, const QSize& smallest,
                         const QList<QRect>& areas) {
    if (areas.isEmpty()) return {near.Main.topRight() + QPoint(1, 0), frame};
    const QList<QRect> ordered = AreasFrom(near.Main, areas);
    // No larger than the largest area.
    QSize size = frame;
    int widest = 0, tallest = 0;
    for (const QRect& a : ordered) {
        widest = std::max(widest, a.width());
        tallest = std::max(tallest, a.height());
    }
    size = size.boundedTo(QSize(widest, tallest));
    const QList<QList<QRect>> levels = NearLevels(near);
    const QPoint p = Choose(NearCandidates(near, size), size, ordered, levels);
    const QRect whole(p, size);
    if (!whole.intersects(near.Board) &&
        std::none_of(near.Taken.begin(), near.Taken.end(),
                     [&](const QRect& t) { return whole.intersects(t); }))
        return whole;
    // Smaller: the largest room on an area (the game's own first) that
    // leaves the board and the other windows in view (it may cover the rest
    // of the main window), else the board alone.
    for (const QList<QRect>& avoid : levels.mid(1))
        for (const QRect& area : ordered) {
            const QRect room = LargestRoom(area, avoid, smallest);
            if (room.isEmpty()) continue;
            const QSize cut = size.boundedTo(room.size());
            // In the room, as near the main window's top left as it goes.
            return {Clamp(near.Main.topLeft(), cut, room), cut};
        }
    return whole;
}

QPoint CentreOn(const QRect& main, const QSize& frame, const QList<QRect>& areas) {
    const QPoint centred(main.left() + (main.width() - frame.width()) / 2,
                         main.top() + (main.height() - frame.height()) / 2);
    const QRect* area = AreaOf(main, areas);
    return area ? Clamp(centred, frame, *area) : centred;
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) areas.append(s->availableGeometry());
    return areas;
}

QRect BoardOnScreen(const QWidget& main, const QRect& boardInPicture) {
    const auto* picture = main.findChild<const TImageView*>(QStringLiteral("MainImg"));
    if (!picture) return {};
    const int k = picture->Scale();
    return {picture->mapToGlobal(boardInPicture.topLeft() * k), boardInPicture.size() * k};
}

namespace {

// The decorations around a window as Qt knows them; none while it knows no
// frame. Before a window manager has framed a window, Qt measures a "frame"
// from the window itself, which can show a margin at the right or bottom (a
// size the server has not applied yet) but none at the left or top: only a
// frame that puts the window right of or below its corner counts.
QMargins MarginsOf(const QWidget& w) {
    const QRect f = w.frameGeometry(), g = w.geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                     f.bottom() - g.bottom());
    return m.left() > 0 || m.top() > 0 ? m : QMargins();
}

bool IsPopup(const QWidget& w) {
    return w.windowType() == Qt::Popup || w.windowType() == Qt::ToolTip;
}

QSize FrameSize(const QWidget& window) {
    return window.size().grownBy(Decorations(window));
}

QRect FrameOf(const QWidget& window) {
    return window.isVisible() ? window.frameGeometry() : QRect(window.pos(), FrameSize(window));
}

// The frames of the program's other open windows.
QList<QRect> OtherWindows(const QWidget& window, const QWidget& main) {
    QList<QRect> taken;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w != &main && w->isVisible() && !IsPopup(*w))
            taken.append(w->frameGeometry());
    return taken;
}

// Places a window again each time the window manager changes its frame
// during the first moments after it is shown: only then is the frame known,
// and it may push the window past the screen's edge or over what it should
// leave in view. Each placing takes the frame as it is then.
class TPlaceWhenFramed : public QObject {
public:
    using TPlace = std::function<QPoint(const QRect& frame)>;
    TPlaceWhenFramed(QWidget& window, TPlace place)
        : QObject(&window), Window(&window), Place(std::move(place)),
          Expected(Decorations(window)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            Shown = true;
            QTimer::singleShot(0, this, [this] { Again(); });
            // A window manager frames a window a little later; its last word
            // counts for a short while, then the window is left where it is.
            QTimer::singleShot(1500, this, [this] { Retire(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (Shown) QTimer::singleShot(0, this, [this] { Again(); });
            break;
        default:
            break;
        }
        return false;
    }

    void Retire() {
        Retired = true;
        if (Window) Window->removeEventFilter(this);
        deleteLater();
    }
    bool Watching() const { return !Retired; }

private:
    void Again() {
        if (Retired || !Window || !Window->isVisible()) return;
        // Not framed yet while the game's other windows are (or were when
        // the window was placed: what Qt knows of their frames can lapse for
        // a moment while the window manager is busy): the frame to come
        // decides (a Move or Resize tells when it is there). Placed as if
        // its own edges were its frame, a window the window manager then
        // frames around where it is ends up its decorations higher and further
        // left, and nothing tells Qt of that frame.
        if (MarginsOf(*Window).isNull() && !(Expected.isNull() && Decorations(*Window).isNull()))
            return;
        const QRect frame = Window->frameGeometry();
        if (frame == Last) return;
        const QPoint to = Place(frame);
        Last = QRect(to, frame.size());
        if (to != frame.topLeft()) Window->move(Window->pos() + to - frame.topLeft());
    }
    QPointer<QWidget> Window;
    TPlace Place;
    QMargins Expected; // the decorations known when the window was placed
    bool Shown = false;
    bool Retired = false;
    QRect Last;
};

void WhenFramed(QWidget& window, TPlaceWhenFramed::TPlace place) {
    // One watcher a window: the newest placing counts.
    for (QObject* child : window.children())
        if (auto* old = dynamic_cast<TPlaceWhenFramed*>(child)) old->Retire();
    auto* watcher = new TPlaceWhenFramed(window, std::move(place));
    // Already shown (a window placed again): the frame is known now.
    if (window.isVisible()) {
        QShowEvent show;
        watcher->eventFilter(&window, &show);
    }
}

} // namespace

QMargins Decorations(const QWidget& window) {
    if (window.isVisible()) {
        const QMargins own = MarginsOf(window);
        if (!own.isNull()) return own;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && !IsPopup(*w)) {
            const QMargins m = MarginsOf(*w);
            if (!m.isNull()) return m;
        }
    return {};
}

bool StillPlacing(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* watcher = dynamic_cast<TPlaceWhenFramed*>(child); watcher && watcher->Watching())
            return true;
    return false;
}

void MoveOnScreen(QWidget& window, QPoint pos) {
    window.move(FitFrame(QRect(pos, FrameSize(window)), ScreenAreas()));
    WhenFramed(window, [](const QRect& frame) { return FitFrame(frame, ScreenAreas()); });
}

namespace {

// Whether a window at a stored position would lie on a screen at all.
bool StoredOnAScreen(const QWidget& window, QPoint stored) {
    return OnSomeArea(QRect(stored, FrameSize(window)), ScreenAreas());
}

} // namespace

void MoveStoredOnScreen(QWidget& window, QPoint stored, QPoint first) {
    MoveOnScreen(window, StoredOnAScreen(window, stored) ? stored : first);
}

void PlaceNearMain(QWidget& window, const QWidget& main, const QRect& board) {
    const QPointer<const QWidget> mainAlive(&main);
    auto place = [&window, mainAlive, board](const QSize& frame) {
        if (!mainAlive) return window.pos();
        const TNear near{FrameOf(*mainAlive), board, OtherWindows(window, *mainAlive)};
        return PlaceNear(near, frame, ScreenAreas());
    };
    window.move(place(FrameSize(window)));
    WhenFramed(window, [place](const QRect& frame) { return place(frame.size()); });
}

void PlaceHelp(QWidget& window, const QWidget& main, const QRect& board) {
    const QMargins d = Decorations(window);
    const TNear near{FrameOf(main), board, OtherWindows(window, main)};
    const QSize smallest = QSize(320, 240).boundedTo(window.size());
    const QRect frame =
        PlaceNearResizable(near, window.size().grownBy(d), smallest.grownBy(d), ScreenAreas());
    window.resize(frame.size().shrunkBy(d));
    window.move(frame.topLeft());
    // Once framed: on the screen whole (a frame larger than thought is cut).
    QPointer<QWidget> help(&window);
    WhenFramed(window, [help](const QRect& f) {
        if (!help) return f.topLeft();
        const QList<QRect> areas = ScreenAreas();
        const QRect* area = AreaOf(f, areas);
        if (area && (f.height() > area->height() || f.width() > area->width()))
            help->resize(help->size() - (f.size() - f.size().boundedTo(area->size())));
        return FitFrame(QRect(f.topLeft(), f.size().boundedTo(area ? area->size() : f.size())),
                        areas);
    });
}

void PlaceDialog(QWidget& dialog, QPoint stored, QPoint never, const QWidget& main) {
    if (stored != never && StoredOnAScreen(dialog, stored)) {
        MoveOnScreen(dialog, stored);
        return;
    }
    const QPointer<const QWidget> mainAlive(&main);
    auto place = [mainAlive](const QSize& frame) {
        return mainAlive ? CentreOn(FrameOf(*mainAlive), frame, ScreenAreas()) : QPoint();
    };
    dialog.move(place(FrameSize(dialog)));
    WhenFramed(dialog, [place](const QRect& frame) { return place(frame.size()); });
}

void KeepClearOf(QWidget& window, const QRect& keep) {
    // The frame is placed clear of keep grown right and down by the
    // decorations' left and top: so it stays clear even when the window
    // manager frames the window around the place it is moved to instead of
    // putting the frame there (which one it does can depend on whether it had
    // managed the window yet, a matter of timing).
    const QMargins d = Decorations(window);
    const QRect wider = keep.adjusted(0, 0, d.left(), d.top());
    const QPoint to = ClearOfRect(wider, FrameSize(window), ScreenAreas());
    if (window.isVisible()) {
        // Shown (from its show event) before the window manager framed it:
        // Qt knows no frame yet, and a window placed once it exists is framed
        // around where it is, so the window itself goes inside the frame to
        // come. Nothing tells Qt that frame later, so this first place is
        // the one that counts.
        const QMargins expected = Decorations(window), known = MarginsOf(window);
        window.move(to + QPoint(expected.left() - known.left(), expected.top() - known.top()));
    } else {
        window.move(to);
    }
    WhenFramed(window, [keep](const QRect& frame) {
        return ClearOfRect(keep, frame.size(), ScreenAreas());
    });
}

void PlaceViewer(QWidget& window, QPoint stored, const QWidget& main, const QRect& board) {
    if (stored == QPoint(0, 0) || !StoredOnAScreen(window, stored))
        PlaceNearMain(window, main, board);
    else
        MoveOnScreen(window, stored);
}

} // namespace zz
