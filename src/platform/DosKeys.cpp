#include "platform/DosKeys.h"

namespace zelt::doskey {

int letterScan(char c) {
    // The letter keys a to z by their place on the PC keyboard.
    static constexpr int kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    return 0;
}

int altScan(char c) {
    if (int s = letterScan(c)) return s;
    if (c >= '1' && c <= '9') return kAlt1 + (c - '1');
    if (c == '0') return kAlt1 + 9;
    if (c == '-') return kAltMinus;
    if (c == '=') return kAltEquals;
    return 0;
}

int functionScan(int n, bool shift, bool ctrl, bool alt) {
    if (n >= 1 && n <= 10) {
        if (alt) return kAltF1 + n - 1;
        if (ctrl) return kCtrlF1 + n - 1;
        if (shift) return kShiftF1 + n - 1;
        return kF1 + n - 1;
    }
    if (n == 11 || n == 12) {
        int base = n == 11 ? kF11 : kF12;  // 133/134, Shift 135/136, Ctrl 137/138, Alt 139/140
        if (alt) return base + 6;
        if (ctrl) return base + 4;
        if (shift) return base + 2;
        return base;
    }
    return 0;
}

}  // namespace zelt::doskey
