// The channel measurement answers 0x48, 0x87 and 0xE4: their lengths in both CRC modes, the
// cells of their records, their headers, the placement of records by the dialog's channel count
// and the periodic box they tick.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <limits>
#include <string>

#include "DecoderFixture.h"
#include "dialogs/Packet18_4849.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/PacketD4_E4.h"

using zc::test::Bytes;
using zc::test::DecoderFixture;
using zc::test::kEnglishIni;
using zc::test::kRussianIni;
using zc::test::PutF32;
using zc::test::PutF64;
using zc::test::PutF80;
using zc::test::PutU32;

namespace {

// Low byte first, like the other integer builders. Callers cast signed values to unsigned, so -1
// goes out as FF FF.
void PutU16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
}

struct Header48 {
    long double time = 1234.5L, gpsShift = 0.000125L, glonassShift = -10800000.0L;
    int16_t week = -1;
    float drift = 0.5f;
};
// The wire order differs from the member order: the week directly follows the time. The sizes 10 +
// 2 + 10 + 10 + 4 make 36 bytes, which gives L 40 for a frame without records.
Bytes Header48Data(const Header48& h = {}) {
    Bytes d;
    PutF80(d, h.time);
    PutU16(d, uint16_t(h.week));
    PutF80(d, h.gpsShift);
    PutF80(d, h.glonassShift);
    PutF32(d, h.drift);
    return d;
}
// By default both flags are -1, which reads as Ok, and the mode is 0, which reads as auto, so each
// test overrides just the fields it looks at. The channel counts from zero and is shown plus one.
struct Rec48 {
    uint8_t channel = 0, code = 0x01, sat = 5, sat2 = 5, snr = 40, mode = 0;
    uint16_t state = 0x00A5;
    int16_t prFlag = -1;
    int32_t time = -7;
    double pr = 2.5;
    float prEst = 0.5f;
    int16_t dopFlag = -1;
    float doppler = 12.34f, dopEst = 0.5f;
};
// The order of these calls is the record's layout. It takes 36 bytes, the step by which accepted
// 0x48 lengths grow.
void Put48(Bytes& d, const Rec48& r) {
    d.insert(d.end(), {r.channel, r.code, r.sat, r.sat2, r.snr, r.mode});
    PutU16(d, r.state);
    PutU16(d, uint16_t(r.prFlag));
    PutU32(d, uint32_t(r.time));
    PutF64(d, r.pr);
    PutF32(d, r.prEst);
    PutU16(d, uint16_t(r.dopFlag));
    PutF32(d, r.doppler);
    PutF32(d, r.dopEst);
}
Bytes Data48(std::initializer_list<Rec48> records) {
    Bytes d = Header48Data();
    for (const Rec48& r : records)
        Put48(d, r);
    return d;
}

// Takes 20 bytes on the wire. It carries no channel number, so the number shown in the grid comes
// from the record's position in the answer.
struct Rec87 {
    uint8_t code = 0x01, sat = 5, snr = 40, mode = 0;
    uint16_t status = 0x00AF;
    double pr = 2.5;
    float doppler = 5.0f;
    int16_t flag = -1;
};
Bytes Data87(std::initializer_list<Rec87> records) {
    Bytes d;
    for (const Rec87& r : records) {
        d.insert(d.end(), {r.code, r.sat, r.snr, r.mode});
        PutU16(d, r.status);
        PutF64(d, r.pr);
        PutF32(d, r.doppler);
        PutU16(d, uint16_t(r.flag));
    }
    return d;
}

// Takes 18 bytes on the wire together with the record count, which DataE4 puts last, at offset 17.
struct HeaderE4 {
    uint16_t interval = 0xFFFF;
    uint8_t scale = 1;
    double tow = 1234.5;
    int16_t week = -1;
    float dt = 0.5f;
};
// b0 packs two values: the upper three bits choose the system and the lower five hold a number
// that is shown plus one. 0x45 is 010 00101, so system 2 (GLN) and 5 + 1 = 6. With the letter 0xFD
// read as signed, the cell becomes "-3/6".
struct RecE4 {
    uint8_t b0 = 0x45, letter = 0xFD, snr = 40, sync = 3;
    double pr = 2.5;
    float pd = -1.5f;
};
// A negative `count` writes the true number of records. Another value makes the count byte
// disagree with the length, which the decoder must notice.
Bytes DataE4(std::initializer_list<RecE4> records, const HeaderE4& h = {}, int count = -1) {
    Bytes d;
    PutU16(d, h.interval);
    d.push_back(h.scale);
    PutF64(d, h.tow);
    PutU16(d, uint16_t(h.week));
    PutF32(d, h.dt);
    d.push_back(uint8_t(count < 0 ? int(records.size()) : count));
    for (const RecE4& r : records) {
        d.insert(d.end(), {r.b0, r.letter, r.snr, r.sync});
        PutF64(d, r.pr);
        PutF32(d, r.pd);
    }
    return d;
}

// The program with the three dialogs shown for `count` channels (never shown when negative).
struct Grids : DecoderFixture {
    explicit Grids(int count, const QByteArray& ini = kEnglishIni) : DecoderFixture(ini) {
        if (count >= 0) {
            // The count has to be set before the ShowForm calls, since showing a dialog is what
            // lays out its grid and sets RowsPerGroup.
            main().Data.ChannelCount = uint8_t(count);
            m()->ShowForm();
            i()->ShowForm();
            t()->ShowForm();
        }
    }
    zc::Packet18_4849Form* m() { return forms->Packet18_4849; }
    zc::Packet39_87Form* i() { return forms->Packet39_87; }
    zc::PacketD4_E4Form* t() { return forms->PacketD4_E4; }
    // Reads `n` cells of one row from `column` rightwards, so a record can be compared as one
    // list.
    QStringList Row(zc::StringGrid* g, int column, int row, int n) {
        QStringList r;
        for (int c = column; c < column + n; ++c)
            r << g->Cell(c, row);
        return r;
    }
};

} // namespace

// Without CRC mode the accepted lengths are 40 + 36n for 0x48, 4 + 20n for 0x87 and 22 + 16n for
// 0xE4; CRC mode adds 4 for the block. Several rows have a length that is right in the other mode:
// 68 data bytes with the block give L 76, which is one record without CRC but no whole number of
// records with it. For 0xE4 the count byte must agree too: a count of 2 needs L 54, so L 38 is
// refused.
TEST(ChannelMeasurementAnswers, LengthsInBothCrcModes) {
    const struct {
        uint8_t id;
        Bytes data;
        bool crc;
        bool accepted;
    } cases[] = {
        {0x48, {}, false, false},                      // L 4: no header
        {0x48, Header48Data(), false, true},           // L 40
        {0x48, Header48Data(), true, true},            // L 44
        {0x48, Data48({{}}), false, true},             // L 76
        {0x48, Bytes(68, 0), true, false},             // L 76 in CRC mode
        {0x48, Bytes(76, 0), false, false},            // L 80
        {0x48, Data48({{}}), true, true},              // L 80 in CRC mode
        {0x87, {}, false, true},                       // L 4
        {0x87, Bytes(4, 0), false, false},             // L 8
        {0x87, {}, true, true},                        // L 8 in CRC mode
        {0x87, Data87({{}}), false, true},             // L 24
        {0x87, Bytes(16, 0), true, false},             // L 24 in CRC mode
        {0x87, Bytes(24, 0), false, false},            // L 28
        {0x87, Data87({{}}), true, true},              // L 28 in CRC mode
        {0xE4, DataE4({}), false, true},               // L 22, D[17] 0
        {0xE4, DataE4({{}}), false, true},             // L 38, D[17] 1
        {0xE4, DataE4({{}}, {}, 2), false, false},     // L 38, D[17] 2
        {0xE4, DataE4({{}}), true, true},              // L 42 in CRC mode
        {0xE4, [] { Bytes d = DataE4({{}}); d.insert(d.end(), 4, 0); return d; }(), false,
         false},                                       // L 42
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " data " << std::dec
                                        << c.data.size() << " crc " << c.crc);
        Grids b(24);
        // Taken after the dialogs are shown, so the comparison sees just what decoding changes.
        const auto before = b.Written();
        b.Decode(c.id, c.data, c.crc, c.crc);
        EXPECT_EQ(b.Errors(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(b.Written(), before) << "a rejected frame changes nothing";
            continue;
        }
        const QAbstractButton* box = c.id == 0x48   ? b.m()->CheckBox2
                                     : c.id == 0x87 ? b.i()->CheckBox2
                                                    : b.t()->CheckBox1;
        EXPECT_TRUE(box->isChecked()) << "the periodic-box rule runs, also without records";
    }
}

// The code decides how the satellite bytes are read. With 0x02 they are signed, so 0xFD gives -3
// and 255 gives -1; with 0x42 the same 0xFD stays 253. With 0x01, satellite 12 is GPS, but 35 is
// QZSS and shown less 32, as 3. The first record's channel 255 wraps to 0 when one is added.
TEST(ChannelMeasurementAnswers, MeasurementCells) {
    Grids b(24);
    zc::StringGrid* g = b.m()->StringGrid1;
    // Row 6 belongs to the sixth record, modeFive. Its mode and flags have no text, so these cells
    // must keep what they held and not be blanked.
    g->SetCell(4, 6, "kept mode");
    g->SetCell(6, 6, "kept flag");
    g->SetCell(10, 6, "kept flag");
    Rec48 modeFive;
    modeFive.mode = 5;
    modeFive.prFlag = 2;
    modeFive.dopFlag = 2;
    Rec48 noTime;
    noTime.prFlag = 1;
    noTime.dopFlag = 1;
    b.Decode(0x48, Data48({
                       {.channel = 255, .code = 0x02, .sat = 0xFD, .sat2 = 255},
                       {.channel = 0, .code = 0x02, .sat = 0xFD, .sat2 = 4},
                       {.code = 0x01, .sat = 35, .sat2 = 35},
                       {.code = 0x01, .sat = 12, .sat2 = 12},
                       {.code = 0x42, .sat = 0xFD, .sat2 = 4},
                       modeFive,
                       noTime,
                   }));
    EXPECT_EQ(b.Row(g, 0, 1, 13),
              (QStringList{"0", "GLN", "-3/-1", "40", "auto", "00A5", "Ok", "-7", "2.500000", "0.5",
                           "Ok", " 12.3", "0.5000"}));
    EXPECT_EQ(b.Row(g, 0, 2, 3), (QStringList{"1", "GLN", "-3/4"}));
    EXPECT_EQ(b.Row(g, 1, 3, 2), (QStringList{"QZSS", "3/3"}));
    EXPECT_EQ(b.Row(g, 1, 4, 2), (QStringList{"GPS", "12/12"}));
    EXPECT_EQ(b.Row(g, 1, 5, 2), (QStringList{"GPS L5 I", "253/4"}));
    EXPECT_EQ(g->Cell(4, 6), "kept mode");
    EXPECT_EQ(g->Cell(6, 6), "kept flag");
    EXPECT_EQ(g->Cell(10, 6), "kept flag");
    EXPECT_EQ(g->Cell(6, 7), "No time");
    EXPECT_EQ(g->Cell(10, 7), "No meas");

    // The header fields differ in decimals: four for the time and the second shift, six for the
    // first shift and the drift. The week is signed.
    EXPECT_EQ(b.m()->LabeledEdit2->text(), "1234.5000");
    EXPECT_EQ(b.m()->LabeledEdit3->text(), "-1");
    EXPECT_EQ(b.m()->LabeledEdit4->text(), "0.000125");
    EXPECT_EQ(b.m()->LabeledEdit5->text(), "-10800000.0000");
    EXPECT_EQ(b.m()->LabeledEdit6->text(), "0.500000");
}

TEST(ChannelMeasurementAnswers, MeasurementTextsInRussianAndTheLargestExtendedTime) {
    Grids b(24, kRussianIni);
    Header48 h;
    // The largest value checks that neither the 80-bit conversion nor the formatting overflows or
    // cuts the text short.
    h.time = LDBL_MAX;
    Bytes d = Header48Data(h);
    Rec48 r;
    r.code = 0x02;
    r.prFlag = 1;
    r.dopFlag = 1;
    Put48(d, r);
    b.Decode(0x48, d);
    zc::StringGrid* g = b.m()->StringGrid1;
    EXPECT_EQ(b.Row(g, 1, 1, 6),
              (QStringList{QString::fromUtf8("ГЛН"), "5/5", "40", QString::fromUtf8("авто"), "00A5",
                           QString::fromUtf8("нет оц.")}));
    EXPECT_EQ(g->Cell(10, 1), QString::fromUtf8("сбой"));
    // The text has thousands of digits before the point, so the buffer is 5000 characters.
    // snprintf returns the length without the closing zero, and resize trims the string to it.
    std::string expected(5000, '\0');
    expected.resize(size_t(std::snprintf(expected.data(), expected.size(), "%.4Lf", LDBL_MAX)));
    EXPECT_EQ(b.m()->LabeledEdit2->text().toStdString(), expected);
}

// Record k goes to row k + 1 of the first group while k is below RowsPerGroup, otherwise to row k
// - RowsPerGroup + 1 of the second. For 33 channels RowsPerGroup is 16, so record 32 lands in row
// 32 - 16 + 1 = 17, and the grid needs 18 rows with its heading. A dialog that was never shown has
// RowsPerGroup 0, which sends even record 0 to the second group.
TEST(ChannelMeasurementAnswers, PlacementByChannelCount) {
    const struct {
        int count; // -1: the dialogs were never shown
        int records;
        int rows48, rows87;
        int rowsPerGroup;
        int lastGroup, lastRow; // where the last record goes (group 0 or 1)
    } cases[] = {
        {24, 24, 25, 33, 24, 0, 24},
        {48, 48, 25, 25, 24, 1, 24},
        {33, 33, 18, 18, 16, 1, 17}, // the odd channel keeps a row of its own
        {-1, 24, 33, 33, 0, 1, 24},  // all in the second group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Grids b(c.count);
        EXPECT_EQ(b.m()->StringGrid1->rowCount(), c.rows48);
        EXPECT_EQ(b.i()->StringGrid1->rowCount(), c.rows87);
        EXPECT_EQ(b.t()->StringGrid1->rowCount(), c.rows48);
        EXPECT_EQ(b.m()->RowsPerGroup, c.rowsPerGroup);
        EXPECT_EQ(b.i()->RowsPerGroup, c.rowsPerGroup);
        EXPECT_EQ(b.t()->RowsPerGroup, c.rowsPerGroup);
        Bytes d48 = Header48Data(), d87, dE4;
        for (int k = 0; k < c.records; ++k) {
            Put48(d48, {.channel = uint8_t(k)});
            const Bytes one = Data87({{}});
            d87.insert(d87.end(), one.begin(), one.end());
        }
        dE4 = DataE4({});
        // The header was built for no records, so its count byte has to be raised to match the
        // records appended below, or the answer would be refused.
        dE4[17] = uint8_t(c.records);
        for (int k = 0; k < c.records; ++k) {
            const Bytes one = DataE4({{}});
            // Skips the 18 header bytes of the one-record answer and keeps its record.
            dE4.insert(dE4.end(), one.begin() + 18, one.end());
        }
        b.Decode(0x48, d48);
        b.Decode(0x87, d87);
        b.Decode(0xE4, dE4);
        ASSERT_EQ(b.Errors(), 0u);
        const QString last = QString::number(c.records);
        // The second group starts one group width to the right: 13 columns for 0x48, 9 for 0x87
        // and 7 for 0xE4. The first cell of a record holds its number, counted from one.
        EXPECT_EQ(b.m()->StringGrid1->Cell(13 * c.lastGroup, c.lastRow), last);
        EXPECT_EQ(b.i()->StringGrid1->Cell(9 * c.lastGroup, c.lastRow), last);
        EXPECT_EQ(b.t()->StringGrid1->Cell(7 * c.lastGroup, c.lastRow), last);
        if (c.count == 48)
            EXPECT_EQ(b.m()->StringGrid1->Cell(13, 1), "25") << "record 24 heads the second group";
    }
}

// The two groups hold 2 x 24 = 48 records. Records 48 to 254 would need rows from 25 on, so they
// must be dropped without adding rows, wrapping round or overwriting number 48, and without
// counting as an error.
TEST(ChannelMeasurementAnswers, RecordsBeyondTheGridAreNotShown) {
    Grids b(48); // 25 rows, 24 records a group
    Bytes d48 = Header48Data(), d87;
    for (int k = 0; k < 255; ++k) {
        Put48(d48, {.channel = uint8_t(k)});
        const Bytes one = Data87({{}});
        d87.insert(d87.end(), one.begin(), one.end());
    }
    b.Decode(0x48, d48);
    b.Decode(0x87, d87);
    EXPECT_EQ(b.Errors(), 0u);
    EXPECT_EQ(b.m()->StringGrid1->rowCount(), 25);
    EXPECT_EQ(b.m()->StringGrid1->Cell(13, 24), "48");
    EXPECT_EQ(b.i()->StringGrid1->Cell(9, 24), "48");
}

// The first answer uses up the flag and leaves the periodic box alone; the second finds the flag
// at 0 and ticks the box. An answer with just the header is enough for both.
TEST(ChannelMeasurementAnswers, SingleAnswerWantedIsClearedByTheNextAnswerOnly) {
    Grids b(24);
    b.m()->SingleAnswerWanted = 1;
    b.Decode(0x48, Header48Data());
    EXPECT_EQ(b.m()->SingleAnswerWanted, 0);
    EXPECT_FALSE(b.m()->CheckBox2->isChecked());
    b.Decode(0x48, Header48Data());
    EXPECT_TRUE(b.m()->CheckBox2->isChecked());
}

// Code 0x02 reads the satellite as signed, so 0xF9 is -7, while 0x41 and 0x09 show 249. Unlike
// 0x48, this answer shows QZSS satellite 33 without subtracting 32, writes an unnamed mode as its
// number and an unnamed code in hexadecimal, as "_09_".
TEST(ChannelMeasurementAnswers, ChannelInfoCells) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        Grids b(24, english ? kEnglishIni : kRussianIni);
        zc::StringGrid* g = b.i()->StringGrid1;
        // Row 4 gets flag 2, which has no text in Russian either. Row 1 gets flag -1, which
        // Russian writes and English leaves alone.
        g->SetCell(8, 4, "kept");
        g->SetCell(8, 1, "kept");
        b.Decode(0x87, Data87({
                           {.code = 0x02, .sat = 0xF9, .doppler = -12.34f, .flag = -1},
                           {.code = 0x41, .sat = 0xF9, .flag = 0},
                           {.code = 0x09, .sat = 0xF9, .mode = 5, .flag = 1},
                           {.code = 0x01, .sat = 33, .flag = 2},
                       }));
        auto t = [&](const char* en, const char* ru) {
            return QString::fromUtf8(english ? en : ru);
        };
        EXPECT_EQ(b.Row(g, 0, 1, 8),
                  (QStringList{"1", t("GLN", "ГЛН"), "-7", "40", t("auto", "авто"), "00AF",
                               "2.5000000", "   -12.3"}));
        EXPECT_EQ(b.Row(g, 1, 2, 2), (QStringList{t("GLN L3D", "ГЛН L3D"), "249"}));
        EXPECT_EQ(b.Row(g, 1, 3, 4), (QStringList{"_09_", "249", "40", "5"}));
        EXPECT_EQ(b.Row(g, 1, 4, 2), (QStringList{"QZSS", "33"}));
        EXPECT_EQ(g->Cell(7, 2), "     5.0");
        if (english) {
            EXPECT_EQ(g->Cell(8, 1), "kept") << "English without service mode writes no flag";
        } else {
            EXPECT_EQ(b.Row(g, 8, 1, 1), QStringList{QString::fromUtf8("норма")});
            EXPECT_EQ(g->Cell(8, 2), QString::fromUtf8("сбой"));
            EXPECT_EQ(g->Cell(8, 3), QString::fromUtf8("нет оциф."));
            EXPECT_EQ(g->Cell(8, 4), "kept");
        }
    }
}

// Column 8 treats the records as pairs: the first of a pair gets an empty cell, the second the
// first range less its own, times 10^6. So 2.5 and 2.0 give 0.5 x 10^6 = 500000. A result that
// does not fit 32 bits or is not a number leaves the cell as it was.
TEST(ChannelMeasurementAnswers, ChannelInfoRangeDifferencesInEnglishServiceMode) {
    Grids b(24);
    // Must be set before decoding, since in English this mode is what makes the decoder write
    // column 8.
    b.main().Mode.ServiceMode = 1;
    zc::StringGrid* g = b.i()->StringGrid1;
    for (int row = 1; row <= 6; ++row)
        g->SetCell(8, row, "kept");
    b.Decode(0x87, Data87({{.pr = 2.5},
                           {.pr = 2.0},
                           {.pr = 1.0},
                           {.pr = 5000.0}, // -4999 x 10^6 is beyond 32 bits
                           {.pr = std::numeric_limits<double>::infinity()},
                           {.pr = std::numeric_limits<double>::infinity()}}));
    EXPECT_EQ(b.Row(g, 8, 1, 1), QStringList{""});
    EXPECT_EQ(g->Cell(8, 2), "500000");
    EXPECT_EQ(g->Cell(8, 3), "");
    EXPECT_EQ(g->Cell(8, 4), "kept");
    EXPECT_EQ(g->Cell(8, 5), "");
    EXPECT_EQ(g->Cell(8, 6), "kept") << "inf - inf is no number";
}

// With 20 rows a group, records 20 to 23 go to rows 1 to 4 of the second group, whose columns
// start at 9. Its signal column is therefore 9 + 3 = 12, and row 4 there shows 23.
TEST(ChannelMeasurementAnswers, ChannelInfoSecondGroupAndAShorterAnswer) {
    Grids b(20);
    Bytes d;
    for (int k = 0; k < 24; ++k) {
        const Bytes one = Data87({{.snr = uint8_t(k)}});
        d.insert(d.end(), one.begin(), one.end());
    }
    b.Decode(0x87, d);
    zc::StringGrid* g = b.i()->StringGrid1;
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(g->Cell(9, row), QString::number(20 + row));
    EXPECT_EQ(g->Cell(12, 4), "23");
    // An answer overwrites just the rows it has records for, so row 2 still shows the 1 of the
    // earlier record.
    b.Decode(0x87, Data87({{.snr = 99}}));
    EXPECT_EQ(g->Cell(3, 1), "99");
    EXPECT_EQ(g->Cell(3, 2), "1") << "rows of the longer answer stay";
}

// The number in the lower five bits is 25 in both 0x59 and 0x39, but GLN shows it as "--" and GPS
// as 26. 0xE0 has system 7, which has no name and is shown as "_07_"; system 0 is shown as off.
TEST(ChannelMeasurementAnswers, TechnologicalCells) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        Grids b(20, english ? kEnglishIni : kRussianIni);
        zc::StringGrid* g = b.t()->StringGrid1;
        // The sixth record has sync 4, which has no text, so its cell must stay.
        g->SetCell(4, 6, "kept");
        b.Decode(0xE4, DataE4({{.b0 = 0x45, .letter = 0xFD},
                               {.b0 = 0x59, .letter = 0x03},
                               {.b0 = 0x39, .letter = 0x00},
                               {.b0 = 0xE0, .letter = 0x00, .sync = 0},
                               {.b0 = 0x00, .letter = 0x00, .sync = 1},
                               {.sync = 4}}));
        auto t = [&](const char* en, const char* ru) {
            return QString::fromUtf8(english ? en : ru);
        };
        EXPECT_EQ(b.Row(g, 0, 1, 7), (QStringList{"1", t("GLN", "ГЛН"), "-3/6", "40",
                                                  t("full", "полная"), "2.500000", "-1.50"}));
        EXPECT_EQ(g->Cell(2, 2), "3/--");
        EXPECT_EQ(b.Row(g, 1, 3, 2), (QStringList{"GPS", "0/26"}));
        EXPECT_EQ(b.Row(g, 1, 4, 4), (QStringList{"_07_", "0/1", "40", t("none", "нет")}));
        EXPECT_EQ(b.Row(g, 1, 5, 4), (QStringList{t("Off", "Выкл"), "0/1", "40", t("1 ms", "1 мс")}));
        EXPECT_EQ(g->Cell(4, 6), "kept");
        EXPECT_EQ(b.t()->LabeledEdit2->text(), "65535");
        // Time scale 1 gives this Cyrillic text in English too, so the expectation does not go
        // through t().
        EXPECT_EQ(b.t()->LabeledEdit3->text(), QString::fromUtf8("ГЛН"));
        EXPECT_EQ(b.t()->LabeledEdit4->text(), "1234.5000");
        EXPECT_EQ(b.t()->LabeledEdit5->text(), "-1");
        EXPECT_EQ(b.t()->LabeledEdit6->text(), "0.5000");
        EXPECT_EQ(b.t()->LabeledEdit7->text(), "6");
    }
}

TEST(ChannelMeasurementAnswers, TechnologicalTimeScalesAndSecondGroup) {
    Grids b(20);
    // All scales go to the same dialog in turn. Scale 5 comes after "UTC", so the empty text shows
    // that an unnamed scale clears the field.
    for (auto [scale, text] : {std::pair{0, "TIMER"}, {2, "GPS"}, {4, "UTC"}, {5, ""}}) {
        b.Decode(0xE4, DataE4({}, {.scale = uint8_t(scale)}));
        EXPECT_EQ(b.t()->LabeledEdit3->text(), text);
    }
    Bytes d = DataE4({});
    d[17] = 22;
    for (int k = 0; k < 22; ++k) {
        const Bytes one = DataE4({{.snr = uint8_t(k)}});
        d.insert(d.end(), one.begin() + 18, one.end());
    }
    b.Decode(0xE4, d);
    zc::StringGrid* g = b.t()->StringGrid1;
    // Records 20 and 21 are the second group's two, starting at column 7. Column 10 is its signal
    // column, and row 3 stays empty because no record 22 follows.
    EXPECT_EQ(b.Row(g, 7, 1, 1), QStringList{"21"});
    EXPECT_EQ(g->Cell(7, 2), "22");
    EXPECT_EQ(g->Cell(10, 2), "21");
    EXPECT_EQ(g->Cell(7, 3), "");
}

// The first three answers tick the boxes while the dialogs are open. After closing, late answers
// still fill the grids and use up SingleAnswerWanted, but must leave the boxes unticked and the
// port silent.
TEST(ChannelMeasurementAnswers, AnAnswerAfterTheCloseStartsNoOutputAgain) {
    Grids b(24);
    b.Decode(0x48, Header48Data());
    b.Decode(0x87, {});
    b.Decode(0xE4, DataE4({}));
    ASSERT_TRUE(b.m()->CheckBox2->isChecked());
    b.m()->CloseForm();
    b.i()->CloseForm();
    b.t()->CloseForm();
    // Has to follow the CloseForm calls, so that bytes written before this point do not count
    // against the late answers.
    b.port->clearWritten();
    b.m()->SingleAnswerWanted = 1;
    b.Decode(0x48, Data48({{}}));
    b.Decode(0x87, Data87({{}}));
    b.Decode(0xE4, DataE4({{}}));
    EXPECT_EQ(b.m()->SingleAnswerWanted, 0);
    EXPECT_FALSE(b.m()->CheckBox2->isChecked());
    EXPECT_FALSE(b.i()->CheckBox2->isChecked());
    EXPECT_FALSE(b.t()->CheckBox1->isChecked());
    EXPECT_TRUE(b.port->written().empty()) << "nothing is sent";
    EXPECT_EQ(b.m()->StringGrid1->Cell(1, 1), "GPS") << "the grid is written all the same";
}
