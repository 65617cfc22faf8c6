/*
 * Checks how names become map labels: folded to ASCII, freed of characters with a special meaning,
 * then abbreviated or cut to 12 characters. City labels, region labels and the folding itself each
 * have a test.
 */
#include <gtest/gtest.h>

#include "Text.h"

using namespace mapmake;

TEST(Text, CityLabels) {
    struct Case { const char* name; const char* label; };
    const Case cases[] = {
        {"Denver", "Denver"},
        {"São Paulo", "Sao Paulo"},
        {"Kraków", "Krakow"},
        {"Saint John’s", "Saint John's"},
        {"Washington, D.C.", "Washington"},            // comma gone, then too long: "D.C." dropped
        {"New York City", "New York Cy"},
        {"Oklahoma City", "Oklahoma Cy"},
        {"Virginia Beach", "Virginia Bch"},
        {"Fort Lauderdale", "Ft Lauderdal"},            // abbreviated, then cut to 12
        {"$Dollar Bay", "Dollar Bay"},                  // "$" would make it a symbol label
        {"#Hash Town", "Hash Town"},
        {"Ab_cd", "Ab cd"},                             // a third character "_" is a region label
        {"Los  Angeles ", "Los Angeles"},
        {"Москва", ""},                                 // no Latin form
        {"Bāzār-e Yakāwlang", "Bazar-e Yaka"},
        {"Straße", "Strasse"},
    };
    for (auto& c : cases) EXPECT_EQ(cityLabelText(c.name), c.label) << c.name;
    // These rules hold for each case whatever its expected text, so a new row with a wrong
    // expectation still gets caught.
    for (auto& c : cases) {
        std::string t = cityLabelText(c.name);
        EXPECT_LE(t.size(), 12u);
        EXPECT_EQ(t.find(','), std::string::npos);
        for (char ch : t) EXPECT_TRUE(ch >= 32 && ch < 127);
    }
}

TEST(Text, RegionLabels) {
    EXPECT_EQ(regionLabelText("CO", "Colorado"), "CO_Colorado");
    // With no code given, the first two letters of the name serve, in capitals.
    EXPECT_EQ(regionLabelText("", "Colorado"), "CO_Colorado");
    EXPECT_EQ(regionLabelText("08", "Jefferson"), "08_Jefferson");
    // A one-letter code is filled up with X, which keeps "_" as the third character.
    EXPECT_EQ(regionLabelText("W", "Wales"), "WX_Wales");
    EXPECT_EQ(regionLabelText("MA", "Massachusetts").size(), 12u);
    // Folding comes before the cut: "ô" takes two bytes in UTF-8 but counts as one character of
    // the 12 here.
    EXPECT_EQ(regionLabelText("CI", "Côte d'Ivoire"), "CI_Cote d'Iv");
}

TEST(Text, FoldReportsWhatHasNoAsciiForm) {
    int dropped = 0;
    EXPECT_EQ(asciiFold("Zürich–Ost", &dropped), "Zurich-Ost");
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(asciiFold("東京 Tokyo", &dropped), " Tokyo");
    // Counts characters, not their six bytes. The count is set afresh by each call: the next one
    // gives 1, not 3.
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(asciiFold("bad\xC3", &dropped), "bad");   // cut sequence
    EXPECT_EQ(dropped, 1);
}
