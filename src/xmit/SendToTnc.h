// The transmit operation: every own line reaches the TNC here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

// Kinds of line for SendToTnc.
constexpr int kSendSingle = 1;     // one send, with the path warnings
constexpr int kSendOwnReport = 2;  // an own report: repeated on the second port of a dual-port TNC
constexpr int kSendPlain = 3;      // above 2: no path warnings

// Writes one line to the TNC: "Sending to TNC " and tone 13 (not while
// dozing), the path warnings for kinds 1 and 2, the line with its trailing
// blanks removed, the dual-port repeat for kind 2; the last transmit time
// becomes now. Nothing is written while no TNC port is open.
void SendToTnc(Station& st, int kind, std::string_view text);

// The warning lines for the standard path under the band and port settings;
// empty when the path draws no warning.
std::vector<std::string> pathWarningLines(const Station& st);

}  // namespace zelt
