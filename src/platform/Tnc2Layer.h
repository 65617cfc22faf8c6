// The TNC-2 the station talks to in front of a KISS TNC: command mode and
// converse mode as a TNC-2 has them, converse lines sent as AX.25 UI frames,
// received UI frames shown as monitor lines. It only turns bytes into bytes;
// the serial port moves them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ax25.h"
#include "platform/Kiss.h"

namespace zelt {

class Tnc2Layer {
public:
    // port: the KISS port frames are sent on and heard from (0-15).
    explicit Tnc2Layer(int kissPort = 0);

    // Bytes the station writes. The TNC's answers (echoes, "cmd:", settings)
    // are appended to toStation, the KISS frames to send to toChannel.
    //  - Ctrl-C enters command mode and answers "\r\ncmd:" (nothing when
    //    already there);
    //  - in command mode each line is a command: MYCALL/MY, UNPROTO/UN/U
    //    ("DEST VIA DIGI1,DIGI2"), MYALIAS/MYA, ECHO/E set (or, without an
    //    argument, report) the setting; CONV/CONVERSE/K enters converse mode;
    //    every other command is acknowledged with "cmd:" and ignored; a call
    //    that is not valid answers "?bad parameter" and keeps the setting;
    //  - in converse mode each line ending in CR is sent as a UI frame from
    //    MYCALL to the UNPROTO destination through its digipeaters, split into
    //    frames of at most 256 characters; empty lines and LF are dropped.
    void fromStation(std::string_view bytes, std::string& toStation, std::string& toChannel);
    // Bytes the KISS TNC sends: every UI frame heard on the port becomes its
    // monitor line and CR LF in toStation. Other frames, frames of other
    // ports, malformed frames and the own frames sent back unrepeated are
    // not shown.
    void fromChannel(std::string_view bytes, std::string& toStation);
    // A new connection to the KISS TNC: a frame half received is dropped.
    void resetChannel();

    bool commandMode() const { return commandMode_; }
    const Ax25Address& myCall() const { return myCall_; }
    const Ax25Address& destination() const { return destination_; }
    const std::vector<Ax25Address>& digis() const { return digis_; }

private:
    int kissPort_;
    bool commandMode_ = true;
    bool echo_ = true;
    std::string line_;  // the line being typed
    Ax25Address myCall_{"NOCALL", 0, false};
    std::string myAlias_;
    Ax25Address destination_{"CQ", 0, false};
    std::vector<Ax25Address> digis_;
    KissDecoder decoder_;
    Ax25Frame heard_;  // the frame being shown (its storage is reused)

    void commandByte(char c, std::string& toStation, std::string& toChannel);
    void converseByte(char c, std::string& toChannel);
    void command(std::string_view line, std::string& toStation);
    bool setUnproto(std::string_view arg);
    std::string unprotoText() const;
    void transmit(std::string_view text, std::string& toChannel);
    void heard(int port, std::string_view payload, std::string& toStation);
};

}  // namespace zelt
