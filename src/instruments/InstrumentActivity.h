// Whether data is arriving from each attached instrument (the activity flags
// shown in the status bar and kept in the CFIG file).
#pragma once

namespace zelt {

struct Station;

struct InstrumentActivity {
    float gps = 0;      // GPS or single-port GPS
    float df = 0;       // DF unit
    float wx = 0;       // weather station
    float streets = 0;  // street-map link
    float arnav = 0;    // ARNAV receiver
};

// The activity flags now (-1 active, 0 not).
InstrumentActivity instrumentActivity(const Station& st);
// GPS MODES, HSP or SPM: the GPS counts as silent until its next sentence.
void clearGpsActivity(Station& st);

}  // namespace zelt
