// The 0x49 answer and the end of a download by the main window's Timer1, on virtual time.
#include <gtest/gtest.h>

#include "transfer/EphemerisFixture.h"

namespace zc::test {
namespace {

// One 0x49 frame and all it may change. A record of valid length whose number has no slot still
// acts: it raises the flag and restarts the timer, with lamp 0 and both slots at -1.
struct AnswerCase {
    const char* what;
    Bytes data;
    bool crcBlock;
    bool visible;
    bool acts;       // raises the flag and restarts Timer1
    uint32_t errors;
    int lamp;        // the lamp that turns green (0: none)
    int gpsSlot;     // the slot that takes the record (-1: none)
    int glonassSlot;
};

// The L in the names is four more than the data size, and a CRC block adds another four: 130 bytes
// give 134 or 138, and 93 bytes give 101 with the block. The 116-byte frames fit neither record
// and count as a reception error even while the dialog is hidden, whereas a hidden frame of valid
// length is dropped without an error.
const AnswerCase kAnswers[] = {
    {"GPS 3", GpsEphemeris(3), false, true, true, 0, 3, 2, -1},
    {"GPS 3 with CRC block (L 138)", GpsEphemeris(3), true, true, true, 0, 3, 2, -1},
    {"GPS 16 (0x10 as number)", GpsEphemeris(16), false, true, true, 0, 16, 15, -1},
    {"GPS 0", GpsEphemeris(0), false, true, true, 0, 0, -1, -1},
    {"GPS 33", GpsEphemeris(33), false, true, true, 0, 0, -1, -1},
    {"GLONASS 24, carrier -7", GlonassEphemeris(24, 0xF9), false, true, true, 0, 56, -1, 23},
    {"GLONASS 1 with CRC block (L 101)", GlonassEphemeris(1), true, true, true, 0, 33, -1, 0},
    {"GLONASS 25", GlonassEphemeris(25), false, true, true, 0, 0, -1, -1},
    {"hidden, L 134", GpsEphemeris(3), false, false, false, 0, 0, -1, -1},
    {"hidden, L 120", Bytes(116, 1), false, false, false, 1, 0, -1, -1},
    {"visible, L 120", Bytes(116, 1), false, true, false, 1, 0, -1, -1},
};

TEST(EphemerisAnswer, FramesStoreByLengthLightGreenAndRestartTimer1WhileVisible) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.what);
        // One board serves all the cases, so the dialog is shown or closed only where a case
        // differs from the one before it.
        if (c.visible != d.isVisible()) {
            if (c.visible)
                d.ShowForm();
            else
                d.CloseForm();
        }
        // Tables, flag and lamps are cleared by hand, because showing the dialog keeps the tables
        // and most cases do not show it again.
        d.Ephemeris.Clear();
        d.AnswerReceived = 0;
        d.ResetEphemerisLeds();
        b.Timer1().start(3000);
        b.clock.advance(1000); // 2000 ms left of the old wait
        // The error counter runs on from case to case, so the check uses the difference.
        const uint32_t errors = b.main().ReceptionErrors();

        b.Decode(0x49, c.data, c.crcBlock);

        EXPECT_EQ(d.AnswerReceived, c.acts ? 1 : 0);
        EXPECT_EQ(b.main().ReceptionErrors() - errors, c.errors);
        for (int k = 1; k <= kSatelliteLamps; ++k)
            EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), k == c.lamp ? LedPicture::Green : LedPicture::Gray)
                << "Image" << k;
        // Every slot is compared, not just the expected one; an untouched GPS slot is 130 zero
        // bytes and an untouched GLONASS slot 93.
        for (int i = 0; i < kGpsSatellites; ++i)
            EXPECT_EQ(WireOf(d.Ephemeris.Gps[size_t(i)]), i == c.gpsSlot ? c.data : Bytes(130, 0))
                << "GPS slot " << i;
        for (int i = 0; i < kGlonassSatellites; ++i)
            EXPECT_EQ(WireOf(d.Ephemeris.Glonass[size_t(i)]),
                      i == c.glonassSlot ? c.data : Bytes(93, 0))
                << "GLONASS slot " << i;
        // A restart is a full 3000 ms from the answer; otherwise the old wait runs out at 2000.
        b.clock.advance(2000);
        // 3000 ms have now passed since the start. A timer that was not restarted has run out,
        // while a restarted one has 1000 ms left.
        EXPECT_EQ(b.Timer1().isActive(), c.acts);
        b.clock.advance(1000);
        EXPECT_FALSE(b.Timer1().isActive());
        b.messages->shown.clear();
    }
}

TEST(EphemerisAnswer, ACarrierNumberIsSigned) {
    EphemerisBoard b;
    // 0xF9 is 249 as an unsigned byte and 249 - 256 = -7 as a signed one.
    b.Decode(0x49, GlonassEphemeris(24, 0xF9));
    EXPECT_EQ(b.dialog->Ephemeris.Glonass[23].CarrierNumber, -7);
}

TEST(EphemerisAnswer, NoRecordTurnsALampRedOrGray) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Decode(0x49, GpsEphemeris(5));
    b.Decode(0x49, GpsEphemeris(5)); // again, and with numbers that have no lamp
    b.Decode(0x49, GpsEphemeris(0));
    b.Decode(0x49, GlonassEphemeris(0));
    EXPECT_EQ(d.Lamps->Picture(1, 5), LedPicture::Green);
    // The pixmaps are compared as images, since QImage compares by content and QPixmap has no such
    // operator.
    EXPECT_EQ(d.Lamps->Lamp(5)->pixmap().toImage(), QPixmap(":/LEDGREEN.png").toImage());
}

TEST(EphemerisDownload, TheRequestClearsTheTablesAndStartsTimer1) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Store({GpsEphemeris(4)});
    b.Click(d.Button_Zapr);
    ASSERT_EQ(b.port->writes.size(), 1u);
    // The request data FF 01 travels between the header 10 19 and the trailer 10 03.
    EXPECT_EQ(b.port->writes[0], (Bytes{0x10, 0x19, 0xFF, 0x01, 0x10, 0x03}));
    // The record stored before the click must be gone as soon as the request is written, without
    // waiting for an answer.
    EXPECT_EQ(d.Ephemeris.Gps[3].Number, 0);
    EXPECT_EQ(d.Lamps->Picture(1, 4), LedPicture::Gray);
    EXPECT_TRUE(d.Button_Zapr->isEnabled());
    EXPECT_FALSE(d.BitBtn_Zapis->isEnabled());
    EXPECT_FALSE(d.BitBtnZagrFromFile->isEnabled());
    EXPECT_FALSE(d.BitBtn_Zagr->isEnabled());
    EXPECT_EQ(b.Timer1().interval(), 3000);
}

TEST(EphemerisDownload, AnswersEverySecondKeepTimer1FromFiringUntilThreeSecondsAfterTheLast) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    int n = 0;
    // Answers the start request with GPS 1 and ignores the stop request. The number is shared with
    // the loop below, which goes on with GPS 2 to 5.
    b.receiver = [&n](const Bytes& r) {
        return r == Bytes{0xFF, 0x01} ? std::vector<Bytes>{GpsEphemeris(uint8_t(++n))}
                                      : std::vector<Bytes>{};
    };
    b.Click(d.Button_Zapr);
    for (int i = 0; i < 4; ++i) { // four more, 1000 ms apart
        b.Run(1000);
        b.Decode(0x49, GpsEphemeris(uint8_t(++n)));
    }
    // The last answer came at 4000, so 6900 is still 100 ms before the timer is due.
    b.Run(2900);
    EXPECT_EQ(b.sent.size(), 1u);
    EXPECT_TRUE(b.messages->shown.empty());
    b.Run(100);

    ASSERT_EQ(b.sent.size(), 2u);
    // FF 00 ends the download as FF 01 began it. It goes out at 7000, when the timer fires.
    EXPECT_EQ(b.sent[1].data, (Bytes{0xFF, 0x00}));
    EXPECT_EQ(b.sent[1].at, 4000 + 3000);
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].caption, "OK");
    EXPECT_EQ(b.messages->shown[0].text, "Ephemeris download completed");
    EXPECT_EQ(b.messages->shown[0].icon, MsgIcon::None);
    for (QPushButton* btn : {d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr})
        EXPECT_TRUE(btn->isEnabled()) << btn->objectName().toStdString();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(d.Lamps->Picture(1, k), LedPicture::Green);
    // The timer must not start again by itself: another 10 seconds bring neither a second stop
    // request nor a second message.
    b.Run(10000);
    EXPECT_EQ(b.sent.size(), 2u); // it fired once
    EXPECT_EQ(b.messages->shown.size(), 1u);
}

TEST(EphemerisDownload, WithoutAReceiverTheDownloadEndsAfterThreeSecondsInEitherLanguage) {
    for (int lang : {1, 0}) {
        EphemerisBoard b(lang);
        b.Click(b.dialog->Button_Zapr);
        b.Run(3000);
        // The stop request is sent even if no answer ever came, 3000 ms after the start request.
        ASSERT_EQ(b.sent.size(), 2u);
        EXPECT_EQ(b.sent[1].data, (Bytes{0xFF, 0x00}));
        EXPECT_EQ(b.sent[1].at, 3000);
        EXPECT_EQ(b.Texts(), QStringList{lang ? "Ephemeris download completed"
                                              : "Прием эфемеридной информации закончен"});
        for (int k = 1; k <= kSatelliteLamps; ++k)
            EXPECT_EQ(b.dialog->Lamps->Lamp(k)->Picture(), LedPicture::Gray);
    }
}

TEST(EphemerisDownload, ClosingTheDialogDuringADownloadEndsItSilently) {
    EphemerisBoard b;
    b.Click(b.dialog->Button_Zapr);
    b.Run(1000);
    b.dialog->CloseForm();
    b.Decode(0x49, GpsEphemeris(2)); // dropped: no restart
    b.Run(5000);
    // Closing stops the timer, so neither the stop request nor the message follows, and the late
    // answer is not stored.
    EXPECT_EQ(b.sent.size(), 1u);
    EXPECT_TRUE(b.messages->shown.empty());
    EXPECT_FALSE(b.Timer1().isActive());
    EXPECT_EQ(b.dialog->Ephemeris.Gps[1].Number, 0);
}

TEST(EphemerisDialog, ShowingGraysTheLampsEnablesTheButtonsAndKeepsTheTables) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Store({GpsEphemeris(9), GlonassEphemeris(2)});
    // The request empties the tables, so the GPS 9 found at the end comes from the answer decoded
    // after it. That record outlives closing and showing the dialog, while its green lamp does
    // not.
    b.Click(d.Button_Zapr);
    b.Decode(0x49, GpsEphemeris(9));
    d.CloseForm();
    d.ShowForm();
    EXPECT_EQ(d.Ephemeris.Gps[8].Number, 9);
    for (int k = 1; k <= kSatelliteLamps; ++k)
        EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), LedPicture::Gray);
    for (QPushButton* btn : {d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr})
        EXPECT_TRUE(btn->isEnabled());
}

TEST(EphemerisDialog, TextsFollowTheLanguage) {
    for (auto [lang, request, send] :
         {std::tuple{1, "Request", "Send to device"}, std::tuple{0, "Запрос", "Загрузка в прибор"}}) {
        EphemerisBoard b(lang);
        EXPECT_EQ(b.dialog->Button_Zapr->text(), QString::fromUtf8(request));
        EXPECT_EQ(b.dialog->BitBtn_Zagr->text(), QString::fromUtf8(send));
        EXPECT_EQ(b.dialog->StaticText2->text(), "GLONASS:");
        // Buttons are indexed like the lamps, GLONASS from 33 on, but their captions start again
        // at 1 for each system.
        EXPECT_EQ(b.dialog->Button[33]->text(), "1");
        EXPECT_EQ(b.dialog->Button[32]->text(), "32");
    }
}

} // namespace
} // namespace zc::test
