/*
 * Turns signals taken from the pipe into snapshots and a quit request that stays set, and ends a
 * front end with an optional last snapshot.
 */
#include "frontend/FrontEndBase.h"

#include <iostream>
#include <string>

namespace zelt {

void writeSnapshot(SnapshotWriter& snapshots, const Display& display) {
    std::string error;
    if (snapshots.write(display, &error).empty()) std::cerr << "zelt: " << error << "\n";
}

bool FrontEndPump::handleSignals(bool readable) {
    SignalRequests r = signals_.take(readable);
    if (r.quit) quit_ = true;
    if (r.snapshot) writeSnapshot(snapshots_, display_);
    return r.quit || r.snapshot;
}

void FrontEndBase::finish() {
    if (finished_) return;
    // Set before the work, so a repeated call returns at once.
    finished_ = true;
    beforeLastSnapshot();
    if (options_.snapshotAtExit) writeSnapshot(snapshots_, display_);
}

}  // namespace zelt
