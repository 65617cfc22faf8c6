/*
 * Checks the translation between a TNC's text dialogue and KISS-framed AX.25 frames, in both
 * directions. Tnc2Layer holds the state: fromStation() takes the station's bytes and yields
 * replies for it and frames for the channel, while fromChannel() takes KISS bytes and appends
 * monitor lines. Settings made in command mode shape the frames sent once CONV has switched to
 * converse mode, and the layer's own call decides which heard frames are hidden. The expected
 * frames are put together from addr(), kUi and a text, so they do not depend on the AX.25 encoder
 * under test.
 */
#include "platform/Ax25.h"
#include "platform/Kiss.h"
#include "platform/Tnc2Layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelt {
namespace {

// The 7 address bytes of CALL-SSID: the letters shifted left, the SSID byte
// with its reserved bits, the H bit (0x80) and the last-address bit (0x01).
std::string addr(std::string call, int ssid, std::uint8_t extra = 0) {
    // Short calls are padded with blanks to six characters, as AX.25 addresses have them: "D1" is
    // followed by four blanks.
    call.resize(6, ' ');
    std::string out;
    for (char c : call) out += static_cast<char>(static_cast<std::uint8_t>(c) << 1);
    // SSID 9 with the last-address bit gives 0x60 | 0x12 | 0x01 = 0x73.
    out += static_cast<char>(0x60 | (ssid << 1) | extra);
    return out;
}
// On a digipeater this bit says that it has repeated the frame; on the destination it marks a
// command.
constexpr std::uint8_t kH = 0x80;
// In a valid frame the last address alone carries this bit: it tells a reader where the control
// byte starts.
constexpr std::uint8_t kLast = 0x01;
const std::string kUi = "\x03\xF0";

// Every monitor line the layer shows for the KISS bytes (fed in one piece and
// again one byte at a time: a frame may be split anywhere across reads).
std::string heardWhole(const std::string& kiss) {
    Tnc2Layer layer;
    std::string out;
    layer.fromChannel(kiss, out);
    return out;
}
std::string heardByteByByte(const std::string& kiss) {
    // One layer takes the whole stream, so a half-received frame and a half-read escape must
    // survive between calls.
    Tnc2Layer layer;
    std::string out;
    for (char c : kiss) layer.fromChannel(std::string_view(&c, 1), out);
    return out;
}

TEST(Kiss, FramesGiveTheirMonitorLines) {
    const std::string fend(1, kKissFend);
    // The H bits on D1 to D3 put the "*" after D3-3. Eight is the most digipeaters a frame may
    // have, and the path below goes one beyond.
    const std::string eight = addr("D1", 1, kH) + addr("D2", 2, kH) + addr("D3", 3, kH) + addr("D4", 4) +
                              addr("D5", 5) + addr("D6", 6) + addr("D7", 7) + addr("D8", 8, kLast);
    const std::string nine = addr("D1", 1) + addr("D2", 2) + addr("D3", 3) + addr("D4", 4) + addr("D5", 5) +
                             addr("D6", 6) + addr("D7", 7) + addr("D8", 8) + addr("D9", 9, kLast);
    struct Case {
        const char* why;
        // The first argument of kissEncode() is the port, and port 1 is not shown. The over-long
        // case adds 16 header bytes to kKissMaxFrame bytes of text and so passes the limit. The
        // unended case keeps 20 bytes: the FEND, the command byte, 14 of addresses, 0x03 0xF0 and
        // "ok", so just the closing FEND is gone.
        std::string kiss;
        // Empty where nothing may be shown. Otherwise the source comes before the destination, the
        // reverse of their order in the frame.
        std::string line;
    } cases[] = {
        // Plain frames, SSIDs 0-15 (0 not shown), the command bit ignored.
        {"no path", kissEncode(0, addr("APZELT", 0, kH) + addr("N0CALL", 0, kLast) + kUi + "!4903.50N/07201.75W-"),
         "N0CALL>APZELT:!4903.50N/07201.75W-\r\n"},
        {"ssids", kissEncode(0, addr("ZELT", 15) + addr("W1AW", 9, kLast) + kUi + "x"), "W1AW-9>ZELT-15:x\r\n"},
        {"poll bit on a UI frame", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + "\x13\xF0" + "p"),
         "W1AW>ZELT:p\r\n"},
        {"empty info", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + kUi), "W1AW>ZELT:\r\n"},
        // The "*" follows the last digipeater that has repeated the frame.
        {"none repeated", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0) + addr("WIDE1", 1) + addr("WIDE2", 2, kLast) + kUi + "a"),
         "W1AW>ZELT,WIDE1-1,WIDE2-2:a\r\n"},
        {"first repeated", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0) + addr("RELAY", 0, kH) + addr("WIDE2", 2, kLast) + kUi + "a"),
         "W1AW>ZELT,RELAY*,WIDE2-2:a\r\n"},
        {"eight digipeaters, three repeated", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0) + eight + kUi + "8"),
         "W1AW>ZELT,D1-1,D2-2,D3-3*,D4-4,D5-5,D6-6,D7-7,D8-8:8\r\n"},
        // Escapes: FEND and FESC inside a frame; the info keeps every byte but
        // a line end, which becomes a space.
        {"escaped bytes", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + kUi + "a\xC0" "b\xDB" "c"),
         "W1AW>ZELT:a\xC0" "b\xDB" "c\r\n"},
        {"line ends in the info", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + kUi + "one\rW1AW>X:two\n"),
         "W1AW>ZELT:one W1AW>X:two \r\n"},
        {"back-to-back frames, repeated FENDs",
         fend + fend + kissEncode(0, addr("A", 0) + addr("B", 0, kLast) + kUi + "1") +
             kissEncode(0, addr("A", 0) + addr("C", 0, kLast) + kUi + "2"),
         "B>A:1\r\nC>A:2\r\n"},
        // Not shown: other ports, other commands, other frames, malformed ones.
        {"port 1", kissEncode(1, addr("ZELT", 0) + addr("W1AW", 0, kLast) + kUi + "x"), ""},
        {"a KISS command frame", fend + "\x01\x32" + fend, ""},
        {"an I frame", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + "\x00\xF0" + "i"), ""},
        {"a supervisory frame", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + "\x01"), ""},
        {"nine digipeaters", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0) + nine + kUi + "9"), ""},
        {"one address only", kissEncode(0, addr("ZELT", 0, kLast) + kUi + "x"), ""},
        {"no last-address bit", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0) + kUi), ""},
        {"truncated address", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast).substr(0, 5)), ""},
        {"no control byte", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast)), ""},
        {"UI without its PID", kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + "\x03"), ""},
        {"lower case call", kissEncode(0, addr("zelt", 0) + addr("W1AW", 0, kLast) + kUi + "x"), ""},
        {"a gap in the call", kissEncode(0, addr("ZE LT", 0) + addr("W1AW", 0, kLast) + kUi + "x"), ""},
        {"bad escape drops that frame only",
         fend + "\x00" + addr("ZELT", 0) + "\xDB\x41" + fend + kissEncode(0, addr("A", 0) + addr("B", 0, kLast) + kUi + "ok"),
         "B>A:ok\r\n"},
        {"a stream that starts mid-frame", std::string("\x03\xF0junk") + kissEncode(0, addr("A", 0) + addr("B", 0, kLast) + kUi + "ok"),
         "B>A:ok\r\n"},
        {"over-long frame dropped whole",
         kissEncode(0, addr("ZELT", 0) + addr("W1AW", 0, kLast) + kUi + std::string(kKissMaxFrame, 'x')) +
             kissEncode(0, addr("A", 0) + addr("B", 0, kLast) + kUi + "ok"),
         "B>A:ok\r\n"},
        {"frame never ended", kissEncode(0, addr("A", 0) + addr("B", 0, kLast) + kUi + "ok").substr(0, 20), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heardWhole(c.kiss), c.line) << c.why;
        // The result must not depend on how the bytes were cut into reads.
        EXPECT_EQ(heardByteByByte(c.kiss), c.line) << c.why << " (byte by byte)";
    }
}

TEST(Kiss, ConverseLinesGiveTheirFramesByteForByte) {
    struct Case {
        const char* why;
        // Without UNPROTO the destination is CQ. Refused settings change nothing: TOOLONGCALL
        // leaves W1AW and ZELT-16 leaves CQ.
        std::string commands;  // sent in command mode before CONV
        std::string line;
        // A CR sends the line and is not part of the info; LF is dropped, and a line with no text
        // sends nothing. 300 characters go out as frames of 256 and 44.
        std::string kiss;
    } cases[] = {
        {"no path", "MYCALL N0CALL\r", "hello\r",
         kissEncode(0, addr("CQ", 0, kH) + addr("N0CALL", 0, kLast) + kUi + "hello")},
        {"destination and path with SSIDs", "my w1aw-9\rUN ZELT VIA WIDE1-1,WIDE2-2\r", "!4903.50N/07201.75W-\r",
         kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 9) + addr("WIDE1", 1) + addr("WIDE2", 2, kLast) + kUi +
                           "!4903.50N/07201.75W-")},
        {"path without VIA, SSID 15", "MY W1AW-15\rU ZELT,RELAY\r", "x\r",
         kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 15) + addr("RELAY", 0, kLast) + kUi + "x")},
        {"FEND and FESC in the text escaped", "MY W1AW\rUN ZELT\r", "a\xC0" "b\xDB\r",
         kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 0, kLast) + kUi + "a\xC0" "b\xDB")},
        {"LF and empty lines dropped", "MY W1AW\rUN ZELT\r", "\n\r\ra\n\r",
         kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 0, kLast) + kUi + "a")},
        {"a bad call keeps the old setting", "MY W1AW\rMY TOOLONGCALL\rUN ZELT-16\r", "a\r",
         kissEncode(0, addr("CQ", 0, kH) + addr("W1AW", 0, kLast) + kUi + "a")},
        {"a long line split at 256", "MY W1AW\rUN ZELT\r", std::string(300, 'y') + "\r",
         kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 0, kLast) + kUi + std::string(256, 'y')) +
             kissEncode(0, addr("ZELT", 0, kH) + addr("W1AW", 0, kLast) + kUi + std::string(44, 'y'))},
    };
    for (const Case& c : cases) {
        Tnc2Layer layer;
        std::string toStation, toChannel;
        layer.fromStation(c.commands + "CONV\r", toStation, toChannel);
        // Commands must not reach the channel. As toChannel is empty here, the comparison below
        // covers the converse line alone.
        EXPECT_EQ(toChannel, "") << c.why;
        layer.fromStation(c.line, toStation, toChannel);
        EXPECT_EQ(toChannel, c.kiss) << c.why;
        // Each frame sent reads back as itself.
        KissDecoder d;
        int frames = 0;
        d.feed(toChannel, [&](int port, std::string_view payload) {
            ++frames;
            EXPECT_EQ(port, 0);
            auto f = parseAx25Frame(payload);
            // In the lambda this leaves only the callback, which is enough to keep *f from being
            // read when empty.
            ASSERT_TRUE(f) << c.why;
            EXPECT_EQ(encodeAx25Frame(*f), payload) << c.why;
        });
        // A decoder that found no frame would never run the checks above, so at least one is
        // required.
        EXPECT_GE(frames, 1) << c.why;
    }
}

TEST(Kiss, AddressTexts) {
    struct Case {
        const char* text;
        bool valid;
        // The normal form: upper case, no "-0" and no "*". A call has at most six letters or
        // digits, so ABCDEFG fails, and an SSID is 0 to 15, so W1AW-16 fails.
        const char* shown;
    } cases[] = {
        {"W1AW", true, "W1AW"},       {"w1aw-0", true, "W1AW"},   {"W1AW-15", true, "W1AW-15"},
        {"WIDE2-2*", true, "WIDE2-2"}, {"W1AW-16", false, ""},    {"W1AW-", false, ""},
        {"", false, ""},               {"ABCDEFG", false, ""},    {"W1/AW", false, ""},
        {"W1AW-1X", false, ""},        {"-1", false, ""},
    };
    for (const Case& c : cases) {
        auto a = parseAx25Address(c.text);
        EXPECT_EQ(a.has_value(), c.valid) << c.text;
        if (a) {
            EXPECT_EQ(formatAx25Address(*a), c.shown) << c.text;
        }
    }
}

TEST(Tnc2Layer, CommandModeAsATnc2HasIt) {
    Tnc2Layer layer;
    std::string toStation, toChannel;
    auto send = [&](std::string_view bytes) {
        toStation.clear();
        layer.fromStation(bytes, toStation, toChannel);
        return toStation;
    };
    // Commands are echoed while ECHO is on and answered with "cmd:".
    EXPECT_EQ(send("MYCALL n0call\r"), "MYCALL n0call\r\ncmd:");
    // ECHO is still on while this line comes in, so it is echoed itself; the replies after it
    // begin with a bare CR LF.
    EXPECT_EQ(send("E OFF\r"), "E OFF\r\ncmd:");
    EXPECT_EQ(send("MY\r"), "\r\nMYCALL N0CALL\r\ncmd:");
    EXPECT_EQ(send("UN ZELT v wide1-1 WIDE2-2\r"), "\r\ncmd:");
    // The path query as the station reads it: "VIA" at column 14.
    EXPECT_EQ(send("UN \r"), "\r\nUNPROTO ZELT VIA WIDE1-1,WIDE2-2\r\ncmd:");
    EXPECT_EQ(send("MYA RELAY\rMYALIAS\r"), "\r\ncmd:\r\nMYALIAS RELAY\r\ncmd:");
    // Unknown commands are acknowledged and ignored; a bad call is refused.
    EXPECT_EQ(send("HBAUD 1200\rAX25 off\r|A\r"), "\r\ncmd:\r\ncmd:\r\ncmd:");
    // Nine digipeaters are one too many, and the whole command is refused: the path keeps WIDE1-1
    // and WIDE2-2.
    EXPECT_EQ(send("UN ZELT VIA A,B,C,D,E,F,G,H,I\r"), "\r\n?bad parameter\r\ncmd:");
    EXPECT_EQ(layer.digis().size(), 2u);
    EXPECT_EQ(send("\x03\x03"), "");  // already in command mode
    // Converse mode has no prompt; Ctrl-C leaves it, dropping a half line.
    EXPECT_EQ(send("K\r"), "\r\n");
    EXPECT_FALSE(layer.commandMode());
    // Cleared so that the check below proves that the half line was not sent.
    toChannel.clear();
    EXPECT_EQ(send("half\x03"), "\r\ncmd:");
    EXPECT_TRUE(layer.commandMode());
    EXPECT_EQ(toChannel, "");

    // Own frames sent back unrepeated are not shown; repeated ones are.
    std::string heard;
    // The source equals the MYCALL set above. With no digipeater marked it counts as the station's
    // own transmission and is hidden; the H bit on WIDE1-1 in the next frame shows that a
    // digipeater sent it, so it appears.
    layer.fromChannel(kissEncode(0, addr("ZELT", 0) + addr("N0CALL", 0, kLast) + kUi + "own"), heard);
    layer.fromChannel(kissEncode(0, addr("ZELT", 0) + addr("N0CALL", 0) + addr("WIDE1", 1, kH | kLast) + kUi + "digi"), heard);
    EXPECT_EQ(heard, "N0CALL>ZELT,WIDE1-1*:digi\r\n");
}

}  // namespace
}  // namespace zelt
