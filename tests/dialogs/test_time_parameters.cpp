// The local time zone, ionosphere, UTC and GLONASS time dialogs in the program: the requests
// they send, their rate checks, and the answers 0x46, 0x4A, 0x4B and 0xEB as the decoder shows
// them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <limits>

#include "DialogFixture.h"
#include "dialogs/Packet23_46.h"
#include "dialogs/Packet2A_4A.h"
#include "dialogs/Packet2B_4B.h"
#include "dialogs/PacketDB_EB.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Periodic request; period 0 stops the output.
Bytes P(uint8_t id, uint8_t period) {
    return {0x10, id, period, 0x10, 0x03};
}
// Request without a period, for a single answer. The time zone dialog sends this form for its
// query as well.
Bytes Q(uint8_t id) {
    return {0x10, id, 0x10, 0x03};
}

// Appends the bytes of v as they lie in memory. The type of the argument fixes the width, so
// callers cast on purpose: 1.5e-9 adds eight bytes, 0.5f four, uint16_t(7) two. A plain 7 would
// add the size of an int and shift all later fields.
template <class T> void Put(Bytes& b, T v) {
    uint8_t raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + sizeof v);
}

// Data of the answer 0x46, 10 bytes: 4 of seconds, day, month, 2 of year, then hours and minutes
// as signed bytes.
Bytes ZoneData(uint32_t seconds, uint8_t day, uint8_t month, uint16_t year, int8_t hours,
               int8_t minutes) {
    Bytes d;
    Put(d, seconds);
    d.insert(d.end(), {day, month});
    Put(d, year);
    d.insert(d.end(), {uint8_t(hours), uint8_t(minutes)});
    return d;
}

// Data of the answer 0x4A, 33 bytes: eight floats that are multiples of first, then one byte. With
// 1.5 they run 1.5, 3.0 up to 12.0, so swapped rows would show.
Bytes IonoData(float first = 1.5f) {
    Bytes d;
    for (int i = 0; i < 8; ++i)
        Put(d, first * float(i + 1));
    d.push_back(0x1F);
    return d;
}

// Data of the answer 0x4B, 42 bytes. The values reveal a wrong sign or width: 65535 read as signed
// would show as -1, and -18 read as unsigned as 65518.
Bytes UtcData() {
    Bytes d;
    Put(d, 1.5e-9);
    Put(d, -2.25e-15);
    Put(d, int32_t(-405504));
    Put(d, uint16_t(65535));
    Put(d, int16_t(-18));
    Put(d, uint16_t(1929));
    Put(d, uint16_t(7));
    Put(d, int16_t(18));
    d.push_back(0xAB);
    Put(d, uint16_t(1105));
    Put(d, 3.0e-9);
    d.push_back(0x0C);
    return d;
}

// Data of the answer 0xEB, 26 bytes. The two parameters are the bytes at offsets 14 and 15, shown
// in grid rows 4 and 5.
Bytes GlonassData(int8_t n4, int8_t valid14) {
    Bytes d;
    Put(d, 1.25e-8);
    Put(d, -4.5e-9f);
    Put(d, int16_t(-3));
    d.insert(d.end(), {uint8_t(n4), uint8_t(valid14), uint8_t(int8_t(-2))});
    Put(d, 0.0234375f);
    Put(d, -0.5f);
    d.push_back(1);
    return d;
}

// A Board with typed access to the four dialogs of this file, and with Sent() and Messages(),
// which hand over what has gathered and clear it.
struct Time : Board {
    explicit Time(int lang = 1, double ppi = 96.0) : Board(1, lang, ppi) {}
    zc::Packet23_46Form& Zone() { return *forms->Packet23_46; }
    zc::Packet2A_4AForm& Iono() { return *forms->Packet2A_4A; }
    zc::Packet2B_4BForm& Utc() { return *forms->Packet2B_4B; }
    zc::PacketDB_EBForm& Glonass() { return *forms->PacketDB_EB; }
    Bytes Sent() {
        Bytes b = port->written();
        port->clearWritten();
        return b;
    }
    // Returns only the texts, not the captions. Comparing the whole list also checks that no
    // second message came up.
    QStringList Messages() {
        QStringList texts;
        for (const auto& m : messages->shown)
            texts << m.text;
        messages->shown.clear();
        return texts;
    }
};

} // namespace

TEST(TimeZoneDialog, ShowingQueriesWithTheSetFieldsOffAndTheAnswerHidden) {
    Time b;
    auto& z = b.Zone();
    // The first showing brings the dialog into the opposite state: box ticked, set button enabled,
    // answer visible. Without it the checks after the second showing could pass on the design
    // state alone.
    z.show();
    z.CheckBox2->click();
    b.Decode(0x46, ZoneData(0, 1, 1, 2013, 0, 0));
    ASSERT_TRUE(z.GroupBox1->isVisible());
    ASSERT_TRUE(z.Button1->isEnabled());
    z.CloseForm();
    b.Sent();

    z.show();
    // The query is all that goes out; resetting the box at the showing must not send anything.
    EXPECT_EQ(b.Sent(), Q(0x23));
    EXPECT_FALSE(z.CheckBox2->isChecked());
    EXPECT_FALSE(z.GroupBox1->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(z.Panel1), static_cast<QWidget*>(z.LabeledEdit1),
                       static_cast<QWidget*>(z.LabeledEdit2), static_cast<QWidget*>(z.UpDown1),
                       static_cast<QWidget*>(z.UpDown2), static_cast<QWidget*>(z.Button1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Ticking the box only enables the fields. The bytes are not cleared here, so the single query
    // expected after the next button proves that the tick itself sent nothing.
    z.CheckBox2->click();
    EXPECT_TRUE(z.Button1->isEnabled());
    EXPECT_TRUE(z.LabeledEdit1->isEnabled());
    z.Button2->click();
    EXPECT_EQ(b.Sent(), Q(0x23));
    z.CloseForm();
    EXPECT_EQ(b.Sent(), Bytes()); // closing sends nothing
}

TEST(TimeZoneDialog, SetRequestChecksHoursThenMinutes) {
    const struct {
        const char *hours, *minutes;
        int lang;
        const char* message; // null: none
        // Only the field that is out of range is set to "0": hours "14" become "0" while minutes
        // "5" stay. A text that is not a number is left for the user to correct.
        const char *hoursAfter, *minutesAfter;
        // Hours and minutes go out as signed bytes: -13 is 0xF3 (256 - 13 = 243) and -59 is 0xC5
        // (256 - 59 = 197). Any message means that nothing is sent.
        Bytes sent;
    } cases[] = {
        {"-13", "-59", 1, nullptr, "-13", "-59", {0x10, 0x23, 0xF3, 0xC5, 0x10, 0x03}},
        {"13", "0", 1, nullptr, "13", "0", {0x10, 0x23, 0x0D, 0x00, 0x10, 0x03}},
        {"14", "5", 1, "Value range is -13 .. 13!", "0", "5", {}},
        {"14", "5", 0, "Введите число от -13 до 13!", "0", "5", {}},
        {"3", "-60", 1, "Value range is -59 .. 59!", "3", "0", {}},
        {"3", "60", 0, "Введите число от -59 до 59!", "3", "0", {}},
        {"-", "0", 1, "'-' is not a valid integer value", "-", "0", {}},
        {"", "0", 1, "Interger value is required!", "", "0", {}},
        {"+3", "0", 1, "Interger value is required!", "+3", "0", {}},
        {"3", "1-", 0, "Введите целочисленный параметр!", "3", "1-", {}},
        // Beyond 32 bits: out of range, never wrapped into it (2^32 + 3 would read as 3).
        {"4294967299", "0", 1, "Value range is -13 .. 13!", "0", "0", {}},
        {"1", "-4294967296", 1, "Value range is -59 .. 59!", "1", "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.hours << "\" \"" << c.minutes << '"');
        // A new program per case, since the language is fixed here and a rejected case changes the
        // fields.
        Time b(c.lang);
        auto& z = b.Zone();
        z.show();
        z.CheckBox2->click();
        // Drops the query of the showing, so that only the set request is compared.
        b.Sent();
        z.LabeledEdit1->setText(c.hours);
        z.LabeledEdit2->setText(c.minutes);
        z.Button1->click();
        EXPECT_EQ(b.Messages(), c.message ? QStringList{c.message} : QStringList());
        EXPECT_EQ(z.LabeledEdit1->text(), c.hoursAfter);
        EXPECT_EQ(z.LabeledEdit2->text(), c.minutesAfter);
        EXPECT_EQ(b.Sent(), c.sent);
    }
}

TEST(TimeZoneDialog, AnswerShowsTimeDateAndOffset) {
    const struct {
        // Seconds of the day: 37815 = 10 x 3600 + 30 x 60 + 15, shown as 10:30:15.
        uint32_t seconds;
        // The offset is the signed sum of both parts, not the parts side by side: 3 h and -30 min
        // are 150 minutes, shown as +02:30, while -1 h and 30 min are -30 minutes, shown as -00:30
        // although the hour part prints as 00.
        int8_t hours, minutes;
        const char *time, *offset;
    } cases[] = {
        {37815, 3, 0, "10:30:15", "+03:00"}, {25509, -5, -30, "07:05:09", "-05:30"},
        {0, 0, -30, "00:00:00", "-00:30"},   {86399, -12, 0, "23:59:59", "-12:00"},
        {3600, 11, 0, "01:00:00", "+11:00"}, {60, 3, -30, "00:01:00", "+02:30"},
        {37815, 12, 0, "10:30:15", "+12:00"}, {0, 0, 0, "00:00:00", "+00:00"},
        {0, -1, 30, "00:00:00", "-00:30"},   {0, 13, 59, "00:00:00", "+13:59"},
    };
    Time b;
    auto& z = b.Zone();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hours) << " h " << int(c.minutes) << " min");
        // The date stays the same in all cases; day 5 and month 3 must come out padded, as
        // 05.03.2013.
        b.Decode(0x46, ZoneData(c.seconds, 5, 3, 2013, c.hours, c.minutes));
        EXPECT_EQ(z.LabeledEdit3->text(), c.time);
        EXPECT_EQ(z.LabeledEdit4->text(), "05.03.2013");
        EXPECT_EQ(z.LabeledEdit5->text(), c.offset);
    }
    EXPECT_FALSE(z.isVisible()); // written while hidden
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

TEST(TimeZoneDialog, AnswerOfAnotherLengthIsAnErrorAndChangesNothing) {
    Time b;
    auto& z = b.Zone();
    z.show();
    Bytes d = ZoneData(37815, 5, 3, 2013, 3, 0);
    // 11 data bytes where 10 are expected. The frame counts as a reception error, and neither the
    // answer group nor its fields may change.
    d.push_back(0);
    b.Decode(0x46, d);
    EXPECT_EQ(b.main().ReceptionErrors(), 1u);
    EXPECT_FALSE(z.GroupBox1->isVisible());
    EXPECT_EQ(z.LabeledEdit3->text(), "");
    // The CRC block also lengthens the frame, but this length is accepted and the answer appears.
    b.Decode(0x46, ZoneData(37815, 5, 3, 2013, 3, 0), true); // with the CRC block
    EXPECT_TRUE(z.GroupBox1->isVisible());
    EXPECT_EQ(z.LabeledEdit3->text(), "10:30:15");
}

TEST(TimeDialogs, ShowAndCloseSends) {
    Time b;
    // Ionosphere and UTC: P(1) at show; P(0) at close only with the box ticked.
    for (zc::Form* f : {static_cast<zc::Form*>(&b.Iono()), static_cast<zc::Form*>(&b.Utc())}) {
        // The object's address tells which dialog is at hand, since the loop only has base
        // pointers.
        const uint8_t id = f == &b.Iono() ? 0x2A : 0x2B;
        SCOPED_TRACE(f->objectName().toStdString());
        auto* box = f->findChild<QCheckBox*>("CheckBox2");
        f->show();
        EXPECT_EQ(b.Sent(), P(id, 1));
        f->findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(b.Sent(), Q(id));
        // The box is still unticked, so the close sends no stop, even though the showing has asked
        // for output.
        f->CloseForm();
        EXPECT_EQ(b.Sent(), Bytes());
        f->show();
        box->click();
        // Drops the requests of the second showing and of the tick.
        b.Sent();
        f->CloseForm();
        EXPECT_EQ(b.Sent(), P(id, 0));
    }
    // GLONASS time: P(1) at every show and P(0) at every close, whatever its box.
    auto& g = b.Glonass();
    EXPECT_TRUE(g.CheckBox1->isChecked());
    for (bool ticked : {true, false}) {
        // Setting the box from code sends nothing: the check after show() finds the showing's
        // request alone.
        g.CheckBox1->setChecked(ticked);
        g.show();
        EXPECT_EQ(b.Sent(), P(0xDB, 1));
        g.Button1->click();
        EXPECT_EQ(b.Sent(), Q(0xDB));
        g.CloseForm();
        EXPECT_EQ(b.Sent(), P(0xDB, 0));
        EXPECT_EQ(g.CheckBox1->isChecked(), ticked);
    }
}

TEST(TimeDialogs, RateChecks) {
    const struct {
        const char* form;
        int lang;
        const char* text;
        const char* message; // null: none
        const char* fieldAfter;
        // For ionosphere and UTC a rejected rate unticks the box, and the untick sends P(id, 0).
        // The empty text is the exception: the message comes, but the box stays ticked and nothing
        // is sent.
        bool boxAfter;
        // 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits. The field shows "1" after
        // the correction too, so the message and the missing request are what tell the two apart.
        // In " 12x" the GLONASS dialog reads just the digits.
        Bytes sent;
    } cases[] = {
        // The UTC dialog's messages are Russian in both languages.
        {"Packet2B_4BForm", 1, "0", "Введите число от 1 до 255!", "1", false, P(0x2B, 0)},
        {"Packet2B_4BForm", 1, "1x", "Введите целочисленный параметр!", "1x", false, P(0x2B, 0)},
        {"Packet2B_4BForm", 1, "", "Введите целочисленный параметр!", "", true, {}},
        {"Packet2B_4BForm", 1, "255", nullptr, "255", true, P(0x2B, 255)},
        {"Packet2A_4AForm", 1, "12a", "Interger value is required!", "12a", false, P(0x2A, 0)},
        {"Packet2A_4AForm", 0, "256", "Введите число от 1 до 255!", "1", false, P(0x2A, 0)},
        {"Packet2A_4AForm", 1, "9", nullptr, "9", true, P(0x2A, 9)},
        // GLONASS time: an out-of-range rate keeps the box ticked and sends nothing.
        {"PacketDB_EBForm", 1, "", "Value range is 1 .. 255!", "1", true, {}},
        {"PacketDB_EBForm", 0, "0", "Введите число от 1 до 255!", "1", true, {}},
        {"PacketDB_EBForm", 1, "4294967297", "Value range is 1 .. 255!", "1", true, {}},
        {"PacketDB_EBForm", 1, " 12x", nullptr, " 12x", true, P(0xDB, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " lang " << c.lang << " \"" << c.text << '"');
        Time b(c.lang);
        zc::Form* f = b.form(c.form);
        // The GLONASS dialog's box has another name than the other two; a wrong name would give a
        // null pointer here.
        auto* box = f->findChild<QCheckBox*>(f == &b.Glonass() ? "CheckBox1" : "CheckBox2");
        auto* rate = f->findChild<QLineEdit*>("LabeledEdit1");
        f->show();
        // The GLONASS box is ticked by design and a click would untick it. Starting unticked makes
        // the click a tick in all three dialogs.
        box->setChecked(false);
        b.Sent();
        rate->setText(c.text);
        box->click();
        EXPECT_EQ(b.Messages(), c.message ? QStringList{c.message} : QStringList());
        EXPECT_EQ(rate->text(), c.fieldAfter);
        EXPECT_EQ(box->isChecked(), c.boxAfter);
        EXPECT_EQ(b.Sent(), c.sent);
    }
}

TEST(TimeDialogs, GlonassRateFieldTakesDigitsAndBackspaceOnly) {
    Time b;
    auto* rate = b.Glonass().LabeledEdit1;
    rate->clear();
    // The filter works on typed keys. Text set from code passes it, which is how RateChecks gets "
    // 12x" into the same field.
    QTest::keyClicks(rate, "1-a 2+");
    EXPECT_EQ(rate->text(), "12");
    QTest::keyClick(rate, Qt::Key_Backspace);
    EXPECT_EQ(rate->text(), "1");
}

TEST(TimeDialogs, IonoAndUtcAnswersFillTheGridAndTickTheBoxOnce) {
    Time b;
    auto& io = b.Iono();
    io.show();
    b.Sent();
    b.Decode(0x4A, IonoData());
    // The eight floats in exponent form with six decimals, the last byte as hexadecimal digits.
    const char* iono[] = {"1.500000e+00", "3.000000e+00",  "4.500000e+00",  "6.000000e+00",
                          "7.500000e+00", "9.000000e+00",  "1.050000e+01",  "1.200000e+01", "1F"};
    // Row 0 holds the headings, so the values start at row 1 and the index into the expected texts
    // is one less.
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(io.StringGrid1->Cell(1, row), iono[row - 1]) << "row " << row;
    // The first periodic answer ticks the box, which starts the output at the rate; the next
    // leaves it.
    EXPECT_TRUE(io.CheckBox2->isChecked());
    EXPECT_EQ(b.Sent(), P(0x2A, 1));
    // 2.0 in place of 1.5 shows that the second answer was written as well, this time in a frame
    // with the CRC block.
    b.Decode(0x4A, IonoData(2.0f), true);
    EXPECT_EQ(io.StringGrid1->Cell(1, 1), "2.000000e+00");
    EXPECT_EQ(b.Sent(), Bytes());
    // The answer to a single request leaves the box as it is.
    io.CheckBox2->click();
    io.Button1->click();
    b.Sent();
    b.Decode(0x4A, IonoData());
    EXPECT_FALSE(io.CheckBox2->isChecked());
    // The answer uses up the mark: it was set by the button and is back to 0.
    EXPECT_EQ(io.SingleAnswerWanted, 0);
    EXPECT_EQ(b.Sent(), Bytes());

    // UTC at both lengths, written while the dialog is hidden.
    auto& utc = b.Utc();
    // Marks an answer as wanted without pressing the button, so no request goes out.
    utc.SingleAnswerWanted = 1;
    // The two hexadecimal cells are not padded: 0xAB shows as AB and 0x0C as plain C.
    const char* rows[] = {"1.500000e-09", "-2.250000e-15", "-405504", "65535", "-18", "1929",
                          "7",            "18",            "AB",      "1105",  "3.000000e-09", "C"};
    // The 42 data bytes plus id and framing make the length 46; the CRC block adds 4 more. Both
    // must fill the same rows.
    for (bool crc : {false, true}) {
        SCOPED_TRACE(crc ? "L 50" : "L 46");
        // Empties the first value before each pass, so the second pass cannot succeed on what the
        // first one left there.
        utc.StringGrid1->SetCell(1, 1, "");
        b.Decode(0x4B, UtcData(), crc);
        for (int row = 1; row <= 12; ++row)
            EXPECT_EQ(utc.StringGrid1->Cell(1, row), rows[row - 1]) << "row " << row;
    }
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
    Bytes shortUtc = UtcData();
    // One byte short matches neither accepted length, so it is counted as a reception error.
    shortUtc.pop_back();
    b.Decode(0x4B, shortUtc);
    EXPECT_EQ(b.main().ReceptionErrors(), 1u);
}

TEST(TimeDialogs, NonFiniteValuesLeaveTheirCells) {
    Time b;
    auto& io = b.Iono();
    // Puts finite numbers into the cells first, so there is something for the next answer to leave
    // alone.
    b.Decode(0x4A, IonoData());
    Bytes d = IonoData();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Overwrites the first two floats in place, at offsets 0 and 4, with NaN and infinity. The
    // length stays right, so the answer is still accepted.
    std::memcpy(d.data(), &nan, 4);
    const float inf = std::numeric_limits<float>::infinity();
    std::memcpy(d.data() + 4, &inf, 4);
    b.Decode(0x4A, d);
    // Both cells keep the numbers of the answer before: 1.5 and 3.0.
    EXPECT_EQ(io.StringGrid1->Cell(1, 1), "1.500000e+00");
    EXPECT_EQ(io.StringGrid1->Cell(1, 2), "3.000000e+00");
}

TEST(TimeDialogs, GlonassAnswerShowsSignedBytesAndIgnoresOtherLengths) {
    Time b;
    auto& g = b.Glonass();
    // 0xFF must show as -1 in row 5; read as an unsigned byte it would be 255.
    b.Decode(0xEB, GlonassData(5, int8_t(0xFF)));
    const char* rows[] = {"1.250000e-08", "-4.500000e-09", "-3",          "0005", "-1",
                          "-2",           "0.02343750",    "-0.50000000", "1"};
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(g.StringGrid1->Cell(1, row), rows[row - 1]) << "row " << row;
    b.Decode(0xEB, GlonassData(-7, 1), true); // with the CRC block
    // Row 4 is padded with zeros to four characters, the sign included: 5 gives 0005 and -7 gives
    // -007.
    EXPECT_EQ(g.StringGrid1->Cell(1, 4), "-007");
    EXPECT_EQ(g.StringGrid1->Cell(1, 5), "1");

    // Uses 9 for both bytes, so that a wrongly accepted answer would change row 4 to 0009.
    Bytes longer = GlonassData(9, 9);
    longer.push_back(0); // 31 data bytes with the CRC block: L 35
    b.Decode(0xEB, longer, true);
    EXPECT_EQ(g.StringGrid1->Cell(1, 4), "-007");
    // A wrong length is skipped silently here, while the time zone and UTC answers count it as a
    // reception error.
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
    EXPECT_TRUE(g.CheckBox1->isChecked()); // as at design: no answer touches it
    EXPECT_EQ(b.Sent(), Bytes());
}

TEST(TimeDialogs, GridMetricsByScale) {
    for (double ppi : {96.0, 120.0}) {
        SCOPED_TRACE(ppi);
        Time b(1, ppi);
        auto* io = b.Iono().StringGrid1;
        auto* utc = b.Utc().StringGrid1;
        if (ppi == 96.0) {
            // Unscaled, the ionosphere columns have widths of their own, 92 and 85, and do not
            // share one default.
            EXPECT_EQ(io->columnWidth(0), 92); // its widest title
            EXPECT_EQ(io->columnWidth(1), 85);
            EXPECT_EQ(utc->columnWidth(1), 95);
        } else {
            // trunc(64 x 1.25²): the ionosphere columns grow with the square of the scale, the
            // title column with the scale.
            EXPECT_EQ(io->DefaultColWidth(), 100);
            // 92 x 1.25 = 115, the title column's unscaled width grown once with the scale.
            EXPECT_EQ(io->columnWidth(0), 115);
            EXPECT_EQ(io->columnWidth(1), 100);
            EXPECT_EQ(io->DefaultRowHeight(), 22);
            EXPECT_EQ(utc->columnWidth(0), 115);
            EXPECT_EQ(utc->DefaultRowHeight(), 22);
        }
        // The UTC grid has its Russian titles from the start, the English ones from its showing.
        EXPECT_EQ(utc->Cell(0, 1), "A0, сек");
        b.Utc().show();
        EXPECT_EQ(utc->Cell(0, 1), "A0, sec");
        EXPECT_EQ(utc->Cell(0, 0), "Parameter");
    }
}
