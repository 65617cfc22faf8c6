/*
 * Writes outgoing KISS frames and resets the decoder between streams.
 */
#include "platform/Kiss.h"

namespace zelt {

void appendKissFrame(int port, std::string_view payload, std::string& out) {
    out += kKissFend;
    out += static_cast<char>((port & 0x0F) << 4);
    for (char c : payload) {
        if (c == kKissFend) {
            out += kKissFesc;
            out += kKissTfend;
        } else if (c == kKissFesc) {
            out += kKissFesc;
            out += kKissTfesc;
        } else {
            out += c;
        }
    }
    out += kKissFend;
}

std::string kissEncode(int port, std::string_view payload) {
    std::string out;
    // Room for both FENDs, the type byte and one escape; further escapes make the string grow.
    out.reserve(payload.size() + 4);
    appendKissFrame(port, payload, out);
    return out;
}

// bad_ goes too, or the new stream's first frame would be dropped.
void KissDecoder::reset() {
    frame_.clear();
    escaped_ = false;
    bad_ = false;
}

}  // namespace zelt
