// The incoming message list: messages to the station, their duplicates and
// the refusal when the message page is full.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What filing one message gave.
struct IncomingResult {
    bool isNew = false;      // not a copy of a stored line (stored or refused)
    bool refused = false;    // the list was full
    std::string answer;      // ":ack" or ":rej", with the message number
};

// Files line (the sender's 9-character name and the text from the colon) as
// an incoming message; number is the message's number when it has one. A
// copy of a stored line counts as a duplicate and queues its
// acknowledgement again; a new line is stored, logged and shown, or refused
// when the page would hold more than 21 lines with the outgoing ones.
IncomingResult fileIncoming(Station& st, std::string_view line, std::optional<char> number);

}  // namespace zelt
