/*
 * Edits a fixed-column text record by asking the operator one question after another and writing
 * each answer into its columns. PosEdit drives the order: the symbol goes first because its code
 * in column 37 decides whether the area questions or the course and speed questions follow. Those
 * steps settle the column where the comment begins. Questions with a format check run through
 * askChecked, where an empty answer means keep or default. LatLonEntry stands apart: it works on
 * an 18-character position text and changes it when the whole result fits.
 */
#include "xmit/PosEdit.h"

#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Settings.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "maps/SymbolChart.h"
#include "xmit/AreaObjects.h"
#include "xmit/OwnEntries.h"

namespace zelt {

namespace {

constexpr int kMaxTries = 99;
constexpr const char* kOwnMark = "-DM2-";

bool numberWithin(const std::string& a, int low, int high) {
    if (!allDigits(a) || a.size() > 4) return false;
    const int v = static_cast<int>(val(a));
    return v >= low && v <= high;
}

// The latitude ddmm.hh + N/S, or the longitude dddmm.hh + E/W.
bool degreesFit(std::string_view s, int degreeDigits, std::string_view hemispheres) {
    const int n = degreeDigits + 2;
    // For a latitude n is 4, so the length must be 8 with the point at index 4; for a longitude n
    // is 5, the length 9 and the index 5. The length is tested first because the indexing below
    // relies on it.
    if (static_cast<int>(s.size()) != n + 4) return false;
    if (!allDigits(s.substr(0, static_cast<std::size_t>(n)))) return false;
    if (s[static_cast<std::size_t>(n)] != '.') return false;
    if (!allDigits(s.substr(static_cast<std::size_t>(n) + 1, 2))) return false;
    return hemispheres.find(s.back()) != std::string_view::npos;
}

// Writes the answer from column `from` after resetting the digits to zeros;
// the text grows when the answer runs past its field.
void writeOver(std::string& pos, int from, std::string_view zeros, const std::string& answer) {
    // The reset stops short of the hemisphere letter, so a short answer keeps it: "40" over
    // "3912.34N" gives "4000.00N".
    setCols(pos, from, from + static_cast<int>(zeros.size()) - 1, zeros);
    const int end = from + static_cast<int>(answer.size()) - 1;
    // A text that grew past 18 characters is refused later by positionFits.
    if (end > static_cast<int>(pos.size())) pos = padRight(pos, end);
    setCols(pos, from, end, answer);
}

// The course and speed of a record whose column 41 marks them, as numbers.
struct CourseSpeed {
    int course = 0;
    int speed = 0;
    bool present = false;
};

int fieldNumber(std::string_view digits) {
    if (digits.find('%') != std::string_view::npos) return 0;
    return static_cast<int>(val(digits));
}

// With "090/045/" in columns 38 to 45, column 41 is "/" and the result is course 90, speed 45.
// Without a mark the numbers stay 0, and the caller takes column 38 as the start of the comment.
CourseSpeed courseSpeedOf(const std::string& record) {
    CourseSpeed cs;
    const char c = colChar(record, 41);
    if (c != '/' && c != '@' && c != '1') return cs;
    cs.present = true;
    cs.course = fieldNumber(colsView(record, 38, 40));
    cs.speed = fieldNumber(colsView(record, 42, 44));
    return cs;
}

std::string threeDigits(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

void pickSymbol(Station& st, std::string& record) {
    const std::string s = chooseSymbolByName(st);
    // Any other length, an empty result included, leaves the record's symbol as it was.
    if (s.size() != 2) return;
    setColChar(record, 27, s[0]);
    setColChar(record, 37, s[1]);
}

// Course and speed: either answer writes the whole "ccc/sss/" field, the
// other value kept (or 0), so the record is never garbled.
int courseAndSpeed(Station& st, std::string& record, bool ownEntry) {
    CourseSpeed cs = courseSpeedOf(record);
    int commentStart = cs.present ? 46 : 38;
    const std::string c = askChecked(st, "Enter new COURSE (" + numText(cs.course) + ")",
                                     [](const std::string& a) { return numberWithin(a, 0, 360); });
    const std::string s = askChecked(st, "Enter new SPEED  (" + numText(cs.speed) + ")",
                                     [](const std::string& a) { return numberWithin(a, 0, 999); });
    // With both questions passed over the record stays untouched, so no empty field is pushed in
    // before the comment.
    if (c.empty() && s.empty()) return commentStart;
    if (!c.empty()) cs.course = static_cast<int>(val(c));
    if (!s.empty()) cs.speed = static_cast<int>(val(s));
    if (!cs.present) {
        // The text from column 38 moves behind the new field.
        const std::string rest(fromCol(record, 38));
        // Has to run before columns 38 to 45 are written, which would overwrite the first eight
        // characters of that text.
        setCols(record, 46, kRecordWidth, rest);
    }
    setCols(record, 38, 45, threeDigits(cs.course) + "/" + threeDigits(cs.speed) + "/");
    // A speed answer alone does not change the vehicle heading.
    if (ownEntry && !c.empty()) st.xmit.vehicleHeading = cs.course;
    return 46;
}

// The area field from the map centre to the cursor, with its questions;
// returns the comment prefix (a line's half-width).
std::string areaEntry(Station& st, std::string& record) {
    const double dLat = st.maps.cursorLat - st.settings.centreLat;
    const double dLon = st.maps.cursorLon - st.settings.centreLon;
    const int yy = areaExtent(dLat);
    const int xx = areaExtent(dLon);
    // The warning does not end the entry; the questions follow with the extents areaExtent gave.
    if (yy >= kMaxAreaExtent || xx >= kMaxAreaExtent) {
        showRow2(st, "WARNING:  Size truncated to 400 miles. ", 14);
        toneSignal(st, kToneRefusal);
    }
    std::string t = askChecked(st, "Type of AREA:  Box, Circle, Line, or Triangle", [](const std::string& a) {
        return areaType(a[0], false, false) != 0;
    });
    if (t.empty()) t = "B";
    const char letter = t[0];
    bool filled = false;
    std::string prefix;
    // A line is asked for a half-width instead of a fill. For the other shapes, an answer that
    // does not start with "Y" means no fill.
    if (letter != 'L') {
        filled = left(askLine(st, "Fill it with color [N]"), 1) == "Y";
    } else {
        prefix = askChecked(st, "Enter half-width if box either-side-of-line or ENTER if none",
                            [](const std::string& a) {
                                bool ok = false;
                                halfWidthPrefix(a, ok);
                                return ok;
                            });
        bool ok = false;
        // askChecked returns the answer as typed, so it is converted again here. An answer that
        // does not convert was already refused in the question, so `ok` is not read.
        prefix = halfWidthPrefix(prefix, ok);
    }
    const std::string colour =
        areaColour(askChecked(st, "Select color.  (0 to 8 are dim, 9 to 15 are bright)",
                              [](const std::string& a) { return !areaColour(a).empty(); }));
    // West positive: a cursor west of the centre has the larger longitude.
    const char type = areaType(letter, filled, st.maps.cursorLon > st.settings.centreLon);
    setCols(record, 38, 45, areaField(type, yy, colour, xx) + " ");
    return prefix;
}

// The comment from its start column; an empty answer keeps the record's.
void commentEntry(Station& st, std::string& record, int& start, const std::string& prefix, bool ownEntry,
                  bool df) {
    std::string prompt = "Enter new/modified  comments ";
    prompt += start == 38 ? "(or ENTER)" : "(or ENTER if same)";
    if (df) prompt += " for  this Direction Finder";
    const std::string a = askLine(st, prompt);
    // A "PHG" answer is written from column 38, over the course and speed field.
    if (a.starts_with("PHG")) start = 38;
    std::string comment = a.empty() ? rtrim(fromCol(record, start)) : a;
    // The prefix is put in front again below; without this cut, a kept comment that already
    // carries it would show it twice.
    if (!prefix.empty() && comment.starts_with(prefix)) comment = comment.substr(prefix.size());
    // The search keeps the mark from piling up when the same entry is edited again.
    if (ownEntry && comment.find(kOwnMark) == std::string::npos) comment += kOwnMark;
    setCols(record, start, kRecordWidth, prefix + comment);
}

void timeEntry(Station& st, std::string& record) {
    const std::string a = askChecked(st, "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (End with z if ZULU)",
                                     [](const std::string& x) { return x == "S" || !typedTimeStamp(x).empty(); });
    if (a == "S") return;
    // The stamps are renewed before utcStamp is copied, so the record gets the present time and
    // not that of an earlier pass.
    if (a.empty()) {
        makeTimeStamps(st);
        setCols(record, 12, 18, st.exec.utcStamp);
        return;
    }
    setCols(record, 12, 18, typedTimeStamp(a));
}

std::string confirm(Station& st) {
    // A key other than "Y" or "N" is refused with a tone; running out of tries counts as "N".
    for (int i = 0; i < kMaxTries; ++i) {
        const std::string k = askKey(st, "New position report correct and accurate (y/n)");
        if (k == "Y" || k == "N") return k;
        toneSignal(st, kToneRefusal);
    }
    return "N";
}

// The game mode skips the editor: the move counter goes into the record and
// every own object is marked.
std::string gameMove(Station& st, std::string& record) {
    st.xmit.gameMoves += 1;
    setCols(record, 45, kRecordWidth, "Move #" + std::to_string(st.xmit.gameMoves));
    StationTables& t = st.tables;
    // The loop starts at 1, so entry 0 is left alone. The "*" lands in column 18, the last column
    // of the time stamp.
    for (int i = 1; i <= t.plistCount && i < kPListCapacity; ++i)
        if (colChar(t.plist[static_cast<std::size_t>(i)], 11) == '+') setColChar(t.plist[static_cast<std::size_t>(i)], 18, '*');
    return "Y";
}

}  // namespace

// `fits` is not called with an empty answer, so a check may read a[0], as the one in areaEntry
// does. A caller cannot tell 99 refusals from a bare ENTER.
std::string askChecked(Station& st, std::string_view prompt, const std::function<bool(const std::string&)>& fits) {
    for (int i = 0; i < kMaxTries; ++i) {
        const std::string a = trim(askLine(st, prompt));
        if (a.empty() || fits(a)) return a;
        toneSignal(st, kToneRefusal);
    }
    return "";
}

// "3912.34N/07645.12W" passes; "3912.34N/7645.12W" is one character short and fails. Column 9 is
// not checked.
bool positionFits(std::string_view pos) {
    if (pos.size() != 18) return false;
    const char first = colChar(pos, 10);
    if (first != '0' && first != '1') return false;
    return degreesFit(colsView(pos, 1, 8), 2, "NS") && degreesFit(colsView(pos, 10, 18), 3, "EW");
}

bool LatLonEntry(Station& st, std::string& pos) {
    for (int i = 0; i < kMaxTries; ++i) {
        // Each try starts again from the caller's text, so a bad answer is not carried into the
        // next prompt.
        std::string p = fit(pos, 18);
        const std::string lat = trim(askLine(st, "Latitude (" + left(p, 8) + ")"));
        if (!lat.empty()) writeOver(p, 1, "0000.00", lat);
        const std::string lon = trim(askLine(st, "Longitude (" + std::string(fromCol(p, 10)) + ")"));
        if (!lon.empty()) writeOver(p, 10, "00000.00", lon);
        if (positionFits(p)) {
            pos = p;
            return true;
        }
        showBottom(st, std::string("BAD FORMAT! Pse include leading zeros...") + '\a', 14);
        st.platform.wait(2);
    }
    return false;
}

std::string typedTimeStamp(std::string_view answer) {
    std::string a(answer);
    const bool zulu = !a.empty() && (a.back() == 'Z' || a.back() == 'z');
    if (zulu) a.pop_back();
    if (!allDigits(a) || a.size() > 6) return "";
    // "1530z" becomes "001530z" and "1530" becomes "001530/", seven characters in both cases, to
    // fill columns 12 to 18.
    return std::string(6 - a.size(), '0') + a + (zulu ? "z" : "/");
}

// Answers are written straight into `record`, and an "N" at the end does not undo them; a caller
// that needs the old text must keep its own copy. The record is first brought to full width so
// that the column writes have their columns.
std::string PosEdit(Station& st, std::string& record, bool ownEntry) {
    record = fit(record, kRecordWidth);
    if (st.exec.sw.gameMode) return gameMove(st, record);

    pickSymbol(st, record);
    const char symbol = colChar(record, 37);
    int start = courseSpeedOf(record).present ? 46 : 38;
    std::string prefix;
    if (symbol == 'l') {
        prefix = areaEntry(st, record);
        start = 46;
    } else {
        start = courseAndSpeed(st, record, ownEntry);
    }
    const bool df = symbol == '\\';
    if (df) {
        dfBearingEntry(st, record, ownEntry);
        start = 54;
    }
    commentEntry(st, record, start, prefix, ownEntry, df);
    setColChar(record, 10, '%');
    timeEntry(st, record);
    return confirm(st);
}

}  // namespace zelt
