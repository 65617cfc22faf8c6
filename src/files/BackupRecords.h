// The records of a backup (BK) file: map view, heard list with paths and
// hourly counters, P-list, messages, ALL page and MAIL page.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;
class InFile;
class OutFile;

enum class BkMode { Load, Append };

// Writes every record to the open file, then gives tone signal 2 and frames
// the two status rows in colour 14.
void BkWrite(Station& st, OutFile& out);
// Writes the records only (no tone, no frames).
void writeBkRecords(Station& st, OutFile& out);
// Reads the records of an open file: Load replaces the tables, Append adds
// heard lines, paths, P-list records and ALL lines.
void BkRead(Station& st, InFile& in, BkMode mode);
// The mode of a reload: Append when the last command key was not "L" and both
// the P-list and the heard list hold entries; Load otherwise.
BkMode bkReadMode(const Station& st);
// A P-list record of the old layout, which carries 7 more characters from
// column 11 (its latitude's "." is in column 30), without them; any other
// record as it is. A record with its latitude's "." in column 23 is of the
// current layout whatever column 30 holds (a status text, a garbled report),
// so a record is never cut twice.
std::string fromOldPListLayout(std::string_view record);
// Writes the tables with the record writer alone to a file outside the
// station directory (the headless snapshots' NNNN.bk); a file that cannot be
// written is skipped.
void writeSnapshotTables(Station& st, const std::string& path);

}  // namespace zelt
