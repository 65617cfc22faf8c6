// Reading a message-like information field and the keys built from it: the
// addressee rule, the message number, the bulletin key and group filter, and
// the head of a MAIL page line. Plain text in, plain values out.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

// What a message-like field says. The field starts at the addressee: its
// columns 1-9 hold the addressee, column 10 the colon, 11 on the text.
struct MessageReport {
    std::string addressee;       // upper-cased, without the padding blanks
    std::string body;            // from the colon in column 10 to the end
    std::string word;            // the first 3 characters of the text, upper-cased
    char ackId = ' ';            // column 14: the identifier an "ack" answers
    std::optional<char> number;  // the message number: "{" and one printable
                                 // character (33..126) at the end of the field
};

// Nothing when column 10 is not the colon.
std::optional<MessageReport> parseMessage(std::string_view field);

// The text without a final "{" and message number (up to 5 characters, no
// blank); a text without one is kept whole.
std::string withoutNumber(std::string_view text);

// The 12-character bulletin key: the sender without trailing blanks, ">",
// and the identifier part ("B" or a blank and the end of the addressee; for a
// group bulletin the addressee from its 4th character), padded with blanks.
std::string bulletinKey(std::string_view sender, std::string_view addressee);
// A group bulletin (addressee longer than 4 characters) is accepted when its
// group name (from the 5th character) starts with one item of the
// comma-separated group list; an empty list accepts every group, and a plain
// bulletin is always accepted.
bool groupAccepted(std::string_view addressee, std::string_view groupCalls);
// The bulletin text: the body up to the character before its first "{".
std::string bulletinText(std::string_view body);

// The first 11 characters of a MAIL page line: the sender without trailing
// blanks, ">", the right-most 10 - n characters of the addressee (n the
// sender's length), padded with blanks.
std::string mailHead(std::string_view sender, std::string_view addressee);

// The text with every control character (below 32, and 127) removed: what
// came from the channel never reaches the TNC as a command character.
std::string printableOnly(std::string_view text);

}  // namespace zelt
