// Numbers as the station shows and stores them: BASIC's text forms of
// single-precision values, the leading numeric value of a text, and the
// integer and rounding rules the station relies on. The one place for them.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

// STR$: the signed number form. A leading blank when not negative, "-" when
// negative; up to 7 significant digits; no leading zero before the point
// (" .5"); E notation where BASIC uses it (" 1.234568E+07", " 1E-08").
std::string strNum(double value);
// PRINT's number form: the signed form followed by one blank.
std::string printNum(double value);
// The number without its leading blank (STR$ with LTRIM$).
std::string numText(double value);

// VAL: the leading numeric value of a text. Skips leading blanks, reads a sign,
// digits, a point and an E or D exponent; "12abc" -> 12, "" -> 0, " -3.5x" -> -3.5.
// Never gives an infinity or NaN.
double val(std::string_view text);

// INT: the largest whole number not above the value.
double basicInt(double value);
// CINT / assignment to an integer: rounds half to even.
long roundHalfEven(double value);
// The value held to the single-precision real the station stores.
float single(double value);

// UCASE$ of the letters a to z.
std::string upper(std::string_view text);
// Two digits with a leading zero ("07"); the last two digits of larger values.
std::string twoDigits(int value);

}  // namespace zelt
