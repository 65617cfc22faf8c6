// A front end supplies the devices that differ between the window and the
// headless run: keyboard, mouse, speaker and the event pump, plus the snapshot
// writer. main builds one and hands its devices to the Platform.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/Snapshot.h"
#include "platform/Platform.h"

namespace zelt {

class Display;
class SerialPorts;

struct FrontEndOptions {
    // Where snapshots go (SIGUSR1 and the end of the program).
    std::filesystem::path snapshotDir = "snapshots";
    // Write a snapshot when the program ends (always headless; in the window
    // only when --snapshot-dir was given).
    bool snapshotAtExit = true;
    // Keys from this file descriptor (headless).
    int inputFd = 0;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual Keyboard& keyboard() = 0;
    virtual Mouse& mouse() = 0;
    virtual Speaker& speaker() = 0;
    virtual EventPump& pump() = 0;
    virtual SnapshotWriter& snapshots() = 0;
    // The end of the program: the last snapshot, the terminal restored.
    virtual void finish() = 0;
};

// Returns nullptr and a one-line reason when the front end cannot start.
std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(Display& display, SerialPorts& ports,
                                               const FrontEndOptions& options,
                                               std::string& error);
std::unique_ptr<FrontEnd> makeWindowFrontEnd(Display& display, SerialPorts& ports,
                                             const FrontEndOptions& options,
                                             std::string& error);

}  // namespace zelt
