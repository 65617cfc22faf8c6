// State of messaging: incoming and outgoing lines, the bulletin and MAIL pages.
#pragma once
#include <array>
#include <string>

namespace zelt {

constexpr int kMailLines = 23;       // MAIL page lines 1..23
constexpr int kMaxOutgoing = 10;     // the timer tables end at line 10
constexpr int kMaxInUse = 21;        // outgoing plus incoming lines on the message page
constexpr int kMaxBulletins = 23;    // bulletin page lines 1..23
constexpr int kBulletinScratch = 24; // the bulletin line being filed
constexpr int kMaxIdCounter = 42;    // identifiers "1" .. "Z", then "0"

struct MsgState {
    MsgState() {
        mail.fill(std::string(80, ' '));
        bulletins.fill(std::string(80, ' '));
        outPeriod.fill(0);
    }
    // Outgoing line buffer: lines 1..outCount; next send time and period per
    // line 1..10.
    std::array<std::string, 15> out;
    std::array<double, 11> outNextTime{};
    std::array<double, 11> outPeriod{};
    int outCount = 0;
    // The counter behind the identifier of the newest outgoing line (0..42;
    // the identifier is the character 48 + counter).
    int idCounter = 0;
    // Incoming message lines 1..inCount (line 0 holds no message), with the
    // duplicate counter of each.
    std::array<std::string, 23> in;
    std::array<double, 23> inDuplicates{};
    int inCount = 0;
    // Bulletin page lines 1..bulletinCount (24 is a scratch line).
    std::array<std::string, 25> bulletins;
    int bulletinCount = 0;
    // Blank lines the last drawing of the bulletin page put between groups.
    int bulletinGaps = 0;
    // MAIL page lines 1..23 with the current-line index (0 when empty).
    std::array<std::string, 25> mail;
    int mailIndex = 0;
};

}  // namespace zelt
