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
#include "exec/ErrorTrap.h"
#include "support/FakePlatform.h"

namespace zelt::fuzz {

class FuzzStation {
public:
    FuzzStation();

    // The station with every table, switch, buffer and setting at its
    // starting value, the screen cleared and the clock at a fixed time. Each
    // part is copied from a pristine one made once: the copy reuses the
    // strings' storage, where making the parts anew would allocate every
    // record again (the sanitizers make each allocation costly).
    Station& fresh();

    // A small map list and its map in the station directory, for targets
    // whose code draws the map page (a station with no map at all ends).
    void writeSmallMap();

    Station& station() { return fs_.st; }
    test::FakePlatform& platform() { return fs_.fake; }
    // Writes a file below the station directory (the folder is made once).
    void write(const std::string& relative, std::string_view bytes) {
        fs_.fake.dir.write(relative, std::string(bytes));
    }

private:
    // Puts the station directories of the run in memory (/dev/shm) where the
    // machine has it and TMPDIR names no other place: the station syncs every
    // file it saves, which on a disk costs more than the code under test.
    struct InMemoryFiles {
        InMemoryFiles();
    };
    InMemoryFiles inMemory_;  // before the stations, which make their folders
    test::FakeStation fs_;
    // A station as made, never used: the starting values.
    test::FakeStation pristineStation_;
    Station& pristine_ = pristineStation_.st;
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

// One input of a target whose code draws the map page: the station (made
// once, with the small map) fresh, the first byte of the input the choice
// of form, the rest the file's bytes. A station that ends because its map
// cannot be read at all ends by design.
template <class Run>
int runOverSmallMap(const uint8_t* data, std::size_t size, Run run) {
    static FuzzStation station;
    static bool mapMade = false;
    if (!mapMade) {
        station.writeSmallMap();
        mapMade = true;
    }
    FuzzInput input{data, size};
    const uint8_t how = input.take();
    const std::string bytes(input.rest());
    Station& st = station.fresh();
    try {
        run(station, st, how, bytes);
    } catch (const EndProgram&) {
    }
    return 0;
}

}  // namespace zelt::fuzz
