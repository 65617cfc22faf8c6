/*
 * Turns the program's arguments into a CommandLineResult and supplies the help and version texts.
 * The argc/argv form converts its arguments to strings and passes them to the vector form, which
 * walks them once from left to right, filling the options as it goes. The first argument it cannot
 * accept ends the walk with ok false and a one-line reason. Nothing is opened or checked on disk
 * here; directories, devices and commands are only recorded as text.
 */
#include "frontend/CommandLine.h"

#include <cctype>

namespace zelt {

#ifndef ZELT_VERSION
// Applies only when the build has not defined the version itself. It must stay a string literal,
// because versionText joins it to its neighbours at compile time.
#define ZELT_VERSION "0.1.0"
#endif
// The source revision, written by the build into the generated folder.
#if __has_include("zelt_revision.h")
#include "zelt_revision.h"
#endif
#ifndef ZELT_REVISION
// The fallback comes after the generated header so that a revision defined there, or by the build,
// takes precedence.
#define ZELT_REVISION "unknown"
#endif

namespace {

bool parsePort(const std::string& value, int& number, std::string& device) {
    // The split is at the first "=", so the device part may hold further "=" signs.
    // "com2:=/dev/ttyS0" gives the name "com2:", which loses its colon, then the number 2 and the
    // device "/dev/ttyS0".
    auto eq = value.find('=');
    if (eq == std::string::npos) return false;
    std::string name = value.substr(0, eq);
    device = value.substr(eq + 1);
    if (!name.empty() && name.back() == ':') name.pop_back();
    if (name.size() != 4 || device.empty()) return false;
    // Letter case does not matter. The casts are needed because toupper is undefined for negative
    // values other than EOF.
    if (std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M')
        return false;
    if (name[3] < '1' || name[3] > '4') return false;
    // The range test before this guarantees a digit from 1 to 4. The number is set only on
    // success, whereas device may already have been changed when false is returned.
    number = name[3] - '0';
    return true;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    // The result carries the options gathered before the failure as well, so a caller has to look
    // at ok before using them.
    auto fail = [&](std::string why) {
        r.ok = false;
        r.error = std::move(why);
        return r;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is not an option and is then refused for lacking the "/". After "--" the same
        // test applies to everything that follows, so "-- --dir" is an error and not a switch.
        bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!isOption) {
            // The DOS command tail: only "/" switches belong there.
            if (a.empty() || a[0] != '/')
                return fail("unexpected argument '" + a +
                            "' (a configuration switch starts with /, as in /GPS)");
            // The blank goes only between switches: "/HF" and "/b" become "/HF /b", with none in
            // front.
            if (!o.dosCommandLine.empty()) o.dosCommandLine += ' ';
            o.dosCommandLine += a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = a;
        std::string value;
        bool hasValue = false;
        // Only names starting with "--" are split, so "-h=x" stays whole and ends as an unknown
        // option. Splitting at the first "=" turns "--port=COM1=/dev/ttyS0" into the name "--port"
        // and the value "COM1=/dev/ttyS0".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        auto needValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            // Advancing the loop's own index keeps the value from being read again as an argument.
            // The next argument is taken whatever it looks like, even when it starts with "-".
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target) -> bool {
            // A switch given a value, such as "--headless=no", is refused instead of being turned
            // on.
            if (hasValue) return false;
            target = true;
            return true;
        };
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this option, so a bad argument later in the line still makes
            // the whole result a failure.
            if (!flag(o.help)) return fail("option " + name + " takes no value");
        } else if (name == "--version") {
            if (!flag(o.version)) return fail("option " + name + " takes no value");
        } else if (name == "--headless") {
            if (!flag(o.headless)) return fail("option " + name + " takes no value");
        } else if (name == "--dir") {
            if (!needValue()) return fail("option --dir needs a directory");
            // "--dir=" counts as having a value, so the empty text needs its own test.
            if (value.empty()) return fail("option --dir needs a directory");
            // A repeated option overwrites the earlier value; the ports are the exception and add
            // up.
            o.dir = value;
        } else if (name == "--init") {
            if (!needValue() || value.empty()) return fail("option --init needs a directory");
            o.init = value;
        } else if (name == "--snapshot-dir") {
            if (!needValue() || value.empty())
                return fail("option --snapshot-dir needs a directory");
            o.snapshotDir = value;
        } else if (name == "--printer") {
            if (!needValue() || value.empty()) return fail("option --printer needs a command");
            o.printer = value;
        } else if (name == "--port") {
            if (!needValue()) return fail("option --port needs COMn=DEVICE");
            int n = 0;
            std::string device;
            if (!parsePort(value, n, device))
                return fail("bad --port '" + value + "' (expected COMn=DEVICE with n from 1 to 4)");
            // The number is not checked for duplicates: two entries for COM1 both stay in the
            // list, in the order given.
            o.ports.emplace_back(n, device);
        } else {
            return fail("unknown option '" + name + "'");
        }
    }
    return r;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Counting starts at 1 to pass over the program name. A null entry becomes an empty string,
    // which the parser refuses as an unexpected argument.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parseCommandLine(args);
}

std::string usageText() {
    // This text is kept by hand, apart from the option names tested in parseCommandLine, so a
    // change to an option has to be made in both places.
    return "Usage: zelt [OPTION]... [/XXX]\n"
           "The ZELT position-reporting station for packet radio: a TNC on a serial\n"
           "port, the stations heard on maps and text pages, beacons and messages.\n"
           "\n"
           "  --dir DIR            the station directory (default: the current directory\n"
           "                       when it is one, else $XDG_DATA_HOME/zelt, made from\n"
           "                       the installed template on first start)\n"
           "  --init DIR           make DIR a new station directory from the template\n"
           "                       (or add the files it lacks to one) and exit\n"
           "  --port COMn=DEVICE   connect COMn: (n = 1..4) to DEVICE: a serial line such\n"
           "                       as /dev/ttyUSB0, a pty, or tcp:HOST:PORT; wins over\n"
           "                       PORTS.CFG in the station directory; may be repeated\n"
           "  --printer CMD        send printer output (LPT1) to the command CMD instead\n"
           "                       of appending it to LPT1.TXT in the station directory\n"
           "  --headless           no window and no sound: keys from standard input\n"
           "                       (DOS form: NUL and the scan character for an\n"
           "                       extended key), snapshots on SIGUSR1 and at the end\n"
           "  --snapshot-dir DIR   where snapshots go: NNNN.png (the screen) and\n"
           "                       NNNN.txt (its text) (default: ./snapshots)\n"
           "  /XXX                 use the configuration file \\CFIGdemo.XXX\n"
           "                       (default ZEL; /B is ignored)\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "SIGTERM and SIGINT end the program as closing the window does.\n";
}

std::string versionText() {
    return std::string("zelt ") + ZELT_VERSION + " (source revision " + ZELT_REVISION + ")\n";
}

}  // namespace zelt
