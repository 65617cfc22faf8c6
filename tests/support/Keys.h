// Keys as a test presses them: built from the DOS key constants, so that a
// test names the key it presses rather than its scan character.
#pragma once
#include <string>

#include "platform/DosKeys.h"

namespace zelt::test {

inline const std::string kEsc = "\x1b";

// An extended key: "\0" followed by the scan character.
inline std::string extKey(int scan) { return doskey::extended(scan); }
// F1..F12 without modifiers.
inline std::string fnKey(int n) { return extKey(doskey::functionScan(n, false, false, false)); }
// Alt with a letter, a digit, '-' or '='.
inline std::string altKey(char c) { return extKey(doskey::altScan(c)); }

}  // namespace zelt::test
