/*
 * Checks how DOS names and wildcards are mapped to real files below one directory, and how the
 * reader and writer built on that mapping treat line ends, list items, errors and interrupted
 * saves. Each fixture test gets a fresh temporary tree, in which DosFiles finds entries without
 * regard to case. InFile and OutFile open a DOS name through that object and return DOS error
 * numbers, with 0 for success. A replacing save shows only after close(), while appended text is
 * on disk as soon as it is written.
 */
#include "platform/DosFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/FakePlatform.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class DosFilesTest : public ::testing::Test {
protected:
    DosFilesTest() : files(dir.path()) {
        // The tree mixes upper and lower case on purpose, and has a folder named like a text file
        // and a dot file ending in .tmp, which listings must leave out.
        dir.write("CFIGdemo.ZEL", "cfig\r\n");
        dir.write("MAPS/Local.txt", "x");
        dir.write("MAPS/roads.TXT", "x");
        dir.write("MAPS/Area.map", "x");
        dir.write("MAPS/.Local.txt.tmp", "x");
        fs::create_directories(dir.path() / "MAPS" / "Sub.TXT");
        dir.write("SYSTEM/CHARS.SYS", "x");
        dir.write("baks/Old.BK", "x");
    }
    // dir must stay above files: members are built in this order, and files takes its path.
    TempDir dir;
    DosFiles files;
};

TEST_F(DosFilesTest, ResolvesDosNamesInsideTheStationDirectory) {
    // Parts are matched one at a time without regard to case. A part found on disk gives its real
    // spelling, so maps becomes MAPS; a part not found stays as written.
    struct Case {
        const char* dos;
        const char* real;  // below the station directory
    } cases[] = {
        {"\\CFIGDEMO.ZEL", "CFIGdemo.ZEL"},
        {"cfigdemo.zel", "CFIGdemo.ZEL"},
        {"C:\\maps\\LOCAL.TXT", "MAPS/Local.txt"},
        {"c:maps\\Roads.txt", "MAPS/roads.TXT"},
        {"system/chars.sys", "SYSTEM/CHARS.SYS"},
        {"BAKS\\NEW.BK", "baks/NEW.BK"},          // the folder matched, the new name as written
        {"NEWDIR\\SUB\\F.TXT", "NEWDIR/SUB/F.TXT"},
        {"..\\..\\etc\\passwd", "etc/passwd"},     // ".." stops at the station root
        {"\\..\\SYSTEM\\CHARS.SYS", "SYSTEM/CHARS.SYS"},
        {"MAPS\\..\\..\\..\\SYSTEM\\.\\chars.SYS", "SYSTEM/CHARS.SYS"},
        {"MAPS\\\\LOCAL.TXT", "MAPS/Local.txt"},
        {"BAKS\\NONE.", "baks/NONE"},              // a trailing dot means no extension
        {"  MAPS\\LOCAL.TXT  ", "MAPS/Local.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(files.resolve(c.dos), dir.path() / c.real) << c.dos;
    EXPECT_EQ(files.resolve("\\"), dir.path());
    EXPECT_EQ(files.resolve("C:"), dir.path());
    EXPECT_TRUE(files.exists("\\maps\\local.TXT"));
    EXPECT_FALSE(files.exists("MAPS\\NOPE.TXT"));
    EXPECT_TRUE(files.isDirectory("maps"));
    EXPECT_FALSE(files.isDirectory("CFIGDEMO.ZEL"));
}

TEST(DosWildcard, MatchesAsDosDoes) {
    // The name and the extension are compared apart, which is why "*.*" takes NOEXT and "*.TXT"
    // refuses a file named TXT. "*" alone takes A.TXT too, while "*." takes names without an
    // extension. "?B.TXT" fails on B.TXT because the "?" uses up the B.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "A.TXT", true},
        {"*.*", "NOEXT", true},
        {"*", "A.TXT", true},
        {"*.TXT", "map.txt", true},
        {"*.TXT", "map.txt.bak", false},
        {"*.TXT", "TXT", false},
        {"*.BK", "demo.bk", true},
        {"TK*.HST", "TK221200.HST", true},
        {"TK*.HST", "tk1.hst", true},
        {"TK*.HST", "XK1.HST", false},
        {"A?.TXT", "A.TXT", true},  // "?" may match nothing at the end of a part
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "ABC.TXT", false},
        {"?B.TXT", "B.TXT", false},
        {"NOEXT", "noext", true},
        {"NOEXT", "NOEXT.TXT", false},
        {"*.", "README", true},
        {"*.", "README.TXT", false},
        {"*A*.TXT", "xxAyy.TXT", true},
        {"*.T*", "A.TXT", true},
        {"*.T*", "A.BAK", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DosFilesTest, ListsMatchingFilesSortedWithoutFoldersOrTemporaries) {
    // Sub.TXT fits the pattern but is a folder, so it is left out. Names come back without their
    // folder and in their spelling on disk.
    EXPECT_EQ(files.list("MAPS\\*.TXT"), (std::vector<std::string>{"Local.txt", "roads.TXT"}));
    EXPECT_EQ(files.list("\\maps\\*.*"), (std::vector<std::string>{"Area.map", "Local.txt", "roads.TXT"}));
    EXPECT_EQ(files.list("c:maps\\"), (std::vector<std::string>{"Area.map", "Local.txt", "roads.TXT"}));
    EXPECT_EQ(files.list("BAKS\\*.BK"), (std::vector<std::string>{"Old.BK"}));
    EXPECT_EQ(files.list("*.ZEL"), (std::vector<std::string>{"CFIGdemo.ZEL"}));
    EXPECT_TRUE(files.list("NOSUCH\\*.*").empty());
    EXPECT_TRUE(files.list("MAPS\\*.HST").empty());
}

TEST_F(DosFilesTest, InFileReadsEveryLineEndAndStopsAtCtrlZ) {
    // The literal is split after \x1A because the a and f of "after" are hex digits and would join
    // the escape.
    dir.write("T.TXT", std::string("a\r\nb\nc\rd\r\n\r\ne\x1A" "after the end\r\n"));
    InFile in;
    ASSERT_EQ(in.open(files, "t.txt"), 0);
    int err = -1;
    // CR LF, LF alone and CR alone each end one line, so the two CR LF pairs after d give one
    // empty line. eof() turns true after e although bytes follow the Ctrl-Z.
    for (const char* expected : {"a", "b", "c", "d", "", "e"}) {
        ASSERT_FALSE(in.eof());
        EXPECT_EQ(in.readLine(err), expected);
        EXPECT_EQ(err, 0);
    }
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.readLine(err), "");
    EXPECT_EQ(err, 62);
    in.close();
    EXPECT_TRUE(in.eof());  // a loop over a closed file ends
    EXPECT_EQ(in.readLine(err), "");
    EXPECT_EQ(err, 52);
}

TEST_F(DosFilesTest, InFileKeepingCtrlZReadsPastIt) {
    // The station's own files: a Ctrl-Z inside is text; a trailing run of
    // them is only an end marker.
    dir.write("T.TXT", std::string("a\x1A" "b\r\nafter\r\n\x1A\x1A"));
    InFile in;
    ASSERT_EQ(in.open(files, "t.txt", InFile::CtrlZ::Kept), 0);
    int err = -1;
    for (const char* expected : {"a\x1A" "b", "after"}) {
        EXPECT_EQ(in.readLine(err), expected);
        EXPECT_EQ(err, 0);
    }
    EXPECT_TRUE(in.eof());
}

TEST_F(DosFilesTest, InFileReadsListItems) {
    // Line two gives -1, 4800, A,B and an empty item: blanks around an item go, quotes protect the
    // comma, text after the closing quote is dropped, and the last comma opens one more item. An
    // empty line is an empty item, and an unclosed quote ends with its line.
    dir.write("L.TXT",
              "\"N0CALL\",\"TNC\"\r\n"
              "-1, 4800 ,\"A,B\" dropped ,\r\n"
              " 300 , Maximum seconds between packets\r\n"
              "\r\n"
              "MAPLIST.TXT\r\n"
              "\"unclosed\r\n"
              "last");
    InFile in;
    ASSERT_EQ(in.open(files, "L.TXT"), 0);
    int err = -1;
    std::vector<std::string> items;
    while (!in.eof()) {
        items.push_back(in.readItem(err));
        ASSERT_EQ(err, 0);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"N0CALL", "TNC", "-1", "4800", "A,B", "", "300",
                                               "Maximum seconds between packets", "", "MAPLIST.TXT",
                                               "unclosed", "last"}));
    in.readItem(err);
    EXPECT_EQ(err, 62);

    // Items and whole lines mix: an item consumes its line end.
    ASSERT_EQ(in.open(files, "L.TXT"), 0);
    EXPECT_EQ(in.readItem(err), "N0CALL");
    EXPECT_EQ(in.readItem(err), "TNC");
    // TNC took its line end with it, so this starts at line two and returns it raw, quotes and
    // commas included.
    EXPECT_EQ(in.readLine(err), "-1, 4800 ,\"A,B\" dropped ,");
    EXPECT_EQ(in.readBytes(4), " 300");
}

TEST_F(DosFilesTest, OpenReportsDosErrors) {
    InFile in;
    OutFile out;
    // A file not found is 53 for reading but fine for writing, which creates it. An absent folder
    // is 76 both ways, and a folder in place of a file is 53 for reading and 64 for writing.
    struct Case {
        const char* name;
        int inError;
        int outError;
    } cases[] = {
        {"MAPS\\NOPE.TXT", 53, 0},
        {"NODIR\\F.TXT", 76, 76},
        {"MAPS\\SUB.TXT", 53, 64},  // a folder
        {"", 64, 64},
        {"MAPS\\", 64, 64},
        {"A*B.TXT", 64, 64},
        {"A?.TXT", 64, 64},
        {"A|B.TXT", 64, 64},
        {"A:B:C", 64, 64},
        {"\\..", 64, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in.open(files, c.name), c.inError) << c.name;
        EXPECT_FALSE(in.isOpen() && c.inError != 0);
        int e = out.open(files, c.name);
        EXPECT_EQ(e, c.outError) << c.name;
        // The one name that opens for writing is dropped again, so NOPE.TXT must not exist after
        // the loop.
        if (e == 0) out.abandon();
    }
    EXPECT_FALSE(fs::exists(dir.path() / "MAPS" / "NOPE.TXT"));
    EXPECT_EQ(files.remove("BAKS\\OLD.BK"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "baks" / "Old.BK"));
    EXPECT_EQ(files.remove("BAKS\\OLD.BK"), 53);
}

TEST_F(DosFilesTest, OutFileReplacesAtomically) {
    dir.write("baks/Demo.BK", "old\r\n");
    {
        OutFile out;
        ASSERT_EQ(out.open(files, "BAKS\\DEMO.BK"), 0);
        out.writeLine("new line");
        out.write("tail");
        EXPECT_EQ(dir.read("baks/Demo.BK"), "old\r\n");  // nothing replaced before close
        EXPECT_EQ(files.list("BAKS\\*.*"), (std::vector<std::string>{"Demo.BK", "Old.BK"}));
        EXPECT_EQ(out.close(), 0);
        EXPECT_FALSE(out.isOpen());
    }
    EXPECT_EQ(dir.read("baks/Demo.BK"), "new line\r\ntail");
    // The raw directory is counted because list() hides temporaries; two entries mean that none
    // was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "baks"), fs::directory_iterator{}), 2);

    {
        OutFile out;
        ASSERT_EQ(out.open(files, "BAKS\\DEMO.BK"), 0);
        out.writeLine("dropped");
        out.abandon();
    }
    {
        OutFile out;  // unwound while open (a restart in the middle of a save)
        ASSERT_EQ(out.open(files, "BAKS\\DEMO.BK"), 0);
        // The destructor discards what was not closed, so the half-written text does not replace
        // the good file.
        out.writeLine("unfinished");
    }
    EXPECT_EQ(dir.read("baks/Demo.BK"), "new line\r\ntail");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "baks"), fs::directory_iterator{}), 2);

    {
        OutFile out;  // a new file
        ASSERT_EQ(out.open(files, "BAKS\\FRESH.BK"), 0);
        for (int i = 0; i < 20000; ++i) out.writeLine("0123456789");
        EXPECT_EQ(out.close(), 0);
    }
    EXPECT_EQ(fs::file_size(dir.path() / "baks" / "FRESH.BK"), 20000u * 12u);
}

TEST_F(DosFilesTest, OutFileAppendsAtOnce) {
    dir.write("LOGS/Nmea.LOG", "one\r\n");
    OutFile out;
    ASSERT_EQ(out.open(files, "logs\\NMEA.log", true), 0);
    out.writeLine("two");
    EXPECT_EQ(dir.read("LOGS/Nmea.LOG"), "one\r\ntwo\r\n");  // a log line is on disk at once
    EXPECT_EQ(out.close(), 0);
    ASSERT_EQ(out.open(files, "LOGS\\NEW.LOG", true), 0);
    out.write("x");
    EXPECT_EQ(out.close(), 0);
    EXPECT_EQ(dir.read("LOGS/NEW.LOG"), "x");
}

// A write that the file system refuses (the file-size limit stands in for a
// full disk) leaves the old file as it was, both when replacing and appending.
TEST_F(DosFilesTest, AFailedWriteKeepsTheOldFile) {
    dir.write("CFIG.ZEL", "old settings\r\n");
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error that close() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit drops, so the old value can be restored later without privileges. 64
    // bytes lies above the 14 of the old file and below the 200 written.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    OutFile out;
    int openErr = out.open(files, "CFIG.ZEL");
    out.write(std::string(200, 'x'));
    int replaceErr = out.close();
    // Some of the 200 bytes may fit before the limit at 64, so a failed append has to cut the file
    // back to its 14 bytes.
    int appendOpen = out.open(files, "CFIG.ZEL", true);
    out.write(std::string(200, 'y'));
    int appendErr = out.close();

    // Limit and handler are put back before the checks, so that the reading and reporting below
    // run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(openErr, 0);
    EXPECT_EQ(replaceErr, 61);
    EXPECT_EQ(appendOpen, 0);
    EXPECT_EQ(appendErr, 61);
    EXPECT_EQ(dir.read("CFIG.ZEL"), "old settings\r\n");
    EXPECT_EQ(files.list("*.*"), (std::vector<std::string>{"CFIG.ZEL", "CFIGdemo.ZEL"}));
    // CFIG.ZEL joins CFIGdemo.ZEL, MAPS, SYSTEM and baks: five entries, so no temporary is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 5);
}

}  // namespace
}  // namespace zelt
