#include "xmit/XmtCommand.h"

#include "core/Station.h"

namespace zelt {

void XmtCommand(Station&) {}
void ownStatusEntry(Station&) {}
void queryCommand(Station&) {}

}  // namespace zelt
