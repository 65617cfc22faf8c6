// Telemetry parameters and samples, and the rows of the telemetry table.
#include "decode/Telemetry.h"

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"

namespace zelt {

namespace {

// The print width of the 13 columns, one digit each.
constexpr std::string_view kWidths = "7655454333222";
constexpr int kTitleFrom = 10;           // the project title in the BITS text
constexpr std::string_view kOutOfSense = "...    ";

// Where a parameter message's word and text stand in a line.
struct ParamColumns {
    int word;
    int text;
};
constexpr ParamColumns kMailColumns{13, 18};
constexpr ParamColumns kOutgoingColumns{14, 19};

// The text without a trailing message identifier ("{" and one character).
std::string withoutIdentifier(std::string_view text) {
    text = rtrimView(text);
    if (text.size() >= 2 && text[text.size() - 2] == '{') text.remove_suffix(2);
    return std::string(text);
}

// A parameter message in the line sets its text.
void takeParameter(std::string_view line, ParamColumns at, TelemetryTexts& t) {
    const std::string_view word = colsView(line, at.word, at.word + 3);
    std::string* target = word == "PARM"   ? &t.parm
                          : word == "UNIT" ? &t.unit
                          : word == "EQNS" ? &t.eqns
                          : word == "BITS" ? &t.bits
                                           : nullptr;
    if (target) *target = withoutIdentifier(fromCol(line, at.text));
}

// The comma-separated fields of a text; missing fields are empty.
template <std::size_t N>
std::array<std::string, N> splitFields(std::string_view text) {
    std::array<std::string, N> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = text.find(',', start);
        fields[i] = std::string(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// A field padded with blanks and cut to w + 1 characters.
std::string cell(std::string_view text, int column) { return fit(text, telemetryWidth(column) + 1); }

// A scaled channel: A2 x^2 + A1 x + A0 in the station's single precision.
std::string channelCell(const TelemetryParams& p, int k, double x) {
    const float a2 = p.eqns[static_cast<std::size_t>(3 * k)];
    const float a1 = p.eqns[static_cast<std::size_t>(3 * k + 1)];
    const float a0 = p.eqns[static_cast<std::size_t>(3 * k + 2)];
    const float v = single(a2 * x * x + a1 * x + a0);
    return cell(" " + numText(v), k);
}

// A bit shows its label in its active sense, else dots.
std::string bitCell(const TelemetryParams& p, const TelemetrySample& s, int bit) {
    const int column = kTlmAnalog + bit;
    const bool active = colChar(p.senses, bit + 1) == colChar(s.bits, bit + 1);
    return cell(" " + (active ? p.units[static_cast<std::size_t>(column)] : std::string(kOutOfSense)), column);
}

}  // namespace

TelemetryTexts telemetryTexts(const Station& st) {
    TelemetryTexts t;
    const MsgState& m = st.msgs;
    for (int i = 1; i <= kMailLines; ++i) takeParameter(m.mail[static_cast<std::size_t>(i)], kMailColumns, t);
    for (int i = 1; i <= m.outCount && i < static_cast<int>(m.out.size()); ++i)
        takeParameter(m.out[static_cast<std::size_t>(i)], kOutgoingColumns, t);
    return t;
}

TelemetryParams telemetryParams(const TelemetryTexts& texts) {
    TelemetryParams p;
    p.names = splitFields<kTlmColumns>(texts.parm);
    p.units = splitFields<kTlmColumns>(texts.unit);
    const auto numbers = splitFields<kTlmCoefficients>(texts.eqns);
    for (std::size_t i = 0; i < numbers.size(); ++i) p.eqns[i] = single(val(numbers[i]));
    p.senses = left(texts.bits, kTlmBits);
    p.title = std::string(fromCol(texts.bits, kTitleFrom));
    return p;
}

std::optional<TelemetrySample> parseTelemetryLine(std::string_view line) {
    if (colsView(line, 18, 19) != "T#" || colChar(line, 23) != ',') return std::nullopt;
    TelemetrySample s;
    s.call = cols(line, 1, 6);
    s.serial = cols(line, 20, 22);
    s.time = cols(line, 13, 16);
    for (int k = 1; k <= kTlmAnalog; ++k) s.raw[static_cast<std::size_t>(k - 1)] = val(fromCol(line, 4 * k + 20));
    s.bits = cols(line, 44, 51);
    return s;
}

int telemetryWidth(int column) {
    if (column < 0 || column >= kTlmColumns) return 0;
    return kWidths[static_cast<std::size_t>(column)] - '0';
}

std::array<std::string, 3> telemetryHeads(const TelemetryParams& p) {
    std::array<std::string, 3> rows;
    for (int c = 0; c < kTlmColumns; ++c) {
        rows[0] += cell(p.names[static_cast<std::size_t>(c)], c);
        rows[1] += cell(p.units[static_cast<std::size_t>(c)], c);
        rows[2] += cell(std::string(static_cast<std::size_t>(telemetryWidth(c)), '-'), c);
    }
    return rows;
}

std::string telemetryRow(const TelemetrySample& s, const TelemetryParams& p) {
    std::string row = fit(s.call, 6) + " " + fit(s.serial, 3) + " " + fit(s.time, 4);
    for (int k = 0; k < kTlmAnalog; ++k) row += channelCell(p, k, s.raw[static_cast<std::size_t>(k)]);
    for (int b = 0; b < kTlmBits; ++b) row += bitCell(p, s, b);
    return row;
}

}  // namespace zelt
