#include "frontend/StationDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace zelt {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> filesUnder(const fs::path& top) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(top))
        out.insert(e.path().lexically_relative(top).string() + (e.is_directory() ? "/" : ""));
    return out;
}

// A scratch folder with a small template: the settings file and the folder
// markers of the bundled station directory, a read-only file and empty folders.
class StationDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zelt-stationdir-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        templ = root / "template";
        writeFile(templ / "CFIGdemo.ZEL", "DEMO\n");
        writeFile(templ / "SYSTEM" / "DEMO-SYS.ZEL", "script\n");
        writeFile(templ / "SYSTEM" / "CHARS.SYS", "font\n");
        writeFile(templ / "MAPS" / "USA.MAP", "map\n");
        writeFile(templ / "LOGS" / ".keep", "");
        fs::create_directories(templ / "POS");
        fs::permissions(templ / "SYSTEM" / "CHARS.SYS", fs::perms::owner_read);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, templ;
};

TEST_F(StationDirTest, NewDirectoryIsTheTemplateWithoutSettingsOrMarkers) {
    StationDirResult r = initStationDirectory(templ, root / "new" / "station");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.made);
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(filesUnder(root / "new" / "station"),
              (std::set<std::string>{"LOGS/", "MAPS/", "MAPS/USA.MAP", "POS/", "SYSTEM/",
                                     "SYSTEM/CHARS.SYS", "SYSTEM/DEMO-SYS.ZEL"}));
    // No temporary copy is left beside it, and a read-only template file
    // arrives writable, since the station rewrites its files.
    EXPECT_EQ(filesUnder(root / "new").size(), filesUnder(root / "new" / "station").size() + 1);
    auto perms = fs::status(root / "new" / "station" / "SYSTEM" / "CHARS.SYS").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

TEST_F(StationDirTest, ExistingStationGetsOnlyWhatItLacks) {
    const fs::path st = root / "st";
    writeFile(st / "system" / "DEMO-SYS.ZEL", "my own script\n");
    writeFile(st / "CFIGdemo.ZEL", "K9ZZT\n");
    StationDirResult r = initStationDirectory(templ, st);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.made);
    EXPECT_EQ(readFile(st / "CFIGdemo.ZEL"), "K9ZZT\n");
    EXPECT_EQ(readFile(st / "system" / "DEMO-SYS.ZEL"), "my own script\n");
    EXPECT_EQ(readFile(st / "MAPS" / "USA.MAP"), "map\n");
    // Names match without regard to case, as the station matches them: the
    // "system" folder takes CHARS.SYS, and no second SYSTEM folder is made.
    EXPECT_EQ(readFile(st / "system" / "CHARS.SYS"), "font\n");
    EXPECT_FALSE(fs::exists(st / "SYSTEM"));
    EXPECT_EQ(r.added, 2);  // system/CHARS.SYS, MAPS/USA.MAP
    EXPECT_EQ(initStationDirectory(templ, st).added, 0);
}

TEST_F(StationDirTest, RefusedTargetsAndAMissingTemplate) {
    writeFile(root / "papers" / "letter.txt", "x");
    writeFile(root / "plain", "x");
    for (const fs::path& target : {root / "papers", root / "plain"}) {
        StationDirResult r = initStationDirectory(templ, target);
        EXPECT_FALSE(r.ok) << target;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_EQ(readFile(root / "papers" / "letter.txt"), "x");
    StationDirResult none = initStationDirectory(root / "no-template", root / "new");
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(fs::exists(root / "new"));
    // An empty folder becomes a station directory.
    fs::create_directories(root / "empty");
    StationDirResult empty = initStationDirectory(templ, root / "empty");
    EXPECT_TRUE(empty.ok && empty.made) << empty.error;
    EXPECT_TRUE(isStationDirectory(root / "empty"));
}

TEST(StationDirEnvironment, UserStationDirectoryFollowsTheXdgRules) {
    struct Case {
        StationEnvironment env;
        std::string expected;
    };
    const Case cases[] = {
        {{"/data", "/home/k9"}, "/data/zelt"},
        {{"", "/home/k9"}, "/home/k9/.local/share/zelt"},
        {{"relative/data", "/home/k9"}, "/home/k9/.local/share/zelt"},  // relative: ignored
        {{"", ""}, ""},
        {{"", "relative"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(userStationDirectory(c.env).string(), c.expected)
            << "'" << c.env.xdgDataHome << "' '" << c.env.home << "'";
}

TEST_F(StationDirTest, ChoiceOfTheStationDirectory) {
    const fs::path here = root / "here";
    fs::create_directories(here);
    const StationEnvironment env{(root / "data").string(), (root / "home").string()};

    // --dir wins and must exist; it is never made.
    EXPECT_FALSE(chooseStationDirectory((root / "none").string(), here, env).ok);
    EXPECT_FALSE(fs::exists(root / "none"));
    StationDirResult given = chooseStationDirectory(here.string(), here, env);
    EXPECT_TRUE(given.ok && !given.mustMake && given.dir == here);

    // Not a station directory here: the user's own, to be made on the first
    // start; the choice itself makes nothing.
    StationDirResult first = chooseStationDirectory("", here, env);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.mustMake);
    EXPECT_EQ(first.dir, root / "data" / "zelt");
    EXPECT_FALSE(fs::exists(root / "data"));
    ASSERT_TRUE(initStationDirectory(templ, first.dir).ok);
    writeFile(root / "data" / "zelt" / "CFIGdemo.ZEL", "K9ZZT\n");
    StationDirResult again = chooseStationDirectory("", here, env);
    EXPECT_TRUE(again.ok && !again.mustMake && again.dir == first.dir);
    // An empty one (made by hand) is still to be filled.
    fs::create_directories(root / "home" / ".local" / "share" / "zelt");
    EXPECT_TRUE(chooseStationDirectory("", here, {"", (root / "home").string()}).mustMake);

    // A station directory here (SYSTEM in any case) is used as it is.
    fs::create_directories(here / "System");
    StationDirResult local = chooseStationDirectory("", here, env);
    EXPECT_TRUE(local.ok && !local.mustMake && local.dir == here);

    // No place for the user's own one: a clear one-line reason.
    StationDirResult nowhere = chooseStationDirectory("", root, StationEnvironment{});
    EXPECT_FALSE(nowhere.ok);
    EXPECT_NE(nowhere.error.find("--dir"), std::string::npos) << nowhere.error;
}

TEST(StationDirTemplate, FoundBesideTheProgramsBinFolder) {
    const fs::path root = fs::temp_directory_path() / ("zelt-template-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "zelt" / "station" / "SYSTEM");
    EXPECT_EQ(findStationTemplate(root / "usr" / "bin" / "zelt"),
              root / "usr" / "share" / "zelt" / "station");
    fs::remove_all(root);
    EXPECT_FALSE(runningProgram().empty());
}

}  // namespace
}  // namespace zelt
