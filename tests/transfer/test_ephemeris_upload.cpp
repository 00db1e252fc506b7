// The ephemeris upload on virtual time: paced records, their echoes, and Timer1's end.
#include <gtest/gtest.h>

#include "transfer/EphemerisFixture.h"

namespace zc::test {
namespace {

// Records leave 300 ms apart, at 0, 300 and 600. Each echo restarts Timer1, so its 3000 ms count
// from the echo at 600, and at 3600 the closing FF 00 goes out together with the message.
TEST(EphemerisUpload, EchoedRecordsRefillTheTablesAndTimer1ReportsThreeSecondsAfterTheLast) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    const Bytes records[] = {GpsEphemeris(2), GpsEphemeris(16), GlonassEphemeris(4, 0xF9)};
    b.Store({records[0], records[1], records[2]});
    b.receiver = Echo;
    b.Click(d.BitBtn_Zagr);
    EXPECT_FALSE(d.Button_Zapr->isEnabled());
    EXPECT_FALSE(d.BitBtn_Zapis->isEnabled());
    EXPECT_FALSE(d.BitBtnZagrFromFile->isEnabled());
    EXPECT_TRUE(d.BitBtn_Zagr->isEnabled());
    b.Run(5000);

    EXPECT_EQ(b.Times(), (std::vector<int64_t>{0, 300, 600, 3600}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.sent[i].data, records[i]);
    EXPECT_EQ(b.sent[3].data, (Bytes{0xFF, 0x00}));
    EXPECT_EQ(b.Texts(), QStringList{"Ephemeris download completed"});
    EXPECT_EQ(b.shownAt, std::vector<int64_t>{3600});
    // The slot index is the satellite number less one, so GPS 16 belongs in Gps[15]. The upload
    // takes the records out of the tables, and the echoes put them back.
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[1]), records[0]);
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[15]), records[1]);
    EXPECT_EQ(WireOf(d.Ephemeris.Glonass[3]), records[2]);
    EXPECT_EQ(d.Lamps->Picture(2, 4), LedPicture::Green);
    EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr}));
}

TEST(EphemerisUpload, AStoredRecordGoesOutAsReceivedWithItsDlesDoubled) {
    EphemerisBoard b;
    // Satellite number 16 is 0x10, the DLE value itself, so this record holds at least one byte
    // that has to be doubled.
    const Bytes gps = GpsEphemeris(16);
    b.Store({gps});
    b.Click(b.dialog->BitBtn_Zagr);
    // The first record is written during the click, before any virtual time runs. Whatever must
    // affect it, such as CrcMode or the receiver, has to be set before the click.
    ASSERT_EQ(b.port->writes.size(), 1u);
    Bytes expected = {0x10, 0x19};
    for (uint8_t x : gps) {
        expected.push_back(x);
        if (x == 0x10)
            expected.push_back(0x10);
    }
    expected.insert(expected.end(), {0x10, 0x03});
    EXPECT_EQ(b.port->writes[0], expected);
}

TEST(EphemerisUpload, AGpsRecordAnsweredOnTheThirdResendIsFollowedByTheNext) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Store({GpsEphemeris(1), GpsEphemeris(2)});
    int sends = 0;
    b.receiver = [&sends](const Bytes& r) {
        // Sends 1 to 3 are GPS 1 at 0, 300 and 1300; the fourth, at 2300, is echoed. The worker
        // still waits out the 1000 ms of that try, so GPS 2 is send 5 at 3300, and Timer1 runs out
        // at 3300 + 3000 = 6300.
        return ++sends == 4 || sends == 5 ? Echo(r) : std::vector<Bytes>{};
    };
    b.Click(d.BitBtn_Zagr);
    b.Run(10000);
    EXPECT_EQ(b.Times(), (std::vector<int64_t>{0, 300, 1300, 2300, 3300, 6300}));
    EXPECT_EQ(b.sent[4].data, GpsEphemeris(2));
    EXPECT_EQ(b.Texts(), QStringList{"Ephemeris download completed"});
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[0]), GpsEphemeris(1));
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[1]), GpsEphemeris(2));
}

// One record that gets no answer. The count in sends covers the first transmission as well as the
// resends, and messageAt is the virtual time in ms, counted from the click, at which the error has
// to appear.
struct Unanswered {
    const char* what;
    Bytes record;
    bool crc;
    int sends;
    int64_t messageAt;
};

TEST(EphemerisUpload, AnUnansweredRecordEndsTheUploadAndKeepsItsRecord) {
    // The first try waits 300 ms and each normal resend 1000 ms. For GPS that means sends at 0,
    // 300, 1300, 2300, 3300 and 4300, with the error at 5300. CRC mode adds a seventh send at 5300
    // that waits 5000 ms, which moves the error to 10300.
    const Unanswered cases[] = {
        {"GPS: 5 resends", GpsEphemeris(3), false, 6, 300 + 5 * 1000},
        {"GLONASS: 20 resends", GlonassEphemeris(3), false, 21, 300 + 20 * 1000},
        {"GPS in CRC mode: one more of 5000 ms", GpsEphemeris(3), true, 7, 300 + 5000 + 5000},
    };
    for (const Unanswered& c : cases) {
        SCOPED_TRACE(c.what);
        EphemerisBoard b;
        Packet19_49Form& d = *b.dialog;
        b.Store({c.record});
        b.main().Rx.CrcMode = c.crc ? 1 : 0;
        b.Click(d.BitBtn_Zagr);
        // Runs past the slowest case, GLONASS at 20300, so that a send beyond the expected count
        // would still be caught.
        b.Run(25000);
        EXPECT_EQ(int(b.sent.size()), c.sends);
        for (const Sent& s : b.sent) // in CRC mode followed by the CRC block
            EXPECT_EQ(Bytes(s.data.begin(), s.data.begin() + long(c.record.size())), c.record);
        EXPECT_EQ(b.ErrorTexts(), QStringList{"No connection to device!!!"});
        EXPECT_EQ(b.shownAt, std::vector<int64_t>{c.messageAt});
        // A size of 130 marks a GPS record; both kinds use satellite 3, hence index 2. No echo
        // came, so the record compared here was put back by the failed upload itself.
        const Bytes kept = c.record.size() == 130 ? WireOf(d.Ephemeris.Gps[2])
                                                  : WireOf(d.Ephemeris.Glonass[2]);
        EXPECT_EQ(kept, c.record);
        for (int k = 1; k <= kSatelliteLamps; ++k)
            EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), LedPicture::Gray);
        EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr}));
        EXPECT_FALSE(b.Timer1().isActive());
    }
}

TEST(EphemerisUpload, InCrcModeTheLongLastTryCanStillBeAnswered) {
    EphemerisBoard b;
    b.Store({GpsEphemeris(5), GpsEphemeris(6)});
    b.main().Rx.CrcMode = 1;
    int sends = 0;
    b.receiver = [&sends](const Bytes& r) { // the record without its CRC block
        // The size test keeps the closing FF 00 from being echoed: it is far shorter than a
        // record, and copying 130 bytes from it would run past its end. It still counts in sends,
        // because the increment stands first.
        return ++sends >= 7 && r.size() > 130 ? Echo(Bytes(r.begin(), r.begin() + 130))
                                              : std::vector<Bytes>{};
    };
    b.Click(b.dialog->BitBtn_Zagr);
    b.Run(15000);
    // GPS 5 is answered on the 5000 ms try at 5300 and GPS 6 follows when that wait ends; Timer1,
    // restarted by each echo, runs out 3 s after each of them, the first while the worker waits.
    EXPECT_EQ(b.Times(),
              (std::vector<int64_t>{0, 300, 1300, 2300, 3300, 4300, 5300, 8300, 10300, 13300}));
    ASSERT_EQ(b.sent.size(), 10u);
    // Index 7 is the FF 00 that Timer1 sent at 8300, between the two records, so GPS 6 stands at 8
    // and the second FF 00 at 9.
    EXPECT_EQ(Bytes(b.sent[8].data.begin(), b.sent[8].data.begin() + 130), GpsEphemeris(6));
    EXPECT_EQ(Bytes(b.sent[9].data.begin(), b.sent[9].data.begin() + 2), (Bytes{0xFF, 0x00}));
    EXPECT_EQ(WireOf(b.dialog->Ephemeris.Gps[5]), GpsEphemeris(6));
    EXPECT_FALSE(b.Texts().contains("No connection to device!!!"));
}

TEST(EphemerisUpload, ASlotWithSystemZeroIsNotUploaded) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Store({GpsEphemeris(7), GpsEphemeris(8)});
    d.Ephemeris.Gps[6].System = 0; // its other fields set
    b.receiver = Echo;
    b.Click(d.BitBtn_Zagr);
    b.Run(5000);
    // GPS 8 and the closing FF 00 are the two sends. Slot 7 was skipped on its System alone, and
    // as no echo refills it, its Number ends as 0.
    ASSERT_EQ(b.sent.size(), 2u);
    EXPECT_EQ(b.sent[0].data, GpsEphemeris(8));
    EXPECT_EQ(d.Ephemeris.Gps[6].Number, 0);
}

TEST(EphemerisUpload, AnEmptyUploadSendsNothingAndLeavesThreeButtonsDisabled) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    // Without a record there is neither an FF 00 nor a message in these ten seconds, and the three
    // buttons switched off by the click stay off until the form is closed and shown again.
    b.Click(d.BitBtn_Zagr);
    b.Run(10000);
    EXPECT_TRUE(b.sent.empty());
    EXPECT_TRUE(b.messages->shown.empty());
    EXPECT_FALSE(d.UploadRunning());
    EXPECT_FALSE(d.Button_Zapr->isEnabled());
    EXPECT_FALSE(d.BitBtn_Zapis->isEnabled());
    EXPECT_FALSE(d.BitBtnZagrFromFile->isEnabled());
    d.CloseForm();
    d.ShowForm();
    EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile}));
}

TEST(EphemerisUpload, ClosingTheDialogMidwayEndsWithNoConnectionAndKeepsEveryRecord) {
    // The argument 0 selects the Russian texts, which is why the error below is expected in
    // Russian.
    EphemerisBoard b(0);
    Packet19_49Form& d = *b.dialog;
    const Bytes records[] = {GpsEphemeris(1), GpsEphemeris(2), GlonassEphemeris(9)};
    b.Store({records[0], records[1], records[2]});
    b.receiver = Echo;
    b.Click(d.BitBtn_Zagr);
    b.Run(200); // GPS 1 echoed
    d.CloseForm();  // GPS 2 goes out at 300, unheard
    b.Run(10000);
    EXPECT_EQ(b.ErrorTexts(), QStringList{QString::fromUtf8("Нет связи с прибором!!!")});
    // GPS 2 goes out 300 ms after GPS 1, waits 300 ms and then has its five resends of 1000 ms,
    // 5600 in all. The worker thus finishes its tries although the dialog is closed.
    EXPECT_EQ(b.shownAt, std::vector<int64_t>{300 + 300 + 5000});
    for (const Sent& s : b.sent)
        EXPECT_NE(s.data, records[2]); // the rest of the upload is dropped
    // The three records come back by different ways: GPS 1 through its echo, GPS 2 after its
    // failed tries, and GLONASS 9 without ever having been sent.
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[0]), records[0]);
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[1]), records[1]);
    EXPECT_EQ(WireOf(d.Ephemeris.Glonass[8]), records[2]);
    EXPECT_FALSE(b.Timer1().isActive());
}

TEST(EphemerisUpload, ASecondSendMidwayEndsTheFirstAndKeepsEveryRecord) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    const Bytes records[] = {GpsEphemeris(4), GpsEphemeris(20), GlonassEphemeris(7)};
    b.Store({records[0], records[1], records[2]});
    int sends = 0;
    b.receiver = [&sends](const Bytes& r) { return ++sends == 1 ? Echo(r) : std::vector<Bytes>{}; };
    b.Click(d.BitBtn_Zagr); // GPS 4 echoed, GPS 20 unanswered
    // 500 lies between the first send of GPS 20 at 300 and its first resend at 600, so exactly two
    // packets are out when the second click comes.
    b.Run(500);
    b.receiver = Echo;
    d.BitBtn_Zagr->click();
    b.Collect();
    b.Run(5000);
    ASSERT_EQ(b.sent.size(), 2u + 3u + 1u); // GPS 4, GPS 20, then all three and FF 00
    // The second upload must start from full tables: GPS 20, still unanswered, and GLONASS 7, not
    // yet sent, have to be restored before the new run collects its records.
    EXPECT_EQ(b.sent[2].data, records[0]);
    EXPECT_EQ(b.sent[3].data, records[1]);
    EXPECT_EQ(b.sent[4].data, records[2]);
    EXPECT_EQ(b.Texts(), QStringList{"Ephemeris download completed"});
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[3]), records[0]);
    EXPECT_EQ(WireOf(d.Ephemeris.Gps[19]), records[1]);
    EXPECT_EQ(WireOf(d.Ephemeris.Glonass[6]), records[2]);
}

TEST(EphemerisUpload, ARequestMidwayEndsTheUploadFirst) {
    EphemerisBoard b;
    Packet19_49Form& d = *b.dialog;
    b.Store({GpsEphemeris(4), GpsEphemeris(5)});
    int sends = 0;
    b.receiver = [&sends](const Bytes& r) { return ++sends == 1 ? Echo(r) : std::vector<Bytes>{}; };
    b.Click(d.BitBtn_Zagr);
    // GPS 5 goes unanswered; Timer1, restarted by the echo of GPS 4, ends the stream at 3000 and
    // enables the buttons while the worker still resends.
    b.Run(3500);
    // Both states have to hold at 3500. GPS 5 has tries left until 5600, so the worker is busy,
    // and the button must be enabled, since click() does nothing on a disabled one.
    ASSERT_TRUE(d.UploadRunning());
    ASSERT_TRUE(d.Button_Zapr->isEnabled());
    d.Button_Zapr->click();
    EXPECT_FALSE(d.UploadRunning());
    EXPECT_EQ(d.Ephemeris.Gps[4].Number, 0); // the download clears the restored tables
    b.Collect();
    b.Run(10000);
    EXPECT_EQ(b.sent.back().data, (Bytes{0xFF, 0x00}));
    // The first text came from Timer1 at 3000, the second from the download that Button_Zapr
    // started. The upload ended by that click adds no error of its own.
    EXPECT_EQ(b.Texts(), (QStringList{"Ephemeris download completed", "Ephemeris download completed"}));
}

} // namespace
} // namespace zc::test
