// DOS keys: an ASCII or control code, or "\0" followed by the scan character of
// an extended key. Both front ends make their keys with these helpers.
#pragma once
#include <string>

namespace zelt::doskey {

// Scan characters of the extended keys.
constexpr int kF1 = 59;            // F1..F10: 59..68
constexpr int kShiftF1 = 84;       // 84..93
constexpr int kCtrlF1 = 94;        // 94..103
constexpr int kAltF1 = 104;        // 104..113
constexpr int kF11 = 133, kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
constexpr int kEnd = 79, kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118;
constexpr int kCtrlHome = 119, kCtrlPgUp = 132, kCtrlUp = 141, kCtrlDown = 145;
constexpr int kCtrlInsert = 146, kCtrlDelete = 147;
constexpr int kShiftTab = 15;
constexpr int kAlt1 = 120;         // Alt-1..Alt-9, Alt-0: 120..129
constexpr int kAltMinus = 130, kAltEquals = 131;

inline std::string extended(int scan) {
    return std::string(1, '\0') + static_cast<char>(scan);
}

// An ordinary key upper-cased, so that letter commands do not depend on the
// shift state; an extended key is returned as it is, since upper-casing its
// scan character would make another key of it (Ctrl-F7 "d" would become F10 "D").
inline std::string upperKey(std::string key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return key;
}

// The scan code of a letter key ('a'..'z' or 'A'..'Z'), 0 for anything else.
constexpr int letterScan(char c) {
    // The letter keys a to z by their place on the PC keyboard.
    constexpr int kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    return 0;
}
// The scan character of Alt with a letter, digit, '-' or '='; 0 when none.
constexpr int altScan(char c) {
    if (int s = letterScan(c)) return s;
    if (c >= '1' && c <= '9') return kAlt1 + (c - '1');
    if (c == '0') return kAlt1 + 9;
    if (c == '-') return kAltMinus;
    if (c == '=') return kAltEquals;
    return 0;
}
// The scan character of F1..F12 with the modifiers.
int functionScan(int n, bool shift, bool ctrl, bool alt);

}  // namespace zelt::doskey
