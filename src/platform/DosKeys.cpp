/*
 * Gives F1 to F12 with modifiers their scan character, 0 for other numbers; Alt outranks Ctrl,
 * Ctrl outranks Shift: F3 with Alt and Shift is 104 + 3 - 1 = 106.
 */
#include "platform/DosKeys.h"

namespace zelt::doskey {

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
