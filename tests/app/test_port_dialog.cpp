// The serial port settings dialog in both protocols, with the receiver's confirmation.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"

using zc::test::AppFixture;
using Bytes = std::vector<uint8_t>;

namespace {

// Opens a link in the given protocol and lets its start-up traffic finish, so each test begins
// with port 0 set to 4800 baud, odd parity stored, and an empty write log.
struct PortDialog : AppFixture {
    explicit PortDialog(int protocol)
        : AppFixture(96.0, {},
                     QByteArray("[Settings]\nPort=/dev/null\nBaud=4800\nParity=1\nLang=1\nProtocol=") +
                         QByteArray::number(protocol) + "\n") {
        main().show();
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
        main().Button_OpenClick();
        clock.advance(3000);  // the probe and the check are over
        // Without this the start-up writes would count too, and the tests that expect exactly one
        // write after ShowForm, or none, would fail.
        port->clearWritten();
    }
    zc::Packet0b_50Form& d() { return *forms->Packet0b_50; }
    // Needs at least one write since the last clearWritten, because back() on an empty list is
    // undefined.
    std::string lastSentence() const {
        const Bytes& w = port->writes.back();
        return std::string(w.begin(), w.end());
    }
};

// Completes a sentence the way NMEA 0183 frames it: XOR of the characters after the leading '$',
// as two upper-case hex digits behind '*', then CR LF. "$PORZA,0,4800,1" gives 0x77 and so ends in
// "*77". The text must not be empty, or substr(1) throws.
std::string Closed(const std::string& text) {
    uint8_t x = 0;
    for (char c : text.substr(1)) x ^= static_cast<uint8_t>(c);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", x);
    return text + "*" + digits + "\r\n";
}

}  // namespace

TEST(PortDialogBinr, QueryApplyAndConfirmationRetargetTheLink) {
    PortDialog p(1);
    p.d().ShowForm();
    ASSERT_EQ(p.port->writes.size(), 1u);
    EXPECT_EQ(p.port->writes[0], (Bytes{0x10, 0x0B, 0x00, 0x10, 0x03}));
    EXPECT_EQ(p.d().ComboBoxProtocol->currentText(), "4 - BINR");

    p.d().ComboBoxBaud->setEditText("115200");
    p.d().Button3Click();
    // After the 0x0B id come port 0, the baud as four bytes with the lowest first, and protocol 4:
    // 115200 is 0x0001C200, hence 00 C2 01 00.
    EXPECT_EQ(p.port->writes.back(),
              (Bytes{0x10, 0x0B, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x04, 0x10, 0x03}));
    EXPECT_EQ(p.d().ChangeSent, 1);

    // Counted before the answer is fed, so that the single reopening it causes can be told from
    // the opening in the constructor.
    const size_t opens = p.port->opens.size();
    p.port->feed(Bytes{0x10, 0x50, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x04, 0x10, 0x03});
    ASSERT_EQ(p.messages->shown.size(), 1u);
    EXPECT_EQ(p.messages->shown[0].text, "COM0 settings have been changed!");
    EXPECT_EQ(p.main().Settings.BaudRate, 115200);
    EXPECT_EQ(p.d().LabeledEdit2->text(), "115200");
    p.clock.advance(1000);
    EXPECT_FALSE(p.port->isOpen());  // stopped, the dialog closed with the link
    EXPECT_FALSE(p.d().isVisible());
    EXPECT_EQ(p.d().ChangeSent, 0);
    p.clock.advance(1100);
    ASSERT_EQ(p.port->opens.size(), opens + 1);  // started again about 2 s after the answer
    EXPECT_EQ(p.port->opens.back().baud, 115200);
    EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 0);
}

// The answer names port 1, while the link runs on port 0. The message still appears, but even
// after 5 s there is no restart and the stored baud stays 4800, not the 9600 (80 25 00 00) in the
// packet.
TEST(PortDialogBinr, AnotherPortIsConfirmedButLeavesTheLinkAlone) {
    PortDialog p(1);
    p.d().ShowForm();
    p.d().ComboBoxPort->setCurrentIndex(1);
    p.d().Button3Click();
    p.port->feed(Bytes{0x10, 0x50, 0x01, 0x80, 0x25, 0x00, 0x00, 0x04, 0x10, 0x03});
    EXPECT_EQ(p.messages->shown.size(), 1u);
    p.clock.advance(5000);
    EXPECT_TRUE(p.port->isOpen());
    EXPECT_EQ(p.port->opens.size(), 1u);
    EXPECT_EQ(p.main().Settings.BaudRate, 4800);
}

TEST(PortDialogBinr, SwitchingOurPortToNmeaRestartsInNmeaWithoutParity) {
    PortDialog p(1);
    p.d().ShowForm();
    p.d().ComboBoxBaud->setEditText("9600");
    p.d().ComboBoxProtocol->setCurrentIndex(2);  // "2 - NMEA"
    p.d().Button3Click();
    p.port->feed(Bytes{0x10, 0x50, 0x00, 0x80, 0x25, 0x00, 0x00, 0x02, 0x10, 0x03});
    p.clock.advance(2100);
    // Protocol 0 in the settings means NMEA, whereas the packet carries 2 for it. The file's
    // Parity=1 must not reach the reopened port.
    EXPECT_EQ(p.main().Settings.Protocol, 0);
    EXPECT_EQ(p.port->opens.back().baud, 9600);
    EXPECT_EQ(p.port->opens.back().parity, 0);
    EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 1);
    EXPECT_EQ(p.main().StringGridMainF->Cell(0, 3), "NMEA");
}

// Closing the dialog drops the pending apply, so an answer that arrives after it is shown again
// raises no message, although its port 2 matches the one applied.
TEST(PortDialogBinr, ReopeningAfterAnApplyForgetsIt) {
    PortDialog p(1);
    p.d().ShowForm();
    p.d().ComboBoxPort->setCurrentIndex(2);
    p.d().Button3Click();
    p.d().CloseForm();
    p.d().ShowForm();
    p.port->feed(Bytes{0x10, 0x50, 0x02, 0x80, 0x25, 0x00, 0x00, 0x04, 0x10, 0x03});
    EXPECT_TRUE(p.messages->shown.empty());
}

TEST(PortDialogBinr, ABaudThatIsNoIntegerSendsNothing) {
    PortDialog p(1);
    p.d().ShowForm();
    p.port->clearWritten();
    // One text is empty and the other exceeds the 32-bit limit of 2147483647. Each click must give
    // its own message, leaving two in all and no apply pending.
    for (const char* baud : {"", "99999999999"}) {
        p.d().ComboBoxBaud->setEditText(baud);
        p.d().Button3Click();
    }
    EXPECT_TRUE(p.port->writes.empty());
    EXPECT_EQ(p.messages->shown.size(), 2u);
    EXPECT_EQ(p.d().ChangeSent, 0);
}

TEST(PortDialogNmea, QueryAndApplySentences) {
    PortDialog p(0);
    p.d().ShowForm();
    ASSERT_EQ(p.port->writes.size(), 1u);
    EXPECT_EQ(p.lastSentence(), Closed("$PORZA,0,4800,1"));
    EXPECT_EQ(p.d().ComboBoxProtocol->currentText(), "1 - NMEA");

    p.d().ComboBoxBaud->setEditText("9600");
    p.d().Button3Click();
    EXPECT_EQ(p.lastSentence(), Closed("$PORZA,0,9600,1"));
    EXPECT_EQ(p.d().ChangeSent, 1);
}

TEST(PortDialogNmea, NothingIsAskedWhileTheProtocolCellIsNotNmea) {
    PortDialog p(0);
    // Set before ShowForm because the query goes out as the dialog is shown; the cell's text
    // decides here, even though the link itself was started in NMEA.
    p.main().StringGridMainF->SetCell(0, 3, "BINR");
    p.d().ShowForm();
    EXPECT_TRUE(p.port->writes.empty());
}

TEST(PortDialogNmea, ABaudTextTooLongForTheSentenceIsRefused) {
    PortDialog p(0);
    p.d().ShowForm();
    p.port->clearWritten();
    // Ten digits that still fit an int (below 2147483647), so it is the length that gets refused
    // here and not the conversion to a number.
    p.d().ComboBoxBaud->setEditText("1234567890");
    p.d().Button3Click();
    EXPECT_TRUE(p.port->writes.empty());
    EXPECT_EQ(p.messages->shown.size(), 1u);
    EXPECT_EQ(p.d().ChangeSent, 0);
}
