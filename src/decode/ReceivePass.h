// The receive pass: takes the lines the TNC has delivered, decodes each one
// and commits the records the decoders produce.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Called by the main loop when characters wait on the TNC port. Decodes
// lines while the port has characters or the line buffer holds a complete
// line, and returns after at most 100 lines or 100 ms.
void receivePass(Station& st);

// Decodes one received line (pre-decoding, header, dispatch). The decoders
// may raise the commit request and leave a continuation text in
// st.decode.pkt.continuation.
void decodeLine(Station& st, std::string line);
// The same, taking the text of line (line is left with spare storage).
void decodeLineFrom(Station& st, std::string& line);

// Commits, in order, a second record of the NMEA reader, a record of the
// followed GPS station and the main record.
void commitDecoded(Station& st);

// The packet line (the bottom text row): shows text from column col under
// the display rules (VIEW off, no station selected, not dozing, ...).
void showPacketLine(Station& st, std::string_view text, int col);

// The frame around the packet line area that marks a packet in the VIEW
// display, in the given colour.
void framePacketLine(Station& st, int colour);

// Draws the packet line as the decoded lines left it. The receive pass calls
// it when it ends and before anything may wait.
void flushPacketLine(Station& st);

// Stores a line in the raw-line ring (lines of 3 characters or more).
void storeRawLine(Station& st, std::string_view line);

// The raw-line ring from the oldest to the newest line (13 lines).
std::string rawLine(const Station& st, int age);  // age 0 = newest

}  // namespace zelt
