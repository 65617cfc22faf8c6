// The running station: settings, every table sized at start-up, the screen
// state and each subsystem's state, over the platform it runs on. There are no
// mutable globals: every procedure takes the Station it works on.
#pragma once
#include "alerts/AlertState.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "decode/DecodeState.h"
#include "exec/AllPageState.h"
#include "exec/ErrorTrapState.h"
#include "exec/ExecState.h"
#include "exec/HookState.h"
#include "files/FilesState.h"
#include "instruments/InstrumentState.h"
#include "maps/MapState.h"
#include "maps/PlotState.h"
#include "msgs/MsgState.h"
#include "platform/Platform.h"
#include "stations/ListPageState.h"
#include "stations/StationTables.h"
#include "xmit/TncState.h"
#include "xmit/XmitState.h"

namespace zelt {

struct Station {
    explicit Station(Platform& p) : platform(p) {}
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    Platform& platform;
    Settings settings;
    StationRandom random;
    ExecState exec;
    ErrorTrapState trap;
    AllPageState allPage;
    StationTables tables;
    ListPageState lists;
    HookState hook;
    AlertState alerts;
    TncState tnc;
    DecodeState decode;
    XmitState xmit;
    MapState maps;
    PlotState plot;
    MsgState msgs;
    InstrumentState instruments;
    FilesState files;
};

}  // namespace zelt
