#include "exec/Help.h"

#include "core/Station.h"

namespace zelt {

void showHelp(Station&) {}
void showNewUserHelp(Station&) {}

}  // namespace zelt
