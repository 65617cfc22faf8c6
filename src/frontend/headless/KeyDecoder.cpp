/*
 * A state machine takes input bytes one at a time and queues finished DOS keys, which the caller
 * takes from the front with pop. Each byte either completes a key or moves to a state that waits
 * for more, and finishCsi ends the sequences that open with ESC [. The state lasts between calls
 * to feed, so a sequence split over two reads still gives one key. A lone ESC looks like the start
 * of a sequence, so the caller must run settle once the deadline has passed.
 */
#include <cstdlib>

#include "platform/DosKeys.h"
#include "frontend/headless/Headless.h"

namespace zelt {

namespace {

using namespace doskey;
constexpr unsigned char kEsc = 27;

// Extended keys by scan character: the plain key and its Ctrl form.
struct NavKey {
    int scan;
    int ctrlScan;
};
constexpr NavKey kNavUp{kUp, kCtrlUp}, kNavDown{kDown, kCtrlDown};
constexpr NavKey kNavRight{kRight, kCtrlRight}, kNavLeft{kLeft, kCtrlLeft};
constexpr NavKey kNavHome{kHome, kCtrlHome}, kNavEnd{kEnd, kCtrlEnd};
constexpr NavKey kNavPgUp{kPgUp, kCtrlPgUp}, kNavPgDn{kPgDn, kCtrlPgDn};
constexpr NavKey kNavInsert{kInsert, kCtrlInsert}, kNavDelete{kDelete, kCtrlDelete};

}  // namespace

// Nul has no deadline: the byte after a NUL is awaited however long it takes. The wait counts from
// the ESC itself and later bytes do not extend it, so an ESC at 2.00 s is due at 2.05 s.
double KeyDecoder::deadline() const {
    if (state_ == State::Esc || state_ == State::Csi || state_ == State::Ss3 ||
        state_ == State::CsiBracket)
        return escTime_ + kEscapeWait;
    return std::numeric_limits<double>::infinity();
}

void KeyDecoder::feed(std::string_view bytes, double now) {
    for (char c : bytes) byte(static_cast<unsigned char>(c), now);
}

void KeyDecoder::settle(double now) {
    // With nothing pending the deadline is infinity, so the test fails and a call at any time does
    // no harm.
    if (now >= deadline()) abandonSequence();
}

std::string KeyDecoder::pop() {
    if (keys_.empty()) return {};
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

// An ESC that nothing (or no known sequence) followed: ESC itself, then the
// bytes after it as plain keys.
void KeyDecoder::abandonSequence() {
    if (state_ == State::Normal || state_ == State::Nul) return;
    // The state goes back to Normal before the keys are queued, and the saved bytes pass through
    // plain, not byte, so they cannot start a new sequence. ESC O with nothing after it gives the
    // two keys ESC and O.
    std::string rest = seq_;
    state_ = State::Normal;
    seq_.clear();
    emit(std::string(1, static_cast<char>(kEsc)));
    for (char c : rest) plain(static_cast<unsigned char>(c));
}

void KeyDecoder::plain(unsigned char c) {
    if (c == '\n') {
        // CR LF gives one ENTER and LF LF gives two. lastCr_ outlives the call, so the pair also
        // counts as one when a read ends between its bytes.
        if (!lastCr_) emit("\r");
        lastCr_ = false;
        return;
    }
    lastCr_ = c == '\r';
    if (terminal_ && c == 127) c = 8;  // the terminal's backspace
    emit(std::string(1, static_cast<char>(c)));
}

void KeyDecoder::byte(unsigned char c, double now) {
    switch (state_) {
    case State::Normal:
        if (c == 0) {
            state_ = State::Nul;
            // A NUL or an ESC between a CR and an LF parts them, so that LF is an ENTER of its
            // own.
            lastCr_ = false;
        } else if (terminal_ && c == kEsc) {
            state_ = State::Esc;
            escTime_ = now;
            seq_.clear();
            lastCr_ = false;
        } else {
            plain(c);
        }
        return;
    case State::Nul:
        // Any byte completes the key here, even an ESC or another NUL, which would mean something
        // else in Normal.
        state_ = State::Normal;
        emitExtended(c);
        return;
    case State::Esc:
        // The tests for [ and O come before letterScan, so ESC and a capital O opens a sequence
        // and is not taken as an Alt letter.
        if (c == '[') {
            state_ = State::Csi;
            seq_.assign(1, '[');
        } else if (c == 'O') {
            state_ = State::Ss3;
            seq_.assign(1, 'O');
        } else if (int scan = letterScan(static_cast<char>(c)); scan != 0) {
            state_ = State::Normal;  // ESC and a letter: the Alt letter
            emitExtended(scan);
        } else {
            // No sequence starts this way, so both bytes become keys at once, without waiting for
            // settle.
            seq_ = std::string(1, static_cast<char>(c));
            abandonSequence();
        }
        return;
    case State::Ss3: {
        state_ = State::Normal;
        seq_.clear();
        switch (c) {
        case 'P': emitExtended(kF1); return;
        case 'Q': emitExtended(kF1 + 1); return;
        case 'R': emitExtended(kF1 + 2); return;
        case 'S': emitExtended(kF1 + 3); return;
        case 'A': emitExtended(kNavUp.scan); return;
        case 'B': emitExtended(kNavDown.scan); return;
        case 'C': emitExtended(kNavRight.scan); return;
        case 'D': emitExtended(kNavLeft.scan); return;
        case 'H': emitExtended(kNavHome.scan); return;
        case 'F': emitExtended(kNavEnd.scan); return;
        case 'M': emit("\r"); return;
        default: return;  // an unknown key: dropped
        }
    }
    case State::CsiBracket:
        // The console's F1 to F5: ESC [ [ A .. E.
        state_ = State::Normal;
        seq_.clear();
        if (c >= 'A' && c <= 'E') emitExtended(kF1 + (c - 'A'));
        return;
    case State::Csi:
        // Only a second [ right after the first selects the console form; once a parameter has
        // been read, a [ falls through to finishCsi, which drops it as unknown.
        if (seq_ == "[" && c == '[') {
            state_ = State::CsiBracket;
            return;
        }
        if ((c >= '0' && c <= '9') || c == ';') {
            // Past 16 characters further parameter bytes are read but not stored, so endless
            // digits cannot grow seq_ and the final byte still ends the sequence.
            if (seq_.size() < 16) seq_ += static_cast<char>(c);
            return;
        }
        if (c >= 0x40 && c <= 0x7E) {
            finishCsi(static_cast<char>(c));
            return;
        }
        seq_.clear();  // a malformed sequence: dropped
        state_ = State::Normal;
        return;
    }
}

void KeyDecoder::finishCsi(char final) {
    // seq_ is "[" followed by parameters such as "5", "1;5" or "15;2".
    std::string params = seq_.substr(1);
    seq_.clear();
    state_ = State::Normal;
    // Missing parameters count as 1, so ESC [ A is a plain cursor up.
    int first = 1, modifier = 1;
    if (!params.empty()) {
        first = std::atoi(params.c_str());
        if (auto semi = params.find(';'); semi != std::string::npos)
            modifier = std::atoi(params.c_str() + semi + 1);
    }
    // The modifier is one more than a sum of bits: 1 Shift, 2 Alt, 4 Ctrl. In "1;5" the 5 gives 4,
    // so Ctrl; a 6 gives 5, so Shift and Ctrl.
    bool shift = modifier > 1 && ((modifier - 1) & 1);
    bool alt = modifier > 1 && ((modifier - 1) & 2);
    bool ctrl = modifier > 1 && ((modifier - 1) & 4);
    // The cursor keys have only a plain and a Ctrl form, so Shift and Alt are ignored for them.
    auto nav = [&](NavKey k) { emitExtended(ctrl ? k.ctrlScan : k.scan); };
    auto fkey = [&](int n) { emitExtended(functionScan(n, shift, ctrl, alt)); };
    switch (final) {
    case 'A': nav(kNavUp); return;
    case 'B': nav(kNavDown); return;
    case 'C': nav(kNavRight); return;
    case 'D': nav(kNavLeft); return;
    case 'H': nav(kNavHome); return;
    case 'F': nav(kNavEnd); return;
    case 'P': fkey(1); return;
    case 'Q': fkey(2); return;
    case 'R': fkey(3); return;
    case 'S': fkey(4); return;
    case 'Z': emitExtended(kShiftTab); return;  // Shift-Tab
    case '~':
        switch (first) {
        case 1: case 7: nav(kNavHome); return;
        case 2: nav(kNavInsert); return;
        case 3: nav(kNavDelete); return;
        case 4: case 8: nav(kNavEnd); return;
        case 5: nav(kNavPgUp); return;
        case 6: nav(kNavPgDn); return;
        // The numbers skip 16 and 22, hence the three offsets: 15 is F5, 17 is F6, 21 is F10 and
        // 23 is F11.
        case 11: case 12: case 13: case 14: case 15: fkey(first - 10); return;
        case 17: case 18: case 19: case 20: case 21: fkey(first - 11); return;
        case 23: case 24: fkey(first - 12); return;
        default: return;
        }
    default:
        return;
    }
}

}  // namespace zelt
