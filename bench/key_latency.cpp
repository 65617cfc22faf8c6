// Key latency: from a key's arrival on standard input to the page it changes
// being ready to present, with the station in its real main loop and its real
// wait (the headless pump), idle and while the TNC port delivers 500 monitor
// lines a second. The window presents at the top of its next pump, so the
// time until the pump after the key's command is the latency a window shows.
// Keys alternate between the latest-stations list and the heard list; each arrives at
// a random moment of the wait. Each iteration's time is one key's latency.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/MainLoop.h"
#include "frontend/SignalPipe.h"
#include "frontend/Snapshot.h"
#include "frontend/Steady.h"
#include "frontend/headless/Headless.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"
#include "platform/SystemClock.h"

namespace {

using namespace zelt;

// The headless pump, noting the steady time of the first pump that finds the
// awaited page shown: there the window would present it.
class PresentingPump : public EventPump {
public:
    explicit PresentingPump(HeadlessPump& inner) : inner_(inner) {}
    void pump(double maxWaitSeconds) override {
        if (st && !awaited.empty() && st->exec.currentPage == awaited && shownAt < 0)
            shownAt = steadySeconds();
        inner_.pump(maxWaitSeconds);
    }
    bool quitRequested() const override { return inner_.quitRequested(); }
    Station* st = nullptr;
    std::string awaited;
    double shownAt = -1;

private:
    HeadlessPump& inner_;
};

// A TNC on a pty: sends monitor lines at a steady rate and reads what the
// station sends so that its writes never block.
class FloodingTnc {
public:
    FloodingTnc() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        slave = ::ptsname(master_);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~FloodingTnc() {
        stop();
        ::close(master_);
    }
    void start(int linesPerSecond) {
        running_ = true;
        thread_ = std::thread([this, linesPerSecond] { run(linesPerSecond); });
    }
    void stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    std::string slave;

private:
    void run(int linesPerSecond) {
        std::mt19937 rng(7);
        const auto step = std::chrono::milliseconds(10);
        const int perStep = std::max(1, linesPerSecond / 100);
        auto next = std::chrono::steady_clock::now();
        char sink[4096];
        while (running_) {
            std::string batch;
            for (int i = 0; i < perStep; ++i) {
                const unsigned n = rng() % 200;
                batch += "K" + std::to_string(n % 10) + static_cast<char>('A' + n % 26) +
                         static_cast<char>('A' + n / 26 % 26) + "X>ZELT,WIDE:!42" +
                         std::to_string(10 + rng() % 89) + ".00N/071" +
                         std::to_string(10 + rng() % 89) + ".00W-Mobile\r";
            }
            ssize_t w = ::write(master_, batch.data(), batch.size());
            (void)w;
            while (::read(master_, sink, sizeof sink) > 0) {}
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    int master_ = -1;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

void BM_KeyLatency(benchmark::State& state) {
    const int linesPerSecond = static_cast<int>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zelt-bench-latency-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int keyPipe[2];
    if (::pipe(keyPipe) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    Display display;
    display.setMode(9);
    HeadlessKeyboard keyboard(keyPipe[0]);
    HeadlessMouse mouse;
    SystemClock clock;
    HeadlessSpeaker speaker;
    SerialPorts ports;
    DosFiles files(dir);
    Printer printer(dir);
    SignalPipe signals;
    SnapshotWriter snapshots(dir / "snapshots");
    HeadlessPump headless(display, ports, keyboard, signals, snapshots);
    PresentingPump pump(headless);
    Platform platform{display, keyboard, mouse, clock, speaker, ports, files, printer, pump};
    Station st(platform);
    pump.st = &st;
    st.settings.beepsOff = -1;
    st.exec.ownCall = "N0CALL   ";
    st.tables.plist[0] = fit("N0CALL    @251230z4000.00N/07500.00W-Own", 80);
    st.exec.demo.paused = true;

    FloodingTnc tnc;
    if (linesPerSecond > 0) {
        ports.overridePort(1, tnc.slave);
        if (ports.open(1, 4800) != 0) {
            state.SkipWithError("cannot open the pty");
            return;
        }
        st.tnc.tncPort = 1;
        st.settings.tncPortEnabled = -1;
        st.settings.tncPortName = "COM1:";
        tnc.start(linesPerSecond);
    }
    for (int i = 0; i < 2; ++i) mainLoopPass(st);  // the first scheduler run

    std::mt19937 rng(3);
    std::vector<double> latencies;
    long receivePasses = 0;
    bool toList = true;
    for (auto _ : state) {
        const char key = toList ? 'L' : 'H';
        pump.awaited = std::string(toList ? page::kLatest : page::kHeard);
        toList = !toList;
        pump.shownAt = -1;
        const auto delay = std::chrono::microseconds(rng() % 50000);
        std::atomic<double> sentAt{-1};
        std::thread typist([&] {
            std::this_thread::sleep_for(delay);
            sentAt = steadySeconds();
            ssize_t w = ::write(keyPipe[1], &key, 1);
            (void)w;
        });
        const double start = steadySeconds();
        while (pump.shownAt < 0 && steadySeconds() - start < 5) {
            if (receiveDue(st)) ++receivePasses;
            mainLoopPass(st);
        }
        typist.join();
        const double latency = pump.shownAt < 0 ? 5.0 : pump.shownAt - sentAt.load();
        latencies.push_back(latency);
        state.SetIterationTime(std::max(0.0, latency));
    }
    tnc.stop();
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["p50_ms"] = 1000 * latencies[latencies.size() / 2];
        state.counters["p99_ms"] = 1000 * latencies[latencies.size() * 99 / 100];
        state.counters["max_ms"] = 1000 * latencies.back();
        state.counters["receive_passes"] = static_cast<double>(receivePasses);
    }
    ::close(keyPipe[1]);
    std::filesystem::remove_all(dir);
}
// Idle (no TNC) and a TNC delivering 500 lines a second. Goals: at most 20 ms
// idle and 50 ms under the flood.
BENCHMARK(BM_KeyLatency)->Arg(0)->Arg(500)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
