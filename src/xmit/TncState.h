// State of the TNC link: ports in use, the path in force, the line buffer.
#pragma once
#include <string>

namespace zelt {

struct TncState {
    // COM number (1..4) of the TNC port and of the second (instrument) port;
    // 0 when the port is not open.
    int tncPort = 0;
    int secondPort = 0;
    // Modem-control register address of the TNC port (1020 COM1, 764 COM2,
    // 1004 COM3, 748 COM4); kept for the single-port switching.
    int modemRegister = 0;
    // Characters read from the TNC port and not yet ended by a carriage return.
    std::string lineBuffer;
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
