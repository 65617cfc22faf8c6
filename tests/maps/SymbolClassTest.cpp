// The symbol classes of the station filters and the default symbols by SSID.
#include <gtest/gtest.h>

#include "maps/SymbolClass.h"
#include "support/FakePlatform.h"

namespace zelt::test {
namespace {

// Each row pairs a two-character symbol with a filter. The table character can decide the result:
// under DoD "\\_" passes but "/_" does not. A filter that is itself a symbol matches both
// characters, so "/>" rejects "\\>".
TEST(SymbolClass, FiltersOfTheListPages) {
    struct Case {
        const char* symbol;
        const char* filter;
        bool passes;
    } cases[] = {
        {"/#", "DoD", true},   {"\\#", "DoD", true},  {"/&", "DoD", true},
        {"\\_", "DoD", true},  {"5W", "DoD", true},   {"/_", "DoD", false},
        {"/W", "DoD", false},  {"/>", "DoD", false},
        {"/_", "DoW", true},   {"\\_", "DoW", true},  {"/\"", "DoW", true},
        {"\\{", "DoW", true},  {"/@", "DoW", true},   {"/>", "DoW", false},
        {"/>", "DoM", true},   {"/[", "DoM", true},   {"/v", "DoM", true},
        {"/#", "DoM", false},  {"\\>", "DoM", true},  {"3>", "DoM", true},
        {"\\'", "DoM", false}, {"\\0", "DoM", true},  {"\\C", "DoM", false},
        {"/C", "DoM", true},
        {"/_", "DoN", true},   {"/>", "DoN", true},   {"/-", "DoN", false},
        {"/-", "DoT", true},   {"/-", "spcl", true},  {"/-", "", true},
        {"/>", "/>", true},    {"\\>", "/>", false},
    };
    // All rows share this one assertion, so the symbol and filter are streamed to show which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(classifySymbol(c.symbol, c.filter), c.passes) << c.symbol << " " << c.filter;
    // With the same symbol and filter, the third argument alone turns the result: 7 passes, 8 does
    // not.
    EXPECT_TRUE(classifySymbol("/-", "DoL", 7));
    EXPECT_FALSE(classifySymbol("/-", "DoL", 8));
}

TEST(SsidSymbols, DefaultTableAndItsReplacement) {
    FakeStation f;
    EXPECT_EQ(ssidDefaultSymbol(f.st, 1), "/a");
    EXPECT_EQ(ssidDefaultSymbol(f.st, 9), "/>");
    EXPECT_EQ(ssidDefaultSymbol(f.st, 15), "/v");
    // 0 and 16 lie just outside 1 to 15 and give "//".
    EXPECT_EQ(ssidDefaultSymbol(f.st, 0), "//");
    EXPECT_EQ(ssidDefaultSymbol(f.st, 16), "//");
    // Changes the station, so the default table has to be checked before this call. SSID 2 now
    // gives "/k", while SSID 3, beyond the two characters, gives "/f".
    setSsidSymbols(f.st, "kk");
    EXPECT_EQ(ssidDefaultSymbol(f.st, 2), "/k");
    EXPECT_EQ(ssidDefaultSymbol(f.st, 3), "/f");
}

}  // namespace
}  // namespace zelt::test
