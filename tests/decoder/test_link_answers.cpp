// Connection test 0x54, software revision 0x70, DOPs 0x60 and port settings 0x50.
#include <gtest/gtest.h>

#include <QComboBox>

#include "DecoderFixture.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"
#include "dialogs/Packet1b_70.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/Packet26_54.h"

using namespace zc;
using namespace zc::test;

namespace {

// A whole frame without data: 0x10, the identifier, then 0x10 0x03 as its end.
const Bytes kTest26 = {0x10, 0x26, 0x10, 0x03};
const Bytes kCancel0E = {0x10, 0x0E, 0x10, 0x03};

// Keeps the order of display, so comparing the list checks the number of messages as well as their
// texts.
QStringList Texts(const DecoderFixture& f) {
    QStringList t;
    for (const auto& m : f.messages->shown)
        t << m.text;
    return t;
}

} // namespace

// ---- 0x54 ---------------------------------------------------------------------------------------

TEST(ConnectionTest, DuringTheSearchItEndsTheSearchAndDropsTheRestOfTheChunk) {
    // Baud=-1 makes opening the port start the search for a rate, in place of a link at a fixed
    // one.
    DecoderFixture f("[Settings]\nPort=/dev/null\nBaud=-1\nProtocol=1\nParity=1\nLang=1\n");
    f.main().Button_OpenClick();
    f.clock.advance(500); // trying 921600
    // The last thing written must be the test query; the answer fed next then arrives while this
    // rate is on trial.
    ASSERT_EQ(f.port->writes.back(), kTest26);
    // The connection test answer carries no data, so a single byte makes its length wrong. It is
    // counted as an error and the search goes on to the next rate.
    f.port->feed(WireFrame(0x54, {0x00}, false)); // a wrong length neither ends nor shows
    EXPECT_EQ(f.Errors(), 1u);
    EXPECT_EQ(f.main().Conn.AutoBaudRunning, 1);
    f.clock.advance(500); // trying 460800
    ASSERT_EQ(f.port->writes.back(), kTest26);
    // Empties the record of writes so that writes[0] below is the first frame sent in response to
    // the good answer.
    f.port->clearWritten();

    // Both frames are joined and fed in one call. The second is a valid 0x60 answer that would
    // fill the satellite cell if it were decoded, so the empty cell below proves that it was
    // dropped.
    Bytes chunk = WireFrame(0x54, {}, false);
    const Bytes dops = WireFrame(0x60, DopsData(7, 5, 1.0f, 1.0f), false);
    chunk.insert(chunk.end(), dops.begin(), dops.end());
    f.port->feed(chunk);

    EXPECT_EQ(Texts(f), QStringList{"Port settings has been set!"});
    EXPECT_EQ(f.messages->shown[0].caption, "Information");
    EXPECT_EQ(f.main().Conn.AutoBaudRunning, 0);
    ASSERT_FALSE(f.port->writes.empty());
    // The cancel command has to go out before anything else that the start of the link sends.
    EXPECT_EQ(f.port->writes[0], kCancel0E);
    // The rate on trial when the answer came becomes the setting; the file's -1 is replaced.
    EXPECT_EQ(f.main().Settings.BaudRate, 460800);
    EXPECT_EQ(f.main().StringGridMainF->Cell(0, 2), "460800");
    EXPECT_EQ(f.main().ButtonOpenTag, 1);               // the link started
    EXPECT_EQ(f.main().StringGridMain->Cell(7, 2), ""); // the 0x60 behind it was dropped
    // Still the one error from the wrong length: dropping the second frame is not counted.
    EXPECT_EQ(f.Errors(), 1u);
    EXPECT_FALSE(f.forms->Packet26_54->isVisible());
}

TEST(ConnectionTest, OutsideTheSearchItOnlyShowsTheDialog) {
    DecoderFixture f;
    // No search is running here, so the same answer opens its dialog and neither reports new
    // settings, writes to the port nor starts the link.
    f.Decode(0x54, {}, /*crcBlock=*/true);
    EXPECT_TRUE(f.forms->Packet26_54->isVisible());
    EXPECT_TRUE(f.messages->shown.empty());
    EXPECT_TRUE(f.port->writes.empty());
    EXPECT_EQ(f.main().ButtonOpenTag, 0);
}

// ---- 0x70 ---------------------------------------------------------------------------------------

TEST(Version, DuringStartUpItFillsTheMainWindowThenTheDialog) {
    DecoderFixture f;
    // Fills its 21-byte field exactly, so reading it must stop at the end of the field and not
    // look for a zero.
    const std::string id21 = "ZRV-32-ABCDEFGHIJKLMN"; // 21 characters, no terminator
    ASSERT_EQ(id21.size(), 21u);
    // While this is 0 the answer goes to the main window and the dialog stays closed and empty;
    // once it is 1 the answer goes to the dialog.
    f.main().Conn.StartupQueriesDone = 0;
    f.Decode(0x70, VersionData(24, id21, 7, "4.30", 1, "BOOT", 2));
    EXPECT_EQ(f.main().StringGridMain->Cell(7, 0), QString::fromStdString(id21));
    EXPECT_EQ(f.main().StringGridMain->Cell(7, 1), "24");
    EXPECT_EQ(f.main().Data.ChannelCount, 24);
    // The answer carried 7, yet the stored number is still 0: during start-up the channel count
    // and first text are taken over, but not this number.
    EXPECT_EQ(f.main().Data.EquipmentNumber, 0u);
    ASSERT_EQ(f.main().Data.VersionText1.size(), 21u);
    // Built from the iterators because the 21 stored bytes have no terminator for a C string to
    // end at.
    EXPECT_EQ(std::string(f.main().Data.VersionText1.begin(), f.main().Data.VersionText1.end()),
              id21);
    EXPECT_FALSE(f.forms->Packet1b_70->isVisible());
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(f.forms->Packet1b_70->StringGrid1->Cell(1, r), "");

    f.main().Conn.StartupQueriesDone = 1;
    // Code page 1251 texts: "Приемник" and "ПО 4.30".
    const std::string receiver = "\xCF\xF0\xE8\xE5\xEC\xED\xE8\xEA";
    const std::string revision = "\xCF\xCE 4.30";
    // The long text is now in the second text field and both numbers lie above 2^31 - 1, so this
    // answer also tests the unsigned reading and the other text's full width.
    f.Decode(0x70, VersionData(48, receiver, 4000000000u, revision, 11, id21, 4294967295u),
             /*crcBlock=*/true, /*crcMode=*/true);
    auto* g = f.forms->Packet1b_70->StringGrid1;
    EXPECT_TRUE(f.forms->Packet1b_70->isVisible());
    EXPECT_EQ(g->Cell(1, 0), "48");
    EXPECT_EQ(g->Cell(1, 1), QString::fromUtf8("Приемник"));
    EXPECT_EQ(g->Cell(1, 2), "4000000000");
    EXPECT_EQ(g->Cell(1, 3), QString::fromUtf8("ПО 4.30"));
    EXPECT_EQ(g->Cell(1, 4), "11");
    EXPECT_EQ(g->Cell(1, 5), QString::fromStdString(id21));
    EXPECT_EQ(g->Cell(1, 6), "4294967295");
    EXPECT_EQ(f.main().Data.ChannelCount, 48);
    EXPECT_EQ(f.main().Data.EquipmentNumber, 4000000000u);
    EXPECT_EQ(std::string(f.main().Data.VersionText2.begin(), f.main().Data.VersionText2.end()),
              id21);
    // The new text has eight characters, indexes 0 to 7. Index 8 held the 'B' of the earlier,
    // longer text, so a copy that did not clear the rest would leave it behind.
    EXPECT_EQ(f.main().Data.VersionText1[8], '\0'); // the shorter text, zero-filled
    // The main window keeps the start-up answer.
    EXPECT_EQ(f.main().StringGridMain->Cell(7, 0), QString::fromStdString(id21));
    EXPECT_EQ(f.main().StringGridMain->Cell(7, 1), "24");
}

// ---- 0x60 ---------------------------------------------------------------------------------------

TEST(Dops, DialogAndSatelliteCell) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fifth value is the root of the sum of the squares of the two before it: 3 and 4 give
    // 5.00, 0.5 and 1.25 give the root of 1.8125, shown as 1.35. A NaN in one of them leaves both
    // its own cell and the combined one, while the other is still written.
    struct Case {
        const char* what;
        bool english;
        Bytes data;
        QStringList dialog; // rows 1 to 5; "-" for a cell that keeps its text
        QString satellites;
    } cases[] = {
        {"English",
         true,
         DopsData(7, 5, 3.0f, 4.0f),
         {"7", "5", "3.00", "4.00", "5.00"},
         "7 GPS + 5 GLN"},
        {"Russian, none",
         false,
         DopsData(0, 0, 0.5f, 1.25f),
         {"0", "0", "0.50", "1.25", "1.35"},
         QString::fromUtf8("0 GPS + 0 ГЛН")},
        {"NaN HDOP",
         true,
         DopsData(12, 255, nan, 2.0f),
         {"12", "255", "-", "2.00", "-"},
         "12 GPS + 255 GLN"},
        {"huge VDOP",
         true,
         DopsData(1, 1, 1.0f, 3e38f),
         {"1", "1", "1.00", "-", "-"},
         "1 GPS + 1 GLN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
        auto* g = f.forms->Packet21_60->StringGrid1;
        for (int r = 1; r <= 5; ++r)
            g->SetCell(1, r, "-");
        // Set before the answer so that the check at the end can see it cleared, which must happen
        // even when some cells are left alone.
        f.forms->Packet21_60->SingleAnswerWanted = 1;
        f.Decode(0x60, c.data);
        // This case does not use the dialog list of the table: 3e38 has 39 digits before the
        // point, so the length of the text is checked.
        if (QString(c.what) == "huge VDOP") {
            // Finite: the format's digits, however many.
            EXPECT_EQ(g->Cell(1, 4).size(), 39 + 3); // 3e38 with two decimals
            // The square of 3e38 does not fit a float. A text with decimals here shows that the
            // combined value stayed finite.
            EXPECT_TRUE(g->Cell(1, 5).endsWith(".00"));
        } else {
            for (int r = 1; r <= 5; ++r)
                EXPECT_EQ(g->Cell(1, r), c.dialog[r - 1]) << "row " << r;
        }
        // The satellite counts reach the main window in each case, whatever the two DOP values
        // are.
        EXPECT_EQ(f.main().StringGridMain->Cell(7, 2), c.satellites);
        EXPECT_EQ(f.forms->Packet21_60->SingleAnswerWanted, 0);
    }
}

// ---- 0x50 ---------------------------------------------------------------------------------------

namespace {

// An item's index is the protocol number in its text, so the tests pass the same number to the
// list and to the answer.
const QStringList kBinrProtocols = {"0 - current", "1 - off",   "2 - NMEA", "3 - DIFF",
                                    "4 - BINR",    "5 - BINR2", "6 - RTCM3"};

// A running link at 57600 whose connection check has passed.
struct PortFixture : DecoderFixture {
    explicit PortFixture(const QByteArray& ini = "[Settings]\nPort=/dev/null\nBaud=57600\n"
                                                 "Protocol=1\nParity=1\nCRC=0\nLang=1\n")
        : DecoderFixture(ini) {
        // Must come before the port is opened, so that the link starts without its connection
        // check.
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
        main().Button_OpenClick();
        clock.advance(2500);
        // Drops what the start sent, so an empty list later means that the answer caused no write.
        // The list of openings is not cleared: this first opening is the 1 that the tests count
        // from.
        port->clearWritten();
    }
    Packet0b_50Form& dialog() { return *forms->Packet0b_50; }
    // The protocol list the dialog shows in BINR mode, with one item chosen.
    void ChooseProtocol(int index) {
        // Looked up by name, so a second call uses the same box again. A new one has the dialog as
        // its parent, which deletes it.
        auto* box = dialog().findChild<QComboBox*>("ComboBoxProtocol");
        if (!box) {
            box = new QComboBox(&dialog());
            box->setObjectName("ComboBoxProtocol");
        }
        // Without this a second call would add the seven items again behind the first ones.
        box->clear();
        box->addItems(kBinrProtocols);
        box->setCurrentIndex(index);
    }
    // The flag is static and outlives the fixture; left at 1 by the NMEA case, it would carry over
    // into the next test.
    ~PortFixture() { SettingsForm::ProtocolIsNmea = 0; }
};

} // namespace

TEST(PortSettings, AnswerWithoutAChangeShowsThePanelOnly) {
    PortFixture f;
    EXPECT_FALSE(f.dialog().Panel1->isVisibleTo(&f.dialog()));
    // ChangeSent has not been set, so this is a plain query: the fields are filled and the running
    // link stays as it is.
    f.Decode(0x50, PortData(2, 4294967295u, 6));
    EXPECT_TRUE(f.dialog().Panel1->isVisibleTo(&f.dialog()));
    EXPECT_EQ(f.dialog().LabeledEdit1->text(), "2");
    EXPECT_EQ(f.dialog().LabeledEdit2->text(), "4294967295");
    EXPECT_EQ(f.dialog().LabeledEdit3->text(), "6");
    // Longer than the stop and restart of a link take, so a restart that was wrongly scheduled
    // would have shown up as a second opening.
    f.clock.advance(5000);
    EXPECT_TRUE(f.messages->shown.empty());
    EXPECT_TRUE(f.port->writes.empty());
    EXPECT_EQ(f.port->opens.size(), 1u);
    EXPECT_EQ(f.main().Settings.BaudRate, 57600);
    EXPECT_EQ(f.main().ButtonOpenTag, 1);
}

TEST(PortSettings, ConfirmedChangeOfAnotherPortIsReportedOnly) {
    for (bool english : {true, false}) {
        PortFixture f(english ? "[Settings]\nPort=/dev/null\nBaud=57600\nProtocol=1\nLang=1\n"
                              : "[Settings]\nPort=/dev/null\nBaud=57600\nProtocol=1\nLang=0\n");
        // Marks a change as sent; the answer is then taken as its confirmation and reported. Port
        // 1 is not the one this link runs on, so rate, protocol and connection must stay.
        f.dialog().ChangeSent = 1;
        f.dialog().ComboBoxPort->setCurrentIndex(1);
        f.ChooseProtocol(2);
        f.Decode(0x50, PortData(1, 115200, 2));
        ASSERT_EQ(f.messages->shown.size(), 1u);
        EXPECT_EQ(f.messages->shown[0].text,
                  english ? QString("COM1 settings have been changed!")
                          : QString::fromUtf8("Настройки порта COM1 изменены!"));
        EXPECT_EQ(f.messages->shown[0].caption, "OK");
        EXPECT_EQ(f.messages->shown[0].icon, MsgIcon::None);
        f.clock.advance(5000);
        EXPECT_EQ(f.port->opens.size(), 1u);
        EXPECT_EQ(f.main().Settings.BaudRate, 57600);
        EXPECT_EQ(f.main().Settings.Protocol, 1);
        EXPECT_EQ(f.main().StringGridMainF->Cell(0, 2), "57600");
        // The mark stays set after the confirmation for another port.
        EXPECT_EQ(f.dialog().ChangeSent, 1);
    }
}

TEST(PortSettings, ConfirmedChangeOfOurOwnPortRetargetsTheLink) {
    // Item 2 gives protocol 0 without parity, and item 4 gives protocol 1 with parity unless
    // ParityOff is set. Item 5 changes neither of them, but the new rate is still taken over.
    struct Case {
        const char* what;
        int protocolItem;
        int parityOff;
        int protocol, parity;
        QString protocolCell;
    } cases[] = {
        {"to NMEA", 2, 1, 0, 0, "NMEA"},
        {"to BINR, parity off", 4, 1, 1, 0, "BINR"},
        {"to BINR, parity on", 4, 0, 1, 1, "BINR"},
        {"BINR2 keeps the protocol", 5, 0, 1, 1, "BINR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortFixture f;
        // Has to be set before the answer is decoded, since the new parity is worked out from it
        // then.
        f.main().Settings.ParityOff = uint8_t(c.parityOff);
        f.dialog().ChangeSent = 1;
        f.dialog().ComboBoxPort->setCurrentIndex(0);
        f.ChooseProtocol(c.protocolItem);
        f.Decode(0x50, PortData(0, 115200, uint8_t(c.protocolItem)));
        EXPECT_EQ(f.messages->shown.at(0).text, "COM0 settings have been changed!");
        EXPECT_EQ(f.main().Settings.BaudRate, 115200);
        EXPECT_EQ(f.main().StringGridMainF->Cell(0, 2), "115200");
        EXPECT_EQ(f.main().StringGridMainF->Cell(0, 3), c.protocolCell);
        EXPECT_EQ(f.main().Settings.Protocol, c.protocol);
        EXPECT_EQ(f.main().Settings.Parity, c.parity);
        EXPECT_EQ(SettingsForm::ProtocolIsNmea, c.protocol == 0 ? 1 : 0);
        // The settings change at once, but the port follows in steps driven by the clock: closed
        // after one second here, open again with the new rate after 2.5 seconds.
        EXPECT_TRUE(f.main().PortChangeRunning());
        f.clock.advance(1000);
        EXPECT_FALSE(f.port->isOpen()); // stopped
        f.clock.advance(1500);          // and started again about 2 s later
        ASSERT_EQ(f.port->opens.size(), 2u);
        EXPECT_EQ(f.port->opens[1].baud, 115200);
        EXPECT_EQ(f.port->opens[1].parity, c.parity);
        EXPECT_EQ(f.main().ButtonOpenTag, 1);
    }
}

TEST(PortSettings, ABaudRateTheLinkCannotTakeDoesNotRetargetIt) {
    // Zero is no rate, and the other two are above 2^31 - 1, the largest that a signed 32-bit
    // setting can hold.
    for (uint32_t baud : {0u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(baud);
        PortFixture f;
        f.dialog().ChangeSent = 1;
        // NMEA is chosen so that the checks below can tell that a refused rate also blocks the
        // change of protocol: both are taken over together or not at all.
        f.ChooseProtocol(2);
        f.Decode(0x50, PortData(0, baud, 2));
        // The dialog still shows the number as received, even though the link does not use it.
        EXPECT_EQ(f.dialog().LabeledEdit2->text(), QString::number(baud));
        EXPECT_EQ(f.messages->shown.size(), 1u); // the receiver did confirm
        f.clock.advance(5000);
        EXPECT_EQ(f.port->opens.size(), 1u);
        EXPECT_TRUE(f.port->isOpen());
        EXPECT_EQ(f.main().Settings.BaudRate, 57600);
        EXPECT_EQ(f.main().Settings.Protocol, 1);
        EXPECT_EQ(SettingsForm::ProtocolIsNmea, 0);
        EXPECT_EQ(f.main().StringGridMainF->Cell(0, 2), "57600");
    }
}
