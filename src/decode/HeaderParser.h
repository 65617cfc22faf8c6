// The header parser: splits a monitor line into source, destination and
// information field, filters it and decides whether it is a station report.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Parses st.decode.pkt.line: sets S, K, name, dest and the report class
// (0 none, 1 report, 99 Vek format) and the packet tag. Returns the class.
int parseHeader(Station& st);

// The destination of a line whose source ends at S and colon lies at K (the
// AEA form takes the text after the last ">" before the colon).
std::string destinationOf(const std::string& line, int S, int K, bool aea);

}  // namespace zelt
