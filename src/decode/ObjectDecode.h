// Objects, queries and remote-control packets.
#pragma once

namespace zelt {

struct Station;

// Answers a query in st.decode.pkt: general for "?ZELT?", else a directed one.
void answerQuery(Station& st, bool general);
// Remote control ("!ZEL..."): returns true when nothing else is to be decoded.
bool remoteControl(Station& st);
// Decodes the object of st.decode.pkt (information field starting with the
// object name): rewrites the line under the object's name, sets the current
// station index and the object flag. The packet then goes on through the dispatch.
void decodeObject(Station& st);

}  // namespace zelt
