// The track-history (HST) file of the moved stations' records.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;
class OutFile;

// Writes the track-history buffer to HSTS\TKddhhmm.HST when the LOG switch is
// on, then empties the buffer and gives tone signal 2. Does nothing when the
// buffer is empty. A file saved earlier in the same minute is added to.
void HstSave(Station& st);
// The same, writing the file whatever the LOG switch when force is set (a
// named backup save).
void HstSave(Station& st, bool force);

// The text of a record as the station's files hold it: every character below
// 32 and 127 becomes a blank, so that a text heard on the channel can never end
// a line or the file when the file is read back.
std::string fileText(std::string_view text);

// What a save adds to a file of the same name saved earlier (the same minute).
enum class SameMinute {
    AddAll,  // every line given (the track history, emptied at each save)
    AddNew,  // only what the file does not end with yet: the longest run of
             // the file's last lines that equals the first lines given is not
             // written again (the ALL page, which keeps its lines)
};

// Writes lines (as fileText, trailing blanks removed) to a history or log
// file: added to the end of a file of that name saved earlier (the same
// minute) as sameMinute says, else a new file. The whole file is replaced in
// one step, so a failed write leaves the file as it was. Prints " Saving " +
// name on the prompt line at the column first. Returns 0 or the error number
// of the failure, which is reported.
int saveLinesFile(Station& st, const std::string& name, const std::vector<std::string>& lines,
                  int column, SameMinute sameMinute = SameMinute::AddAll);

// Opens a history, log or backup file, replacing it. A device error, a bad
// name and a missing folder go to the trap (a device error again while the
// trap answers Retry); any other error is only recorded as the trap's error
// number, for the caller's own note. Returns 0 or the error number.
int openSaveFile(Station& st, OutFile& out, const std::string& name);

}  // namespace zelt
