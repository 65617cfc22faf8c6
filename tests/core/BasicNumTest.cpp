/*
 * Pins down the number and text helpers that follow BASIC's rules: printing and reading numbers,
 * rounding, and records addressed by column. The cases are tables or single calls on plain values,
 * with no station behind them.
 */
#include <gtest/gtest.h>

#include "core/BasicNum.h"
#include "core/Record.h"

namespace zelt {

// A number that is not negative gets a blank where the sign would stand. Seven significant digits
// are kept, so 12345678 becomes 1.234568E+07, and 1e-8 needs an exponent where 1e-7 still fits.
TEST(BasicNum, SignedAndPrintedForms) {
    struct Case { double v; const char* str; } cases[] = {
        {0, " 0"}, {12, " 12"}, {-3.5, "-3.5"}, {0.5, " .5"}, {-0.25, "-.25"},
        {1800, " 1800"}, {1234567, " 1234567"}, {12345678, " 1.234568E+07"},
        {1e-7, " .0000001"}, {1e-8, " 1E-08"}, {0.001, " .001"}, {100.125, " 100.125"},
        {38.99999, " 38.99999"}, {-77.5, "-77.5"}, {0.5714286, " .5714286"},
        {1.0 / 3.0, " .3333333"}, {2.0 / 3.0, " .6666667"}, {-1e20, "-1E+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(strNum(c.v), c.str) << c.v;
    // This form adds a trailing blank to the one above; numText has neither blank.
    EXPECT_EQ(printNum(-1), "-1 ");
    EXPECT_EQ(printNum(1800), " 1800 ");
    EXPECT_EQ(numText(30), "30");
}

// Reading stops at the first character that cannot continue the number, and text without a number
// gives 0. D marks an exponent like E, an exponent without digits is ignored, and an overflow
// gives the largest double.
TEST(BasicNum, LeadingNumericValue) {
    struct Case { const char* text; double v; } cases[] = {
        {"12abc", 12}, {"", 0}, {" -3.5x", -3.5}, {"abc", 0}, {".5", 0.5}, {"-", 0},
        {"1E3", 1000}, {"2D2", 200}, {"1e", 1}, {"+7", 7}, {"  42  ", 42}, {"1e999999", 1.7976931348623157e308},
        {"3.", 3}, {"-.25", -0.25},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.v) << c.text;
}

TEST(BasicNum, IntegerRules) {
    // Rounds down, not towards zero, which shows only for negative values.
    EXPECT_EQ(basicInt(-3.5), -4);
    EXPECT_EQ(basicInt(3.99), 3);
    // A half goes to the even neighbour, so 2.5 and 3.5 move in opposite directions.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(upper("abc Xyz1"), "ABC XYZ1");
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(123), "23");
}

TEST(Record, ColumnsCountFromOne) {
    std::string rec = "WB4APR-9 T@221200z";
    EXPECT_EQ(cols(rec, 1, 9), "WB4APR-9 ");
    EXPECT_EQ(colChar(rec, 10), 'T');
    EXPECT_EQ(colChar(rec, 200), ' ');
    // The record has 18 characters, so a range past its end comes back short, while a single
    // column past it reads as a blank.
    EXPECT_EQ(cols(rec, 15, 30), "200z");
    // Writing columns 19 to 26 lengthens the record from 18 to 26.
    setCols(rec, 19, 26, "3900.00N");
    EXPECT_EQ(rec.size(), 26u);
    EXPECT_EQ(cols(rec, 19, 26), "3900.00N");
    // Only the three named columns are written; the surplus "DEF" is dropped and column 4 keeps
    // its "A".
    setCols(rec, 1, 3, "ABCDEF");
    EXPECT_EQ(cols(rec, 1, 4), "ABCA");
    EXPECT_EQ(mid("HELLO", 2, 3), "ELL");
    EXPECT_EQ(mid("HELLO", 9), "");
    // The search starts at position 3, so the comma at 2 is passed over; 0 means not found.
    EXPECT_EQ(instr("A,B,C", ",", 3), 4);
    EXPECT_EQ(instr("ABC", "X"), 0);
    EXPECT_EQ(fit("AB", 4), "AB  ");
    EXPECT_EQ(rtrim("AB  "), "AB");
}

}  // namespace zelt
