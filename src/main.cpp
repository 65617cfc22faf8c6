// Program entry: parses the command line, builds the front end (the window or
// headless) and the platform over it, and runs the station until it ends.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "core/Station.h"
#include "exec/Startup.h"
#include "files/BackupRecords.h"
#include "frontend/CommandLine.h"
#include "frontend/FrontEnd.h"
#include "frontend/StationDir.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"
#include "platform/SystemClock.h"

namespace fs = std::filesystem;

namespace {

// zelt --init DIR: makes the station directory and ends.
int initCommand(const std::string& dir) {
    using namespace zelt;
    StationDirResult r = initStationDirectory(findStationTemplate(runningProgram()), dir);
    if (!r.ok) {
        std::cerr << "zelt: " << r.error << "\n";
        return 1;
    }
    if (r.made)
        std::cout << "zelt: made the station directory " << r.dir.string() << "\n";
    else
        std::cout << "zelt: added " << r.added << " files of the template to "
                  << r.dir.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zelt;
    CommandLineResult parsed = parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::cerr << "zelt: " << parsed.error << " (zelt --help lists the options)\n";
        return 2;
    }
    const CommandLine& o = parsed.options;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
    if (o.version) {
        std::cout << versionText();
        return 0;
    }

    if (!o.init.empty()) return initCommand(o.init);

    std::error_code ec;
    const fs::path startDir = fs::current_path(ec);
    StationDirResult where = chooseStationDirectory(o.dir, startDir, processEnvironment());
    if (!where.ok) {
        std::cerr << "zelt: " << where.error << "\n";
        return 1;
    }

    FrontEndOptions frontOptions;
    frontOptions.snapshotDir = fs::absolute(o.snapshotDir.empty() ? "snapshots" : o.snapshotDir, ec);
    frontOptions.snapshotAtExit = o.headless || !o.snapshotDir.empty();
    frontOptions.inputFd = 0;
    if (frontOptions.snapshotAtExit) {
        fs::create_directories(frontOptions.snapshotDir, ec);
        if (!fs::is_directory(frontOptions.snapshotDir, ec)) {
            std::cerr << "zelt: cannot make the snapshot directory "
                      << frontOptions.snapshotDir.string() << "\n";
            return 1;
        }
    }
    // The user's own station directory is made on its first start, once
    // the command line has proved good.
    if (where.mustMake) {
        where = initStationDirectory(findStationTemplate(runningProgram()), where.dir);
        if (!where.ok) {
            std::cerr << "zelt: " << where.error << "\n";
            return 1;
        }
        std::cerr << "zelt: made the station directory " << where.dir.string() << "\n";
    }
    fs::path dir = fs::absolute(where.dir, ec);

    // The station runs in its directory, so that the shell of FILE, DOS and a
    // printer command start there, as they did from the DOS working directory.
    fs::current_path(dir, ec);

    Display display;
    SerialPorts ports;
    ports.loadPortMap(dir);
    for (const auto& [number, device] : o.ports) {
        // A device named relative to where zelt was started (./ttyTNC) keeps
        // naming that file once the station runs in its own directory.
        bool relativePath = device.find('/') != std::string::npos && device[0] != '/' &&
                            device.rfind("tcp:", 0) != 0 && device.rfind("TCP:", 0) != 0;
        ports.overridePort(number, relativePath ? (startDir / device).lexically_normal().string()
                                                : device);
    }
    DosFiles files(dir);
    Printer printer(dir, o.printer);
    SystemClock clock;

    std::string error;
    std::unique_ptr<FrontEnd> front =
        o.headless ? makeHeadlessFrontEnd(display, ports, frontOptions, error)
                   : makeWindowFrontEnd(display, ports, frontOptions, error);
    if (!front) {
        std::cerr << "zelt: " << error << "\n";
        return 1;
    }

    Platform platform{display,         front->keyboard(), front->mouse(), clock,
                      front->speaker(), ports,            files,          printer,
                      front->pump()};
    Station st(platform);
    // Beside each snapshot the station's tables, in the backup file's records,
    // as NNNN.bk (renamed into place whole, like the picture and the text).
    front->snapshots().setExtraWriter([&st](const std::string& base) {
        const std::string part = base + ".bk.part";
        writeSnapshotTables(st, part);
        std::error_code err;
        if (fs::exists(part, err)) fs::rename(part, base + ".bk", err);
    });
    int status = 1;
    try {
        status = startUp(st, o.dosCommandLine);
    } catch (const std::exception& e) {
        std::cerr << "zelt: " << e.what() << "\n";
        status = 1;
    }
    front->finish();
    return status;
}
