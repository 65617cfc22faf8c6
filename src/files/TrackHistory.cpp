/*
 * Saves lists of text lines to files so that a second save under the same name extends the first
 * instead of losing it. HstSave names the file from the local time stamp and hands the buffered
 * track records to saveLinesFile, which reads any earlier file of that name, reopens it through
 * openSaveFile as a replacement, and writes the old text followed by the new lines. Error numbers
 * come back as return values, and a failed save also leaves a red note on the prompt line.
 */
#include "files/TrackHistory.h"

#include <algorithm>
#include <limits>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

// A red note on the prompt line when a file could not be written.
void writeFailed(Station& st, const std::string& name, int err) {
    std::string why = err == doserr::kDiskFull       ? "disk full"
                      : err == doserr::kPathNotFound ? "no such folder"
                      : err == doserr::kBadFileName  ? "bad name"
                                                     : "error" + strNum(err);
    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.locate(g.promptRow, 1);
    d.print(fit(" NOT SAVED: " + name + "  (" + why + ")", 80));
    d.line(g.prompt.x1, g.prompt.y1, g.prompt.x2, g.prompt.y2, 12, LineForm::Box);
}

// The lines of a file's text, without their ends.
std::vector<std::string> textLines(std::string_view text) {
    // CR LF counts as one line end, and a lone CR or LF also ends a line. "a\r\n\r\nb" gives "a",
    // "" and "b", while a line end at the very end of the text adds no empty line.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return out;
}

// How many of the lines to write the file's text already ends with.
std::size_t linesHeld(std::string_view earlier, const std::vector<std::string>& written) {
    const std::vector<std::string> held = textLines(earlier);
    // The longest overlap is tried first, so repeated lines cannot stop the search at a shorter
    // match. With A B C held and B C D to write, k = 3 fails and k = 2 matches B C, leaving only D
    // to add.
    for (std::size_t k = std::min(held.size(), written.size()); k > 0; --k) {
        if (std::equal(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(k),
                       held.end() - static_cast<std::ptrdiff_t>(k)))
            return k;
    }
    return 0;
}

}  // namespace

std::string fileText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, codes above 127 would be negative and pass the test for below 32;
        // the cast keeps them from being blanked.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return out;
}

int saveLinesFile(Station& st, const std::string& name, const std::vector<std::string>& lines,
                  int column, SameMinute sameMinute) {
    Display& d = st.platform.display;
    d.locate(st.exec.geo.promptRow, column);
    d.print(" Saving " + name);

    // A history saved during other file work leaves that file's name to the trap.
    TrappedFile named(st, name, TrappedFile::After::Previous);
    // What an earlier save of the same minute wrote stays at the front.
    std::string earlier;
    {
        InFile old;
        if (st.platform.files.exists(name) &&
            old.open(st.platform.files, name, InFile::CtrlZ::Kept) == 0) {
            earlier = old.readBytes(std::numeric_limits<std::size_t>::max());
            old.close();
            // Without a closing line end here, the first added line would run on from the old
            // file's last one.
            if (!earlier.empty() && earlier.back() != '\n' && earlier.back() != '\r')
                earlier += "\r\n";
        }
    }

    OutFile out;
    int err = openSaveFile(st, out, name);
    if (err != 0) {
        writeFailed(st, name, err);
        return err;
    }
    std::vector<std::string> written;
    written.reserve(lines.size());
    // Lines are put in their file form before linesHeld compares them, since the earlier text was
    // stored without trailing blanks and control characters.
    for (const std::string& line : lines) written.push_back(rtrim(fileText(line)));
    const std::size_t skip = sameMinute == SameMinute::AddNew ? linesHeld(earlier, written) : 0;
    // Opening for output replaces the file, so the earlier text has to be written again ahead of
    // the new lines.
    out.write(earlier);
    for (std::size_t i = skip; i < written.size(); ++i) out.writeLine(written[i]);
    err = out.close();
    if (err != 0) {
        st.trap.code = err;
        writeFailed(st, name, err);
    }
    return err;
}

int openSaveFile(Station& st, OutFile& out, const std::string& name) {
    const auto toTrap = [](int err) {
        return err == doserr::kDeviceIo || err == doserr::kBadFileName ||
               err == doserr::kPathNotFound;
    };
    return retryTrapped(st, [&] { return out.open(st.platform.files, name); }, toTrap);
}

void HstSave(Station& st) { HstSave(st, false); }

void HstSave(Station& st, bool force) {
    StationTables& t = st.tables;
    if (t.trackCount < 1) return;
    if (force || st.settings.logEnabled != 0) {
        makeTimeStamps(st);
        // The count is capped at the array's size so that the copy cannot run past the end of the
        // track table.
        const int n = std::min(t.trackCount, kTrackRecords);
        std::vector<std::string> lines(t.track.begin(), t.track.begin() + n);
        saveLinesFile(st, "HSTS\\TK" + left(st.exec.localStamp, 6) + ".HST", lines, 25);
    }
    // The count is reset even with the LOG switch off, so the buffer starts afresh either way.
    t.trackCount = 0;
    toneSignal(st, kToneNotice);
}

}  // namespace zelt
