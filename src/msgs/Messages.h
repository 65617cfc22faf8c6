// Outgoing messages: the line buffer, its identifiers, the delivery pass and
// the acknowledgements that mark the lines.
//
// An outgoing line: columns 1-3 the path prefix ("To " or a two-letter path
// name and a blank), 4-12 the addressee, 13 ":" ("*ACK* " in 13-18 once
// acknowledged), the text from 14, "{" and the identifier at the end.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// The delivery pass: outgoing lines that are due go out; key "M" or "B" from
// the XMT command sends only messages or only bulletins. Of the lines to one
// addressee only the oldest unacknowledged one is considered.
void MsgPass(Station& st, const std::string& key);

// A received acknowledgement (word "ACK") of the line to sender whose
// identifier is id: the line is marked, "R" sounds, and the next line to the
// same addressee goes out at once.
void MsgAcked(Station& st, std::string_view sender, char id, std::string_view word);

// The append step: a new line (prefix + addressee + ":" + text) is finished
// (padded under 20 characters, "{" and the next identifier, due at once with
// period 8, logged on the ALL page) and stored as the last outgoing line.
// Lines to LOG are only logged. False when the buffer already holds 10 lines.
bool appendOutgoingLine(Station& st, std::string_view line);

// The identifier of the next new line: the counter advances (past 42 it
// becomes 0) and the character is the one of code 48 + counter.
char nextIdentifier(Station& st);
// A line padded to 20 characters when shorter (4 blanks) and closed with "{"
// and the identifier.
std::string finishedLine(std::string_view line, char id);

// Parts of an outgoing line.
std::string outPrefix(std::string_view line);     // columns 1-3
std::string outAddressee(std::string_view line);  // columns 4-12
bool isAcked(std::string_view line);              // columns 13-18 "*ACK* ", any case

// Removes outgoing line i (1..count): the lines after it move up with their
// timers.
void removeOutgoing(Station& st, int i);
// The first acknowledged line is removed; false when there is none.
bool removeFirstAcked(Station& st);

}  // namespace zelt
