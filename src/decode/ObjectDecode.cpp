// Objects and items into station entries of their own.
#include "decode/ObjectDecode.h"

#include "core/Record.h"
#include "core/Station.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr int kHemisphere = 25;      // information-field position of "N" or "S"
constexpr int kState = 10;           // the state character
constexpr int kOriginatorFrom = 65;  // "<" + 4 characters + ">" in positions 65-70
constexpr int kOriginatorTo = 70;

// The object's name equals the own station's: storing it would overwrite the
// own entry (found first), which the station then sends as its own position.
bool namedLikeOwnStation(const Station& st, const ObjectReport& r) {
    return colsView(st.tables.plist[0], 1, 9) == r.name;
}

// The line as the object's own report: the name and a blank in place of the
// source, the received header from the source's ">" to the colon, the
// information field from the state character on, 80 blanks; then the
// sender's tag. The source length, the colon position and the name follow.
void rewriteUnderObjectName(Packet& p, const ObjectReport& r) {
    const std::string sender = rtrim(p.name);
    std::string line = r.name + " ";
    line += colsView(p.line, p.S + 1, p.K);
    const int K = static_cast<int>(line.size());
    line += fromCol(p.line, p.K + kState);
    line.append(80, ' ');
    setCols(line, K + kOriginatorFrom, K + kOriginatorTo, "<" + right(sender, 4) + ">");
    p.line = std::move(line);
    p.S = static_cast<int>(r.name.size()) + 1;
    p.K = K;
    p.name = r.name;
}

}  // namespace

std::optional<ObjectReport> parseObject(std::string_view info) {
    const char hemisphere = colChar(info, kHemisphere);
    const char state = colChar(info, kState);
    if ((hemisphere != 'N' && hemisphere != 'S') || (state != '*' && state != '_')) return std::nullopt;
    return ObjectReport{cols(info, 1, 9), state};
}

bool decodeObject(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    const std::optional<ObjectReport> r = parseObject(fromCol(p.line, p.K + 1));
    if (!r) return true;
    if (namedLikeOwnStation(st, *r)) {
        d.tag = "My:";
        return false;
    }
    p.objectFlag = true;
    findStation(st, r->name);
    d.foundName = r->name;
    rewriteUnderObjectName(p, *r);
    // A kill of an object we hold is a "-" report of it: stored as "_" it
    // would be taken for one of the station's own killed objects and sent.
    if (r->state == '_' && st.tables.current >= 0) setColChar(p.line, p.K + 1, '-');
    return true;
}

}  // namespace zelt
