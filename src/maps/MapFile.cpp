// Map files and the three memory slots that hold them.
#include "maps/MapFile.h"

#include <algorithm>
#include <iostream>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "maps/MapList.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

// The value of a header or list line: the number before the first comma.
double lineValue(const std::string& line) {
    const auto comma = line.find(',');
    return val(comma == std::string::npos ? std::string_view(line)
                                          : std::string_view(line).substr(0, comma));
}

// The second number of a "x,y" line (0 when there is none).
double secondValue(const std::string& line) {
    const auto comma = line.find(',');
    if (comma == std::string::npos) return 0;
    return val(std::string_view(line).substr(comma + 1));
}

int16_t clamp16(long v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(v);
}

// Collects the point records of one file, keeping the first kMapPointsMax.
struct PointSink {
    MapSlot& slot;
    int count = 0;
    void add(long x, long y) {
        if (count >= kMapPointsMax) return;
        ++count;
        slot.x[count] = clamp16(x);
        slot.y[count] = clamp16(y);
    }
    // The attribute line's whole number; a value no attribute has (a number
    // beyond any integer, or none at all) is held to the table's range.
    void header(double attribute) { add(0, roundHalfEven(basicInt(attribute))); }
    void finish() {
        // A header with no vertex after it draws nothing; the table never ends on one.
        while (count > 0 && slot.x[count] == 0) --count;
        slot.pointCount = count;
    }
};

// One label line: text, latitude, longitude, size separated by commas. The
// text is read as a list item (leading blanks skipped, quotes removed).
bool parseLabel(const std::string& line, MapLabel& label) {
    if (rtrim(line).empty()) return false;
    std::string_view rest(line);
    std::string text;
    std::size_t p = 0;
    while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t')) ++p;
    if (p < rest.size() && rest[p] == '"') {
        const auto close = rest.find('"', p + 1);
        const auto stop = close == std::string_view::npos ? rest.size() : close;
        text = std::string(rest.substr(p + 1, stop - p - 1));
        p = rest.find(',', stop);
    } else {
        const auto comma = rest.find(',', p);
        text = rtrim(rest.substr(p, comma == std::string_view::npos ? rest.size() - p
                                                                     : comma - p));
        p = comma;
    }
    double values[3] = {0, 0, 0};
    for (double& v : values) {
        if (p == std::string_view::npos || p >= rest.size()) break;
        const auto next = rest.find(',', p + 1);
        v = val(rest.substr(p + 1, next == std::string_view::npos ? std::string_view::npos
                                                                  : next - p - 1));
        p = next;
    }
    label.text = fit(text, 12);
    label.lat = static_cast<float>(values[0]);
    label.lon = static_cast<float>(values[1]);
    label.size = static_cast<float>(values[2]);
    return true;
}

void readLabels(InFile& in, MapSlot& slot) {
    int count = 0;
    int err = 0;
    while (!in.eof()) {
        const std::string line = in.readLine(err);
        if (err != 0) break;
        if (count >= kMapLabelsMax) continue;  // the rest of the file is left out
        MapLabel label;
        if (parseLabel(line, label)) slot.labels[++count] = label;
    }
    slot.labelCount = count;
}

// Reads the next line, or returns false at the end of the file.
bool nextLine(InFile& in, std::string& line) {
    if (in.eof()) return false;
    int err = 0;
    line = in.readLine(err);
    return err == 0;
}

void readPlain(InFile& in, double yAspect, PointSink& sink) {
    std::string line;
    while (nextLine(in, line)) {
        const double x = lineValue(line);
        const double y = secondValue(line);
        if (x == 0) {
            std::string attribute;
            const bool have = nextLine(in, attribute);
            if (y == -1) return;  // the end marker; the labels follow its attribute
            if (!have) return;
            sink.header(lineValue(attribute));
        } else {
            sink.add(roundHalfEven(x), roundHalfEven(y * yAspect));
        }
    }
}

// A marker line of the compressed format (" 0,0" or " 0,-1") rather than a code.
bool isMarker(const std::string& line) {
    if (line.size() < 4) return false;
    const std::string t = ltrim(line);
    return t.size() >= 2 && t[0] == '0' && t[1] == ',';
}

void readCompressed(InFile& in, double yAspect, PointSink& sink) {
    std::string line;
    while (nextLine(in, line)) {
        if (isMarker(line)) {
            std::string attribute;
            const bool have = nextLine(in, attribute);
            if (secondValue(line) == -1 || !have) return;
            sink.header(lineValue(attribute));
        } else if (line.size() >= 3) {
            int x = 0, y = 0;
            decodeVertex(static_cast<unsigned char>(line[0]), static_cast<unsigned char>(line[1]),
                         static_cast<unsigned char>(line[2]), yAspect, x, y);
            sink.add(x, y);
        }
    }
}

void readLineFormat(InFile& in, double yAspect, PointSink& sink) {
    std::string line;
    while (nextLine(in, line)) {
        const auto comma = line.find(',');
        const double attribute = lineValue(line);
        if (attribute == -1) return;
        if (comma == std::string::npos && rtrim(line).empty()) continue;
        sink.header(attribute);
        if (comma == std::string::npos) continue;
        for (std::size_t p = comma + 1; p + 3 <= line.size(); p += 3) {
            int x = 0, y = 0;
            decodeVertex(static_cast<unsigned char>(line[p]),
                         static_cast<unsigned char>(line[p + 1]),
                         static_cast<unsigned char>(line[p + 2]), yAspect, x, y);
            sink.add(x, y);
        }
    }
}

}  // namespace

std::string mapFilePath(std::string_view name) {
    std::string path = rtrim(name);
    // No "." at or after the third character: the default extension.
    if (path.size() < 3 || instr(path, ".", 3) == 0) path += ".MAP";
    const bool drive = colChar(path, 2) == ':';
    const bool rooted = colChar(path, 1) == '\\';
    const bool parent = path.starts_with("..");
    if (!drive && !rooted && !parent) path = "MAPS\\" + path;
    return path;
}

void decodeVertex(unsigned char c1, unsigned char c2, unsigned char c3, double yAspect, int& x,
                  int& y) {
    const int a3 = c3;
    const int k = static_cast<int>(basicInt((a3 - 27) / 8.0));
    const int m = a3 - 8 * k - 27;
    x = 16 * c1 + k - 432;
    y = static_cast<int>(roundHalfEven((8 * c2 + m - 216) * yAspect));
}

// Header, body and labels of an open map file.
static void readMapBody(InFile& in, double yAspect, MapSlot& slot, std::string& format) {
    std::string header[8];
    for (auto& line : header) nextLine(in, line);
    slot.originLat = lineValue(header[0]);
    slot.originLon = lineValue(header[1]);
    slot.scale = lineValue(header[2]);
    format = header[7];
    PointSink sink{slot};
    if (format == "Compressed")
        readCompressed(in, yAspect, sink);
    else if (format == "LineFormat")
        readLineFormat(in, yAspect, sink);
    else
        readPlain(in, yAspect, sink);
    sink.finish();
    readLabels(in, slot);
    in.close();
}

int readMapFile(const DosFiles& files, std::string_view dosPath, double yAspect, MapSlot& slot,
                std::string& format) {
    InFile in;
    const int err = in.open(files, dosPath);
    if (err != 0) return err;
    readMapBody(in, yAspect, slot, format);
    return 0;
}

namespace {

// The vertices of a slot from one line height to another; the attribute
// records (x 0) keep their attribute.
void rescaleSlot(MapSlot& slot, double factor) {
    for (int i = 1; i <= slot.pointCount; ++i)
        if (slot.x[i] != 0) slot.y[i] = clamp16(roundHalfEven(slot.y[i] * factor));
}

}  // namespace

void refitHeldMaps(Station& st, double oldYAspect) {
    const double yAspect = st.exec.yAspect;
    if (yAspect == oldYAspect || oldYAspect == 0) return;
    for (MapSlot& slot : st.maps.slots) {
        if (slot.slotName.empty()) continue;
        MapSlot fresh = slot;
        std::string format;
        if (readMapFile(st.platform.files, mapFilePath(slot.slotName), yAspect, fresh, format) == 0)
            slot = fresh;
        else
            rescaleSlot(slot, yAspect / oldYAspect);
    }
}

namespace {

// The slot that holds the map of that name, or -1.
int slotHolding(const MapState& m, const std::string& name) {
    for (int s = 0; s < kMapSlots; ++s)
        if (!m.slots[s].slotName.empty() && m.slots[s].slotName == name) return s;
    return -1;
}

// The slot a new map goes into: the next one; with all three used, the
// least drawn one, and every slot's count starts again.
int slotToFill(MapState& m) {
    if (m.nextSlot > 2) {
        int least = 0;
        for (int s = 1; s < kMapSlots; ++s)
            if (m.slots[s].useCount < m.slots[least].useCount) least = s;
        m.nextSlot = least;
        for (auto& slot : m.slots) slot.useCount = 1;
    }
    return m.nextSlot;
}

// Reads the open map file into the slot, which becomes the current one.
void fillSlot(Station& st, InFile& in, const std::string& name, int target) {
    MapState& m = st.maps;
    m.anyMapLoaded = true;
    MapSlot& slot = m.slots[target];
    std::string format;
    const double useCount = slot.useCount;
    readMapBody(in, st.exec.yAspect, slot, format);
    slot.useCount = useCount;
    showBottom(st, "***  LOADING (" + rtrim(name) + ")  INTO RAM.  FORMAT is " + format, 12);
    slot.slotName = name;
    m.currentSlot = target;
    m.shownSlot = target;
    m.nextSlot = target + 1;
}

// A map that cannot be read: a missing file falls back to slot 0, a missing
// folder is shown.
void mapMissing(Station& st, int err) {
    if (err == doserr::kFileNotFound) {
        st.platform.wait(1);
        st.maps.currentSlot = 0;
        return;
    }
    Display& d = st.platform.display;
    d.locate(12, 20);
    d.print("Maps or MAPS directory not found!");
}

[[noreturn]] void noMapsAtAll(Station& st) {
    const std::string message = "Can't find MAPS!  Did you use PKUNZIP -d when you installed ZELT???";
    Display& d = st.platform.display;
    d.locate(14, 6);
    d.print(message);
    std::cerr << message << '\n';
    throw EndProgram{1};
}

}  // namespace

void ensureMapLoaded(Station& st) {
    MapState& m = st.maps;
    const int entry = std::clamp(m.chosenEntry, 0, kMapListMax);
    const std::string& name = m.list[entry].name;
    m.mapFileMissing = false;

    // Another map than the one shown takes its label detail from the current range.
    const int found = slotHolding(m, name);
    if ((found < 0 || found != m.shownSlot) && !m.overlapMode) m.labelDetailRange = st.settings.range;
    if (found >= 0) {
        m.currentSlot = found;
        m.shownSlot = found;
        return;
    }

    const int target = slotToFill(m);
    showBottom(st, "Spinning up disk...", 12);
    const std::string path = mapFilePath(name);
    {
        TrappedFile named(st, path);
        st.trap.location = "Loading map";
        InFile in;
        const int err = openTrapped(st, in, path);
        if (err == doserr::kFileNotFound && !m.anyMapLoaded) {
            // Nothing in memory to fall back on: the trap has noted the
            // missing file, and the next map of the list that covers the
            // view is tried; only a list without any map file ends.
            const int next = nextCoveringEntry(st, entry);
            if (next > 0) {
                st.platform.wait(1);
                m.chosenEntry = next;
                return ensureMapLoaded(st);
            }
        }
        m.mapFileMissing = err != 0;
        if (err != 0) mapMissing(st, err);
        else fillSlot(st, in, name, target);
    }
    if (!m.anyMapLoaded) noMapsAtAll(st);
}

}  // namespace zelt
