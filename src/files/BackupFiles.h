// Saving and reloading the backup (BK) files, and the log (LOG) files of the
// ALL page.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What became of a backup save.
enum class BkSaveResult {
    Saved,     // the file was written
    NotSaved,  // the operator chose NONE: nothing was written, by request
    Failed,    // the file could not be written (no BAKS folder, a full disk...)
};

// The DOS name of a backup file typed by the operator: ".BK" is appended
// when there is no "." from its third character on, and "BAKS\" is put in
// front unless it begins with "\" or "..", or has ":" as its second character.
std::string bkFileName(std::string_view typed);

// Saves the tables as a backup file. With ask, the operator is asked
// "Enter (N)ONE or filename if other than (" + defaultName + ")": a non-empty
// answer replaces the name, "N" meaning NONE. The name rules of bkFileName
// are applied; NONE saves nothing. Then the track history and the log are
// saved (always for a named backup; for BACKUP.BK and *DAT names only with
// the LOG switch on), and the NMEA log is closed.
//   FILE Save:  BkSave(st, bkDefaultName(st), true)
//   Quit "Q":   BkSave(st, "BACKUP.BK", true)
//   Quit "X":   BkSave(st, "BAKS\\BACKUP.BK", false)
// The quit command ends the program only when the result is not Failed.
BkSaveResult BkSave(Station& st, const std::string& defaultName, bool ask = true);
// The default name of a FILE Save: "BK" + current ddhhmm + ".BK".
std::string bkDefaultName(Station& st);

// Reloads a backup file (Load or Append, as bkReadMode decides), then redraws
// the map. With an empty name (FILE Load and Append) the OTHR page lists
// BAKS\*.* and asks "Enter file for reload (B for BACKUP or CR for none):";
// "B" means BACKUP.BK and an empty answer loads nothing. A given name (the
// start-up backup) is loaded without the listing and the question. The name
// rules of bkFileName apply either way. Returns true when a file was read.
bool BkLoad(Station& st, const std::string& name = "");

// Writes the ALL page to LOGS\BLddhhmm.LOG (DXddhhmm.LOG in DX-cluster mode)
// when the LOG switch is on, or always with force (a named backup save);
// keeps the line before the last as the last-saved marker and gives tone
// signal 2. Does nothing when the ALL page is empty.
void LogSave(Station& st, bool force = false);

}  // namespace zelt
