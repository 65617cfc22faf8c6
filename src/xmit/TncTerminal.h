// Terminal modes: the operator talks to the TNC, or to the instrument port.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Terminal mode with the TNC. key "G" switches the shared port line to the
// GPS meanwhile; firstLine is the TNC line that started it ("*** CONNECTED
// to ...", "Entering ..."), or empty when the operator asked for it.
void tncTerminal(Station& st, std::string_view key, std::string_view firstLine);

// Terminal mode with the second (instrument) port.
void portTerminal(Station& st);

}  // namespace zelt
