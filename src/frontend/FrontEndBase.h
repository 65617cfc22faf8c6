// What the window and the headless front end share: the display their
// snapshots show, the signal pipe, the snapshot writer, the end of the program,
// and for their event pumps the serial ports they fill and the signals they
// answer. Each front end adds only its own keyboard, mouse, speaker and wait.
#pragma once
#include "frontend/FrontEnd.h"
#include "frontend/PortWait.h"
#include "frontend/SignalPipe.h"
#include "frontend/Snapshot.h"
#include "platform/Platform.h"

namespace zelt {

class Display;
class SerialPorts;

// Writes the next snapshot of the visible page; a failure is reported on
// standard error ("zelt: reason") and the station goes on.
void writeSnapshot(SnapshotWriter& snapshots, const Display& display);

class FrontEndPump : public EventPump {
public:
    bool quitRequested() const override { return quit_; }

protected:
    FrontEndPump(Display& display, SerialPorts& ports, SignalPipe& signals,
                 SnapshotWriter& snapshots)
        : display_(display), ports_(ports), signals_(signals), snapshots_(snapshots) {}
    // Answers the signals that arrived: SIGUSR1 writes a snapshot now, SIGTERM
    // and SIGINT ask for the end. readable: the pipe polled readable. True when
    // a signal arrived.
    bool handleSignals(bool readable = false);

    Display& display_;
    SerialPorts& ports_;
    SignalPipe& signals_;
    SnapshotWriter& snapshots_;
    PortWait portWait_;
    bool quit_ = false;
};

class FrontEndBase : public FrontEnd {
public:
    SnapshotWriter& snapshots() override { return snapshots_; }
    // Once: beforeLastSnapshot, then the snapshot at exit when it is asked for.
    void finish() override;

protected:
    FrontEndBase(Display& display, const FrontEndOptions& options)
        : display_(display), options_(options), snapshots_(options.snapshotDir) {}
    virtual void beforeLastSnapshot() {}

    Display& display_;
    FrontEndOptions options_;
    SignalPipe signals_;
    SnapshotWriter snapshots_;

private:
    bool finished_ = false;
};

}  // namespace zelt
