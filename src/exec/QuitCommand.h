// The quit command: leave the station with or without saving its tables.
#pragma once

namespace zelt {

struct Station;

// "Quit with changes, eXit and save, ESC with no saves, any key to resume".
// ESC ends at once (EndProgram) with nothing saved and the TNC untouched;
// "Q" and "X" restore the TNC, save the backup and end; when the backup
// cannot be written the station says so and keeps running. Any other key
// goes back to the loop.
void quitCommand(Station& st);

}  // namespace zelt
