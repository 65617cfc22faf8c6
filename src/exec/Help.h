// The help screens built on the text viewer.
#pragma once

namespace zelt {

struct Station;

// The main help screen ("ZELTHLP.sys" framed, with the memory read-out).
void showHelp(Station& st);
// The simplified help for new users ("HELPNEW.sys").
void showNewUserHelp(Station& st);

}  // namespace zelt
