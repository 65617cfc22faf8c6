/*
 * Blanks control characters one for one, so the line's columns stay put.
 */
#include "decode/InfoField.h"

#include "decode/DecodeState.h"

namespace zelt {

void blankControlChars(Packet& p) {
    if (p.K < 0 || static_cast<std::size_t>(p.K) >= p.line.size()) return;
    for (auto c = p.line.begin() + p.K; c != p.line.end(); ++c) {
        // Where char is signed, bytes above 127 would otherwise compare below 32.
        const unsigned char code = static_cast<unsigned char>(*c);
        if (code < 32 || code == 127) *c = ' ';
    }
}

}  // namespace zelt
