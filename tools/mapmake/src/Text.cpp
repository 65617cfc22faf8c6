/*
 * Makes label texts that fit the station's files. A name passes through three stages in fixed
 * order: asciiFold decodes UTF-8 and replaces what has an ASCII form, cleanAscii removes
 * separators and leading symbol marks, and shorten brings it to length. Shortening comes last
 * because the earlier stages can change the length, and because it cuts by bytes, which is only
 * right once every character is a single byte.
 */
#include "Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace mapmake {

namespace {

struct Fold {
    uint32_t cp;
    const char* ascii;
};

// Must be sorted by rising cp without repeats, because foldOf does a binary search over it.
constexpr Fold kFold[] = {
#include "FoldTable.inc"
};

const char* foldOf(uint32_t cp) {
    auto it = std::lower_bound(std::begin(kFold), std::end(kFold), cp,
                               [](const Fold& f, uint32_t c) { return f.cp < c; });
    if (it != std::end(kFold) && it->cp == cp) return it->ascii;
    return nullptr;
}

// Drops leading and trailing blanks and reduces each inner run to one.
std::string collapseBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream in(s);
    std::string x;
    while (in >> x) w.push_back(x);
    return w;
}

std::string join(const std::vector<std::string>& w) {
    std::string out;
    for (auto& x : w) out += (out.empty() ? "" : " ") + x;
    return out;
}

// Letters, digits, blanks and a few marks are kept; commas, quotes and other
// characters that a BASIC reader would take as separators go.
std::string cleanAscii(const std::string& folded) {
    std::string out;
    for (char c : folded) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) continue;
        // Separators become blanks rather than vanishing, so "Washington,DC" stays two words and
        // shorten can still recognise the ending.
        if (c == ',' || c == '"' || c == ';') { out += ' '; continue; }
        if (c == '_') { out += ' '; continue; }
        out += c;
    }
    out = collapseBlanks(out);
    size_t start = 0;
    while (start < out.size() && (out[start] == '$' || out[start] == '#' || out[start] == ' ')) ++start;
    return out.substr(start);
}

// Expects cleaned ASCII. Abbreviations are tried in table order, not word order, and stop as soon
// as the text fits: "North Myrtle Beach" (18) becomes "N Myrtle Beach" (14), then "N Myrtle Bch"
// (12). Only whole words with the same capitals match.
std::string shorten(std::string text, size_t maxLen) {
    if (text.size() <= maxLen) return text;
    static const std::pair<const char*, const char*> kAbbrev[] = {
        {"Saint", "St"}, {"Sainte", "Ste"}, {"Fort", "Ft"}, {"Mount", "Mt"}, {"North", "N"},
        {"South", "S"}, {"East", "E"}, {"West", "W"}, {"Beach", "Bch"}, {"Springs", "Spgs"},
        {"Heights", "Hts"}, {"Park", "Pk"}, {"Village", "Vlg"}, {"Island", "Is"},
        {"Lake", "Lk"}, {"Falls", "Fls"}, {"Gardens", "Gdns"}, {"Hills", "Hls"},
        {"Center", "Ctr"}, {"Valley", "Vly"}, {"Point", "Pt"}, {"Junction", "Jct"},
        {"Township", "Twp"}, {"Station", "Sta"}, {"City", "Cy"}, {"Santa", "Sta"}, {"San", "S"},
    };
    auto w = words(text);
    // "Washington D.C." > "Washington".
    if (w.size() > 1 && (w.back() == "D.C." || w.back() == "DC")) {
        w.pop_back();
        text = join(w);
        if (text.size() <= maxLen) return text;
    }
    for (auto& [longWord, shortWord] : kAbbrev) {
        for (auto& x : w) {
            if (x == longWord) {
                x = shortWord;
                text = join(w);
                if (text.size() <= maxLen) return text;
            }
        }
    }
    // The last resort: "St Petersburg" is 13 long and becomes "St Petersbur". A blank or hyphen
    // left at the cut is removed.
    text = join(w).substr(0, maxLen);
    while (!text.empty() && (text.back() == ' ' || text.back() == '-')) text.pop_back();
    return text;
}

}  // namespace

std::string asciiFold(const std::string& s, int* dropped) {
    std::string out;
    int lost = 0;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int len;
        // The lead byte gives the length and the top bits, and each following byte adds six: C3 A9
        // gives 3 * 64 + 41 = E9 hex.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { ++i; ++lost; continue; }
        if (i + static_cast<size_t>(len) > s.size()) { ++lost; break; }
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) { bad = true; break; }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is skipped after a broken sequence, so C3 41 loses one character and
        // still yields the "A".
        if (bad) { ++i; ++lost; continue; }
        i += static_cast<size_t>(len);
        if (cp < 0x80) {
            if (cp == '\t') out += ' ';
            else if (cp >= 32 && cp < 127) out += static_cast<char>(cp);
            continue;
        }
        if (const char* f = foldOf(cp)) out += f;
        else if ((cp >= 0x300 && cp <= 0x36F) || cp == 0x200B || cp == 0xFEFF) {
            // combining marks and zero-width characters: nothing to show
        } else ++lost;
    }
    if (dropped) *dropped = lost;
    return out;
}

std::string upperAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string cityLabelText(const std::string& name, size_t maxLen) {
    int dropped = 0;
    std::string folded = asciiFold(name, &dropped);
    std::string text = cleanAscii(folded);
    // A name that was mostly in another script has no useful ASCII form.
    size_t letters = static_cast<size_t>(std::count_if(text.begin(), text.end(),
        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
    // Digits and marks do not count as letters, so a name without any letter gives "". Three
    // letters with four dropped characters are refused, three with three are kept.
    if (letters == 0 || static_cast<size_t>(dropped) > letters) return "";
    return shorten(text, maxLen);
}

std::string regionLabelText(const std::string& code, const std::string& name) {
    std::string c = cleanAscii(asciiFold(code));
    c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
    std::string n = cleanAscii(asciiFold(name));
    // Without a code the first two characters of the name serve, so "Colorado" gives CO. The X
    // padding and the cut below keep the code at exactly two, which holds "_" in third place.
    if (c.empty()) c = upperAscii(n.substr(0, 2));
    while (c.size() < 2) c += 'X';
    c = c.substr(0, 2);
    // Nine characters remain of the twelve after the code and "_": "North Carolina" becomes "N
    // Carolina", still ten long, and is cut to give NC_N Carolin.
    return c + "_" + shorten(n, 9);
}

}  // namespace mapmake
