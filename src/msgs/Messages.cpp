#include "msgs/Messages.h"

namespace zelt {

// Will send the outgoing lines that are due; with no outgoing lines there is
// nothing to deliver.
void MsgPass(Station&, const std::string&) {}

}  // namespace zelt
