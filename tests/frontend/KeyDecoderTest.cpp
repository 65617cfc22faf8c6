#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/headless/Headless.h"

namespace zelt {
namespace {

using namespace std::string_literals;

std::vector<std::string> keysOf(KeyDecoder& d) {
    std::vector<std::string> out;
    for (std::string k = d.pop(); !k.empty(); k = d.pop()) out.push_back(k);
    return out;
}

std::vector<std::string> decode(const std::string& bytes, bool terminal) {
    KeyDecoder d(terminal);
    d.feed(bytes, 0.0);
    d.settle(1.0);  // long after the last byte
    return keysOf(d);
}

using Keys = std::vector<std::string>;

TEST(KeyDecoder, StandardInputBytesAreDosKeys) {
    struct Case {
        std::string bytes;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {"Ab1", {"A", "b", "1"}},
        {"AB\r\n", {"A", "B", "\r"}},       // LF right after CR is dropped
        {"x\ny\n", {"x", "\r", "y", "\r"}},  // a lone LF is ENTER
        {"\r\r\n\n", {"\r", "\r", "\r"}},    // CR, CR+LF, lone LF
        {"\0;\0D"s, {"\0;"s, "\0D"s}},       // F1, F10
        {"\0\x84" "\0v"s, {"\0\x84"s, "\0v"s}},  // Ctrl-PgUp, Ctrl-PgDn
        {"\x1b[A", {"\x1b", "[", "A"}},      // not a terminal: bytes as they are
        {"\x0e\x7f", {"\x0e", "\x7f"}},
        {"\0\n"s, {"\0\n"s}},                // NUL takes the next byte, whatever it is
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes, false), c.keys) << c.bytes;
}

TEST(KeyDecoder, TerminalSequencesBecomeExtendedKeys) {
    struct Case {
        std::string bytes;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {"\0H"s, "\0P"s, "\0M"s, "\0K"s}},
        {"\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {"\0G"s, "\0O"s, "\0I"s, "\0Q"s, "\0R"s, "\0S"s}},
        {"\x1bOP\x1bOS\x1b[15~\x1b[21~", {"\0;"s, "\0>"s, "\0?"s, "\0D"s}},
        {"\x1b[[A\x1b[[E", {"\0;"s, "\0?"s}},
        {"\x1b[5;5~\x1b[6;5~", {"\0\x84"s, "\0v"s}},  // Ctrl-PgUp, Ctrl-PgDn
        {"\x1bx\x1b" "e\x1bN", {"\0-"s, "\0\x12"s, "\0\x31"s}},  // Alt-X, Alt-E, Alt-N
        {"\x7f", {"\b"}},                  // the terminal's backspace
        {"\x1b", {"\x1b"}},                // a lone ESC, once nothing follows
        {"\x1b" "1", {"\x1b", "1"}},
        {"\x1b[99~q", {"q"}},              // an unknown key is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes, true), c.keys) << c.bytes.substr(1);
}

TEST(KeyDecoder, SplitInputAndTheEscapeWait) {
    KeyDecoder d(true);
    d.feed("\x1b", 10.0);
    EXPECT_EQ(d.pop(), "");  // could be the start of a sequence
    EXPECT_DOUBLE_EQ(d.deadline(), 10.0 + KeyDecoder::kEscapeWait);
    d.settle(10.01);
    EXPECT_EQ(d.pop(), "");
    d.feed("[", 10.02);
    d.feed("A", 10.03);
    EXPECT_EQ(d.pop(), "\0H"s);

    d.feed("\x1b", 20.0);
    d.settle(20.0 + KeyDecoder::kEscapeWait);
    EXPECT_EQ(d.pop(), "\x1b");
    EXPECT_EQ(d.deadline(), std::numeric_limits<double>::infinity());

    KeyDecoder pipe(false);
    pipe.feed("\r"s, 0);
    pipe.feed("\n\0"s, 0);  // the LF is still the one after the CR
    EXPECT_EQ(keysOf(pipe), Keys{"\r"});
    pipe.feed("P", 0);      // the NUL waits for its scan character
    EXPECT_EQ(keysOf(pipe), Keys{"\0P"s});
}

}  // namespace
}  // namespace zelt
