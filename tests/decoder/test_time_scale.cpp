// The timing answers: the time mark (0x53), the time-scale shifts (0x74) and the time and
// frequency parameters (0x72), at both accepted lengths, with wrong lengths, unnamed time-scale
// codes and values that are not finite or too large for any fixed buffer.
#include <gtest/gtest.h>

#include <QRadioButton>

#include <cmath>
#include <limits>

#include "DecoderFixture.h"
#include "app/FormRegistry.h"
#include "dialogs/Packet1E_74.h"
#include "dialogs/Packet1F_72.h"
#include "dialogs/Packet25_53.h"

using namespace zc;
using namespace zc::test;

namespace {

// Timing answers are put together byte by byte, decoded through a DecoderFixture and read back as
// column 1 of each dialog's grid. TimeMark, Shifts and TimeFrequency append their fields in the
// order the decoder expects, with 16-bit values low byte first, so the order of their calls is the
// layout itself. Tests about kept cells decode a good answer first and then a second one, because
// an untouched cell can only be recognised by an earlier text.
inline void PutU16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
}

// 10 + 2 + 4 + 1 = 17 bytes, the length the decoder accepts for 0x53.
Bytes TimeMark(long double timeMs, int16_t week, float deviation, uint8_t flags) {
    Bytes d;
    PutF80(d, timeMs);
    PutU16(d, uint16_t(week));
    PutF32(d, deviation);
    d.push_back(flags);
    return d;
}

// Callers pass five values, which makes 5 * 10 + 1 = 51 bytes; another count would give an answer
// of the wrong length.
Bytes Shifts(std::initializer_list<long double> ms, uint8_t validity) {
    Bytes d;
    for (long double v : ms)
        PutF80(d, v);
    d.push_back(validity);
    return d;
}

Bytes TimeFrequency(long double towMs, int16_t week, uint8_t scale, double shift, double offset,
                    uint16_t leap) {
    Bytes d;
    PutF80(d, towMs);
    PutU16(d, uint16_t(week));
    d.push_back(scale);
    PutF64(d, shift);
    PutF64(d, offset);
    PutU16(d, leap);
    // The fields before this take 31 bytes; three zero bytes bring the answer to the accepted 34.
    d.insert(d.end(), {0, 0, 0});
    return d;
}

// Both ends are included, so rows 1 to 4 give four texts.
QStringList Column(const StringGrid& g, int first, int last) {
    QStringList v;
    for (int r = first; r <= last; ++r)
        v << g.Cell(1, r);
    return v;
}

const long double kNaN = std::numeric_limits<long double>::quiet_NaN();

} // namespace

TEST(TimeScaleAnswers, ShowTheirRowsAtBothLengthsWhetherTheDialogIsVisibleOrNot) {
    const struct {
        const char* what;
        bool english;
        bool crc;
    } cases[] = {{"English, L without CRC block", true, false},
                 {"Russian, L with CRC block", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
        Packet25_53Form& mark = *f.forms->Packet25_53;
        Packet1E_74Form& shifts = *f.forms->Packet1E_74;
        Packet1F_72Form& tf = *f.forms->Packet1F_72;
        ASSERT_FALSE(mark.isVisible());

        f.Decode(0x53, TimeMark(259200000.25L, -3, 1.25e-7f, 0x02), c.crc, c.crc);
        // 1.25e-7 vanishes at six decimals. The flags 0x02 and 0x03 of the two answers differ only
        // in bit 0, which alone decides the last row, and its word is the same in both languages.
        EXPECT_EQ(Column(*mark.StringGrid1, 1, 4),
                  QStringList({"259200000.250000", "-3", "0.000000", QString::fromUtf8("нет")}));
        EXPECT_TRUE(mark.StringGrid1->isVisibleTo(&mark));
        EXPECT_TRUE(mark.RadioButton1->isChecked());
        f.Decode(0x53, TimeMark(1.5L, 2000, -2.5f, 0x03), c.crc, c.crc);
        EXPECT_EQ(Column(*mark.StringGrid1, 1, 4),
                  QStringList({"1.500000", "2000", "-2.500000", QString::fromUtf8("есть")}));

        // Bits 0 and 2: GPS time and UTC valid.
        f.Decode(0x74, Shifts({0.000125L, -0.25L, 18000.0L, 0.0L, -10800000.25L}, 0x05), c.crc,
                 c.crc);
        const QString yes = c.english ? "valid" : QString::fromUtf8("достоверно");
        const QString no = c.english ? "no valid" : QString::fromUtf8("не достоверно");
        // Rows 1 to 5 are the shifts and rows 6 to 9 the validity bits 0 to 3, so 0x05 reads yes,
        // no, yes, no.
        EXPECT_EQ(Column(*shifts.StringGrid1, 1, 9),
                  QStringList({"0.000125", "-0.250000", "18000.000000", "0.000000",
                               "-10800000.250000", yes, no, yes, no}));
        EXPECT_TRUE(shifts.StringGrid1->isVisibleTo(&shifts));

        // The frequency shift is shown times 1000.
        f.Decode(0x72, TimeFrequency(3600000.5L, 1200, 3, 1.25e-7, -12.3456, 18), c.crc, c.crc);
        // 1.25e-7 * 1000 = 0.000125, shown with twelve decimals, while the offset is rounded to
        // three. Rows 7 and 8 stay empty.
        EXPECT_EQ(Column(*tf.StringGrid1, 1, 8),
                  QStringList({"3600000.500000", "1200", "UTC", "0.000125000000", "-12.346", "18",
                               "", ""}));
        EXPECT_TRUE(tf.StringGrid1->isVisibleTo(&tf));
        EXPECT_EQ(f.Errors(), 0u);
    }
}

TEST(TimeScaleAnswers, TimeScaleCodesNameFourScalesAndAnUnnamedCodeKeepsTheCell) {
    DecoderFixture f;
    StringGrid& g = *f.forms->Packet1F_72->StringGrid1;
    // The order of the cases matters: codes 7 and 4 name no scale, so each must still show the
    // text of the case before it.
    const struct {
        uint8_t code;
        const char* shown; // after the answers before
    } cases[] = {{0, "GLONASS"}, {1, "GPS"}, {7, "GPS"},  {2, "UTC(SU)"},
                 {4, "UTC(SU)"}, {3, "UTC"}, {255, "UTC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        f.Decode(0x72, TimeFrequency(1.0L, 1, c.code, 0.0, 0.0, 0));
        EXPECT_EQ(g.Cell(1, 3), c.shown);
    }
    EXPECT_EQ(f.Errors(), 0u);
}

TEST(TimeScaleAnswers, AWrongLengthCountsOneErrorAndKeepsTheLastAnswer) {
    const struct {
        uint8_t id;
        size_t good, bad; // data bytes
    } cases[] = {{0x72, 34, 35}, {0x72, 34, 33}, {0x74, 51, 52}, {0x53, 17, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.id));
        SCOPED_TRACE(c.bad);
        DecoderFixture f;
        // The good and the bad answer are filled with different bytes, so a wrongly accepted one
        // would change the cells. The single error counted below also shows that the good one
        // raised none.
        f.Decode(c.id, Bytes(c.good, 0x01));
        const auto before = f.Written();
        f.Decode(c.id, Bytes(c.bad, 0x02));
        EXPECT_EQ(f.Errors(), 1u);
        EXPECT_TRUE(f.Written() == before);
    }
}

TEST(TimeScaleAnswers, ValuesThatAreNotFiniteKeepTheirCellsAndHugeOnesShowEveryDigit) {
    DecoderFixture f;
    StringGrid& shifts = *f.forms->Packet1E_74->StringGrid1;
    StringGrid& tf = *f.forms->Packet1F_72->StringGrid1;
    StringGrid& mark = *f.forms->Packet25_53->StringGrid1;
    // Gives every row a finite text that the later answers must either keep or replace.
    f.Decode(0x74, Shifts({1, 2, 3, 4, 5}, 0x0F));
    f.Decode(0x72, TimeFrequency(1.0L, 1, 1, 1.0, 1.0, 1));
    f.Decode(0x53, TimeMark(1.0L, 1, 1.0f, 1));

    const long double inf = std::numeric_limits<long double>::infinity();
    const long double huge = std::numeric_limits<long double>::max(); // about 1.19e4932
    f.Decode(0x74, Shifts({kNaN, inf, -inf, huge, -huge}, 0x00));
    EXPECT_EQ(Column(shifts, 1, 3), QStringList({"1.000000", "2.000000", "3.000000"}));
    const QString big = shifts.Cell(1, 4);
    // The largest long double has 4933 digits before the point, far more than a double's 309, so
    // the text must be sized by the value.
    EXPECT_EQ(big.size(), 4933 + 7); // 4933 digits, ".000000"
    EXPECT_TRUE(big.startsWith("118973149535723176")) << big.left(20).toStdString();
    EXPECT_EQ(shifts.Cell(1, 5), "-" + big);
    // The validity is written even though three shifts of the same answer were skipped.
    EXPECT_EQ(shifts.Cell(1, 6), "no valid");

    const double dinf = std::numeric_limits<double>::infinity();
    f.Decode(0x72, TimeFrequency(kNaN, 2, 0, std::nan(""), dinf, 2));
    // The 1000.0 is the earlier shift of 1.0 times 1000; week, scale and leap seconds are new,
    // since each field is kept or written by itself.
    EXPECT_EQ(Column(tf, 1, 6),
              QStringList({"1.000000", "2", "GLONASS", "1000.000000000000", "1.000", "2"}));
    // 1e306 is finite, but 1e309 is beyond the largest double of about 1.8e308, so the check has
    // to look at the product and not at the value received.
    f.Decode(0x72, TimeFrequency(1.0L, 2, 0, 1e306, -1e300, 2)); // times 1000 is infinite
    EXPECT_EQ(tf.Cell(1, 4), "1000.000000000000");
    EXPECT_EQ(tf.Cell(1, 5).size(), 1 + 301 + 4);

    f.Decode(0x53, TimeMark(huge, 3, std::numeric_limits<float>::quiet_NaN(), 0));
    EXPECT_EQ(mark.Cell(1, 1), big);
    EXPECT_EQ(Column(mark, 2, 4), QStringList({"3", "1.000000", QString::fromUtf8("нет")}));
    EXPECT_EQ(f.Errors(), 0u);
}

TEST(TimeScaleAnswers, TheTimeMarksTickOfItsOutputButtonSendsNothing) {
    DecoderFixture f;
    Packet25_53Form& d = *f.forms->Packet25_53;
    // The other button is chosen first, so that the answer really has to switch the buttons;
    // otherwise no change would occur and the test would prove nothing.
    d.RadioButton2->setChecked(true);
    // Drops whatever choosing the button may have sent, leaving only bytes caused by the answer to
    // be counted.
    f.port->clearWritten();
    f.Decode(0x53, TimeMark(1.0L, 1, 0.0f, 1));
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_TRUE(f.port->written().empty());
}
