// mapmake: makes the station's map files and map lists from geographic data.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Extras.h"
#include "MapFile.h"
#include "MapList.h"
#include "Preview.h"
#include "Recipe.h"
#include "Sources.h"

using namespace mapmake;
namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage:\n"
    "  mapmake build RECIPE.json [--data DIR] [--out STATIONDIR] [--only NAME]... [--quiet]\n"
    "      make the maps of a recipe (into STATIONDIR/MAPS) and its map list\n"
    "      (into STATIONDIR/MAPLISTS); without a list the entries are printed\n"
    "  mapmake check STATIONDIR MAPLIST.XXX\n"
    "      load every map the list names, as the station would, and report\n"
    "  mapmake preview STATIONDIR MAPLIST.XXX --lat LAT --lon LON --range NM --png OUT.png\n"
    "                 [--map NAME] [--font PSF]\n"
    "      draw the map the station would choose for that view (east-positive LON)\n"
    "  mapmake capgrid TABLE OUT.dat\n"
    "  mapmake dxcalls TABLE CITIES.csv OUT.dat\n";

std::string readFileOrThrow(const std::string& p) { return readWholeFile(p); }

void writeFileOrThrow(const std::string& p, const std::string& bytes) {
    // A bare file name has an empty parent path, for which there is no directory to create.
    if (fs::path(p).has_parent_path()) fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    // A file that could not be opened leaves the stream in a failed state, so this test after the
    // output reports that case too.
    if (!out) throw InputError(p + ": cannot write");
}

// The station finds files case-insensitively: so does the check.
std::string findFile(const fs::path& dir, const std::string& rel) {
    // Walks down from dir one path part at a time. Both slash styles separate parts and empty
    // parts are dropped, so doubled slashes do no harm. Returns "" as soon as one part has no
    // match.
    fs::path cur = dir;
    std::string part;
    std::vector<std::string> parts;
    for (char c : rel) {
        if (c == '/' || c == '\\') { if (!part.empty()) parts.push_back(part); part.clear(); }
        else part += c;
    }
    if (!part.empty()) parts.push_back(part);
    for (auto& p : parts) {
        // An exact match wins over one that differs in case. If there are only several inexact
        // matches, the first one the directory listing delivers is taken, and that order is not
        // fixed.
        fs::path exact = cur / p;
        if (fs::exists(exact)) { cur = exact; continue; }
        bool found = false;
        if (fs::is_directory(cur))
            for (auto& e : fs::directory_iterator(cur)) {
                std::string n = e.path().filename().string();
                // The lengths must be compared first, because this form of std::equal reads as
                // many characters from p as n has.
                if (n.size() == p.size() && std::equal(n.begin(), n.end(), p.begin(), [](char a, char b) {
                        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
                    })) { cur = e.path(); found = true; break; }
            }
        if (!found) return "";
    }
    return cur.string();
}

int cmdBuild(std::vector<std::string> args) {
    BuildOptions opt;
    std::string recipe;
    for (size_t i = 0; i < args.size(); ++i) {
        // Captures i by reference and moves it on, so the loop does not see the value again as an
        // argument of its own. The check comes before the step, so the message still names the
        // option.
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) throw InputError(args[i] + " needs a value");
            return args[++i];
        };
        if (args[i] == "--data") opt.dataDir = next();
        else if (args[i] == "--out") opt.outDir = next();
        else if (args[i] == "--only") opt.only.push_back(next());
        else if (args[i] == "--quiet") opt.quiet = true;
        else if (recipe.empty() && args[i].rfind("--", 0) != 0) recipe = args[i];
        else throw InputError("unknown option " + args[i]);
    }
    if (recipe.empty()) throw InputError("build needs a recipe file");
    auto rep = runRecipeFile(recipe, opt);
    int built = 0, maxRec = 0, maxLab = 0;
    long long recs = 0, labs = 0;
    for (auto& m : rep.maps) {
        // Maps that were not made are left out, so the averages and maxima describe only the maps
        // built in this run.
        if (!m.built) continue;
        ++built;
        recs += m.records;
        labs += m.labels;
        maxRec = std::max(maxRec, m.records);
        maxLab = std::max(maxLab, m.labels);
    }
    if (!opt.quiet) {
        std::cerr << "mapmake: " << built << " maps made";
        // The test on built also guards the divisions, as a run may make no map. The averages are
        // whole numbers, rounded down: 3001 records in 2 maps show as 1500.
        if (built) std::cerr << ", records " << recs / built << " on average (most " << maxRec << "), labels "
                             << labs / built << " on average (most " << maxLab << ")";
        std::cerr << "\n";
        // The list is dereferenced on the strength of listFile alone, so whoever fills the report
        // must set both together.
        if (!rep.listFile.empty()) std::cerr << "mapmake: wrote " << rep.listFile << " with " << rep.list->entries.size() << " maps\n";
    }
    return 0;
}

// Reports on every entry and returns 1 if any is missing, unreadable or too big, so a script can
// test the result. A list that cannot be found or read is thrown to main instead.
int cmdCheck(const std::vector<std::string>& args) {
    if (args.size() != 2) throw InputError("check needs STATIONDIR and the list name");
    fs::path dir = args[0];
    std::string listPath = findFile(dir, "MAPLISTS/" + args[1]);
    if (listPath.empty()) throw InputError("no MAPLISTS/" + args[1] + " in " + dir.string());
    MapList list = readMapList(readFileOrThrow(listPath));
    int bad = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        auto& e = list.entries[i];
        std::string p = findFile(dir, mapPathOf(e.name));
        if (p.empty()) { std::cout << e.name << ": MISSING\n"; ++bad; continue; }
        // The try sits inside the loop so that one unreadable map is counted and the remaining
        // entries are still checked.
        try {
            MapFileData m = readMapFile(readFileOrThrow(p));
            // Both limits are inclusive: 3000 records with 199 labels pass, while 3001 records or
            // 200 labels are marked TOO BIG.
            bool ok = m.storedRecords() <= 3000 && m.labels.size() <= 199;
            std::cout << (i + 1) << " " << e.name << ": " << m.storedRecords() << " records, " << m.labels.size()
                      << " labels, size " << e.size << (ok ? "" : "  TOO BIG") << "\n";
            if (!ok) ++bad;
        } catch (const std::exception& ex) {
            std::cout << e.name << ": " << ex.what() << "\n";
            ++bad;
        }
    }
    std::cout << list.entries.size() << " maps, " << bad << " with problems\n";
    return bad ? 1 : 0;
}

int cmdPreview(const std::vector<std::string>& args) {
    if (args.size() < 2) throw InputError("preview needs STATIONDIR and the list name");
    PreviewView v;
    std::string png, mapName, font = "/usr/share/consolefonts/Uni2-VGA14.psf.gz";
    // Separate flags record what was given, since 0 is a usable latitude or longitude and cannot
    // stand for "not set".
    bool haveLat = false, haveLon = false, haveRange = false;
    for (size_t i = 2; i < args.size(); ++i) {
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) throw InputError(args[i] + " needs a value");
            return args[++i];
        };
        if (args[i] == "--lat") { v.lat = std::stod(next()); haveLat = true; }
        else if (args[i] == "--lon") { v.lonW = -std::stod(next()); haveLon = true; }
        else if (args[i] == "--range") { v.range = std::stod(next()); haveRange = true; }
        else if (args[i] == "--png") png = next();
        else if (args[i] == "--map") mapName = next();
        else if (args[i] == "--font") font = next();
        else if (args[i] == "--detail") v.labelDetailRange = std::stod(next());
        else throw InputError("unknown option " + args[i]);
    }
    fs::path dir = args[0];
    std::string listPath = findFile(dir, "MAPLISTS/" + args[1]);
    if (listPath.empty()) throw InputError("no MAPLISTS/" + args[1] + " in " + dir.string());
    MapList list = readMapList(readFileOrThrow(listPath));
    // Must come before the entry is chosen, because the name is then looked up by index in
    // entries.
    if (list.entries.empty()) throw InputError("the list names no map");
    // The list supplies whatever part of the view was not given, which is why this waits until the
    // list is loaded. Each value is filled in on its own, so --range alone keeps the list's
    // centre.
    if (!haveLat) v.lat = list.lat;
    if (!haveLon) v.lonW = list.lonW;
    if (!haveRange) v.range = list.range;
    if (png.empty()) throw InputError("preview needs --png OUT.png");
    int chosen = chooseEntry(list, v.lat, v.lonW, v.range);
    // Entry numbers count from 1, so entry 1 is entries[0]. A name given with --map replaces the
    // choice and is looked up directly as a file, whether or not the list contains it.
    std::string name = mapName.empty() ? list.entries[static_cast<size_t>(chosen - 1)].name : mapName;
    std::string p = findFile(dir, mapPathOf(name));
    if (p.empty()) throw InputError("no map file for " + name);
    MapFileData m = readMapFile(readFileOrThrow(p));
    Screen s;
    s.loadFont(font);
    int labels = drawMap(s, m, v);
    // The range is cut to a whole number for display only: 62.5 shows as 62, while the map is
    // drawn with the full value.
    std::string status = name + "  range " + std::to_string(static_cast<int>(v.range));
    // Written after drawMap so that the map cannot paint over it.
    s.text(25, 1, status, 15);
    if (!s.writePng(png)) throw InputError(png + ": cannot write");
    std::cout << name << " (entry " << chosen << "), " << labels << " labels drawn\n";
    return 0;
}

}  // namespace

// Exit status 0 means success, 1 a failed command or a check that found problems, and 2 a missing
// or unknown command. Usage text asked for goes to standard output; after an unknown command it
// goes to standard error.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    std::string cmd = args[0];
    // The commands receive only their own arguments, so their counts and positions start after the
    // command word.
    args.erase(args.begin());
    // Every command reports failure by throwing. All errors derived from std::exception, including
    // those of std::stod and the filesystem library, end here as one message line and status 1.
    try {
        if (cmd == "build") return cmdBuild(args);
        if (cmd == "check") return cmdCheck(args);
        if (cmd == "preview") return cmdPreview(args);
        if (cmd == "capgrid") {
            if (args.size() != 2) throw InputError("capgrid needs TABLE and OUT");
            auto grids = parseCapGridTable(readFileOrThrow(args[0]));
            if (grids.size() != 37) std::cerr << "mapmake: note: the station reads 37 CAP grid records, the table has " << grids.size() << "\n";
            // The empty test must stand first, since it protects grids[0]. Both notes are only
            // warnings: the file is written all the same.
            if (grids.empty() || grids[0].name.rfind("ALB", 0) != 0)
                std::cerr << "mapmake: note: the station reads the file again until record 0 begins with ALB\n";
            writeFileOrThrow(args[1], capGridFile(grids));
            return 0;
        }
        if (cmd == "dxcalls") {
            if (args.size() != 3) throw InputError("dxcalls needs TABLE, CITIES.csv and OUT");
            // Both inputs are read and resolved before the output is opened, so a bad table or
            // city list leaves an existing OUT file as it was.
            auto calls = resolveDxTable(readFileOrThrow(args[0]), loadCities(args[1]));
            writeFileOrThrow(args[2], dxCallsFile(calls));
            return 0;
        }
        std::cerr << "mapmake: unknown command " << cmd << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "mapmake: " << e.what() << "\n";
        return 1;
    }
}
