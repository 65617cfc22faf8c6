#include "frontend/StationDir.h"

#include <unistd.h>

#include "platform/DosFiles.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace zelt {

namespace fs = std::filesystem;

// The template's place relative to the program's folder, and the bundled
// station directory of the source tree (both set by the build).
#ifndef ZELT_TEMPLATE_FROM_BIN
#define ZELT_TEMPLATE_FROM_BIN "../share/zelt/station"
#endif
#ifndef ZELT_SOURCE_TEMPLATE
#define ZELT_SOURCE_TEMPLATE ""
#endif

namespace {

bool sameNameAnyCase(const std::string& name, const std::string& upper) {
    if (name.size() != upper.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != upper[i]) return false;
    return true;
}

bool startsAnyCase(const std::string& name, const std::string& upper) {
    return name.size() >= upper.size() && sameNameAnyCase(name.substr(0, upper.size()), upper);
}

// Files of the template that a new station does not take: the settings file
// (so the first-run set-up runs) and the empty markers that keep folders in
// the source tree.
bool leftOutOfNewStation(const fs::path& relative) {
    const std::string name = relative.filename().string();
    if (name == ".keep") return true;
    return !relative.has_parent_path() && startsAnyCase(name, "CFIG");
}

bool isEmptyDirectory(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && fs::is_empty(dir, ec) && !ec;
}

// Copies the template's folders and files that `dir` lacks; counts the files.
// Names are matched as the station matches them, without regard to case, so
// a "system" folder already there takes the template's SYSTEM files.
bool copyMissing(const fs::path& templateDir, const fs::path& dir, int& added,
                 std::string& error) {
    const DosFiles station(dir);
    std::error_code ec;
    fs::recursive_directory_iterator it(templateDir, ec), end;
    if (ec) {
        error = "cannot read the station template " + templateDir.string() + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path relative = it->path().lexically_relative(templateDir);
        if (leftOutOfNewStation(relative)) continue;
        const fs::path target = station.resolve(relative.generic_string());
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file(ec) && !fs::exists(target, ec)) {
            fs::copy_file(it->path(), target, ec);
            // The station rewrites its files: a copy of a read-only
            // template file stays writable by its owner.
            if (!ec) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
            if (!ec) ++added;
        }
        if (ec) {
            error = "cannot copy " + it->path().string() + " to " + target.string() + ": " +
                    ec.message();
            return false;
        }
    }
    if (ec) {
        error = "cannot read the station template " + templateDir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// A new directory: the copy goes under a temporary name beside it and is
// renamed into place whole.
StationDirResult makeNew(const fs::path& templateDir, const fs::path& dir) {
    StationDirResult r;
    r.dir = dir;
    std::error_code ec;
    const fs::path parent = dir.parent_path();
    fs::create_directories(parent, ec);
    const fs::path temporary =
        parent / ("." + dir.filename().string() + ".new-" + std::to_string(::getpid()));
    fs::remove_all(temporary, ec);
    if (!fs::create_directory(temporary, ec)) {
        r.error = "cannot make the station directory " + dir.string() + ": " +
                  (ec ? ec.message() : std::string("it is in the way"));
        return r;
    }
    if (!copyMissing(templateDir, temporary, r.added, r.error)) {
        fs::remove_all(temporary, ec);
        return r;
    }
    fs::rename(temporary, dir, ec);
    if (ec) {
        fs::remove_all(temporary, ec);
        // Another start made it at the same moment: that one is used.
        if (isStationDirectory(dir)) {
            r.ok = true;
            r.added = 0;
            return r;
        }
        r.error = "cannot make the station directory " + dir.string();
        return r;
    }
    r.ok = r.made = true;
    return r;
}

}  // namespace

StationEnvironment processEnvironment() {
    StationEnvironment env;
    if (const char* v = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = v;
    if (const char* v = std::getenv("HOME")) env.home = v;
    return env;
}

bool isStationDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (sameNameAnyCase(it->path().filename().string(), "SYSTEM") && it->is_directory(ec))
            return true;
    return false;
}

fs::path userStationDirectory(const StationEnvironment& env) {
    if (!env.xdgDataHome.empty() && env.xdgDataHome[0] == '/')
        return fs::path(env.xdgDataHome) / "zelt";
    if (!env.home.empty() && env.home[0] == '/')
        return fs::path(env.home) / ".local" / "share" / "zelt";
    return {};
}

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path findStationTemplate(const fs::path& program) {
    if (!program.empty()) {
        fs::path installed = (program.parent_path() / ZELT_TEMPLATE_FROM_BIN).lexically_normal();
        if (isStationDirectory(installed)) return installed;
    }
    const fs::path source = ZELT_SOURCE_TEMPLATE;
    if (!source.empty() && isStationDirectory(source)) return source;
    return {};
}

StationDirResult initStationDirectory(const fs::path& templateDir, const fs::path& dir) {
    StationDirResult r;
    r.dir = dir;
    if (templateDir.empty() || !isStationDirectory(templateDir)) {
        r.error = "the station template (share/zelt/station) is not installed";
        return r;
    }
    std::error_code ec;
    if (!fs::exists(dir, ec)) return makeNew(templateDir, dir);
    if (!fs::is_directory(dir, ec)) {
        r.error = dir.string() + " is not a directory";
        return r;
    }
    if (!isEmptyDirectory(dir) && !isStationDirectory(dir)) {
        r.error = dir.string() + " is neither empty nor a station directory (no SYSTEM folder)";
        return r;
    }
    r.made = isEmptyDirectory(dir);
    r.ok = copyMissing(templateDir, dir, r.added, r.error);
    return r;
}

StationDirResult chooseStationDirectory(const std::string& dirOption, const fs::path& currentDir,
                                        const StationEnvironment& env) {
    StationDirResult r;
    std::error_code ec;
    if (!dirOption.empty()) {
        r.dir = dirOption;
        r.ok = fs::is_directory(r.dir, ec);
        if (!r.ok) r.error = "the station directory " + r.dir.string() + " does not exist";
        return r;
    }
    r.ok = true;
    if (isStationDirectory(currentDir)) {
        r.dir = currentDir;
        return r;
    }
    r.dir = userStationDirectory(env);
    if (r.dir.empty()) {
        r.ok = false;
        r.error = "no station directory: give --dir DIR (neither XDG_DATA_HOME nor HOME is set)";
        return r;
    }
    // First start (or a directory left empty): made from the template.
    r.mustMake = !isStationDirectory(r.dir);
    return r;
}

}  // namespace zelt
