// The map list: which maps exist, the area each covers, and the choice of
// the most detailed map that holds the whole view.
#include "maps/MapList.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

double numberBeforeComma(std::string_view line) {
    const auto comma = line.find(',');
    return val(comma == std::string_view::npos ? line : line.substr(0, comma));
}

// Splits a list entry line "name, lat, lon, size[, comment]".
MapListEntry parseEntry(const std::string& line) {
    MapListEntry e;
    std::string_view rest(line);
    auto comma = rest.find(',');
    e.name = fit(rest.substr(0, comma == std::string_view::npos ? rest.size() : comma), 21);
    float* fields[3] = {&e.lat, &e.lon, &e.size};
    for (float* f : fields) {
        if (comma == std::string_view::npos) break;
        const auto next = rest.find(',', comma + 1);
        *f = static_cast<float>(val(rest.substr(
            comma + 1, next == std::string_view::npos ? std::string_view::npos : next - comma - 1)));
        comma = next;
    }
    return e;
}

// A missing list: without a map centre the station cannot run; otherwise
// the default list takes its place. A missing folder is only shown.
void mapListMissing(Station& st, int err) {
    Display& d = st.platform.display;
    if (err != doserr::kFileNotFound) {
        d.locate(12, 20);
        d.print("Can't find MAP or MAPS directory");
        st.platform.wait(2);
        return;
    }
    const bool centreUnset = roundHalfEven(st.settings.centreLat) == 0 &&
                             roundHalfEven(st.settings.centreLon) == 0;
    clearScreen(st);
    if (centreUnset) {
        const std::string message = "Can't run without " + rtrim(st.settings.mapListName) + " file!";
        d.print(message);
        std::cerr << message << '\n';
        throw EndProgram{1};
    }
    d.print("FILE NOT FOUND");
    const bool wasDefault = rtrim(st.settings.mapListName) == "MAPLIST.USA";
    st.settings.mapListName = "MAPLIST.USA";
    // Long enough to be read before the map is drawn over it.
    st.platform.wait(2);
    // With no list in use yet (start-up) there is no previous list to
    // keep: the default list is read instead.
    if (!st.maps.listLoaded && !wasDefault) loadMapList(st);
}

// The next line of the list; false at its end or on a read error.
bool nextLine(InFile& in, std::string& line) {
    if (in.eof()) return false;
    int err = 0;
    line = in.readLine(err);
    return err == 0;
}

// The head of the list: the default latitude, longitude and range, then a
// line whose comment may carry the SSID symbols ("!ZELT1<" and 15 symbols).
void readListHead(MapState& m, InFile& in) {
    std::string line;
    nextLine(in, line);
    m.listDefaultLat = static_cast<float>(numberBeforeComma(line));
    nextLine(in, line);
    m.listDefaultLon = static_cast<float>(numberBeforeComma(line));
    nextLine(in, line);
    m.listDefaultRange = static_cast<float>(powerOfTwoRange(numberBeforeComma(line)));
    line.clear();
    nextLine(in, line);
    const auto comma = line.find(',');
    if (comma == std::string::npos) return;
    const std::string_view comment = fromCol(line, static_cast<int>(comma) + 2);
    constexpr std::string_view kSsidMark = "!ZELT1<";
    if (comment.size() == 22 && comment.starts_with(kSsidMark))
        m.ssidSymbols = std::string(colsView(comment, 8, 22));
}

// The entries after the "* BEGIN *" line, into 1..; returns their number.
// Blank lines and "*" comments are skipped.
int readListEntries(MapState& m, InFile& in) {
    std::string line;
    while (nextLine(in, line)) {
        if (line == "* BEGIN *" || rtrim(line) == "* BEGIN *") break;
    }
    int count = 0;
    while (count < kMapListMax && nextLine(in, line)) {
        MapListEntry e = parseEntry(line);
        const unsigned char first = e.name.empty() ? 0 : static_cast<unsigned char>(e.name[0]);
        if (first > ' ' && first != '*') m.list[++count] = e;
    }
    return count;
}

void useListEntries(MapState& m, int count) {
    m.lastEntry = count;
    m.listLoaded = true;
    for (int i = count + 1; i <= kMapListMax; ++i) m.list[i] = MapListEntry{};
    m.listViewLat = m.listDefaultLat;
    m.listViewLon = m.listDefaultLon;
    m.listViewRange = m.listDefaultRange;
}

void tooManyMaps(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    d.locate(12, 25);
    d.print("Too many MAPS in MAPLIST.map file");
    d.locate(14, 16);
    d.print("Remove mapnames for maps you dont need from the file.");
    st.platform.wait(4);
}

// The cursor goes to the list's default place; the view too when none is
// set yet, otherwise the operator is told how to get there.
void toListDefault(Station& st) {
    MapState& m = st.maps;
    m.cursorLat = m.listDefaultLat;
    m.cursorLon = m.listDefaultLon;
    setCursor(st);

    const bool viewUnset =
        st.exec.mapViewUnset || (st.settings.centreLat == 0 && st.settings.centreLon == 0);
    if (viewUnset) {
        st.settings.centreLat = m.listDefaultLat;
        st.settings.centreLon = m.listDefaultLon;
        st.settings.range = m.listDefaultRange;
        st.exec.mapViewUnset = false;
    } else {
        offerListView(st);
    }
    st.settings.range = static_cast<float>(powerOfTwoRange(st.settings.range));
}

}  // namespace

void loadMapList(Station& st) {
    MapState& m = st.maps;
    const std::string path = "MAPLISTS\\" + rtrim(st.settings.mapListName);
    int count = 0;
    int err = 0;
    {
        TrappedFile named(st, path);
        InFile in;
        err = openTrapped(st, in, path);
        if (err == 0) {
            readListHead(m, in);
            count = readListEntries(m, in);
            in.close();
        }
    }
    if (err != 0) return mapListMissing(st, err);
    useListEntries(m, count);
    if (count >= 168) tooManyMaps(st);
    toListDefault(st);
}

void offerListView(Station& st) {
    MapState& m = st.maps;
    m.cursorLat = m.listDefaultLat;
    m.cursorLon = m.listDefaultLon;
    setCursor(st);
    showBottom(st, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
               14);
    m.listViewOffered = true;
}

bool takeOfferedListView(Station& st) {
    MapState& m = st.maps;
    if (!m.listViewOffered) return false;
    m.listViewOffered = false;
    m.cursorLat = m.listDefaultLat;
    m.cursorLon = m.listDefaultLon;
    st.settings.range = m.listDefaultRange;
    m.labelDetailRange = m.listDefaultRange;
    return true;
}

bool changeMapList(Station& st) {
    double value = 0;
    const std::string answer =
        askLine(st, "Using " + st.settings.mapListName + ".  Enter another (EAS,WES,SE,MID,CEN,etc)",
                value);
    if (answer.empty() || answer.size() > 3) return false;
    st.settings.mapListName = "MAPLIST." + fit(answer, 3);
    st.maps.listViewOffered = false;
    loadMapList(st);
    return st.maps.listViewOffered;
}

namespace {

// The map of the list entry covers the whole view.
bool coversView(const Station& st, const MapListEntry& e) {
    const double range = st.settings.range;
    return std::fabs(st.settings.centreLon - e.lon) * 45 * st.maps.cosCentreLat + range < e.size &&
           std::fabs(st.settings.centreLat - e.lat) * 60 + range < e.size;
}

}  // namespace

void chooseMap(Station& st) {
    MapState& m = st.maps;
    if (m.lockedSlot != -1) return;
    m.chosenEntry = 1;
    for (int i = 1; i <= m.lastEntry; ++i) {
        if (coversView(st, m.list[i])) {
            m.alternateEntry = m.chosenEntry;
            m.chosenEntry = i;
        }
    }
}

int nextCoveringEntry(const Station& st, int entry) {
    for (int i = std::min(entry, st.maps.lastEntry + 1) - 1; i >= 1; --i)
        if (coversView(st, st.maps.list[i])) return i;
    return entry > 1 ? 1 : 0;
}

}  // namespace zelt
