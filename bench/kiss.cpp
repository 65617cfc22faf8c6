// KISS decoding and monitor-line formatting: a stream of varied UI frames
// (paths of 0 to 8 digipeaters, SSIDs, escaped bytes, info fields of 10 to 200
// characters) through the TNC-2 layer of a KISS port, read in chunks as a
// socket gives them; and a converse line through the layer to its frame.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/Ax25.h"
#include "platform/Kiss.h"
#include "platform/Tnc2Layer.h"

namespace {

using namespace zelt;

constexpr int kFrames = 4096;

std::string channelStream() {
    std::mt19937 random(5);
    const char* calls[] = {"W1AW", "K1ABC", "N0CALL", "DL1XYZ", "VK2ABC", "G4ABC", "JA1ABC", "WIDE1", "WIDE2", "RELAY"};
    std::string stream;
    for (int i = 0; i < kFrames; ++i) {
        Ax25Frame f;
        f.destination = {"APZELT", 0, false};
        f.source = {calls[random() % 7], static_cast<int>(random() % 16), false};
        const std::size_t digis = random() % 9;
        for (std::size_t d = 0; d < digis; ++d)
            f.digis.push_back({calls[random() % 10], static_cast<int>(random() % 8), d < digis / 2});
        const std::size_t length = 10 + random() % 190;
        for (std::size_t c = 0; c < length; ++c) f.info += static_cast<char>(c % 61 == 7 ? 0xC0 : 32 + random() % 95);
        appendKissFrame(0, encodeAx25Frame(f), stream);
    }
    return stream;
}

void BM_KissFramesToMonitorLines(benchmark::State& state) {
    const std::string stream = channelStream();
    Tnc2Layer layer;
    std::string toStation;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += 4096) {
            toStation.clear();
            layer.fromChannel(std::string_view(stream).substr(at, 4096), toStation);
            for (char c : toStation) lines += c == '\n';
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrames);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KissFramesToMonitorLines);

void BM_ConverseLineToFrame(benchmark::State& state) {
    Tnc2Layer layer;
    std::string toStation, toChannel;
    layer.fromStation("\x03MYCALL N0CALL\rUN APZELT VIA WIDE1-1,WIDE2-1\rK\r", toStation, toChannel);
    const std::string line = "!4903.50N/07201.75W-PHG5132 Test station with a longer comment\r";
    for (auto _ : state) {
        toChannel.clear();
        layer.fromStation(line, toStation, toChannel);
        toStation.clear();
        benchmark::DoNotOptimize(toChannel.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ConverseLineToFrame);

}  // namespace
