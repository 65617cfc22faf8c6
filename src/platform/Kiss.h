// KISS framing: each frame between FEND bytes, its first byte the port number
// (high four bits) and the command (low four bits, 0 for a data frame), FEND
// and FESC inside the frame escaped as FESC TFEND and FESC TFESC.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zelt {

constexpr char kKissFend = static_cast<char>(0xC0);
constexpr char kKissFesc = static_cast<char>(0xDB);
constexpr char kKissTfend = static_cast<char>(0xDC);
constexpr char kKissTfesc = static_cast<char>(0xDD);
// A frame longer than this (unescaped) is dropped whole.
constexpr std::size_t kKissMaxFrame = 2048;

// The KISS data frame for port 0-15 carrying payload, FEND at both ends.
std::string kissEncode(int port, std::string_view payload);
void appendKissFrame(int port, std::string_view payload, std::string& out);

// Takes the bytes of a KISS stream as they come, split anywhere, and gives
// each complete data frame. Empty frames, frames with another command than
// data, frames with a bad escape and over-long frames are dropped; bytes
// before the first FEND count as a frame (a stream may start mid-frame, and
// such a fragment seldom parses as a frame).
class KissDecoder {
public:
    // Calls onFrame(int port, std::string_view payload) for every data frame
    // that ends within bytes. The payload is valid during the call only.
    template <class OnFrame>
    void feed(std::string_view bytes, OnFrame&& onFrame) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            // The run of plain bytes up to the next FEND or FESC goes in whole.
            if (!escaped_ && !bad_) {
                std::size_t stop = i;
                while (stop < bytes.size() && bytes[stop] != kKissFend && bytes[stop] != kKissFesc) ++stop;
                append(bytes.substr(i, stop - i));
                i = stop;
                if (i == bytes.size()) break;
            }
            const char c = bytes[i++];
            if (c == kKissFend) {
                if (!frame_.empty() && !bad_) deliver(onFrame);
                frame_.clear();
                bad_ = false;
                escaped_ = false;
            } else if (bad_) {
            } else if (escaped_) {
                escaped_ = false;
                if (c == kKissTfend) append(std::string_view(&kKissFend, 1));
                else if (c == kKissTfesc) append(std::string_view(&kKissFesc, 1));
                else bad_ = true;
            } else if (c == kKissFesc) {
                escaped_ = true;
            } else {
                append(std::string_view(&c, 1));
            }
        }
    }
    // Forgets a frame in progress (a new connection starts afresh).
    void reset();

private:
    std::string frame_;  // type byte and unescaped payload so far
    bool escaped_ = false;
    bool bad_ = false;   // the frame in progress is dropped at its FEND

    void append(std::string_view run) {
        if (frame_.size() + run.size() > kKissMaxFrame + 1) {
            bad_ = true;
            return;
        }
        frame_ += run;
    }
    template <class OnFrame>
    void deliver(OnFrame& onFrame) {
        auto type = static_cast<std::uint8_t>(frame_[0]);
        if ((type & 0x0F) != 0 || frame_.size() < 2) return;
        onFrame(static_cast<int>(type >> 4), std::string_view(frame_).substr(1));
    }
};

}  // namespace zelt
