/*
 * Turns one NMEA sentence into an NmeaReport, and the pieces of a fix into fixed-column text.
 * parseNmea has parseNmeaSentence cut and check the line, kindOf choose the kind, and one parser
 * per kind fill the members it knows; the others keep their defaults. A malformed field leaves its
 * member empty or at -1 and does not reject the sentence, so callers test the members they need.
 * fixStamp, altitudeField and fixRecord format such values, and no state is kept between calls.
 */
#include "instruments/NmeaReport.h"

#include <algorithm>
#include <cmath>

#include "core/Record.h"
#include "instruments/NmeaSentence.h"

namespace zelt {

namespace {

constexpr double kFeetPerMetre = 3.2804;
constexpr int kRecordLength = 72;

// A plain decimal number: digits with at most one point ("022.4", "0.004", "77").
std::optional<double> decimal(std::string_view s) {
    // No instrument sends longer numbers; a longer field is not one.
    if (s.size() > 12) return std::nullopt;
    const std::size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view part = dot == s.npos ? std::string_view{} : s.substr(dot + 1);
    if (whole.empty() && part.empty()) return std::nullopt;
    // Each side of the point is tested only when it holds text, so ".5" and "5." pass while "."
    // and an empty field have already been turned away.
    if ((!whole.empty() && !allDigits(whole)) || (!part.empty() && !allDigits(part)))
        return std::nullopt;
    return std::stod("0" + std::string(s));
}

// A signed decimal (altitudes below sea level).
std::optional<double> signedDecimal(std::string_view s) {
    // Only a leading minus is taken off; decimal refuses any second sign.
    if (!s.empty() && s[0] == '-') {
        auto v = decimal(s.substr(1));
        if (v) return -*v;
        return std::nullopt;
    }
    return decimal(s);
}

std::optional<std::string> timeField(std::string_view s) {
    if (s.size() < 6 || !allDigits(s.substr(0, 6))) return std::nullopt;
    // A fraction of a second must be well formed but is then dropped: "123519.00" gives "123519".
    if (s.size() > 6 && (s[6] != '.' || !allDigits(s.substr(7)))) return std::nullopt;
    const int h = (s[0] - '0') * 10 + (s[1] - '0');
    const int m = (s[2] - '0') * 10 + (s[3] - '0');
    const int sec = (s[4] - '0') * 10 + (s[5] - '0');
    // Second 60 is let through because UTC can have a leap second.
    if (h > 23 || m > 59 || sec > 60) return std::nullopt;
    return std::string(s.substr(0, 6));
}

// "ddmm.hh" (degreeDigits 2) or "dddmm.hh" (3) with two hundredths of a
// minute, from a field such as "4807.038"; empty when malformed.
std::string coordinate(std::string_view s, int degreeDigits) {
    const std::size_t whole = static_cast<std::size_t>(degreeDigits + 2);
    // At least one digit must follow the point, which stands right after the degrees and the two
    // minute digits.
    if (s.size() < whole + 2 || s[whole] != '.') return {};
    if (!allDigits(s.substr(0, whole)) || !allDigits(s.substr(whole + 1))) return {};
    if ((s[whole - 2] - '0') * 10 + (s[whole - 1] - '0') > 59) return {};
    std::string out(s.substr(0, whole + 1));
    // Hundredths are cut, not rounded: "4807.038" becomes "4807.03". A single digit is filled up
    // below, so "4807.5" becomes "4807.50".
    out += s.substr(whole + 1, 2);
    if (out.size() < whole + 3) out += '0';
    return out;
}

std::string positionText(std::string_view lat, std::string_view ns, std::string_view lon,
                         std::string_view ew) {
    const std::string la = coordinate(lat, 2);
    const std::string lo = coordinate(lon, 3);
    // One bad part empties the whole position, so a caller has a single test to make.
    if (la.empty() || lo.empty() || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) return {};

    // 7 + 1 + 1 + 8 + 1 characters: the 18 that fixRecord counts on, with the "/" in column 9.
    return la + std::string(ns) + "/" + lo + std::string(ew);
}

// Whole degrees or knots as three digits ("084"), at most 999.
std::string threeDigits(double v) {
    long n = static_cast<long>(std::floor(v));
    // The cap holds the text to three characters; a longer one would make the unsigned padding
    // count below wrap round.
    if (n > 999) n = 999;
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), '0') + s;
}

std::string courseSpeedField(std::optional<double> course, std::optional<double> speed,
                             std::string_view missing) {
    // A course without a speed, or a speed without a course, gives the missing text for both.
    if (!course || !speed) return std::string(missing);
    return threeDigits(*course) + "/" + threeDigits(*speed);
}

// Cuts toward zero: 545.4 M is 1789.13 feet and gives 1789, -0.5 M is -1.64 and gives -1. A unit
// other than M or m counts as feet.
long feet(double value, std::string_view unit) {
    const double f = (unit == "M" || unit == "m") ? value * kFeetPerMetre : value;
    return static_cast<long>(std::trunc(f));
}

// The position fields as they stand, for the notice of a bad position.
std::string rawPosition(std::string_view lat, std::string_view ns, std::string_view lon,
                        std::string_view ew) {
    return left(lat, 7) + left(ns, 1) + "/" + left(lon, 8) + left(ew, 1);
}

void parseGga(const NmeaSentence& s, NmeaReport& r) {
    r.time = timeField(s.field(1));
    r.position = positionText(s.field(2), s.field(3), s.field(4), s.field(5));
    r.rawPosition = rawPosition(s.field(2), s.field(3), s.field(4), s.field(5));
    // At most two digits reach stoi, so a long run of digits cannot overflow it.
    if (allDigits(s.field(6))) r.quality = std::stoi(s.field(6).substr(0, 2));
    r.valid = r.quality >= 1;
    r.courseSpeed = "GGA/NUL";
    // Altitude and unit are fields 9 and 10. The position was read before this test, so a
    // truncated report still carries it.
    if (s.fields.size() < 10) {
        r.truncated = true;
        return;
    }
    if (auto alt = signedDecimal(s.field(9))) r.altitudeFeet = feet(*alt, s.field(10));
}

void parseGll(const NmeaSentence& s, NmeaReport& r) {
    r.position = positionText(s.field(1), s.field(2), s.field(3), s.field(4));
    r.rawPosition = rawPosition(s.field(1), s.field(2), s.field(3), s.field(4));
    r.time = timeField(s.field(5));
    r.courseSpeed = "GLL/NUL";
}

void parseRmc(const NmeaSentence& s, NmeaReport& r) {
    r.time = timeField(s.field(1));
    r.valid = s.field(2) == "A";
    r.position = positionText(s.field(3), s.field(4), s.field(5), s.field(6));
    r.rawPosition = rawPosition(s.field(3), s.field(4), s.field(5), s.field(6));
    const auto speed = decimal(s.field(7));
    const auto course = decimal(s.field(8));
    // These two are set independently: one may be known although courseSpeed says "NUL/NUL"
    // because the other is missing.
    r.speedKnots = speed.value_or(-1);
    r.course = course.value_or(-1);
    r.courseSpeed = courseSpeedField(course, speed, "NUL/NUL");
}

void parseVtg(const NmeaSentence& s, NmeaReport& r) {
    const auto course = decimal(s.field(1));
    const auto speed = decimal(s.field(5));
    r.speedKnots = speed.value_or(-1);
    r.course = course.value_or(-1);
    r.courseSpeed = courseSpeedField(course, speed, "VTG/ERR");
}

void parseHdm(const NmeaSentence& s, NmeaReport& r) {
    // The number is only a check; the text itself is cut, so "084.4" gives "084" and "7.5" stays
    // "7.5".
    if (decimal(s.field(1))) r.heading = left(s.field(1), 3);
}

void parseAltitude(const NmeaSentence& s, NmeaReport& r) {
    if (auto alt = signedDecimal(s.field(1))) r.altitudeFeet = feet(*alt, s.field(2));
}

NmeaKind kindOf(std::string_view type) {
    if (type == "GGA") return NmeaKind::Gga;
    if (type == "GLL") return NmeaKind::Gll;
    if (type == "RMC") return NmeaKind::Rmc;
    if (type == "VTG") return NmeaKind::Vtg;
    if (type == "HDM") return NmeaKind::Hdm;
    if (type == "RMZ" || type == "GLB") return NmeaKind::Altitude;
    if (type == "GSV") return NmeaKind::Gsv;
    return NmeaKind::Other;
}

}  // namespace

std::optional<NmeaReport> parseNmea(std::string_view text) {
    const auto s = parseNmeaSentence(text);
    if (!s) return std::nullopt;
    NmeaReport r;
    r.talker = s->talker;
    r.type = s->type;
    r.sentence = s->text;
    r.kind = kindOf(s->type);
    switch (r.kind) {
        case NmeaKind::Gga: parseGga(*s, r); break;
        case NmeaKind::Gll: parseGll(*s, r); break;
        case NmeaKind::Rmc: parseRmc(*s, r); break;
        case NmeaKind::Vtg: parseVtg(*s, r); break;
        case NmeaKind::Hdm: parseHdm(*s, r); break;
        case NmeaKind::Altitude: parseAltitude(*s, r); break;
        // These kinds carry only talker, type and sentence text, yet still count as a parsed
        // sentence.
        case NmeaKind::Gsv:
        case NmeaKind::Other: break;
    }
    return r;
}

std::string fixStamp(const std::optional<std::string>& time, std::string_view utcStamp) {
    if (!time) return "@" + fit(utcStamp, 7);
    // The GPS time has no day, so the day comes from utcStamp, and the seconds are dropped:
    // "123519" with "251651z" gives "@251235z".
    return "@" + left(utcStamp, 2) + left(*time, 4) + "z";
}

std::string altitudeField(long feetValue) {
    if (feetValue < 0) {
        // Both signs give 9 characters: -25 becomes "/A=-00025" and 1789 becomes "/A=001789". The
        // limits keep the padding counts from going below zero.
        const long n = std::min(-feetValue, 99999L);
        const std::string d = std::to_string(n);
        return "/A=-" + std::string(5 - d.size(), '0') + d;
    }
    const std::string d = std::to_string(std::min(feetValue, 999999L));
    return "/A=" + std::string(6 - d.size(), '0') + d;
}

std::string fixRecord(const FixParts& p) {
    std::string position = fit(p.position, 18);
    // Column 9 is the placeholder "/" between latitude and longitude; the table character replaces
    // it.
    setColChar(position, 9, colChar(p.symbol, 1));
    // 9 + 1 + 8 characters put the position in columns 19 to 36, so the tail starts at 37.
    std::string record = fit(p.name, 9) + " " + fit(p.stamp, 8) + position;
    record = fit(record, kRecordLength);
    const std::string tail = std::string(1, colChar(p.symbol, 2)) + fit(p.courseSpeed, 7) +
                             p.sourceTag + p.comment + p.altitude;
    // The symbol code lands in column 37 and course/speed in 38 to 44. Tag, comment and altitude
    // follow unpadded, so the altitude's column depends on their lengths.
    setCols(record, 37, kRecordLength, tail);
    return record;
}

}  // namespace zelt
