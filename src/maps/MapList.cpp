// The map list: which maps exist, the area each covers, and the choice of
// the most detailed map that holds the whole view.
#include "maps/MapList.h"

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
#include "platform/DosFiles.h"

namespace zelt {

namespace {

constexpr int kErrFileNotFound = 53;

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

}  // namespace

void loadMapList(Station& st) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    const std::string path = "MAPLISTS\\" + rtrim(st.settings.mapListName);
    st.trap.fileName = path;
    InFile in;
    const int err = in.open(st.platform.files, path);
    if (err != 0) {
        trapError(st, err);
        st.trap.fileName = "COMM";
        if (err == kErrFileNotFound) {
            const bool centreUnset = roundHalfEven(st.settings.centreLat) == 0 &&
                                     roundHalfEven(st.settings.centreLon) == 0;
            clearScreen(st);
            if (centreUnset) {
                const std::string message =
                    "Can't run without " + rtrim(st.settings.mapListName) + " file!";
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
            if (!m.listLoaded && !wasDefault) loadMapList(st);
        } else {
            d.locate(12, 20);
            d.print("Can't find MAP or MAPS directory");
            st.platform.wait(2);
        }
        return;
    }

    int lineErr = 0;
    auto next = [&](std::string& line) {
        if (in.eof()) return false;
        line = in.readLine(lineErr);
        return lineErr == 0;
    };
    std::string line;
    next(line);
    m.listDefaultLat = static_cast<float>(numberBeforeComma(line));
    next(line);
    m.listDefaultLon = static_cast<float>(numberBeforeComma(line));
    next(line);
    m.listDefaultRange = static_cast<float>(powerOfTwoRange(numberBeforeComma(line)));
    line.clear();
    next(line);
    {
        const auto comma = line.find(',');
        if (comma != std::string::npos) {
            const std::string comment = line.substr(comma + 1);
            if (comment.size() == 22 && comment.rfind("!ZELT1<", 0) == 0)
                m.ssidSymbols = comment.substr(7, 15);
        }
    }
    while (next(line)) {
        if (line == "* BEGIN *" || rtrim(line) == "* BEGIN *") break;
    }
    int count = 0;
    while (count < kMapListMax && next(line)) {
        MapListEntry e = parseEntry(line);
        const unsigned char first = e.name.empty() ? 0 : static_cast<unsigned char>(e.name[0]);
        if (first > ' ' && first != '*') m.list[++count] = e;
    }
    in.close();
    st.trap.fileName = "COMM";
    m.lastEntry = count;
    m.listLoaded = true;
    for (int i = count + 1; i <= kMapListMax; ++i) m.list[i] = MapListEntry{};
    m.listViewLat = m.listDefaultLat;
    m.listViewLon = m.listDefaultLon;
    m.listViewRange = m.listDefaultRange;

    if (count >= 168) {
        clearScreen(st);
        d.locate(12, 25);
        d.print("Too many MAPS in MAPLIST.map file");
        d.locate(14, 16);
        d.print("Remove mapnames for maps you dont need from the file.");
        st.platform.wait(4);
    }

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
        showBottom(st,
                   " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
                   14);
    }
    st.settings.range = static_cast<float>(powerOfTwoRange(st.settings.range));
}

void changeMapList(Station& st) {
    double value = 0;
    const std::string answer =
        askLine(st, "Using " + st.settings.mapListName + ".  Enter another (EAS,WES,SE,MID,CEN,etc)",
                value);
    if (answer.empty() || answer.size() > 3) return;
    st.settings.mapListName = "MAPLIST." + fit(answer, 3);
    loadMapList(st);
}

void chooseMap(Station& st) {
    MapState& m = st.maps;
    if (m.lockedSlot != -1) return;
    const double cLat = st.settings.centreLat;
    const double cLon = st.settings.centreLon;
    const double range = st.settings.range;
    m.chosenEntry = 1;
    for (int i = 1; i <= m.lastEntry; ++i) {
        const MapListEntry& e = m.list[i];
        if (std::fabs(cLon - e.lon) * 45 * m.cosCentreLat + range < e.size &&
            std::fabs(cLat - e.lat) * 60 + range < e.size) {
            m.alternateEntry = m.chosenEntry;
            m.chosenEntry = i;
        }
    }
}

}  // namespace zelt
