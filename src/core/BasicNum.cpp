/*
 * Converts between numbers and BASIC's text forms, and supplies the matching rounding and small
 * text helpers. On the way out, numText does the work: it narrows the value to single precision,
 * takes seven digits from sevenDigits and picks fixed or E notation, while strNum and printNum
 * just add blanks. On the way in, val collects the leading number itself and hands strtod nothing
 * else. The functions keep no state, and values that are out of range are clamped or become 0
 * instead of failing.
 */
#include "core/BasicNum.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zelt {

namespace {

// Seven significant digits of |v|: the digits without trailing zeros and the
// decimal exponent of the first digit.
void sevenDigits(double v, std::string& digits, int& exponent) {
    // Expects a finite value that is not negative: infinity prints without an "e", and the strchr
    // below would then find nothing. numText sees to both.
    char buf[32];
    // printf does the rounding, and a carry moves into the exponent: 9.9999996 prints as
    // 1.000000e+01, giving digits "1" and exponent 1.
    std::snprintf(buf, sizeof buf, "%.6e", v);  // d.dddddde[+-]xx
    digits.clear();
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string numText(double value) {
    if (std::isnan(value) || std::isinf(value)) value = 0;
    float f = static_cast<float>(value);
    // A double too large for single precision is held at the largest float, so "inf" never reaches
    // the text.
    if (std::isinf(f)) f = value < 0 ? -3.402823e38f : 3.402823e38f;
    double v = static_cast<double>(f);
    // Also catches negative zero and values too small for a float, so "-0" is never produced.
    if (v == 0) return "0";
    std::string sign = v < 0 ? "-" : "";
    double a = std::fabs(v);
    std::string digits;
    int e = 0;
    sevenDigits(a, digits, e);
    int n = static_cast<int>(digits.size());
    // Fixed notation when it needs no more than 7 digits.
    bool fixed = false;
    // From 1 upwards the digits before the point count: 1234567 stays fixed, 12345678 becomes
    // 1.234568E+07. Below 1 the zeros after the point count too: .012 needs 1 + 2 places and stays
    // fixed, while .01234567 needs 1 + 7 and becomes 1.234567E-02.
    if (e >= 0)
        fixed = (e + 1) <= 7;
    else
        fixed = (-e - 1) + n <= 7;
    std::string out;
    if (fixed) {
        if (e >= 0) {
            // For 120 the digits are "12" and e is 2, so one zero is put back; 12.5 has "125" and
            // e = 1 and is split after two digits.
            if (n <= e + 1) {
                out = digits + std::string(static_cast<std::size_t>(e + 1 - n), '0');
            } else {
                out = digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
                      digits.substr(static_cast<std::size_t>(e + 1));
            }
        } else {
            out = "." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (n > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        out += eb;
    }
    return sign + out;
}

std::string strNum(double value) {
    std::string t = numText(value);
    return t[0] == '-' ? t : " " + t;
}

std::string printNum(double value) { return strNum(value) + " "; }

double val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string num;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) num.push_back(text[i++]);
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { num.push_back(text[i++]); digits = true; }
    if (i < text.size() && text[i] == '.') {
        num.push_back(text[i++]);
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') { num.push_back(text[i++]); digits = true; }
    }
    // A lone sign or point counts as no number.
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // strtod does not know BASIC's D exponent, so either letter is passed on as "e": "1D3"
        // gives 1000. An exponent letter without digits is dropped, so "5E" gives 5.
        std::string ex = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ex.push_back(text[j++]);
        bool expDigits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && ex.size() < 8) { ex.push_back(text[j++]); expDigits = true; }
        if (expDigits) num += ex;
    }
    double v = std::strtod(num.c_str(), nullptr);
    // A huge exponent overflows in strtod; the result is held at the largest double with its sign.
    if (std::isinf(v) || std::isnan(v)) return v < 0 ? -1.7976931348623157e308 : 1.7976931348623157e308;
    return v;
}

double basicInt(double value) { return std::floor(value); }

long roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // The limits keep the result inside a 32-bit long, where the cast would otherwise be
    // undefined.
    if (value > 2.0e9) return 2000000000L;
    if (value < -2.0e9) return -2000000000L;
    // Relies on the default rounding mode, nearest with ties to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long>(std::nearbyint(value));
}

float single(double value) { return static_cast<float>(value); }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string twoDigits(int value) {
    // The sign is dropped, so -7 gives "07"; 107 gives "07" as well.
    if (value < 0) value = -value;
    value %= 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace zelt
