// State of the transmit side: the periods and next times of the own reports,
// the forced-transmit marker, the silence, the queued reply line, the pending
// query, the pending digipeater path and the special-mode values. The transmit mark itself is exec.transmitMark, the
// transmit-enable flag exec.transmitEnabled, the path in force and the last
// transmit time are in TncState.
#pragma once
#include <deque>
#include <string>

namespace zelt {

struct XmitState {
    // Silence: set while a remote silence command holds the transmit-enable
    // flag cleared, with the time it came (midnight, 0, is a time like any
    // other). Lifted 400 seconds later by the scheduler pass, across midnight.
    bool silenced = false;
    double silenceStart = 0;
    // "X" while an XMT command forces every kind of report; empty otherwise.
    std::string forcedMarker;

    // Own status and position reports: periods and next times (seconds
    // since midnight). The TNC initialisation puts the next times at now + 8
    // and now + 2.
    double statusPeriod = 300;
    double nextStatusTime = 0;
    double positPeriod = 30;
    double nextPositTime = 0;
    // The last own position text built (for the change test).
    std::string prevPositText;

    // Shown by the ToGo display: the next object time and the objects-exist
    // flag (kept by the object pass), the next message time and the
    // messages-waiting flag (kept by the message pass).
    double nextObjectTime = 0;
    bool objectsExist = false;
    double nextMessageTime = 0;
    bool messagesWaiting = false;

    // XMT command: time of the last accepted one (none yet while xmtUsed
    // is clear, so a station started just after midnight is not refused).
    double lastXmtTime = 0;
    bool xmtUsed = false;

    // Reply line queued by the receive side (acknowledgements, answers) and
    // its pass counter: sent on the seventh scheduler pass after it came.
    std::string replyLine;
    int replyCounter = 0;

    // The query of OPERATIONS, Query, waiting to be sent by the next pass.
    std::string pendingQuery = "?ZELT?";
    bool queryPending = false;

    // Digipeater path chosen for the next transmission (the path in force is
    // tnc.pathInForce, the standard path settings.unprotoPath). Until a path
    // is first chosen it is the standard path (see pendingPath in Paths.h).
    std::string pendingPath;
    bool pendingPathSet = false;

    // Channel load, digipeat check and space rules (the special modes).
    double chanLoadCount = 0;       // packets read since the sample time
    double chanLoadSampleTime = 0;
    double digipeatSeenTime = 0;
    bool spaceSuccess = false;
    double spaceSuccessTime = 0;
    double lastSpaceHeard = 0;
    // The digipeat check runs once per transmission: it has run for the
    // transmission at digipeatCheckedFor (the TNC's last transmit time).
    bool digipeatChecked = false;
    double digipeatCheckedFor = 0;
    // Meteor scatter: the station's sector (1-4) and duty cycle (percent).
    double msSector = 1;
    double msDutyCycle = 20;

    // The clock seen by the previous report pass (midnight detection).
    double lastRunTime = 0;
    // Objects wait 0.4 s x this between them: 2 in HF mode, 1 otherwise.
    double pacingFactor = 1;
    // The alarm station already shown by the weather-alarm step (-1 none).
    int alarmShown = -1;

    // The own vehicle heading in true degrees (0 until one is entered) and
    // the DF bearing in the own entry: the time it was entered, kept while
    // bearingPending is set (the hourly tick cancels it after two hours).
    double vehicleHeading = 0;
    double beamHeadingTime = 0;
    bool bearingPending = false;
    // The move counter of the game mode's record editor.
    int gameMoves = 0;
};

}  // namespace zelt
