// Outgoing messages as the scheduler and the XMT command meet them.
#pragma once
#include <string>

namespace zelt {

struct Station;

// The delivery pass: outgoing lines that are due go out; key "M" or "B" from
// the XMT command sends only messages or only bulletins.
void MsgPass(Station& st, const std::string& key);

}  // namespace zelt
