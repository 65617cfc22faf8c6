// The DOS error numbers that platform operations report and the error trap
// takes. One home for them, so that a caller tests a name, not a number.
#pragma once

namespace zelt::doserr {

constexpr int kSyntaxError = 2;
constexpr int kIllegalCall = 5;       // illegal function call: a refused mode, a bad baud rate
constexpr int kOutOfMemory = 7;
constexpr int kDeviceTimeout = 24;    // 24 to 27: the printer's device errors
constexpr int kDeviceFault = 25;      // the printer failed
constexpr int kOutOfPaper = 27;       // the printer's disk is full
constexpr int kBadFileNumber = 52;    // a channel that is not open
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;         // device input/output error
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kDeviceUnavailable = 68;
constexpr int kCommOverflow = 69;     // a serial port's receive buffer is full
constexpr int kPathNotFound = 76;     // the folder is missing

}  // namespace zelt::doserr
