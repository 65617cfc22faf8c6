// The operator settings: every one with its default. Numbers are
// single-precision reals; flags are -1 (on) and 0 (off). The CFIG file keeps
// them from one run to the next (exec/Config).
#pragma once
#include <array>
#include <string>

namespace zelt {

// The settings' flags are -1 (on) and 0 (off); any value but 0 reads as on.
inline bool on(float flag) { return flag != 0; }
inline void flip(float& flag) { flag = flag != 0 ? 0.0f : -1.0f; }
inline float flagValue(bool set) { return set ? -1.0f : 0.0f; }

struct SavedView {
    float lat = 0;
    float lon = 0;
    float range = 0;
};

struct Settings {
    std::string mapListName = "MAPLIST.USA";
    std::string tncPortName;             // "COM1:" .. "COM4:", or "NONE"
    std::string tncPortRole = "TNC";
    float tncType = 0;                   // 0 TNC-2, -1 AEA, 3 Kantronics, 8 PacComm, 9 Dual-pico
    float dualPortMode = 0;
    float tncPortEnabled = 0;
    std::string tncBaud = "4800";
    std::string hfAlias = "ECHO";
    float centreLat = 0;
    float centreLon = 0;                 // west positive
    float range = 8192;                  // nautical miles
    float maxPacketInterval = 1800;
    std::string unprotoPath = " VIA RELAY,WIDE";
    std::string cfigLine10Text;          // carried unchanged from load to save
    float hfMode = 0;
    float gpsEnabled = 0;
    std::string secondPortName = "NONE";
    float spmMode = 0;
    float hspMode = 0;
    std::string secondPortBaud = "4800";
    float wxStationType = 0;
    float wxPollMode = 0;
    float wxLogging = 0;
    float dfEnabled = 0;
    float dfUnitType = 0;                // 55 DFSP, 66 dfJr, 0 none
    float streetsMode = 0;
    float nmeaOutput = 0;
    float autospace = 0;
    float spaceFormat = 0;
    float instrumentRefreshSecs = 30;
    float instrumentXmitSecs = 540;
    float dgps = 0;
    float arnavMode = 0;
    float timeZone = -5;
    float clockIsUtc = 0;
    float otherFilter = -1;
    float beepsOff = 0;
    float screenSaver = 0;
    float dxMode = 0;
    float cwSpeedWpm = 20;
    float logEnabled = 0;
    float dxFreq = 0;
    float dxSpotFilter = 0;
    float redrawSecs = 0;
    float magVariation = 0;
    float groundLevelFt = 0;
    float wxHighTempLimit = 999;
    float wxLowTempLimit = -99;
    float wxRainLimit = 99;              // tenths
    float wxWindLimit = 99;
    float metric = 0;
    float alarmRangeMiles = 1024;
    std::string vhfAlias = "RELAY";
    float screenRows = 25;               // 25 or 43
    std::string altNetTo;
    float lockMode = 0;
    float redraw = 0;
    float wxLabelMode = 0;               // 0 callsigns, 1 winds, 8 pressure, 9 temperatures
    float justWxAlways = 0;
    float masterSlave = 0;               // 0 normal, 1 master, -1 slave
    float cfigLine28Number = 0;          // carried unchanged
    std::string cfigLine28Text;          // carried unchanged
    float mapOffsetUpYards = 0;
    float mapOffsetLeftYards = 0;
    float nmeaAllOut = 0;
    float deadReckoning = -1;
    float junkFilter = 0;
    float twoPort = 0;
    float hfGate = 0;
    float nmeaSentence = 0;              // 0 both, -7 RMC only, 7 GGA only
    float autoPrint = 0;
    std::string personalInfo =
        "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
    std::string groupCalls;
    // Digipeater path table entries 1..12 (index 0 unused), 64 characters each.
    std::array<std::string, 13> digiPaths{"", "*", "*", "*", "*", "*", "*", "*", "*", "*",
                                          "NO VIA NONE", "RW VIA RELAY,WIDE", "WW VIA WIDE,WIDE"};
    // Alternate-path table rows 0..3: key text and percentage.
    std::array<std::string, 4> altPathKeys{};
    std::array<float, 4> altPathPercent{};
    // Saved views 3, 5, 7 and 9 (CFIG lines 51-54).
    std::array<SavedView, 4> savedViews{};
};

}  // namespace zelt
