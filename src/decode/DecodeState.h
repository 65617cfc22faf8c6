// State of the receive pass: the packet being decoded, the raw-line ring,
// the packet counter, the junk-source latch and the working values of the
// position decoder.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace zelt {

// The packet being decoded. Positions in line count from 1 (Record.h).
struct Packet {
    std::string line;         // the line text L
    int S = 0;                // source length
    int K = 0;                // colon position; the information field is L from K + 1
    std::string name;         // source callsign, 9 characters, without a trailing "*"
    std::string dest;         // destination text (may be empty)
    int reportClass = 0;      // 0 not a station report, 1 a report, 99 Vek format
    bool objectFlag = false;  // set by the object decoder: no L-list update
    bool statusAlarm = false; // a priority or emergency status: the entry is marked "A"
    std::string continuation; // a further line to decode as if received
};

// The remote silence's check value when REMOTE.CFG names none: the product
// of 123 and 457.
constexpr long kDefaultSilenceCheck = 56211;

// Remote control of this station, from REMOTE.CFG in the station directory.
struct RemoteSettings {
    long silenceCheck = kDefaultSilenceCheck;  // 0 switches the remote silence off
    std::vector<std::string> silenceSenders;   // callsigns allowed to send it; empty: any
};

struct DecodeState {
    Packet pkt;
    std::string tag = "Hrd:";          // packet tag shown on the packet line

    // Raw-line ring: the 13 most recent lines longer than 2 characters.
    static constexpr int kRingSize = 13;
    std::array<std::string, kRingSize> rawRing{};
    int rawIndex = 0;                  // next slot to write, 0..12

    double packetCount = 0;            // lines processed
    bool junkLatch = false;            // junk-source latch: once on, stays on
    double lastPingTime = -1e9;        // seconds since midnight of the last answered ping

    RemoteSettings remote;

    // The ARNAV reader's longitude (dddmm.hhW), kept from block to block
    // (empty until the first longitude record), and the DF unit's last
    // bearing (0 until one is received).
    std::string arnavLongitude;
    int lastDfBearing = 0;

    // Second record produced by the NMEA reader for the same line.
    bool secondRequest = false;
    int secondIndex = -1;
    std::string secondRecord;

    // The packet line as it stands after the lines of this pass; drawn once
    // when the pass ends or before anything may wait (nothing is presented
    // in between, so the rows of earlier lines would never be seen).
    std::string packetRow;             // 80 characters, valid while pending
    bool packetRowPending = false;
    int packetRowFrom = 81;            // first and last columns written
    int packetRowTo = 0;

    // The line being read by the receive pass (its storage is reused).
    std::string lineIn;

    // The name whose find set the current station index in the dispatch.
    std::string foundName;

    // Working values of the position decoder for the current report.
    std::string reportText;            // W: the information field as received
    bool llistRefresh = false;         // the L-list refresh request
    int alarmCode = 0;                 // 12 when the weather alarm test fired
};

}  // namespace zelt
