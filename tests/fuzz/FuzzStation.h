// The station a fuzz target runs its inputs through: made once for the whole
// run and put back to its starting state before each input, so that an input
// costs what the code under test costs, not the making of a platform, a
// temporary directory and the tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Station.h"
#include "support/FakePlatform.h"

namespace zelt::fuzz {

class FuzzStation {
public:
    FuzzStation() { fresh(); }

    // The station with every table, switch, buffer and setting at its
    // starting value, the screen cleared and the clock at a fixed time.
    Station& fresh() {
        Station& st = fs_.st;
        st.settings = Settings{};
        st.random = StationRandom{};
        st.exec = ExecState{};
        st.trap = ErrorTrapState{};
        st.allPage = AllPageState{};
        st.tables = StationTables{};
        st.lists = ListPageState{};
        st.hook = HookState{};
        st.alerts = AlertState{};
        st.tnc = TncState{};
        st.decode = DecodeState{};
        st.xmit = XmitState{};
        st.maps = MapState{};
        st.plot = PlotState{};
        st.msgs = MsgState{};
        st.instruments = InstrumentState{};
        // The file channels hold open files and cannot be replaced: closed.
        for (FileChannel& c : st.files.channel) c.close();
        st.files.lastCommandKey.clear();
        st.files.replayFileName.clear();
        st.files.ioRetries = 0;
        test::FakePlatform& p = fs_.fake;
        p.display.setMode(9);
        p.display.setPages(0, 0);
        p.keyboard.keys.clear();
        p.speaker.tones.clear();
        p.clock.set(2026, 12, 30, 12, 0, 0);
        p.pump.quit = false;
        return st;
    }

    Station& station() { return fs_.st; }
    test::FakePlatform& platform() { return fs_.fake; }
    // Writes a file below the station directory (the folder is made once).
    void write(const std::string& relative, std::string_view bytes) {
        fs_.fake.dir.write(relative, std::string(bytes));
    }

private:
    test::FakeStation fs_;
};

// Takes leading bytes of an input as choices, leaving the rest as the data.
struct FuzzInput {
    const uint8_t* data;
    std::size_t size;
    uint8_t take() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(data), size};
    }
};

}  // namespace zelt::fuzz
