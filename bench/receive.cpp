// The receive pass over a corpus of varied monitor lines: positions of every
// form, grid squares, status texts, objects, messages, telemetry, digipeated
// packets, over-long lines and junk, decoded into the station table with the
// map not shown.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"

namespace {

using namespace zelt;

class NoKeys : public Keyboard {
public:
    std::string readKey() override { return {}; }
};
class NoMouse : public Mouse {
public:
    bool reset() override { return false; }
    MouseState poll() override { return {}; }
    void setPosition(int, int) override {}
};
class StillClock : public Clock {
public:
    ClockReading now() const override {
        ClockReading r;
        r.year = 2026;
        r.month = 5;
        r.day = 25;
        r.hour = 12;
        r.minute = 30;
        r.secondsSinceMidnight = std::fmod(12 * 3600 + 30 * 60 + offset, 86400.0);
        return r;
    }
    void adjust(double d) override { offset += d; }
    double offset = 0;
};
class QuietSpeaker : public Speaker {
public:
    void sound(double, double) override {}
};
// A wait passes on the bench's clock at once: the station's own pauses (the
// short one before each acknowledgement it sends) cost no real time, and a
// wait for a moment of the clock ends.
class NoPump : public EventPump {
public:
    explicit NoPump(StillClock& clock) : clock_(clock) {}
    void pump(double seconds) override { clock_.adjust(seconds > 0 ? seconds : 0); }

private:
    StillClock& clock_;
};

// Four base-91 digits of a value below 91^4.
std::string base91(long v) {
    std::string s(4, '!');
    for (int i = 3; i >= 0; --i, v /= 91) s[static_cast<std::size_t>(i)] = static_cast<char>('!' + v % 91);
    return s;
}

// A compressed position report near 40 N 75 W in one of its forms, with
// course and speed, an altitude or no "cs".
template <class Pick>
std::string compressedField(Pick& pick, char symbol) {
    const long y = static_cast<long>((50.0 - pick(1000) / 500.0) * 380926);
    const long x = static_cast<long>((105.0 + pick(1000) / 500.0) * 190463);
    const char tables[] = "/\\Sd";
    const char* cs[] = {"7P[", "S]1", "  !"};
    std::string position = tables[pick(4)] + base91(y) + base91(x) + symbol + cs[pick(3)];
    switch (pick(4)) {
        case 0: return "!" + position + "Tracker";
        case 1: return "@092345z" + position;
        case 2: return ";OBJ" + std::to_string(pick(90) + 10) + "     *092345z" + position;
        default: return "=" + position + "Digi";
    }
}

// Monitor lines of every kind the station meets, from a fixed seed.
// Callsigns: "K" + digit + three letters, some with an SSID. One line in
// `passingOneIn` comes from one of 400 passing stations, the others from 60
// regular ones, so the tables fill up and evict now and then.
// With `compressedOneIn` above 0, one line in that many is a compressed
// position report (of each form) instead.
std::vector<std::string> makeCorpus(std::size_t count, int passingOneIn, int compressedOneIn = 0) {
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + pick(10));
        return s;
    };
    auto call = [&]() {
        int n = pick(passingOneIn) ? pick(60) : 60 + pick(400);
        std::string c = "K" + std::to_string(n % 10) + static_cast<char>('A' + n % 26) +
                        static_cast<char>('A' + (n / 26) % 26) + static_cast<char>('A' + n % 7);
        if (n % 3 == 0) c += "-" + std::to_string(1 + n % 15);
        return c;
    };
    auto lat = [&]() { return "4" + digits(1) + "0" + digits(1) + "." + digits(2) + (pick(8) ? "N" : "S"); };
    auto lon = [&]() { return "07" + digits(1) + "0" + digits(1) + "." + digits(2) + (pick(8) ? "W" : "E"); };
    const char* paths[] = {"", ",WIDE", ",RELAY*,WIDE", ",WIDE2-2", ",N0DIG*,WIDE*", ",GATE*"};
    const char* dests[] = {"ZELT", "BEACON", "WX", "TEST", "OTHER", "ID", "CQ", "SPCL"};
    const char syms[] = "->#_WkjOv/";
    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string head = call() + ">" + dests[pick(8)] + paths[pick(6)] + ":";
        std::string sym(1, syms[pick(10)]);
        std::string line;
        if (compressedOneIn > 0 && pick(compressedOneIn) == 0) {
            out.push_back(head + compressedField(pick, sym[0]));
            continue;
        }
        switch (pick(16)) {
            case 0: line = head + "!" + lat() + "/" + lon() + sym + "Mobile " + digits(3); break;
            case 1: line = head + "@" + digits(6) + "z" + lat() + "/" + lon() + sym + digits(3) + "/" + digits(3) + " Moving"; break;
            case 2: line = head + "=" + lat() + "\\" + lon() + sym + "PHG" + digits(4) + "/Fixed"; break;
            case 3: line = head + "/" + digits(6) + "h" + lat() + "/" + lon() + sym; break;
            case 4: line = head + "Some text first!" + lat() + "/" + lon() + sym + "Home"; break;
            case 5: line = head + "[FM" + digits(2) + static_cast<char>('A' + pick(24)) + static_cast<char>('A' + pick(24)) + "]Grid"; break;
            case 6: line = head + "[FN" + digits(2) + "]"; break;
            case 7: line = call() + ">FM" + digits(2) + "LW:]>[Grid from destination"; break;
            case 8: line = head + ">Status text " + digits(pick(40) + 1); break;
            case 9: line = head + "Beacon text number " + digits(4); break;
            case 10: line = head + ";OBJ" + digits(2) + "     *" + digits(6) + "z" + lat() + "/" + lon() + "!"; break;
            case 11: line = head + ":N0CALL   :Hello there{" + digits(2); break;
            case 12: line = head + "T#" + digits(3) + "," + digits(3) + "," + digits(3) + ",00000000"; break;
            case 13: line = head + "@" + digits(6) + "z" + lat() + "/" + lon() + "_" + digits(3) + "/" + digits(3) + "g" + digits(3) + "t0" + digits(2); break;
            case 14: line = head + std::string(130, 'x'); break;  // beyond 150: "Long"
            default: {  // junk
                int n = pick(80) + 1;
                for (int k = 0; k < n; ++k) line += static_cast<char>(1 + pick(254));
                break;
            }
        }
        // A carriage return inside the junk would split it; keep one line each.
        for (char& c : line)
            if (c == '\r') c = ' ';
        out.push_back(line);
    }
    return out;
}

void BM_ReceivePass(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zelt-bench-receive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Display display;
    display.setMode(9);
    NoKeys keys;
    NoMouse mouse;
    StillClock clock;
    QuietSpeaker speaker;
    SerialPorts ports;
    DosFiles files(dir);
    Printer printer(dir);
    NoPump pump(clock);
    Platform platform{display, keys, mouse, clock, speaker, ports, files, printer, pump};
    Station st(platform);
    st.settings.beepsOff = -1;
    st.exec.ownCall = "N0CALL   ";
    st.tables.plist[0] = fit("N0CALL    @251230z4000.00N/07500.00W-Own", 80);
    st.exec.currentPage = "OTHR";  // the map is not shown

    const std::vector<std::string> corpus =
        makeCorpus(12000, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t next = 0;
    int64_t lines = 0;
    int waiting = 0;
    for (auto _ : state) {
        // The buffer is topped up to 100 lines, as a busy port keeps it. A
        // pass takes at most 100 lines, fewer once its 100 ms of the clock
        // have passed (an acknowledgement the station sends waits 0.2 s
        // first); only the lines taken count, the rest wait for the next.
        std::string batch;
        for (; waiting < 100; ++waiting) {
            batch += corpus[next];
            batch += '\r';
            next = (next + 1) % corpus.size();
        }
        st.tnc.lineBuffer.append(batch);
        receivePass(st);
        const std::string_view left = st.tnc.lineBuffer.view();
        const int leftLines = static_cast<int>(std::count(left.begin(), left.end(), '\r'));
        lines += waiting - leftLines;
        waiting = leftLines;
    }
    state.SetItemsProcessed(lines);
    std::filesystem::remove_all(dir);
}
// A busy channel (one line in 20 from a passing station) and heavy churn
// (one in 5), where the tables evict all the time; and the busy channel
// with a quarter of its lines compressed.
// The second argument: one line in that many is a compressed position (0: none).
BENCHMARK(BM_ReceivePass)->Args({20, 0})->Args({5, 0})->Args({20, 4})->Unit(benchmark::kMillisecond);

}  // namespace
