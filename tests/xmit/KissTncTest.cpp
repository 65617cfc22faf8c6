// The station's own TNC sequences against the TNC-2 layer in front of a KISS
// TNC: the KISS TNC (a pty held by the test) sees frames only, the layer's
// answers are what the station reads back.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Station.h"
#include "platform/Ax25.h"
#include "platform/Kiss.h"
#include "platform/SerialPort.h"
#include "support/FakePlatform.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {
namespace {

namespace fs = std::filesystem;

class KissTncTest : public ::testing::Test {
protected:
    FakeStation fs_;
    Station& st = fs_.st;
    PtyTnc kissTnc;

    void SetUp() override {
        const fs::path system = fs::path(ZELT_SOURCE_DIR) / "data" / "station" / "SYSTEM";
        fs::create_directories(fs_.fake.dir.path() / "SYSTEM");
        for (const auto& e : fs::directory_iterator(system))
            if (e.path().extension() == ".TNC" || e.path().extension() == ".tnc")
                fs::copy_file(e.path(), fs_.fake.dir.path() / "SYSTEM" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        st.exec.ownCall = "N0CALL   ";
        st.settings.tncPortEnabled = -1;
        st.settings.tncBaud = "9600";
        st.settings.unprotoPath = " VIA WIDE1-1";
        fs_.fake.ports.overridePort(1, "kiss:" + kissTnc.slave());
        ASSERT_EQ(fs_.fake.ports.open(1, 9600), 0);
        st.tnc.tncPort = 1;
    }
    const Tnc2Layer& layer() { return *tncSerial(st)->tnc2(); }
};

std::string frameOf(const std::string& dest, const std::string& source, std::vector<Ax25Address> digis,
                    const std::string& info) {
    Ax25Frame f;
    f.destination = *parseAx25Address(dest);
    f.source = *parseAx25Address(source);
    f.digis = std::move(digis);
    f.info = info;
    return kissEncode(0, encodeAx25Frame(f));
}

TEST_F(KissTncTest, InitPathEditAndRestoreSpeakToTheLayer) {
    initTnc(st, true);
    EXPECT_FALSE(layer().commandMode());
    EXPECT_EQ(formatAx25Address(layer().myCall()), "N0CALL");
    EXPECT_EQ(formatAx25Address(layer().destination()), "ZELT");
    ASSERT_EQ(layer().digis().size(), 1u);
    EXPECT_EQ(formatAx25Address(layer().digis()[0]), "WIDE1-1");
    EXPECT_EQ(kissTnc.take(), "");  // commands never reach the KISS TNC

    // The path editor reads the path back from the layer's answer.
    fs_.fake.keyboard.type("WIDE2-2,RELAY\r");
    editUnprotoPath(st);
    EXPECT_EQ(st.settings.unprotoPath, " VIA WIDE2-2,RELAY");
    EXPECT_FALSE(layer().commandMode());
    ASSERT_EQ(layer().digis().size(), 2u);

    // A converse line is one UI frame through the path.
    SendToTnc(st, kSendSingle, "!4903.50N/07201.75W-Test");
    EXPECT_EQ(kissTnc.take(), frameOf("ZELT", "N0CALL", {{"WIDE2", 2, false}, {"RELAY", 0, false}},
                                      "!4903.50N/07201.75W-Test"));

    // A frame heard is a monitored line for the receive pass.
    kissTnc.answer(frameOf("ZELT", "W1AW-9", {{"WIDE2", 1, true}}, "=4903.50N/07201.75W-"));
    std::string line;
    ASSERT_TRUE(readTncLine(st, line));
    EXPECT_EQ(line, "W1AW-9>ZELT,WIDE2-1*:=4903.50N/07201.75W-");

    fs_.fake.dir.write("SYSTEM/RESTORE.TNC", "ECHO ON\nFLOW ON\n");
    restoreTnc(st, "X");
    EXPECT_TRUE(layer().commandMode());
    EXPECT_EQ(kissTnc.take(), "");
}

}  // namespace
}  // namespace zelt::test
