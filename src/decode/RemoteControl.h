// Remote-control packets: "!ZELT1<" and 15 symbol characters replace the
// table of default symbols by SSID; "!ZELTM>" (the remote silence) switches
// transmitting off for 400 seconds when its hour, its check numbers and its
// day match.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// "!ZELT1<" and 15 printable characters (codes 33 to 126), 22 in all: the
// new SSID symbol table. Empty for anything else.
std::optional<std::string> parseSymbolTable(std::string_view info);

// The fields of a remote silence ("!ZELTM>..."): the hour in positions
// 19-20, the check numbers in 12-14 and 25-27 (-1 unless three digits), the
// day of the month in 32-33.
struct SilenceCommand {
    std::string hour;
    std::string day;
    int first = -1;
    int second = -1;
};
std::optional<SilenceCommand> parseSilence(std::string_view info);

// True when the command's numbers give the check value (never with the
// check value 0).
bool silenceCheckMatches(const SilenceCommand& c, long checkValue);

// Remote control of st.decode.pkt ("!ZEL..."): returns true when nothing
// else of the packet is to be decoded.
bool remoteControl(Station& st);

// Reads REMOTE.CFG of the station directory, when there is one:
//   SILENCE n            the check value (0 switches the remote silence off)
//   SENDERS CALL,CALL    the callsigns allowed to send it (none: any)
// Lines starting with "#" are comments; a line that reads otherwise is
// skipped and the value stays as it was.
void loadRemoteSettings(Station& st);

}  // namespace zelt
