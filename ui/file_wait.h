#pragma once
// How the window's thread waits on a file: a lock at most kLockWaitMs, and
// every pause of the wait (and between the steps of a long copy) spent
// handling the window's own events, its repaints and timers, while the
// player's input (and what comes through socket notifiers: a termination
// signal, a watched file's change) waits until the file is done with. So the window keeps
// answering, and no second save or delete can begin while one is under way.
#include "platform/file_replace.h"

namespace zz {

TFileWait WindowFileWait();

} // namespace zz
