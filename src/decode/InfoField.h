// The information field as the tables store it.
#pragma once

namespace zelt {

struct Packet;

// Control characters (codes below 32 and 127) in the information field of
// the packet become blanks, so that station entries, heard-list lines and
// backup files stay text. Runs after the Vek decoding, which reads the codes.
void blankControlChars(Packet& p);

}  // namespace zelt
