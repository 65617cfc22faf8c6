// The help screens built on the text viewer.
#pragma once
#include <string>

namespace zelt {

struct Station;

// The main help screen ("ZELTHLP.sys" framed, with the memory read-out).
void showHelp(Station& st);
// The simplified help for new users ("HELPNEW.sys").
void showNewUserHelp(Station& st);
// The memory read-out of the main help screen (29 characters): the memory
// the system still has available and what the station holds, in megabytes.
std::string memoryReadout();

}  // namespace zelt
