// The GDOP forecast answer (0xC1) with its count rule, its message and the window's height rule;
// the time reference (0x73) and differential-correction parameters (0x55) with their own length
// tests; and the differential corrections (0x9A): times modulo a day, records, remainders.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "DecoderFixture.h"
#include "app/FormRegistry.h"
#include "decoder/DiffCorrections.h"
#include "dialogs/Packet1C1D_730F_55.h"
#include "dialogs/PacketB1_C1.h"
#include "service/Packet9A.h"

using namespace zc;
using namespace zc::test;

namespace {

// Appends the low byte first, so 600 (0x0258) goes in as 58 02. Signed values are cast to uint16_t
// before the call, which keeps their bit pattern.
inline void PutU16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
}

// The count byte comes from the number of rows, so it agrees with them; a test that needs a wrong
// count overwrites byte 0. A row adds 12 bytes, so two rows give 25 bytes of data and, with the
// four framing bytes, L 29.
Bytes Forecast(std::initializer_list<std::tuple<float, uint32_t, uint32_t>> rows) {
    Bytes d = {uint8_t(rows.size())};
    for (auto [g, s, e] : rows) {
        PutF32(d, g);
        PutU32(d, s);
        PutU32(d, e);
    }
    return d;
}

QStringList Row(const StringGrid& g, int row) {
    QStringList l;
    for (int c = 0; c < g.columnCount(); ++c)
        l << g.Cell(c, row);
    return l;
}

// Starts at row 0 because the grids read this way have no heading row: their first value already
// stands there.
QStringList Column1(const StringGrid& g) {
    QStringList l;
    for (int r = 0; r < g.rowCount(); ++r)
        l << g.Cell(1, r);
    return l;
}

} // namespace

TEST(DopForecastAnswer, LengthsCountsAndMessages) {
    // 4000000000 is above 2^31 - 1, so its cell is right only if the field is read and printed as
    // unsigned.
    const Bytes two = Forecast({{2.5f, 100, 200}, {3.25f, 200, 4000000000u}});
    Bytes countTwoOneRecord = Forecast({{2.5f, 1, 2}});
    // The data still holds 1 + 12 bytes, so the frame is L 17 while its count now calls for L 29.
    countTwoOneRecord[0] = 2;
    const struct {
        const char* what;
        Bytes frame;
        bool crcMode;
        bool accepted;
    } cases[] = {
        {"C 2, L 29", StoredFrame(0xC1, two, false), false, true},
        {"C 2, L 33 in CRC mode", StoredFrame(0xC1, two, true), true, true},
        {"C 2, L 29 in CRC mode", StoredFrame(0xC1, two, false), true, false},
        {"C 2, L 17", StoredFrame(0xC1, countTwoOneRecord, false), false, false},
        {"L 4, no count", StoredFrame(0xC1, {}, false), false, false},
    };
    for (const QByteArray& ini : {kEnglishIni, kRussianIni}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ini == kEnglishIni ? " EN" : " RU"));
            // A new fixture for each case starts the error count and the message list afresh, so
            // the exact counts below belong to this one frame.
            DecoderFixture fx(ini);
            PacketB1_C1Form& d = *fx.forms->PacketB1_C1;
            // A rejected frame must leave this snapshot unchanged: no part of the answer may reach
            // the windows before the length has passed.
            const auto before = fx.Written();
            fx.Decode(c.frame, c.crcMode);
            if (c.accepted) {
                EXPECT_EQ(fx.Errors(), 0u);
                EXPECT_TRUE(fx.messages->shown.empty());
                EXPECT_TRUE(d.StringGrid1->isVisibleTo(&d));
                EXPECT_FALSE(d.Label1->isVisibleTo(&d));
                // A heading and two records. The assertion stops the test here if rows are
                // missing, before their cells are read.
                ASSERT_EQ(d.StringGrid1->rowCount(), 3);
                EXPECT_EQ(Row(*d.StringGrid1, 1), QStringList({"1", "2.500", "100", "200"}));
                EXPECT_EQ(Row(*d.StringGrid1, 2), QStringList({"2", "3.250", "200", "4000000000"}));
            } else {
                EXPECT_EQ(fx.Errors(), 1u);
                ASSERT_EQ(fx.messages->shown.size(), 1u);
                EXPECT_EQ(fx.messages->shown[0].caption, "Error");
                // The Russian text is expected with the English settings too; this message does
                // not follow the language.
                EXPECT_EQ(fx.messages->shown[0].text, QString::fromUtf8("Длина пакета ошибочна!!!"));
                EXPECT_EQ(fx.messages->shown[0].icon, MsgIcon::Warning);
                EXPECT_EQ(fx.Written(), before);
            }
        }
    }
}

TEST(DopForecastAnswer, NoIntervalsShowsTheLabel) {
    DecoderFixture fx;
    PacketB1_C1Form& d = *fx.forms->PacketB1_C1;
    // This forecast puts the grid on show first, so the empty answer after it has to hide the grid
    // as well as show the label.
    fx.Decode(0xC1, Forecast({{1.0f, 1, 2}}));
    fx.Decode(0xC1, {0x00});
    EXPECT_EQ(fx.Errors(), 0u);
    EXPECT_TRUE(d.Label1->isVisibleTo(&d));
    EXPECT_EQ(d.Label1->text(), QString::fromUtf8("Ноль временных интервалов!!!"));
    EXPECT_FALSE(d.StringGrid1->isVisibleTo(&d));
}

// The grid is (C + 1) x (row height + 1) + 4 high; the window ends 40 below the grid, or 40
// below the button when that is lower.
TEST(DopForecastAnswer, HeightRuleBothBranches) {
    DecoderFixture fx;
    PacketB1_C1Form& d = *fx.forms->PacketB1_C1;
    // One record and twelve are chosen to fall on either side of the comparison below; the checks
    // at the end of the loop prove that both branches were taken.
    for (int count : {1, 12}) {
        SCOPED_TRACE(count);
        Bytes data = {uint8_t(count)};
        for (int i = 0; i < count; ++i) {
            PutF32(data, 1.0f);
            PutU32(data, uint32_t(i));
            PutU32(data, uint32_t(i + 1));
        }
        fx.Decode(0xC1, data);
        const int rowHeight = d.StringGrid1->DefaultRowHeight();
        // The heading counts as a row. With a row height of 24, for example, one record gives 2 x
        // 25 + 4 = 54 and twelve give 13 x 25 + 4 = 329.
        EXPECT_EQ(d.StringGrid1->height(), (count + 1) * (rowHeight + 1) + 4);
        const int a = d.StringGrid1->y() + d.StringGrid1->height();
        // The 40 is already in b but not in a. With the button ending at 300, b is 340: a grid
        // ending at 320 leaves the window at 340, and one ending at 350 makes it 390.
        const int b = d.Button1->y() + d.Button1->height() + 40;
        EXPECT_EQ(d.height(), a > b ? a + 40 : b);
        if (count == 1)
            EXPECT_LE(a, b) << "one row ends above the button's margin";
        else
            EXPECT_GT(a, b) << "twelve rows reach below it";
    }
}

namespace {

// Eleven bytes: mode, an 8-byte double and a 16-bit number. Removing one byte is enough to make
// the answer too short.
Bytes TimeReference(uint8_t mode, double delay, uint16_t averaging) {
    Bytes d = {mode};
    PutF64(d, delay);
    PutU16(d, averaging);
    return d;
}

// Thirty bytes of data. Latitude and longitude are in radians, with south and west negative.
Bytes Parameters(uint8_t port, uint32_t baud, uint8_t state, double lat, double lon, double alt) {
    Bytes d = {port};
    PutU32(d, baud);
    d.push_back(state);
    PutF64(d, lat);
    PutF64(d, lon);
    PutF64(d, alt);
    return d;
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

} // namespace

TEST(TimeReferenceAnswers, ModesStatesAndShortFrames) {
    const struct {
        uint8_t code;
        const char* english;
        const char* russian;
    } modes[] = {{0, "Dynamic", "Aвтономный"},
                 {1, "Fix position mode", "Известные коорд."},
                 {2, "Averaging", "Усреднение"},
                 {3, "keep", "keep"}};
    for (const QByteArray& ini : {kEnglishIni, kRussianIni}) {
        const bool english = ini == kEnglishIni;
        SCOPED_TRACE(english ? "EN" : "RU");
        DecoderFixture fx(ini);
        Packet1C1D_730F_55Form& d = *fx.forms->Packet1C1D_730F_55;
        for (const auto& m : modes) {
            // The fixture is shared by the four modes, so the cell is reset before each one.
            // Without this, code 3, which has no name, would leave "Averaging" from the pass
            // before and not the "keep" the table expects.
            d.StringGrid_73->SetCell(1, 0, "keep");
            fx.Decode(0x73, TimeReference(m.code, 2.5, 600));
            EXPECT_EQ(Column1(*d.StringGrid_73),
                      QStringList({QString::fromUtf8(english ? m.english : m.russian), "2.500",
                                   "600"}));
        }
        // 45.5 minutes are 45.5 / 60 of a degree; the sum is turned into radians here and must
        // come back as 55°45.50000. The negative longitude must come back as a positive angle with
        // the letter W.
        fx.Decode(0x55, Parameters(2, 115200, 2, (55 + 45.5 / 60) * kDegree, -(37 + 36 / 60.0) * kDegree, 150.0));
        EXPECT_EQ(Column1(*d.StringGrid_55),
                  QStringList({"COM2", "115200",
                               english ? "on" : QString::fromUtf8("включены"),
                               QString::fromUtf8(" 55°45.50000N   "),
                               QString::fromUtf8(" 37°36.00000W   "), "150.000"}));
        // A port or a state without a name leaves its cell.
        fx.Decode(0x55, Parameters(3, 9600, 4, 0, 0, -1.5));
        EXPECT_EQ(d.StringGrid_55->Cell(1, 0), "COM2");
        EXPECT_EQ(d.StringGrid_55->Cell(1, 2), english ? "on" : QString::fromUtf8("включены"));
        // The altitude does change, which shows that the answer was processed and that just the
        // two cells without a name were passed over.
        EXPECT_EQ(d.StringGrid_55->Cell(1, 5), "-1.500");

        // Frames too short for their fields are dropped, not counted, in either CRC mode.
        const auto before = fx.Written();
        Bytes shortRef = TimeReference(1, 1, 1);
        shortRef.pop_back();
        Bytes shortPar = Parameters(1, 1, 1, 1, 1, 1);
        shortPar.pop_back();
        fx.Decode(0x73, shortRef);
        fx.Decode(0x55, shortPar);
        fx.Decode(0x73, shortRef, true, true);
        fx.Decode(0x55, Parameters(1, 1, 1, 1, 1, 1), false, true); // no CRC block in CRC mode
        EXPECT_EQ(fx.Written(), before);
        // Unlike a wrong length in 0xC1 or 0x9A, a short 0x73 or 0x55 leaves the error count
        // alone.
        EXPECT_EQ(fx.Errors(), 0u);
        // With the CRC block in CRC mode both are shown.
        fx.Decode(0x73, TimeReference(0, 0.125, 20), true, true);
        EXPECT_EQ(d.StringGrid_73->Cell(1, 1), "0.125");
    }
}

namespace {

// As the expected rows show, system 0 is GPS and 2 is GLN, the satellite number is signed, and
// udre is in hundredths: 150 is shown as 1.50.
struct Record {
    uint8_t system;
    int8_t satellite;
    float prc, rrc;
    int16_t iod, udre;
};

// The header is 21 bytes: two 10-byte extended values and one more byte. A record is 16 bytes,
// including two zero bytes at its end. The extra bytes follow the last record and spoil the
// division by 16.
Bytes Corrections(long double glonassMs, long double gpsMs, std::initializer_list<Record> records,
                  size_t extra = 0) {
    Bytes d;
    PutF80(d, glonassMs);
    PutF80(d, gpsMs);
    d.push_back(0);
    for (const Record& r : records) {
        d.push_back(r.system);
        d.push_back(uint8_t(r.satellite));
        PutF32(d, r.prc);
        PutF32(d, r.rrc);
        PutU16(d, uint16_t(r.iod));
        PutU16(d, uint16_t(r.udre));
        d.insert(d.end(), {0, 0});
    }
    d.insert(d.end(), extra, 0);
    return d;
}

constexpr long double kHms = (12 * 3600 + 34 * 60 + 56) * 1000.0L;

} // namespace

TEST(DiffCorrectionsAnswer, TimesRecordsAndLengths) {
    DecoderFixture fx;
    Packet9AForm& w = *fx.forms->Packet9A;
    const StringGrid& g = *w.StringGrid1;

    // L 25 and, with the block, L 29 in CRC mode: the times only.
    fx.Decode(0x9A, Corrections(kHms, (86400 + 5) * 1000.0L, {}));
    EXPECT_EQ(w.LabeledEdit1->text(), "12:34:56");
    // 86405 seconds modulo 86400 leaves 5, so a time past midnight starts again from zero.
    EXPECT_EQ(w.LabeledEdit2->text(), "00:00:05");
    fx.Decode(0x9A, Corrections(1000.0L, 2000.999L, {}), true, true);
    // The fraction of a second is cut off, not rounded: 2000.999 ms is still second 2.
    EXPECT_EQ(w.LabeledEdit1->text(), "00:00:01");
    EXPECT_EQ(w.LabeledEdit2->text(), "00:00:02");
    // An answer without records leaves the first record row empty.
    EXPECT_EQ(g.Cell(0, 1), "");

    fx.Decode(0x9A, Corrections(kHms, kHms, {{2, -3, 1.234f, -0.25f, 17, 150}, {0, 7, 0, 0, 0, 0}}));
    EXPECT_EQ(Row(g, 1), QStringList({"1", "GLN", "-3", "1.23", "-0.25", "17", "1.50"}));
    EXPECT_EQ(Row(g, 2), QStringList({"2", "GPS", "7", "0.00", "0.00", "0", "0.00"}));
    EXPECT_EQ(fx.Errors(), 0u);

    // A bad remainder, a frame shorter than the header (L 9) and the header without its CRC
    // block in CRC mode: one error each, nothing shown.
    const auto before = fx.Written();
    // The data is 21 + 16 + 3 = 40 bytes, so three bytes are left over after the one whole record.
    fx.Decode(0x9A, Corrections(0, 0, {{1, 1, 1, 1, 1, 1}}, 3));
    fx.Decode(0x9A, Bytes(5, 0));
    fx.Decode(0x9A, Corrections(0, 0, {}), false, true);
    EXPECT_EQ(fx.Errors(), 3u);
    EXPECT_EQ(fx.Written(), before);
}

TEST(DiffCorrectionsAnswer, RowsBeyondTheAnswerStayAndFortyRecordsShowThirtyTwo) {
    DecoderFixture fx;
    const StringGrid& g = *fx.forms->Packet9A->StringGrid1;
    // Builds one header and appends n records, each cut out of an answer of its own by skipping
    // that answer's 21 header bytes. Record i carries satellite first + i and lands in grid row i
    // + 1, so a cell tells which answer wrote it.
    auto records = [](int n, int8_t first) {
        Bytes d = Corrections(0, 0, {});
        for (int i = 0; i < n; ++i) {
            Bytes one = Corrections(0, 0, {{0, int8_t(first + i), 0, 0, int16_t(i), 0}});
            d.insert(d.end(), one.begin() + 21, one.end());
        }
        return d;
    };
    fx.Decode(0x9A, records(8, 1));
    // The shorter answer must come second. It writes satellites 50 to 54 into rows 1 to 5, while
    // rows 6 to 8 still hold 6 to 8 from the answer before.
    fx.Decode(0x9A, records(5, 50));
    EXPECT_EQ(g.Cell(2, 5), "54");
    EXPECT_EQ(g.Cell(2, 6), "6");
    EXPECT_EQ(g.Cell(2, 8), "8");
    fx.Decode(0x9A, records(40, 60));
    // The heading and 32 records. Row 32 holds satellite 60 + 31 = 91; the eight records after it
    // are passed over without an error.
    EXPECT_EQ(g.rowCount(), 33);
    EXPECT_EQ(g.Cell(2, 32), "91");
    EXPECT_EQ(fx.Errors(), 0u);
}

TEST(DiffCorrectionsAnswer, TimesThatNoClockShowsLeaveTheirFields) {
    // The last value is 2^31 seconds, the first whole second that no longer fits a signed 32-bit
    // count.
    const long double cases[] = {std::numeric_limits<long double>::quiet_NaN(),
                                 std::numeric_limits<long double>::infinity(), 1e30L,
                                 2147483648000.0L};
    for (long double ms : cases)
        EXPECT_FALSE(CorrectionTimeText(ms)) << double(ms);
    // 2147483647 is 24855 days of 86400 s and 11647 s, which is 3 h 14 min 7 s.
    EXPECT_EQ(CorrectionTimeText(2147483647000.0L), "03:14:07"); // 2^31 - 1 s
    EXPECT_EQ(CorrectionTimeText(-5000.0L), "00:00:-5");          // the signed remainder

    DecoderFixture fx;
    Packet9AForm& w = *fx.forms->Packet9A;
    // Gives both fields a known time first; otherwise an unchanged field could not be told from an
    // empty one.
    fx.Decode(0x9A, Corrections(kHms, kHms, {}));
    fx.Decode(0x9A, Corrections(std::numeric_limits<long double>::quiet_NaN(), 1e30L, {}));
    EXPECT_EQ(w.LabeledEdit1->text(), "12:34:56");
    EXPECT_EQ(w.LabeledEdit2->text(), "12:34:56");
}
