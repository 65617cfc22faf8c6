/*
 * Turns the operator's answers about heading, antenna and signal bearing into fixed columns of a
 * record, the own one being P-list entry 0. Each answer is checked as text, reduced to digits by
 * the small helpers and written from column 38 on. The heading entry also sets the vehicle heading
 * that trueBearing needs for relative answers, so it must come before them. A bearing on the own
 * entry starts a timer in the transmit state, which expireBeamHeading reads later to replace the
 * report with a notice.
 */
#include "xmit/OwnEntries.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "maps/StationPlot.h"
#include "stations/StationTable.h"
#include "xmit/PosEdit.h"

namespace zelt {

namespace {

constexpr int kOwnPeriod = 5;

// Accepts one leading minus and one decimal point, but needs at least one digit: "-4.5" passes,
// while "-", "." and the empty text fail.
bool isNumber(std::string_view s) {
    bool digit = false, dot = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !dot)
            dot = true;
        else if (!(c == '-' && i == 0))
            return false;
    }
    return digit;
}

std::string threeDigits(int n) {
    const std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// Clamps while still a double, because casting a value outside the range of int is undefined.
// Infinity and NaN both give the low limit.
int clampDigit(double v, int low, int high) {
    if (!std::isfinite(v)) return low;
    return static_cast<int>(std::clamp(std::floor(v), static_cast<double>(low), static_cast<double>(high)));
}

// The digit is the whole part of the square root of the watts: 10 W gives 3, 25 W gives 5, and 81
// W or more gives 9.
int powerDigit(const std::string& a) {
    if (a.empty()) return 3;
    const double p = std::floor(std::sqrt(std::max(0.0, val(a))));
    return p < 0 ? 1 : clampDigit(p, 1, 9);
}

// Each doubling above 10 feet adds one, rounded to the nearest step: 20 feet gives 1, and 100 feet
// gives log2(10) + 0.5 = 3.82, so 3. Zero or less is caught first because it has no logarithm.
int heightDigit(const std::string& a) {
    if (a.empty()) return 1;
    const double feet = val(a);
    if (!(feet > 0)) return 0;
    return clampDigit(std::floor(std::log2(feet / 10) + 0.5), 0, 9);
}

int gainDigit(const std::string& a) {
    if (a.empty()) return 3;
    const double g = std::floor(val(a));
    return g < 1 ? 0 : clampDigit(g, 0, 9);
}

// Rounds to the nearest 45 degrees: 90 gives 2 and 360 gives 8, so north stays distinct from 0,
// which means omni.
int directionDigit(const std::string& a) {
    if (a.empty()) return 0;
    const double d = std::floor(val(a) / 45 + 0.5);
    return d < 1 ? 0 : clampDigit(d, 0, 9);
}

bool isField(std::string_view three) { return three == "PHG" || three == "DFS"; }

// The DF bearing report from column 45: "/" + bearing + "/9" + range digit
// + quality + "/DFreport".
void writeBearingReport(Station& st, std::string& record, const std::string& bearing) {
    const std::string q = askKey(st, "Enter Quality (1 to 8) [8]");
    // Only the first character counts, and anything but a digit becomes "?", so the quality always
    // fills one column and the text after it keeps its place.
    char quality = q.empty() ? '8' : q[0];
    if (quality < '0' || quality > '9') quality = '?';
    setColChar(record, 37, '\\');
    setCols(record, 45, kRecordWidth,
            "/" + bearing + "/9" + std::string(1, rangeDigit(st.settings.range)) + quality + "/DFreport");
}

// The own position report goes out at once with the new bearing.
void startBeamHeading(Station& st) {
    const double now = st.platform.clock.seconds();
    st.xmit.beamHeadingTime = now;
    st.xmit.bearingPending = true;
    st.xmit.nextPositTime = now;
    st.xmit.positPeriod = kOwnPeriod;
}

// The own entry after an entry: the map follows it and it is drawn again.
void showOwnEntry(Station& st) {
    // A position of exactly 0, 0 counts as not set and does not move the map.
    const EntryPosition p = entryPosition(st.tables.plist[0]);
    if (p.lat != 0 || p.lon != 0) autoTrack(st, p.lat, p.lon);
    if (st.exec.currentPage == page::kMap) DrwUnit(st, PlotLook::Usual, 0, "", 0, PlotMode::Plain);
}

}  // namespace

bool isBearingAnswer(std::string_view a) {
    if (a.empty()) return false;
    // A lone "R" or "M" is refused too, since nothing is left for the number test.
    if (a.back() == 'R' || a.back() == 'M') a.remove_suffix(1);
    return isNumber(a);
}

std::string trueBearing(Station& st, std::string_view answer) {
    std::string a = upper(trim(answer));
    const char last = a.empty() ? ' ' : a.back();
    double b = 0;
    if (last == 'R') {
        if (st.xmit.vehicleHeading == 0) {
            showBottom(st, "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!", 14);
            toneSignal(st, kToneRefusal);
            return "000";
        }
        b = st.xmit.vehicleHeading + val(left(a, static_cast<int>(a.size()) - 1));
    } else if (last == 'M') {
        b = val(left(a, static_cast<int>(a.size()) - 1)) + st.settings.magVariation;
    } else {
        b = val(a);
    }
    // Floor, remainder and the added turn bring the sum into 1 to 360: "350M" with a variation of
    // 15 gives 365, then "005", and a sum of 0 gives "360". A real result is therefore never
    // "000", which callers test as the refusal.
    int n = static_cast<int>(std::floor(b));
    n %= 360;
    if (n <= 0) n += 360;
    return threeDigits(n);
}

// With all answers empty the result is "PHG3130/", or "DFS0130/" for a signal strength.
std::string phgField(bool dfs, const PhgAnswers& a) {
    const int first = dfs ? (a.first.empty() ? 0 : clampDigit(val(a.first), 0, 9)) : powerDigit(a.first);
    return std::string(dfs ? "DFS" : "PHG") + std::to_string(first) + std::to_string(heightDigit(a.height)) +
           std::to_string(gainDigit(a.gain)) + std::to_string(directionDigit(a.direction)) + "/";
}

void writePhgField(std::string& record, const std::string& field) {
    record = fit(record, kRecordWidth);
    if (colChar(record, 37) == 'l') return;
    // A slash in column 41 marks a course and speed such as "090/012", which the field may
    // overwrite. Any other text is copied before the write and shifted right by eight columns,
    // losing what passes the record width.
    if (!isField(colsView(record, 38, 40)) && colChar(record, 41) != '/') {
        const std::string rest(fromCol(record, 38));
        setCols(record, 46, kRecordWidth, rest);
    }
    setCols(record, 38, 45, field);
}

void phgQuestions(Station& st, std::string& record, bool dfs) {
    PhgAnswers a;
    if (dfs)
        a.first = askChecked(st, "Enter relative signal strength 0-9 (0 means not heard)", [](const std::string& s) {
            return isNumber(s) && val(s) >= 0 && val(s) < 10;
        });
    else
        a.first = askChecked(st, "Enter your transmitter power in watts (10)",
                             [](const std::string& s) { return isNumber(s) && val(s) >= 1; });
    const auto nonNegative = [](const std::string& s) { return isNumber(s) && val(s) >= 0; };
    a.height = askChecked(st, "Enter your antenna Height-Above-Average-Terrain in feet (20)", nonNegative);
    a.gain = askChecked(st, "Enter your antenna GAIN in dB (3)", nonNegative);
    a.direction = askChecked(st, "Enter the direction of your best horizon (0=omni, 360=north, etc)",
                             [](const std::string& s) { return isNumber(s) && val(s) >= 0 && val(s) <= 360; });
    writePhgField(record, phgField(dfs, a));
}

char rangeDigit(double range) {
    // Written as a negated test so that NaN also ends here, along with zero and negative ranges.
    if (!(range > 0)) return '0';
    // The small addend keeps an exact power of two from falling a digit short through rounding: a
    // range of 8 gives 3.
    return static_cast<char>('0' + clampDigit(std::log2(range) + 0.00001, 0, 9));
}

bool dfBearingEntry(Station& st, std::string& record, bool ownEntry) {
    record = fit(record, kRecordWidth);
    const std::string a = askChecked(st, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)",
                                     [](const std::string& s) { return isBearingAnswer(s); });
    if (a.empty()) return false;
    // Only a plain zero means omni. "0R" and "0M" fail the number test because of their letter and
    // go on as real bearings.
    if (val(a) == 0 && isNumber(a)) {
        phgQuestions(st, record, true);
        setCols(record, 45, 53, "/       /");
        return true;
    }
    const std::string bearing = trueBearing(st, a);
    if (bearing == "000") return false;
    writeBearingReport(st, record, bearing);
    if (ownEntry) startBeamHeading(st);
    return true;
}

void headingEntry(Station& st) {
    const std::string a = askChecked(st, "Your Vehicle heading (End with M for magnetic)",
                                     [](const std::string& s) { return isBearingAnswer(s); });
    if (a.empty()) return;
    const std::string heading = trueBearing(st, a);
    if (heading == "000") return;
    std::string& own = st.tables.plist[0];
    own = fit(own, kRecordWidth);
    // Over a PHG or DFS field only the vehicle heading is kept.
    if (!isField(colsView(own, 38, 40))) setCols(own, 38, 40, heading);
    // North is stored as 360, so zero keeps its meaning of no heading entered, which trueBearing
    // refuses for relative answers.
    st.xmit.vehicleHeading = val(heading);
}

void phgEntry(Station& st) {
    std::string own = fit(st.tables.plist[0], kRecordWidth);
    phgQuestions(st, own, false);
    st.tables.plist[0] = own;
}

void dfEntry(Station& st) {
    std::string own = fit(st.tables.plist[0], kRecordWidth);
    // The questions work on a copy, so an empty or refused answer leaves the own entry as it was.
    if (!dfBearingEntry(st, own, true)) return;
    st.tables.plist[0] = own;
    showOwnEntry(st);
}

void expireBeamHeading(Station& st) {
    XmitState& x = st.xmit;
    // The flag tells whether a bearing is running; the time alone could not, as 0 is also a clock
    // reading at midnight.
    if (!x.bearingPending || elapsedSince(st, x.beamHeadingTime) < kBeamHeadingLife) return;
    std::string& own = st.tables.plist[0];
    own = fit(own, kRecordWidth);
    // Replaces everything from column 38 on. The report time is not moved, so the notice waits for
    // the next position report.
    setCols(own, 38, kRecordWidth, "Beam heading canceled after 2 hours");
    x.bearingPending = false;
    x.beamHeadingTime = 0;
}

}  // namespace zelt
