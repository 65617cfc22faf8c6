/*
 * Runs the snapshot writer and the headless front end against real files, pipes, signals and a
 * pseudo-terminal. The snapshot tests draw on a Display, write it out and read the PNG and text
 * files back. The front-end tests supply bytes or a signal, call the pump, and then look at the
 * keyboard, the quit flag and the snapshot folder. Signals are raised only once the front end
 * exists, because the default action of SIGUSR1, SIGTERM and SIGINT would end the test process.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "core/Record.h"
#include "frontend/FrontEnd.h"
#include "frontend/Snapshot.h"
#include "frontend/Steady.h"
#include "frontend/headless/Headless.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A decoded picture, stored row by row from the top with each pixel as 0xRRGGBB.
struct Png {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    // Nothing checks the range, so x and y must lie inside the picture. The cast comes first so
    // that the product is computed as size_t: at(10, 20) in a picture 640 wide reads element 20 *
    // 640 + 10 = 12810.
    uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Returns false if the file can't be opened or decoded, and then leaves out as it was, since its
// fields are set only after the last libpng call has succeeded.
bool readPng(const fs::path& file, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // The format has to be chosen between the two libpng calls, because PNG_IMAGE_SIZE and the
    // conversion both depend on it. With three bytes per pixel, 640 by 350 needs 672000 bytes and
    // gives 224000 pixels.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without padding, which lets the loop below treat the
    // buffer as one run of triples.
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(buf.size() / 3);
    for (std::size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
    return true;
}

// Splits at each line feed and leaves it out of the result. Text after the last line feed is not
// returned but fails the check: "a\nb\n" gives two lines and start ends at 4, the size. Empty text
// gives no lines and passes.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    EXPECT_EQ(start, text.size()) << "the last line has no line end";
    return out;
}

TEST(Snapshot, WritesTheVisiblePageAndItsText) {
    test::TempDir dir;
    Display d;
    ASSERT_EQ(d.setMode(9), 0);
    d.setPalette(6, 6);
    d.line(0, 0, 639, 349, 14, LineForm::BoxFill);
    d.pset(10, 20, 6);
    d.locate(25, 1);
    d.setColour(15, 1);
    d.print("BOTTOM \x82");
    d.locate(1, 75);
    d.print("TOP");

    SnapshotWriter w(dir.path() / "snaps");
    std::vector<std::string> extra;
    // The extra writer receives the path without an extension, so that it can put its own file
    // beside the .png and .txt.
    w.setExtraWriter([&](const std::string& base) { extra.push_back(base); });
    std::string base = w.write(d);
    ASSERT_EQ(base, (dir.path() / "snaps" / "0001").string());
    EXPECT_EQ(extra, std::vector<std::string>{base});

    Png png;
    ASSERT_TRUE(readPng(base + ".png", png));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 350);
    EXPECT_EQ(png.at(10, 20), 0xAAAA00u);   // register 6 set to value 6: dark yellow
    EXPECT_EQ(png.at(300, 100), 0xFFFF55u); // colour 14
    // With 350 pixel rows for 25 text rows, a cell is 14 high and row 25 covers y 336 to 349. This
    // point therefore lies in the first cell of "BOTTOM", below the glyph, where background 1 has
    // replaced the yellow fill.
    EXPECT_EQ(png.at(1, 349), d.paletteRgb(1));  // the text cell's background

    auto rows = lines(dir.read("snaps/0001.txt"));
    ASSERT_EQ(rows.size(), 25u);
    // Every character is one byte, so the size is also the column count. Had \x82 been turned into
    // UTF-8, the last row would have 81 bytes.
    for (const auto& r : rows) EXPECT_EQ(r.size(), 80u);
    EXPECT_EQ(cols(rows[24], 1, 8), "BOTTOM \x82");  // code page 437 bytes as they are
    EXPECT_EQ(cols(rows[0], 75, 77), "TOP");
    EXPECT_FALSE(fs::exists(dir.path() / "snaps" / "0001.png.part"));

    EXPECT_EQ(w.write(d), (dir.path() / "snaps" / "0002").string());
    SnapshotWriter later(dir.path() / "snaps");  // a new run numbers on
    EXPECT_EQ(later.write(d), (dir.path() / "snaps" / "0003").string());
}

TEST(Snapshot, ShowsThePageOnDisplayAndTheSmallerModes) {
    test::TempDir dir;
    Display d;
    ASSERT_EQ(d.setMode(9), 0);
    ASSERT_EQ(d.setPages(1, 0), 0);  // drawing on page 1 while page 0 shows
    d.pset(5, 5, 12);
    SnapshotWriter w(dir.path());
    Png png;
    ASSERT_TRUE(readPng(w.write(d) + ".png", png));
    // The pixel was set on page 1 only, so the picture of page 0 must still be black here.
    EXPECT_EQ(png.at(5, 5), 0u);

    ASSERT_EQ(d.setMode(2), 0);
    d.pset(5, 5, 1);
    ASSERT_TRUE(readPng(w.write(d) + ".png", png));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.at(5, 5), d.paletteRgb(1));

    std::string failed;
    // /proc refuses new folders even to root, so this fails whichever user runs the test.
    SnapshotWriter nowhere("/proc/zelt-no-such-place");
    EXPECT_EQ(nowhere.write(d, &failed), "");
    EXPECT_FALSE(failed.empty());
}

// Owns both ends of a pipe, with -1 marking an end that is closed. The tests declare it before the
// front end that reads from it, so the descriptor outlives its reader.
struct Pipe {
    int r = -1, w = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        r = fds[0];
        w = fds[1];
    }
    ~Pipe() {
        if (r >= 0) ::close(r);
        closeWrite();
    }
    void write(const std::string& s) { EXPECT_EQ(::write(w, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    // Closing the only write end is what gives the reader its end of file. Setting w to -1 keeps
    // the destructor from closing the same number again.
    void closeWrite() {
        if (w >= 0) ::close(w);
        w = -1;
    }
};

TEST(HeadlessFrontEnd, KeysFromStandardInputReachTheKeyRead) {
    test::TempDir dir;
    Pipe in;
    Display display;
    display.setMode(9);
    SerialPorts ports;
    FrontEndOptions opt;
    opt.snapshotDir = dir.path();
    opt.inputFd = in.r;
    std::string error;
    auto fe = makeHeadlessFrontEnd(display, ports, opt, error);
    ASSERT_TRUE(fe);
    EXPECT_FALSE(fe->mouse().reset());

    // The s suffix keeps the NUL, where a plain literal would be cut off at it. The five bytes
    // make three keys: "q", CR with its LF dropped, and NUL joined with "D".
    in.write("q\r\n\0D"s);
    fe->pump().pump(1.0);  // input is there: returns at once
    fe->keyboard().flush();  // the start-up flush never drops standard input
    std::vector<std::string> keys;
    // An empty string means no key is waiting. An extended key starts with NUL but has size 2, so
    // it doesn't end the loop.
    for (std::string k = fe->keyboard().readKey(); !k.empty(); k = fe->keyboard().readKey())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"q", "\r", "\0D"s}));

    // Keys read without a pump in between arrive too.
    in.write("\n");
    EXPECT_EQ(fe->keyboard().readKey(), "\r");

    // At the end of the input no more keys arrive and the station goes on.
    in.closeWrite();
    fe->pump().pump(0.01);
    EXPECT_EQ(fe->keyboard().readKey(), "");
    EXPECT_FALSE(fe->pump().quitRequested());
    // A pipe at its end reports ready on every poll, so one more pump checks that the front end
    // still returns normally.
    fe->pump().pump(0.001);
}

TEST(HeadlessFrontEnd, SignalsAskForSnapshotsAndTheEnd) {
    test::TempDir dir;
    Display display;
    display.setMode(9);
    display.locate(1, 1);
    display.print("HELLO");
    SerialPorts ports;
    FrontEndOptions opt;
    opt.snapshotDir = dir.path() / "shots";
    opt.inputFd = -1;  // no input at all
    std::string error;
    auto fe = makeHeadlessFrontEnd(display, ports, opt, error);
    ASSERT_TRUE(fe);
    std::vector<std::string> tables;
    fe->snapshots().setExtraWriter([&](const std::string& base) { tables.push_back(base); });

    // raise returns only after the handler has run, so the request is already pending when the
    // pump starts.
    ASSERT_EQ(::raise(SIGUSR1), 0);
    fe->pump().pump(0.5);
    EXPECT_TRUE(fs::exists(opt.snapshotDir / "0001.png"));
    EXPECT_EQ(dir.read("shots/0001.txt").substr(0, 5), "HELLO");
    EXPECT_FALSE(fe->pump().quitRequested());

    ASSERT_EQ(::raise(SIGTERM), 0);
    fe->pump().pump(0.5);
    EXPECT_TRUE(fe->pump().quitRequested());
    fe->finish();  // the snapshot at the end
    fe->finish();  // only once
    EXPECT_TRUE(fs::exists(opt.snapshotDir / "0002.png"));
    EXPECT_TRUE(fs::exists(opt.snapshotDir / "0002.txt"));
    EXPECT_FALSE(fs::exists(opt.snapshotDir / "0003.png"));
    // One call came from SIGUSR1 and one from the first finish. SIGTERM by itself takes no
    // snapshot.
    EXPECT_EQ(tables.size(), 2u);

}

TEST(HeadlessFrontEnd, SigintIsAQuitRequest) {
    test::TempDir dir;
    Display display;
    display.setMode(9);
    SerialPorts ports;
    FrontEndOptions opt;
    opt.snapshotDir = dir.path();
    opt.inputFd = -1;
    // With this off, finish writes nothing, which the empty folder at the end confirms.
    opt.snapshotAtExit = false;
    std::string error;
    auto fe = makeHeadlessFrontEnd(display, ports, opt, error);
    ASSERT_TRUE(fe);
    ASSERT_EQ(::raise(SIGINT), 0);
    fe->pump().pump(0.5);
    EXPECT_TRUE(fe->pump().quitRequested());
    fe->finish();
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The pump sleeps in one wait to the deadline it is given; a key, a byte on a
// port and a signal each end it early. Lower bounds are exact (the wait never
// returns before its deadline); an early end only has to come well before it.
TEST(HeadlessFrontEnd, TheWaitRunsToItsDeadlineAndEndsOnInput) {
    test::TempDir dir;
    Pipe in;
    Display display;
    display.setMode(9);
    SerialPorts ports;
    // The pseudo-terminal stands in for a serial device: the port opens the slave end and the test
    // writes to the master. O_NOCTTY keeps it from becoming the controlling terminal.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ::grantpt(master);
    ::unlockpt(master);
    ports.overridePort(1, ::ptsname(master));
    ASSERT_EQ(ports.open(1, 4800), 0);
    FrontEndOptions opt;
    opt.snapshotDir = dir.path();
    opt.inputFd = in.r;
    opt.snapshotAtExit = false;
    std::string error;
    auto fe = makeHeadlessFrontEnd(display, ports, opt, error);
    ASSERT_TRUE(fe);
    auto* pump = dynamic_cast<HeadlessPump*>(&fe->pump());
    ASSERT_TRUE(pump);

    // Runs one pump and returns how many seconds it took, while a second thread calls meanwhile
    // after 50 ms. The argument counts from the call. The pump count must rise by exactly 1, so a
    // wait made of several short pumps would fail.
    auto timed = [&](double deadline, const std::function<void()>& meanwhile) {
        const double start = steadySeconds();
        std::thread t([&] {
            if (!meanwhile) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            meanwhile();
        });
        const int before = pump->pumps();
        fe->pump().pump(deadline);
        const double took = steadySeconds() - start;
        // The time is taken before the join, so waiting for the thread isn't measured. The join
        // must still come before the return, since the thread uses this call's locals.
        t.join();
        EXPECT_EQ(pump->pumps() - before, 1);
        return took;
    };

    EXPECT_GE(timed(0.5, nullptr), 0.5);  // no input: the whole wait, in one sleep
    EXPECT_LT(timed(5.0, [&] { in.write("k"); }), 4.0);
    EXPECT_EQ(fe->keyboard().readKey(), "k");
    EXPECT_LT(timed(5.0, [&] { ASSERT_EQ(::write(master, "X", 1), 1); }), 4.0);
    EXPECT_EQ(ports.port(1).waiting(), 1);
    // kill addresses the whole process, so either thread may take the signal, and the pump has to
    // wake in both cases.
    const double sig = timed(5.0, [&] { ::kill(::getpid(), SIGUSR1); });
    EXPECT_LT(sig, 4.0);
    // The signal is sent after 50 ms, so a much earlier return would mean that something left over
    // had ended the wait.
    EXPECT_GE(sig, 0.04);
    EXPECT_TRUE(fs::exists(dir.path() / "0001.png"));  // the signal was answered

    // A key decoded but not yet read ends the wait before it starts.
    in.write("ab");
    // This pump takes in both bytes. Reading "a" then leaves "b" decoded, and the five-second wait
    // below has to return at once because of it.
    fe->pump().pump(0);
    EXPECT_EQ(fe->keyboard().readKey(), "a");
    EXPECT_LT(timed(5.0, nullptr), 1.0);
    EXPECT_EQ(fe->keyboard().readKey(), "b");
    ports.port(1).close();
    ::close(master);
}

}  // namespace
}  // namespace zelt
