// The reset of the fuzz targets' station. Compiled without the coverage
// instrumentation: copying the tables is the same work for every input and
// would only slow the run and crowd the fuzzer's picture of the station code.
#include "fuzz/FuzzStation.h"

#include <unistd.h>

#include <cstdlib>

namespace zelt::fuzz {

FuzzStation::InMemoryFiles::InMemoryFiles() {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK | X_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 0);
}

FuzzStation::FuzzStation() { fresh(); }

Station& FuzzStation::fresh() {
    Station& st = fs_.st;
    st.settings = pristine_.settings;
    st.random = pristine_.random;
    st.exec = pristine_.exec;
    st.trap = pristine_.trap;
    st.allPage = pristine_.allPage;
    st.tables = pristine_.tables;
    st.lists = pristine_.lists;
    st.hook = pristine_.hook;
    st.alerts = pristine_.alerts;
    st.tnc = pristine_.tnc;
    st.decode = pristine_.decode;
    st.xmit = pristine_.xmit;
    st.maps = pristine_.maps;
    st.plot = pristine_.plot;
    st.msgs = pristine_.msgs;
    st.instruments = pristine_.instruments;
    // The file channels hold open files and cannot be copied: closed.
    for (FileChannel& c : st.files.channel) c.close();
    st.files.lastCommandKey.clear();
    st.files.replayFileName.clear();
    st.files.ioRetries = 0;
    test::FakePlatform& p = fs_.fake;
    p.display.setMode(9);  // both pages cleared, in the storage they had
    p.display.setPages(0, 0);
    p.keyboard.keys.clear();
    p.speaker.tones.clear();
    p.clock.set(2026, 12, 30, 12, 0, 0);
    p.pump.quit = false;
    return st;
}

void FuzzStation::writeSmallMap() {
    write("MAPLISTS/MAPLIST.FZ",
          "40.0\r\n75.0\r\n64\r\n0\r\n* BEGIN *\r\nSMALL, 40.0, 75.0, 9000\r\n");
    write("MAPS/SMALL.MAP",
          "40.0\r\n75.0\r\n600\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
          "0,0\r\n3\r\n-100,-100\r\n100,100\r\n0,-1\r\n0\r\nTOWN,40.1,75.1,16\r\n");
}

}  // namespace zelt::fuzz
