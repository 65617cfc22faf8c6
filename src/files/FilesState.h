// State of the file channels and of the backup, track-history and log files.
#pragma once
#include <array>
#include <string>

#include "platform/DosFiles.h"

namespace zelt {

// A numbered file channel: open for reading or for writing.
struct FileChannel {
    InFile in;
    OutFile out;
    bool isOpen() const { return in.isOpen() || out.isOpen(); }
    // CLOSE: commits a written file.
    void close() {
        if (in.isOpen()) in.close();
        if (out.isOpen()) out.close();
    }
};

// File channels by number: 3 the file of the current command (CFIG, map,
// backup, command files), 4 the NMEA log and the replay file, 5 a second file
// of the current command, 7 the demonstration script. Channels 1 and 2 are the
// serial ports (SerialPorts) and have no slot here.
constexpr int kChannelCommand = 3;
constexpr int kChannelNmea = 4;
constexpr int kChannelSecond = 5;
constexpr int kChannelScript = 7;

struct FilesState {
    std::array<FileChannel, 8> channel;
    // The last command key; "L" after the tables were cleared (a load into
    // empty tables is a Load, not an Append).
    std::string lastCommandKey;
    // The track file last replayed: the default answer of the next replay.
    std::string replayFileName;
    // Device I/O errors (57) retried in a row by the trap.
    int ioRetries = 0;
};

}  // namespace zelt
