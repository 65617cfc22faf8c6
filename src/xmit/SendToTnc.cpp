#include "xmit/SendToTnc.h"

#include "core/Station.h"

namespace zelt {

void SendToTnc(Station&, int, std::string_view) {}
std::vector<std::string> pathWarningLines(const Station&) { return {}; }

}  // namespace zelt
