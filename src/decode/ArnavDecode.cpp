/*
 * Turns ARNAV data blocks into position report lines, and dfJr direction finder readings into
 * bearing records. readArnavData takes either the station's own block, whose further records are
 * fetched from the TNC port, or one inside a received packet; both go through rewrittenLine, which
 * parses the records and lays out the report. readDfBearing works on the own record, or on a new
 * fix object when the station is moving. Results are left in st.decode.pkt and in the tables'
 * newRecord, where commitRequest asks for them to be stored, and the last longitude and bearing
 * are remembered between calls.
 */
#include "decode/ArnavDecode.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/PositionDecode.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "stations/StationTable.h"
#include "xmit/OwnEntries.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr char kStx = 2;
// The own header is a 9-column name plus ">ZELT:", which puts the colon in column 15 and the data
// from column 16.
constexpr int kOwnColon = 15;
constexpr int kMaxOwnLines = 20;
constexpr std::size_t kMinWaypointLine = 26;

std::string courseOrSpeed(std::string_view rec) {
    std::string v = cols(rec, 2, 4);
    // A dash in any of the three columns counts as no reading and gives "000".
    return v.find('-') != std::string::npos ? "000" : v;
}

// ddmm.hh + hemisphere from the digit positions of a record.
std::string degreesText(std::string_view rec, int deg, int degDigits, int minutes, int hundredths, int hemi) {
    // "AN 39 0450" read with the latitude positions of readRecord gives "3904.50N", and "BW 076
    // 1234" with the longitude ones gives "07612.34W". Those 8 and 9 characters are the widths
    // arnavReport reserves.
    return cols(rec, deg, deg + degDigits - 1) + cols(rec, minutes, minutes + 1) + "." +
           cols(rec, hundredths, hundredths + 1) + std::string(1, colChar(rec, hemi));
}

std::string waypointReport(std::string_view rec) {
    return cols(rec, 2, 6) + ">ZELT:!" + degreesText(rec, 10, 2, 13, 15, 8) + "\\" +
           degreesText(rec, 20, 3, 24, 26, 18) + "oWayPoint";
}

// The first column selects the field. A repeated letter overwrites the earlier value, and a record
// with an unknown letter is ignored.
void readRecord(ArnavBlock& b, std::string_view rec) {
    switch (colChar(rec, 1)) {
        case 'A': b.latitude = degreesText(rec, 4, 2, 7, 9, 2); break;
        case 'B': b.longitude = degreesText(rec, 4, 3, 8, 10, 2); break;
        case 'C': b.course = courseOrSpeed(rec); break;
        case 'D': b.speed = courseOrSpeed(rec); break;
        case '@':
            // The fixed 0 and the five columns read here make up a six-digit altitude.
            if (colChar(rec, 2) == 'b') b.altitude = "/A=0" + cols(rec, 4, 8);
            break;
        case 'W':
            if (rec.size() >= kMinWaypointLine) b.waypoint = waypointReport(rec);
            break;
        default: break;
    }
}

// The records of an information field: the text after the STX, cut at
// carriage returns, line feeds and further STX or ETX characters.
std::vector<std::string> recordsOf(std::string_view text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == kStx || c == 3) {
            // Neighbouring separators, such as CR LF, produce no empty records.
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The own block: the records after the first one wait on the TNC port; at
// most 20 lines are read, then what is left is dropped.
void readOwnRecords(Station& st, std::vector<std::string>& records) {
    std::string line;
    for (int n = 0; n < kMaxOwnLines; ++n) {
        // Stops when fewer than 4 characters are waiting and no whole line is there, so a stray
        // line end does not start another read.
        if (tncWaiting(st) < 4 && !tncLineWaiting(st)) break;
        if (!readTncLine(st, line)) break;
        if (!line.empty() && line[0] == '\n') line.erase(0, 1);
        // Collects the first letter of each line after the text set in rewrittenLine, so the trap
        // location shows which records had been read.
        st.trap.location += left(line, 1);
        records.push_back(line);
    }
    tncPause(st, 0.3);
    flushTnc(st);
}

char arnavSymbol(Station& st, int stationIndex) {
    // A negative index means the sender has no table row, so the symbol is looked up by the
    // packet's name instead.
    const std::string sym = stationIndex >= 0 ? defaultSymbol(st, stationIndex, st.tables.currentL)
                                              : defaultSymbolForName(st, st.decode.pkt.name);
    const char c = sym.size() >= 2 ? sym[1] : '/';
    return c == '/' ? '\'' : c;
}

std::string rewrittenLine(Station& st, int stationIndex, int K, std::vector<std::string> records) {
    showTopRight(st, "PARSING ARNAV DATA", 11);
    const char symbol = arnavSymbol(st, stationIndex);
    st.trap.location = "Parsing these ARNAV ID's: ";
    tncPause(st, 0.2);
    if (K == kOwnColon) readOwnRecords(st, records);
    const ArnavBlock b = parseArnavBlock(records);
    DecodeState& d = st.decode;
    // A block without a B record leaves the remembered longitude in place, and the report below
    // uses that one.
    if (!b.longitude.empty()) d.arnavLongitude = b.longitude;
    // Assigned even when there is no waypoint, which clears one left by an earlier block.
    d.pkt.continuation = b.waypoint;
    makeTimeStamps(st);
    // Keeps the header up to and including the colon at K and replaces everything after it.
    return left(d.pkt.line, K) + arnavReport(b, st.exec.utcStamp, d.arnavLongitude, symbol) + "/ARNAV data";
}

void ownArnavData(Station& st) {
    Packet& p = st.decode.pkt;
    StationTables& t = st.tables;
    const std::size_t stx = p.line.find(kStx);
    const std::string block = stx == std::string::npos ? std::string() : p.line.substr(stx + 1);
    // Rebuilds the line under the own name before K is set, so that K points at a real colon for
    // rewrittenLine.
    p.line = fit(t.plist[0], 9) + ">ZELT:" + std::string(1, kStx) + block;
    p.K = kOwnColon;
    t.current = 0;
    std::vector<std::string> records = recordsOf(block);
    if (records.size() > 1) records.resize(1);  // the rest waits on the port
    p.line = rewrittenLine(st, 0, kOwnColon, records);
    // The name takes 10 columns and the report starts in column 11. Report position 27, the
    // symbol, thus lands in column 37, the course in 38 to 40 and the speed in 42 to 44, the
    // columns the bearing code below uses.
    t.newRecord = fit(left(t.plist[0], 10) + std::string(fromCol(p.line, 16)), kRecordWidth);
    t.commitRequest = true;
    st.decode.tag = "ARN:" + rtrim(t.newRecord);
}

int firstDigit(int n) {
    // Reduces a count to one digit for the report: 47 gives 4, 10 gives 1 and 0 stays 0.
    n = std::abs(n);
    while (n >= 10) n /= 10;
    return n;
}

}  // namespace

ArnavBlock parseArnavBlock(const std::vector<std::string>& records) {
    ArnavBlock b;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string_view rec = records[i];
        if (!rec.empty() && rec[0] == '\n') rec.remove_prefix(1);
        // The first record may be the remains of something else, so it counts only if it is an A
        // record; later ones are read whatever their letter.
        if (i > 0 || colChar(rec, 1) == 'A') readRecord(b, rec);
    }
    return b;
}

std::string arnavReport(const ArnavBlock& b, std::string_view stamp, std::string_view longitude, char symbol) {
    std::string r = "@" + fit(stamp, 7) + fit(b.latitude, 8) + "/00000.00W/000/000/ARNAV";
    // The template holds a zero longitude in positions 17 to 26, which stays when none is known.
    if (!longitude.empty()) setCols(r, 17, 26, "/" + fit(longitude, 9));
    // Written over the template from position 27; a longer text runs past
    // its end, a shorter one leaves the template's characters after it.
    const std::string tail = std::string(1, symbol) + b.course + "/" + b.speed + b.altitude;
    const std::size_t from = 26;
    r = r.substr(0, from) + tail + (from + tail.size() < r.size() ? r.substr(from + tail.size()) : "");
    return r;
}

std::optional<DfJrReading> parseDfJr(std::string_view line) {
    if (line.size() > 11) return std::nullopt;
    // The "%" may stand in column 1 or 2, which leaves room for one character ahead of it. In
    // "%045/7" the bearing is 45 and the quality, one column further on, is 7.
    const int h = colChar(line, 1) == '%' ? 1 : colChar(line, 2) == '%' ? 2 : 0;
    if (h == 0) return std::nullopt;
    DfJrReading r;
    r.bearing = static_cast<int>(val(mid(line, h + 1, 3)));
    r.quality = static_cast<int>(val(mid(line, h + 5, 1)));
    return r;
}

std::string writeDfField(Station& st, std::string& record, int bearing, int hits, int quality,
                         std::string_view tag) {
    record = fit(record, kRecordWidth);
    // The reading is relative to the vehicle, so its heading is added: 300 with a heading of 90
    // gives 390, then 30, written "030". One subtraction is enough while both are at most 360; 360
    // itself stays and 0 becomes 1.
    int b = bearing + static_cast<int>(st.xmit.vehicleHeading);
    if (b > 360) b -= 360;
    if (b == 0) b = 1;
    std::string bbb = std::to_string(b);
    bbb = std::string(bbb.size() < 3 ? 3 - bbb.size() : 0, '0') + bbb;
    const std::string digits = std::to_string(firstDigit(hits)) + std::string(1, rangeDigit(st.settings.range)) +
                               std::to_string(firstDigit(quality));
    setColChar(record, 37, '\\');
    // Writes to the end of the record, so any older text from column 45 on is replaced or blanked,
    // and a long tag is cut.
    setCols(record, 45, kRecordWidth, "/" + bbb + "/" + digits + std::string(tag));
    showTop(st, "DF Bearing and Hits-Quality = " + bbb + "/" + digits, 13);
    return digits;
}

void readArnavData(Station& st, int stationIndex) {
    Packet& p = st.decode.pkt;
    if (p.K == 0) {
        ownArnavData(st);
        return;
    }
    // From the air: the packet alone, the TNC port is not read.
    const std::string info(fromCol(p.line, p.K + 2));
    p.line = rewrittenLine(st, stationIndex, p.K, recordsOf(info));
}

void readDfBearing(Station& st, const std::string& line) {
    const std::optional<DfJrReading> r = parseDfJr(line);
    DecodeState& d = st.decode;
    StationTables& t = st.tables;
    // Compares the bearing alone: a repeat is dropped even if its quality differs.
    if (!r || r->bearing == d.lastDfBearing) return;
    d.lastDfBearing = r->bearing;
    t.current = 0;
    std::string record = fit(t.plist[0], kRecordWidth);
    writeDfField(st, record, r->bearing, 1, r->quality, "/DFjr");
    // Columns 42 to 44 hold the speed, so a value other than 0 means the station is moving.
    if (val(cols(record, 42, 44)) != 0) {
        // On the move each bearing stays where it was taken: a fix object.
        const std::string name = dfFixName(st);
        addStation(st, rtrim(name));
        // Without a row for the new object nothing is committed. The bearing is already
        // remembered, so the same one is not tried again until another has come in between.
        if (t.current < 1) return;
        // The name has to be 9 columns wide: with " *" that makes 11, and the text from column 12
        // keeps its place.
        record = fit(name + " *" + std::string(fromCol(record, 12)), kRecordWidth);
        // A fix does not move, so the speed copied from the own record is cleared.
        setCols(record, 42, 44, "000");
    }
    t.newRecord = record;
    t.commitRequest = true;
}

}  // namespace zelt
