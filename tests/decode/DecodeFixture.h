// A station over the fake platform with an own entry, fed monitor lines
// through the TNC line buffer and the receive pass.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "stations/StationTable.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt::test {

class DecodeTest : public ::testing::Test {
protected:
    FakeStation fs;
    Station& st = fs.st;

    void SetUp() override {
        fs.fake.clock.set(2026, 5, 25, 12, 30, 0);
        st.settings.clockIsUtc = -1;  // the stamps are then "251230z" and "251230 "
        st.exec.ownCall = "N0CALL   ";
        st.tables.plist[0] = record("N0CALL    @251230z4000.00N/07500.00W-Own station");
        st.exec.currentPage = "OTHR";
    }

    // Delivers one line (with a carriage return) and runs the receive pass.
    void feed(const std::string& line) {
        st.tnc.lineBuffer += line + "\r";
        receivePass(st);
    }

    // The stored entry of a station (trailing blanks removed), or "" when absent.
    std::string entry(const std::string& name) {
        for (int i = 1; i <= st.tables.plistCount; ++i)
            if (cols(st.tables.plist[static_cast<std::size_t>(i)], 1, 9) == fit(name, 9))
                return rtrim(st.tables.plist[static_cast<std::size_t>(i)]);
        return "";
    }

    std::string llistLine(const std::string& name) {
        for (int i = 1; i <= st.tables.llistCount; ++i)
            if (cols(st.tables.llist[static_cast<std::size_t>(i)], 1, 9) == fit(name, 9))
                return rtrim(st.tables.llist[static_cast<std::size_t>(i)]);
        return "";
    }

    // The text on the packet line (bottom row) of the visible page.
    std::string packetLine() {
        return fs.fake.display.textRow(0, st.exec.geo.bottomRow);
    }
};

}  // namespace zelt::test
