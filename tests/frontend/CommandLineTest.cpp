/*
 * Feeds argument lists straight to parseCommandLine and checks the ok flag, the error text and the
 * options it returns, then the help and version texts. The lists carry no program name, so element
 * 0 is already an argument.
 */
#include "frontend/CommandLine.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(CommandLine, OptionsAndTheDosSwitch) {
    // A value may follow as its own argument or after "=". For "com2:=tcp:localhost:8001" the name
    // is taken without regard to case, its colon is dropped, and what follows the first "=" stays
    // whole, giving {2, "tcp:localhost:8001"}.
    auto r = parseCommandLine({"--dir", "/home/x", "--port", "COM1=/dev/ttyUSB0", "--port=com2:=tcp:localhost:8001",
                               "--printer", "lpr -P x", "--headless", "--snapshot-dir=/tmp/s", "/gps"});
    ASSERT_TRUE(r.ok) << r.error;
    const CommandLine& o = r.options;
    EXPECT_EQ(o.dir, "/home/x");
    // This must stop the test on failure, because the lines below index elements 0 and 1.
    ASSERT_EQ(o.ports.size(), 2u);
    EXPECT_EQ(o.ports[0], (std::pair<int, std::string>{1, "/dev/ttyUSB0"}));
    EXPECT_EQ(o.ports[1], (std::pair<int, std::string>{2, "tcp:localhost:8001"}));
    EXPECT_EQ(o.printer, "lpr -P x");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.snapshotDir, "/tmp/s");
    // Only the argument that is not an option is the DOS command tail: the
    // "/" of "--dir /home/x" is never read as a switch.
    EXPECT_EQ(o.dosCommandLine, "/gps");
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, DefaultsAndSwitchTail) {
    auto none = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.options.dosCommandLine, "");
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.snapshotDir, "");

    // "--" itself is dropped and the remaining arguments are joined by one space with their case
    // kept.
    auto two = parseCommandLine({"/b", "--", "/HF"});
    ASSERT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.options.dosCommandLine, "/b /HF");

    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
    EXPECT_EQ(parseCommandLine({"--init", "/tmp/new"}).options.init, "/tmp/new");
    EXPECT_EQ(parseCommandLine({"--init=st"}).options.init, "st");
}

TEST(CommandLine, BadOptionsGiveOneLineReasons) {
    // No inner list may be empty, since the failure messages read args[0]. "--init=" and "COM1="
    // show that an empty value counts as a missing one, and "--headless=yes" that a plain switch
    // takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--dir"},
        {"--init"},
        {"--init="},
        {"--snapshot-dir"},
        {"--printer"},
        {"--port"},
        {"--port", "COM5=/dev/x"},
        {"--port", "COM1"},
        {"--port", "LPT1=/dev/x"},
        {"--port", "COM1="},
        {"--headless=yes"},
        {"stray"},
        {"-x"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    std::string help = usageText();
    for (const char* opt : {"--dir", "--port", "--printer", "--headless", "--snapshot-dir",
                            "/XXX", "--help", "--version", "--init"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(versionText().rfind("zelt ", 0), 0u);
    EXPECT_NE(versionText().find("(source revision "), std::string::npos) << versionText();
}

}  // namespace
}  // namespace zelt
