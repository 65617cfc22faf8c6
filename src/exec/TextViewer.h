// The text file viewer: plain text files shown page by page.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Directory modes of viewTextFile.
constexpr int kViewSystem = 0;     // the name is looked up in SYSTEM
constexpr int kViewReadme = 1;     // in README (any mode but 0 and 99)
constexpr int kViewUnchanged = 99; // the name is used unchanged

// Shows the file named by st.trap.fileName in the directory mode; returns at
// its end, on Q, or after 75 seconds without a key.
void viewTextFile(Station& st, int directoryMode);
// The same for a file name given here (it becomes st.trap.fileName).
void viewTextFile(Station& st, const std::string& fileName, int directoryMode);

// The name the viewer opens for a file name and directory mode: ".TXT"
// appended when the name has no "." among its last five characters, then
// "SYSTEM\" (mode 0) or "README\" (any mode but 99) in front.
std::string viewerPath(const std::string& fileName, int directoryMode);

}  // namespace zelt
