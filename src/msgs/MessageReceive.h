// Reception of messages, bulletins, announcements and acknowledgements.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// A message-like packet (st.decode.pkt, colon position at the message's colon).
void receiveMessage(Station& st);
// A message to the user in the old destination-addressed form.
void receiveAddressedMessage(Station& st, std::string_view name, std::string_view text);

}  // namespace zelt
