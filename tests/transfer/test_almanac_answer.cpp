/*
 * Passes 0x40 answers through the program's decoder and checks what the almanac dialog makes of
 * them. A table of answers runs on one shared board, whose tables, flag and lamps are reset before
 * each row. Later tests check that a stored record outlives a no-almanac answer, that a lamp
 * carries the right pixmap, and that received records are uploaded again byte for byte.
 */
#include <gtest/gtest.h>

#include "transfer/AlmanacFixture.h"

namespace zc::test {
namespace {

// Data excludes the framing. Lamps 1 to 32 are GPS and 33 to 56 GLONASS, so GLONASS 24 is lamp 56,
// while slots count from zero: GPS 7 goes to slot 6.
struct AnswerCase {
    const char* what;
    Bytes data;
    bool crcBlock;
    bool raisesFlag;
    uint32_t errors;
    int lamp;            // the lamp that changes (0: none)
    LedPicture picture;  // what it shows then
    int gpsSlot;         // the slot that takes the record (-1: none)
    int glonassSlot;
};

// The data length alone picks the handling: 2 bytes mean no almanac, 60 a GPS record, 42 a GLONASS
// one. That is why 60 bytes marked system 2 still land in GPS slot 8. A number out of range raises
// the flag but touches no lamp or slot; a wrong length only counts an error.
const AnswerCase kAnswers[] = {
    {"no almanac GPS 5", {1, 5}, false, true, 0, 5, LedPicture::Gray, -1, -1},
    {"no almanac GLONASS 24", {2, 24}, false, true, 0, 56, LedPicture::Gray, -1, -1},
    {"no almanac system 0", {0, 5}, false, true, 0, 0, {}, -1, -1},
    {"no almanac GPS 0", {1, 0}, false, true, 0, 0, {}, -1, -1},
    {"no almanac GPS 33", {1, 33}, false, true, 0, 0, {}, -1, -1},
    {"no almanac GLONASS 25", {2, 25}, false, true, 0, 0, {}, -1, -1},
    {"no almanac with CRC block", {1, 5}, true, true, 0, 5, LedPicture::Gray, -1, -1},
    {"GPS 7 healthy", GpsRecord(7, 0), false, true, 0, 7, LedPicture::Green, 6, -1},
    {"GPS 7 unhealthy", GpsRecord(7, 1), false, true, 0, 7, LedPicture::Red, 6, -1},
    {"GPS 7 with CRC block (L 68)", GpsRecord(7, 0), true, true, 0, 7, LedPicture::Green, 6, -1},
    {"60 bytes of system 2", GpsRecord(9, 0, 2), false, true, 0, 9, LedPicture::Green, 8, -1},
    {"GPS 0", GpsRecord(0), false, true, 0, 0, {}, -1, -1},
    {"GPS 33", GpsRecord(33), false, true, 0, 0, {}, -1, -1},
    {"GLONASS 1", GlonassRecord(1, 0), false, true, 0, 33, LedPicture::Green, -1, 0},
    {"GLONASS 24 unhealthy", GlonassRecord(24, 2), true, true, 0, 56, LedPicture::Red, -1, 23},
    {"GLONASS 0", GlonassRecord(0), false, true, 0, 0, {}, -1, -1},
    {"GLONASS 25", GlonassRecord(25), false, true, 0, 0, {}, -1, -1},
    {"L 62", Bytes(58, 1), false, false, 1, 0, {}, -1, -1},
};

TEST(AlmanacAnswer, FramesRaiseTheFlagStoreByLengthAndSetTheirLamp) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.what);
        d.Almanac.Clear();
        d.AnswerReceived = 0;
        // Green everywhere first, so that a Gray or Red lamp stands out and a stray change is
        // caught.
        for (int k = 1; k <= kSatelliteLamps; ++k)
            d.Lamps->Lamp(k)->SetPicture(LedPicture::Green);
        // The counter runs on from row to row, so only its growth is compared.
        const uint32_t errors = b.main().ReceptionErrors();

        b.Decode(0x40, c.data, c.crcBlock);

        EXPECT_EQ(d.AnswerReceived, c.raisesFlag ? 1 : 0);
        EXPECT_EQ(b.main().ReceptionErrors() - errors, c.errors);
        // Lamp 0 matches no k, so such rows require all lamps to stay Green.
        for (int k = 1; k <= kSatelliteLamps; ++k)
            EXPECT_EQ(d.Lamps->Lamp(k)->Picture(), k == c.lamp ? c.picture : LedPicture::Green)
                << "Image" << k;
        // A slot of -1 matches no index, so every slot must then still be empty after the Clear.
        for (int i = 0; i < kGpsSatellites; ++i) {
            const auto w = d.Almanac.Gps[size_t(i)].Wire();
            if (i == c.gpsSlot)
                EXPECT_EQ(Bytes(w.begin(), w.end()), c.data);
            else
                EXPECT_EQ(d.Almanac.Gps[size_t(i)].Number, 0) << "GPS slot " << i;
        }
        for (int i = 0; i < kGlonassSatellites; ++i) {
            const auto w = d.Almanac.Glonass[size_t(i)].Wire();
            if (i == c.glonassSlot)
                EXPECT_EQ(Bytes(w.begin(), w.end()), c.data);
            else
                EXPECT_EQ(d.Almanac.Glonass[size_t(i)].Number, 0) << "GLONASS slot " << i;
        }
    }
}

TEST(AlmanacAnswer, ANoAlmanacAnswerKeepsTheSlot) {
    AlmanacBoard b;
    b.Decode(0x40, GpsRecord(5));
    // Only the lamp follows this answer; the record in slot 4 stays available for upload or
    // saving.
    b.Decode(0x40, {1, 5});
    EXPECT_EQ(b.dialog->Almanac.Gps[4].Number, 5);
    EXPECT_EQ(b.dialog->Lamps->Lamp(5)->Picture(), LedPicture::Gray);
}

TEST(AlmanacAnswer, ALampShowsItsPicture) {
    AlmanacBoard b;
    b.Decode(0x40, GpsRecord(7, 1));
    const QPixmap shown = b.dialog->Lamps->Lamp(7)->pixmap();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage(), QPixmap(":/LEDRED.png").toImage());
}

TEST(AlmanacAnswer, AStoredRecordUploadsAsReceivedWithItsDlesDoubled) {
    AlmanacBoard b;
    const Bytes gps = GpsRecord(16); // 0x10 as number, spare and data bytes
    const Bytes glonass = GlonassRecord(16);
    b.Decode(0x40, gps);
    b.Decode(0x40, glonass);
    // Echoing each request gives the upload its answer, so it can go on from the GPS record to the
    // GLONASS one.
    b.receiver = [](const Bytes& r) { return std::optional<Bytes>(r); };
    b.Click(b.dialog->BitBtn_Zagr);
    b.Run(1000);
    ASSERT_GE(b.port->writes.size(), 2u);
    for (const auto& [written, record] : {std::pair{b.port->writes[0], gps},
                                          std::pair{b.port->writes[1], glonass}}) {
        Bytes expected = {0x10, 0x20};
        for (uint8_t x : record) {
            expected.push_back(x);
            if (x == 0x10)
                expected.push_back(0x10);
        }
        expected.insert(expected.end(), {0x10, 0x03});
        EXPECT_EQ(written, expected);
    }
}

} // namespace
} // namespace zc::test
