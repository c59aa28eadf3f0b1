#pragma once
// The one notice of a change of the game that every view follows (the
// status line, the hint, the clock, the two viewers): what changed is
// posted where it changes, merged, and told once after the event that
// changed it has been handled. While the automatic analysis lays its
// solutions on the board the notice is held; the analysis ends on the
// position it began with.
#include <QObject>

namespace zz {

// What changed, as flags.
enum TChange : unsigned {
    kBoardChange = 1u << 0,  // the cells or the pieces (also a new rectangle)
    kModeChange = 1u << 1,   // what the player is doing (the play mode)
    kShapesChange = 1u << 2, // the saved shapes of the start (a save or a delete)
};
using TChanges = unsigned;

class TChangeNotice : public QObject {
    Q_OBJECT
public:
    explicit TChangeNotice(QObject* parent = nullptr);

    // Records a change; the notice goes out once the current event is through.
    void Post(TChanges what);
    // Tells what was posted at once (nothing when nothing was).
    void Flush();
    // While held, changes are kept and told only when released.
    void Hold() { Held = true; }
    void Release();

signals:
    void Changed(zz::TChanges what);

private:
    TChanges Pending = 0;
    bool Queued = false;
    bool Held = false;
};

} // namespace zz
