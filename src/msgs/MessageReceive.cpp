#include "msgs/MessageReceive.h"

namespace zelt {

// Will put the message, bulletin or acknowledgement on its page; without the
// message reception the packet is only heard.
void receiveMessage(Station&) {}

// Will show the message to the user; without the message reception it is only heard.
void receiveAddressedMessage(Station&, std::string_view, std::string_view) {}

}  // namespace zelt
