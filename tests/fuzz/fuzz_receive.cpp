// Fuzzing the receive pass: the first bytes choose the operator switches and
// how the input is cut into reads, the rest arrives from the TNC as it is.
// Any input must decode without a crash, a hang or a read out of bounds.
// One station serves the whole run and is reset between inputs, so an input
// costs what the receive pass costs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "fuzz/FuzzStation.h"
#include "xmit/TncLink.h"

using namespace zelt;

namespace {

void applySwitches(Station& st, uint8_t a, uint8_t b) {
    Settings& s = st.settings;
    ExecSwitches& sw = st.exec.sw;
    sw.directOnly = a & 1;
    s.spaceFormat = (a & 2) ? -1 : 0;
    sw.meteorScatter = a & 4;
    s.junkFilter = (a & 8) ? -1 : 0;
    s.tncType = (a & 16) ? -1 : 0;
    s.otherFilter = (a & 32) ? 0 : -1;
    sw.specialMode = a & 64;
    if (a & 128) s.altNetTo = "NET1";
    s.hfGate = (b & 1) ? -1 : 0;
    s.masterSlave = (b & 2) ? 1 : 0;
    if (b & 4) {
        s.spmMode = -1;
        s.gpsEnabled = -1;
        s.arnavMode = -1;
        s.dfEnabled = -1;
        s.dfUnitType = 66;
    }
    s.autospace = (b & 8) ? -1 : 0;
    s.dxMode = (b & 16) ? -1 : 0;
    if (b & 32) st.exec.currentPage = page::kView;
    sw.gameMode = b & 64;
    sw.fixedFilter = !(b & 128);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static fuzz::FuzzStation station;
    Station& st = station.fresh();
    st.exec.ownCall = "N0CALL   ";
    st.tables.plist[0] = fit("N0CALL    @251230z4000.00N/07500.00W-Own", 80);
    st.exec.currentPage = page::kOther;
    applySwitches(st, data[0], data[1]);
    const std::size_t chunk = 1 + data[2] % 97;
    // With the third byte at 224 or more the bytes arrive eight times over, so
    // that an input of a few hundred bytes can make a line longer than the
    // TNC line buffer holds.
    const int repeats = data[2] >= 224 ? 8 : 1;

    // The bytes arrive in reads of `chunk` bytes; each read is followed by a
    // receive pass, as the main loop would run one.
    int passes = 0;
    for (int r = 0; r < repeats; ++r) {
        const char* bytes = reinterpret_cast<const char*>(data + 3);
        std::size_t left = size - 3;
        while (left > 0) {
            std::size_t n = left < chunk ? left : chunk;
            st.tnc.lineBuffer.append(bytes, n);
            bytes += n;
            left -= n;
            receivePass(st);
            ++passes;
        }
    }
    // A line still without its carriage return ends at the 1-second limit.
    if (!st.tnc.lineBuffer.empty()) decodeLine(st, readTncReply(st));
    while (tncLineWaiting(st) && passes++ < 10000) receivePass(st);
    return 0;
}
