// State of the TNC link: ports in use, the path in force, the line buffer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace zelt {

// The TNC line buffer: characters read from the TNC port and not yet taken
// as a line. Lines are taken from the front without moving the rest, so a
// burst of many lines costs no more than its length.
class TncLineBuffer {
public:
    TncLineBuffer() = default;
    TncLineBuffer(std::string text) : data_(std::move(text)) {}
    TncLineBuffer& operator=(std::string text) {
        data_ = std::move(text);
        head_ = 0;
        scanned_ = 0;
        return *this;
    }
    TncLineBuffer& operator+=(std::string_view more) { return append(more); }
    TncLineBuffer& append(std::string_view more) {
        data_.append(more);
        return *this;
    }
    TncLineBuffer& append(const char* bytes, std::size_t n) { return append(std::string_view(bytes, n)); }

    // The characters not yet taken.
    std::string_view view() const { return std::string_view(data_).substr(head_); }
    std::size_t size() const { return data_.size() - head_; }
    bool empty() const { return size() == 0; }
    void clear() {
        data_.clear();
        head_ = 0;
        scanned_ = 0;
    }

    // True when a carriage return waits. The part already searched is not
    // searched again.
    bool hasLine() const {
        if (scanned_ < head_) scanned_ = head_;
        std::size_t cr = data_.find('\r', scanned_);
        if (cr != std::string::npos) {
            scanned_ = cr;
            return true;
        }
        scanned_ = data_.size();
        return false;
    }

    // Takes the text before the first carriage return into line and drops
    // the carriage return; false (nothing taken) when none waits.
    bool takeLine(std::string& line) {
        if (!hasLine()) return false;
        const std::size_t cr = scanned_;
        line.assign(data_, head_, cr - head_);
        head_ = cr + 1;
        settle();
        return true;
    }

    // Takes the first n characters (all when fewer wait).
    void take(std::string& out, std::size_t n) {
        n = std::min(n, size());
        out.assign(data_, head_, n);
        head_ += n;
        settle();
    }

private:
    // Drops the taken text once it is all taken or outweighs the rest.
    void settle() {
        if (head_ >= data_.size()) {
            clear();
        } else if (head_ >= 4096 && head_ * 2 >= data_.size()) {
            data_.erase(0, head_);
            scanned_ = scanned_ > head_ ? scanned_ - head_ : 0;
            head_ = 0;
        }
    }

    std::string data_;
    std::size_t head_ = 0;             // first character not yet taken
    mutable std::size_t scanned_ = 0;  // no carriage return in [head_, scanned_)
};

struct TncState {
    // COM number (1..4) of the TNC port and of the second (instrument) port;
    // 0 when the port is not open.
    int tncPort = 0;
    int secondPort = 0;
    // Modem-control register address of the TNC port (1020 COM1, 764 COM2,
    // 1004 COM3, 748 COM4); kept for the single-port switching.
    int modemRegister = 0;
    // Characters read from the TNC port and not yet ended by a carriage return.
    TncLineBuffer lineBuffer;
    // Seconds since midnight when the last characters reached the line
    // buffer: a line without its carriage return ends 1 second after them.
    double lastByteTime = 0;
    // The rest of a line cut at the line buffer's cap is being dropped, up to
    // its carriage return.
    bool droppingOverlong = false;
    // Monitored lines that arrived while the station talked to the TNC in
    // command mode, kept for the receive pass (oldest first).
    std::deque<std::string> heldLines;
    // The UNPROTO command word built at each initialisation ("UN ZELT", ...).
    std::string unprotoWord = "UN ZELT";
    // The path last sent to the TNC after the UNPROTO word; starts as the
    // standard path (unprotoPath) and is compared and changed by the path chooser.
    std::string pathInForce;
    bool pathInForceSet = false;
    // Seconds since midnight of the last own transmission (the transmit
    // operation keeps it; initialisation sets it to now - 3.5).
    double lastTransmit = 0;
};

}  // namespace zelt
