// libFuzzer target for the KISS decoder and the TNC-2 layer: any bytes from a
// KISS TNC, split anywhere, and any bytes from the station. Every frame that
// parses must format and encode again, and its monitor line must be one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Ax25.h"
#include "platform/Kiss.h"
#include "platform/Tnc2Layer.h"

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the split length of the reads.
    const std::size_t split = 1 + static_cast<std::uint8_t>(bytes[0]) % 64;
    bytes.remove_prefix(1);

    KissDecoder decoder;
    for (std::size_t at = 0; at < bytes.size(); at += split) {
        decoder.feed(bytes.substr(at, split), [](int port, std::string_view payload) {
            if (port < 0 || port > 15) std::abort();
            auto f = parseAx25Frame(payload);
            if (!f) return;
            if (f->digis.size() > kAx25MaxDigis) std::abort();
            std::string line = formatMonitorLine(*f);
            if (line.find_first_of("\r\n") != std::string::npos) std::abort();
            if (!parseAx25Frame(encodeAx25Frame(*f))) std::abort();
        });
    }

    Tnc2Layer layer;
    std::string toStation, toChannel;
    for (std::size_t at = 0; at < bytes.size(); at += split) {
        layer.fromChannel(bytes.substr(at, split), toStation);
        layer.fromStation(bytes.substr(at, split), toStation, toChannel);
    }
    return 0;
}
