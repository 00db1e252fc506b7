// The download and upload workers on virtual time.
#include <gtest/gtest.h>

#include "transfer/AlmanacFixture.h"

namespace zc::test {
namespace {

// Builds the expected send times in milliseconds: Every(0, 200, 3) gives 0, 200, 400. A count of 0
// gives an empty list.
std::vector<int64_t> Every(int64_t from, int64_t step, int count) {
    std::vector<int64_t> t;
    for (int i = 0; i < count; ++i)
        t.push_back(from + step * i);
    return t;
}

TEST(AlmanacDownload, AReceiverWithoutAlmanacIsAskedOnceForEachSatellite) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.receiver = NoAlmanac;
    b.Click(d.Button_Zapr);
    // The request button stays enabled while the other three are locked, which is what lets a
    // second click start the download over.
    EXPECT_FALSE(d.BitBtn_Zapis->isEnabled());
    EXPECT_FALSE(d.BitBtnZagrFromFile->isEnabled());
    EXPECT_FALSE(d.BitBtn_Zagr->isEnabled());
    EXPECT_TRUE(d.Button_Zapr->isEnabled());
    b.Run(12000);

    // 32 GPS and 24 GLONASS satellites make 56 requests, 200 ms apart, so the last one goes out at
    // 55 * 200 = 11000.
    EXPECT_EQ(b.Times(), Every(0, 200, 56));
    // A request is the system and the number. Index 31 is {1, 32}, index 32 starts GLONASS with
    // {2, 1}, and index 55 is {2, 24}.
    for (size_t i = 0; i < b.sent.size(); ++i)
        EXPECT_EQ(b.sent[i].data, (Bytes{uint8_t(i < 32 ? 1 : 2), uint8_t(i < 32 ? i + 1 : i - 31)}));
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].caption, "OK");
    EXPECT_EQ(b.messages->shown[0].text, "Almanac download completed");
    // 56 steps of 200 ms and a closing 200 ms put the message at 11400, inside the 12000 ms that
    // were run.
    EXPECT_EQ(b.shownAt[0], 56 * 200 + 200);
    EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr}));
    for (int k = 1; k <= kSatelliteLamps; ++k)
        EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), LedPicture::Gray);
    EXPECT_FALSE(d.WorkerRunning());
}

TEST(AlmanacDownload, ASilentSatelliteIsAskedTwentyOneTimesThenTheDownloadEnds) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.receiver = [](const Bytes& r) -> std::optional<Bytes> {
        // GPS 7 alone stays silent. The download stops there, so the GPS record returned for other
        // requests never has to stand for a GLONASS one.
        if (r[0] == 1 && r[1] == 7)
            return std::nullopt;
        return GpsRecord(r[1]);
    };
    b.Click(d.Button_Zapr);
    b.Run(30000);

    std::vector<int64_t> expected = Every(0, 200, 7); // GPS 1..6, and GPS 7 first at 1200
    // The first repeat follows after 200 ms and the others after 1000 ms each, so the twenty
    // repeats run from 1400 to 20400. With the first request that makes 21.
    const std::vector<int64_t> repeats = Every(1400, 1000, 20);
    expected.insert(expected.end(), repeats.begin(), repeats.end());
    EXPECT_EQ(b.Times(), expected);
    for (size_t i = 6; i < b.sent.size(); ++i)
        EXPECT_EQ(b.sent[i].data, (Bytes{1, 7}));
    EXPECT_EQ(b.ErrorTexts(), QStringList{"No connection to device!!!"});
    EXPECT_EQ(b.messages->shown[0].icon, MsgIcon::Warning);
    // The warning comes at 21400, a full 1000 ms after the last repeat.
    EXPECT_EQ(b.shownAt[0], 1200 + 200 + 20 * 1000);
    // Records received before the failure stay in the tables, although the lamps go back to gray.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(d.Almanac.Gps[size_t(n - 1)].Number, n);
    for (int k = 1; k <= kSatelliteLamps; ++k)
        EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), LedPicture::Gray);
    EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile, d.BitBtn_Zagr}));
}

TEST(AlmanacDownload, ASecondRequestStartsOver) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.receiver = NoAlmanac;
    b.Click(d.Button_Zapr);
    b.Run(500); // GPS 1, 2 and 3 asked
    // Clicked directly in the middle of the run: the times still count from the first click, so
    // the new series is expected from 500 on.
    d.Button_Zapr->click();
    b.Collect();
    b.Run(12000);

    std::vector<int64_t> expected = Every(0, 200, 3);
    const std::vector<int64_t> again = Every(500, 200, 56);
    expected.insert(expected.end(), again.begin(), again.end());
    EXPECT_EQ(b.Times(), expected);
    EXPECT_EQ(b.sent[3].data, (Bytes{1, 1}));
    // A single message, so the download that was cut short ends without one of its own. It comes
    // at 500 + 11200 + 200 = 11900.
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.shownAt[0], 500 + 56 * 200 + 200);
}

TEST(AlmanacDownload, ThreeRecordsLightTheirLampsAndStay) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.receiver = [](const Bytes& r) -> std::optional<Bytes> {
        if (r == Bytes{1, 3})
            return GpsRecord(3, 1);
        if (r == Bytes{1, 30})
            return GpsRecord(30);
        if (r == Bytes{2, 5})
            return GlonassRecord(5);
        // The other satellites get their two-byte request back. That counts as an answer and the
        // download moves on at once, but it carries no record and the lamp stays gray.
        return r;
    };
    b.Click(d.Button_Zapr);
    b.Run(12000);
    EXPECT_EQ(b.sent.size(), 56u);
    // The second argument of GpsRecord(3, 1) makes the difference between red here and green for
    // GPS 30.
    EXPECT_EQ(d.Lamps->Picture(1, 3), LedPicture::Red);
    EXPECT_EQ(d.Lamps->Picture(1, 30), LedPicture::Green);
    EXPECT_EQ(d.Lamps->Picture(2, 5), LedPicture::Green);
    EXPECT_EQ(d.Lamps->Picture(1, 4), LedPicture::Gray);
    EXPECT_EQ(d.Almanac.Glonass[4].Number, 5);
}

// Copies the fixed-size array into Bytes, so that a stored record can be compared directly with
// the bytes the fixture built. The GLONASS overload does the same.
Bytes WireOf(const GpsAlmanacRecord& r) {
    const auto w = r.Wire();
    return Bytes(w.begin(), w.end());
}
Bytes WireOf(const GlonassAlmanacRecord& r) {
    const auto w = r.Wire();
    return Bytes(w.begin(), w.end());
}

// Stores records as a download would have left them.
void Store(AlmanacBoard& b, std::initializer_list<Bytes> records) {
    // The records go in as 0x40 answers through the decoder instead of being written to the
    // tables.
    for (const Bytes& r : records)
        b.Decode(0x40, r);
    // Decoding leaves traces that the upload must not start with, so the answer flag goes back to
    // 0 and the port's written data is dropped.
    b.dialog->AnswerReceived = 0;
    b.port->clearWritten();
}

TEST(AlmanacUpload, AnEmptyUploadSendsNothingAndCompletes) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.Click(d.BitBtn_Zagr);
    EXPECT_FALSE(d.Button_Zapr->isEnabled());
    EXPECT_TRUE(d.BitBtn_Zagr->isEnabled());
    b.Run(1000);
    EXPECT_TRUE(b.sent.empty());
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, "Almanac download completed");
    // With no record to send, only the closing 200 ms remain before the message.
    EXPECT_EQ(b.shownAt[0], 200);
    EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile}));
}

TEST(AlmanacUpload, EchoedRecordsRefillTheTables) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    Store(b, {GpsRecord(2), GpsRecord(9, 1), GlonassRecord(4)});
    b.receiver = [](const Bytes& r) { return std::optional<Bytes>(r); };
    b.Click(d.BitBtn_Zagr);
    b.Run(2000);
    // An answered record takes 300 ms. Three of them and the closing 200 ms give 3 * 300 + 200 =
    // 1100 for the message.
    EXPECT_EQ(b.Times(), (std::vector<int64_t>{0, 300, 600}));
    EXPECT_EQ(b.sent[1].data, GpsRecord(9, 1));
    EXPECT_EQ(b.shownAt, std::vector<int64_t>{1100});
    EXPECT_EQ(WireOf(d.Almanac.Gps[8]), GpsRecord(9, 1));
    EXPECT_EQ(d.Lamps->Picture(1, 9), LedPicture::Red);
    EXPECT_EQ(d.Lamps->Picture(2, 4), LedPicture::Green);
}

TEST(AlmanacUpload, InCrcModeTheLongLastTryCanStillBeAnswered) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    Store(b, {GpsRecord(5)});
    b.main().Rx.CrcMode = 1;
    int sends = 0;
    b.receiver = [&](const Bytes&) -> std::optional<Bytes> {
        // The first six sends go unanswered and the seventh is echoed. The counter is captured by
        // reference, so it keeps its value between calls.
        return ++sends == 7 ? std::optional<Bytes>(GpsRecord(5)) : std::nullopt;
    };
    b.Click(d.BitBtn_Zagr);
    b.Run(12000);
    EXPECT_EQ(b.Times(), (std::vector<int64_t>{0, 300, 1300, 2300, 3300, 4300, 5300}));
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, "Almanac download completed");
    // The seventh send at 5300 has a wait of 5000 ms instead of 1000, and the closing 200 ms bring
    // the message to 10500.
    EXPECT_EQ(b.shownAt[0], 5300 + 5000 + 200);
}

// One upload of a single record that nobody answers: the number of sends expected, the time of the
// message in milliseconds after the click, and its English text.
struct Unanswered {
    const char* what;
    Bytes record;
    bool crc;
    int sends;
    int64_t messageAt;
    const char* text;
};

// Without CRC mode the upload gives up after six sends, at 5300. CRC mode adds a seventh send at
// that moment and its wait of 5000 ms, hence 10300. The wording depends on the case too: "device"
// for GPS without CRC mode, "receiver" for the other two.
TEST(AlmanacUpload, AnUnansweredRecordEndsTheUploadAndKeepsItsRecord) {
    const Unanswered cases[] = {
        {"GPS", GpsRecord(3), false, 6, 5300, "No connection to device!!!"},
        {"GLONASS", GlonassRecord(3), false, 6, 5300, "No connection to receiver!!!"},
        {"GPS in CRC mode", GpsRecord(3), true, 7, 10300, "No connection to receiver!!!"},
    };
    for (const Unanswered& c : cases) {
        SCOPED_TRACE(c.what);
        AlmanacBoard b;
        Packet20_40Form& d = *b.dialog;
        Store(b, {c.record});
        b.main().Rx.CrcMode = c.crc ? 1 : 0;
        b.Click(d.BitBtn_Zagr);
        b.Run(15000);
        EXPECT_EQ(int(b.sent.size()), c.sends);
        EXPECT_EQ(b.ErrorTexts(), QStringList{c.text});
        EXPECT_EQ(b.shownAt, std::vector<int64_t>{c.messageAt});
        // The size tells the system: 60 bytes is a GPS record, otherwise it is GLONASS. Index 2 is
        // satellite 3 in either table.
        const Bytes kept = c.record.size() == 60 ? WireOf(d.Almanac.Gps[2]) : WireOf(d.Almanac.Glonass[2]);
        EXPECT_EQ(kept, c.record);
        EXPECT_EQ(d.Lamps->Picture(c.record[0], 3), LedPicture::Gray);
        EXPECT_TRUE(Enabled({d.Button_Zapr, d.BitBtn_Zapis, d.BitBtnZagrFromFile}));
    }
}

TEST(AlmanacUpload, RussianMessagesDoNotDependOnTheRecord) {
    // Language 0 selects the Russian texts. In English a GLONASS record changes the wording from
    // "device" to "receiver"; here the Russian text still speaks of the device.
    AlmanacBoard b(0);
    Store(b, {GlonassRecord(3)});
    b.Click(b.dialog->BitBtn_Zagr);
    b.Run(6000);
    EXPECT_EQ(b.ErrorTexts(), QStringList{QString::fromUtf8("Нет связи с прибором!!!")});
}

TEST(AlmanacUpload, AFailureAfterTwoEchoesLosesNoRecord) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    const Bytes records[] = {GpsRecord(1), GpsRecord(2), GlonassRecord(1), GlonassRecord(2)};
    Store(b, {records[0], records[1], records[2], records[3]});
    int sends = 0;
    b.receiver = [&](const Bytes& r) -> std::optional<Bytes> {
        // Both GPS records are echoed, GLONASS 1 is not, and GLONASS 2 is never reached. All four
        // must still be in the tables afterwards, whichever stage they got to.
        return ++sends <= 2 ? std::optional<Bytes>(r) : std::nullopt;
    };
    b.Click(d.BitBtn_Zagr);
    b.Run(8000);
    EXPECT_EQ(b.ErrorTexts(), QStringList{"No connection to receiver!!!"});
    EXPECT_EQ(WireOf(d.Almanac.Gps[0]), records[0]);
    EXPECT_EQ(WireOf(d.Almanac.Gps[1]), records[1]);
    EXPECT_EQ(WireOf(d.Almanac.Glonass[0]), records[2]);
    EXPECT_EQ(WireOf(d.Almanac.Glonass[1]), records[3]);
    for (int k = 1; k <= kSatelliteLamps; ++k)
        EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), LedPicture::Gray);
}

TEST(AlmanacUpload, ASecondSendEndsTheFirstAndKeepsEveryRecord) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    const Bytes records[] = {GpsRecord(4), GpsRecord(20), GlonassRecord(7)};
    Store(b, {records[0], records[1], records[2]});
    b.Click(d.BitBtn_Zagr); // unanswered
    // By 700 ms GPS 4 has gone out at 0 and 300, and its next repeat would be due at 1300.
    b.Run(700);
    b.receiver = [](const Bytes& r) { return std::optional<Bytes>(r); };
    d.BitBtn_Zagr->click();
    b.Collect();
    b.Run(3000);
    ASSERT_EQ(b.sent.size(), 2u + 3u); // GPS 4 twice, then all three
    EXPECT_EQ(b.sent[2].data, records[0]);
    EXPECT_EQ(b.sent[3].data, records[1]);
    EXPECT_EQ(b.sent[4].data, records[2]);
    // The upload that was replaced shows no message; this one belongs to the second.
    EXPECT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(WireOf(d.Almanac.Gps[3]), records[0]);
    EXPECT_EQ(WireOf(d.Almanac.Gps[19]), records[1]);
    EXPECT_EQ(WireOf(d.Almanac.Glonass[6]), records[2]);
}

TEST(AlmanacUpload, TwoByteEchoesCompleteWithEmptyTables) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    Store(b, {GpsRecord(4), GlonassRecord(7)});
    // An echo of system and number alone ends the wait for a record but has nothing to store. A
    // completed upload leaves in the tables what the echoes brought, so both slots end up empty,
    // unlike after a failure, which keeps the records.
    b.receiver = [](const Bytes& r) { return std::optional<Bytes>(Bytes{r[0], r[1]}); };
    b.Click(d.BitBtn_Zagr);
    b.Run(2000);
    EXPECT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, "Almanac download completed");
    EXPECT_EQ(d.Almanac.Gps[3].Number, 0);
    EXPECT_EQ(d.Almanac.Glonass[6].Number, 0);
}

} // namespace
} // namespace zc::test
