// The TNC link: opening the serial ports, the paced writes to the TNC, reading
// its reply lines, the TNC set-up and clean-up, and the digipeater path query.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

// Ctrl-C: sent to the TNC, it leaves converse mode for command mode.
constexpr char kCommandMode = 3;

struct Station;
class SerialPort;

// Opens the TNC port and the instrument port through the port map and
// initialises the TNC (full). Called once at start-up. A port that fails
// (the trap restarts) is abandoned on its own; the other is still opened.
void openPorts(Station& st);

// The paced pause that follows every write to the TNC. A pause of exactly
// 0.05 s first writes a carriage return. Short pauses are stretched for slow
// links (x2, x4 at 2400 baud, x8 at 1200 baud and below) and doubled for a
// PacComm TNC; the pause in force is returned in seconds. It counts from when
// the bytes written have left the port (the serial driver's drain).
void tncPause(Station& st, double& seconds);
void tncPause(Station& st, double&& seconds);

// Writes raw bytes to the TNC port (nothing when no TNC port is open).
void tncWrite(Station& st, std::string_view bytes);
// Writes the text without a line end, then tncPause 0.05 (which ends the line).
void tncCommand(Station& st, std::string_view text);

// Lines from the TNC: the text before a carriage return; a line without its
// carriage return ends 1 second after its last character; a line longer than
// the 4096-character line buffer leaves as its first 4096 characters and the
// rest of it is dropped up to its carriage return. Leading control
// characters are dropped, except that a leading STX (code 2) stays and stops
// the dropping.
//
// One reply line from the TNC in command mode, waiting at most 1 second, or
// everything received when no line ends in time. The "cmd:" prompt is a reply
// of its own. Monitored lines (packets heard meanwhile) are no reply: they
// are kept for the receive pass and the reading goes on.
std::string readTncReply(Station& st);
// The same into reply (its storage is reused).
void readTncReply(Station& st, std::string& reply);
// The receive pass's next line: a monitored line kept by a command exchange,
// else the next line of the line buffer and the port, waiting at most 1
// second for it; false (no line) when none has ended by then.
bool readTncLine(Station& st, std::string& line);
// True when a line waits for the receive pass: a kept monitored line, a
// complete line, or a line without its carriage return that has ended.
bool tncLineWaiting(const Station& st);
// Seconds of the station's clock until the line without its carriage return in
// the line buffer ends (0 when it has); infinity when there is none.
double tncSecondsToPartialLineEnd(const Station& st);
// Number of characters waiting on the TNC port (0 when no TNC is open).
int tncWaiting(Station& st);
// The TNC port's modem-control register (DTR bit 0); 0 when not open.
int tncModemControl(Station& st);

// When a TNC is attached: tncPause 0.02, then drop the TNC's replies and
// echoes waiting; the monitored lines among them are kept for the receive
// pass, and a line still arriving stays in the line buffer.
void flushTnc(Station& st);
// The same without the pause; a line still arriving is dropped too.
void dropTncReplies(Station& st);

// TNC initialisation: the UNPROTO word, the command file by TNC type (with
// full set), UNPROTO + path, MYCALL, the band commands, MYA and conv.
void initTnc(Station& st, bool full);
// The UNPROTO command word the initialisation would build now.
std::string buildUnprotoWord(Station& st);
// The path in force (the path last sent to the TNC after the UNPROTO word).
std::string& pathInForce(Station& st);

// Reads the TNC's path, asks the operator for a new one and sends it.
void editUnprotoPath(Station& st);

// TNC clean-up before the program ends; restoreFile is the DOS name of the
// restore command file ("SYSTEM\RESTORE.TNC").
void restoreTnc(Station& st, std::string_view quitKey,
                std::string_view restoreFile = "SYSTEM\\RESTORE.TNC");

// The serial port of the TNC / of the instrument port, or nullptr when closed.
SerialPort* tncSerial(Station& st);
SerialPort* secondSerial(Station& st);

}  // namespace zelt
