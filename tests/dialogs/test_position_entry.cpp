// The position and time entry dialog: the checks of "Send" and the request of 32, 44 or 68
// bytes it builds, the fields it fills from the PC's clock, its up-downs and key filters, and the
// titles of its answer grid.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>

#include "DialogFixture.h"
#include "core/Conversions.h"
#include "core/Wire.h"
#include "dialogs/Packet32_89.h"
#include "sim/Wire.h"

using zc::Packet32_89Form;
using zc::test::Board;
using zc::test::Bytes;
namespace wire = zc::wire;

namespace {

// Each part is a single digit and no two are alike, so the checks that expect "07", "08", "09",
// "05" and "03" show both the zero padding and that no two fields are swapped.
const QDateTime kPcTime(QDate(2024, 3, 5), QTime(7, 8, 9));

// The program with a dialog whose PC clock reads kPcTime (or what `now` is set to), shown.
struct Entry {
    // The clock is a lambda that reads `now` through `this` at each call, so a test moves the PC's
    // time by assigning `now`. It also ties the dialog to this object's address: an Entry must
    // stay where it was built.
    explicit Entry(int lang = 1) : b(1, lang) {
        d = std::make_unique<Packet32_89Form>(b.main(), [this] { return now; });
        d->ShowForm();
    }
    // The data of each 0x32 request written so far.
    std::vector<Bytes> Sent() {
        // A new decoder goes over everything written since the port was made, so repeated calls
        // give the same list and a count of 1 means one request in the whole test so far.
        zc::sim::FrameDecoder decoder;
        std::vector<zc::sim::DecodedFrame> frames;
        const Bytes w = b.port->written();
        decoder.feed(w.data(), w.size(), frames);
        std::vector<Bytes> out;
        for (const auto& f : frames)
            if (f.id == 0x32)
                out.push_back(f.data);
        return out;
    }
    QStringList Shown() {
        QStringList l;
        for (const auto& m : b.messages->shown)
            l << m.text;
        return l;
    }
    // The order of these members matters. The dialog is destroyed first, while the clock it reads
    // and the board whose main window it was given still exist.
    Board b;
    QDateTime now = kPcTime;
    std::unique_ptr<Packet32_89Form> d;
};

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// CalendarToGpsTime of a typed date and time: the time of week and the week.
std::pair<long double, int16_t> GpsTime(int year, int month, int day, int h, int m, int s) {
    // CalendarToGpsTime returns the time of week in milliseconds and leaves the week in the same
    // structure, so GpsWeek may be read only after the call. For 24 August 2022 at 10:20:30 it
    // gives 296430000 ms and week 1200, which is the number of whole weeks since 22 August 1999.
    zc::SharedData c;
    c.CalYear = uint16_t(year);
    c.CalMonth = uint8_t(month);
    c.CalDay = uint8_t(day);
    c.CalHour = h;
    c.CalMinute = m;
    c.CalSecond = s;
    const zc::Float80 t = zc::CalendarToGpsTime(c);
    return {t.Value(), c.GpsWeek};
}

} // namespace

// Each case gets a dialog of its own, changes one thing from the state at showing and clicks Send.
// A refused case must give exactly its one message and write no 0x32 request; an accepted one must
// give no message and one request of the expected length.
TEST(PositionEntry, SendChecksTheFieldsInOrderAndSendsNothingOnARefusal) {
    using Setup = std::function<void(Packet32_89Form&)>;
    // The field is named by a pointer to member because the table is built before any dialog
    // exists; it is applied to the case's dialog later. The text is kept as a bare pointer, so it
    // has to outlive the table.
    auto text = [](QLineEdit* Packet32_89Form::*field, const char* t) -> Setup {
        return [=](Packet32_89Form& d) { (d.*field)->setText(t); };
    };
    // The box is ticked before the inner setup runs, since ticking refills the time and date from
    // the clock and would overwrite a value set earlier.
    auto withTime = [](Setup s) -> Setup {
        return [=](Packet32_89Form& d) {
            d.CheckBox1->setChecked(true);
            s(d);
        };
    };
    // The time box comes first here too: the velocity box is available only while the time box is
    // ticked.
    auto withVelocity = [](Setup s) -> Setup {
        return [=](Packet32_89Form& d) {
            d.CheckBox1->setChecked(true);
            d.CheckBox2->setChecked(true);
            s(d);
        };
    };
    // About 1e40, which a double holds but a float does not, so it tests the float limit, while
    // -1e309 and 1e999 are already too large for a double. It is a named variable because the
    // setup keeps only its c_str() pointer.
    const std::string digits40(40, '9');
    const struct {
        const char* what;
        Setup setup;
        const char* refusal; // nullptr: sent
        // Three doubles and a float make 28 bytes. The time adds a 10-byte number and a 2-byte
        // week, giving 40, and the velocity adds three doubles, giving 64. The four framing bytes
        // around the data are not counted here, hence 32, 44 and 68 on the line.
        size_t dataSize = 28;
    } cases[] = {
        {"latitude 90", text(&Packet32_89Form::MaskEdit1, "90"), nullptr},
        {"latitude 91", text(&Packet32_89Form::MaskEdit1, "91"),
         "Value latitude should be [0..90]!"},
        // As a 16-bit degree it would be 90.
        {"latitude 65626", text(&Packet32_89Form::MaskEdit1, "65626"),
         "Value latitude should be [0..90]!"},
        {"latitude far beyond 32 bits", text(&Packet32_89Form::MaskEdit1, "99999999999999999999"),
         "Value latitude should be [0..90]!"},
        {"latitude stepped below 0", [](Packet32_89Form& d) { d.UpDown1->Step(false); },
         "Value latitude should be [0..90]!"},
        {"longitude 180", text(&Packet32_89Form::MaskEdit3, "180"), nullptr},
        {"longitude 181", text(&Packet32_89Form::MaskEdit3, "181"),
         "Value longitude should be [0..180]!"},
        {"an RMS of 40 digits", text(&Packet32_89Form::MaskEdit6, digits40.c_str()),
         "Value range is -3.4e+38 .. 3.4e+38!"},
        {"a height beyond double", text(&Packet32_89Form::MaskEdit5, "-1e309"),
         "Value range is -3.4e+38 .. 3.4e+38!"},
        {"the velocity fields without the time",
         [](Packet32_89Form& d) { d.MaskEdit11->setText("1e999"); }, nullptr},
        {"with the time", withTime([](Packet32_89Form&) {}), nullptr, 40},
        {"with the time and the velocity", withVelocity([](Packet32_89Form&) {}), nullptr, 64},
        {"a velocity beyond double", withVelocity(text(&Packet32_89Form::MaskEdit13, "1e999")),
         "Value range is -3.4e+38 .. 3.4e+38!"},
        {"empty hours, minutes and seconds", withTime([](Packet32_89Form& d) {
             // Clearing is needed because the tick has just filled these fields with 07, 08 and
             // 09. Empty time fields are accepted and sent as zero, whereas an empty day or month
             // is refused.
             d.MaskEdit7->clear();
             d.MaskEdit8->clear();
             d.MaskEdit9->clear();
         }),
         nullptr, 40},
        {"hour 24", withTime(text(&Packet32_89Form::MaskEdit7, "24")),
         "Value hours should be [0..23]!"},
        {"minute 60", withTime(text(&Packet32_89Form::MaskEdit8, "60")),
         "Value minutes should be [0..59]!"},
        {"second 60", withTime(text(&Packet32_89Form::MaskEdit9, "60")),
         "Value seconds should be [0..59]!"},
        {"an empty day", withTime(text(&Packet32_89Form::EditDate1, "")),
         "Value day should be [1..31]!"},
        {"a three-digit day", withTime(text(&Packet32_89Form::EditDate1, "123")),
         "Value day should be [1..31]!"},
        {"a day with a letter pasted", withTime(text(&Packet32_89Form::EditDate1, "1a")),
         "'1a' is not a valid integer value"},
        {"an empty month", withTime(text(&Packet32_89Form::EditDate2, "")),
         "Value month should be [1..12]!"},
        {"month 13", withTime(text(&Packet32_89Form::EditDate2, "13")),
         "Value month should be [1..12]!"},
        {"a three-character year", withTime(text(&Packet32_89Form::MaskEdit10, "205")),
         "Value year is not correct!"},
        {"year 0000", withTime(text(&Packet32_89Form::MaskEdit10, "0000")), nullptr, 40},
        {"year 9999", withTime(text(&Packet32_89Form::MaskEdit10, "9999")), nullptr, 40},
        // Pasted: a year the calendar cannot hold is not wrapped into one it can.
        {"year 65537", withTime(text(&Packet32_89Form::MaskEdit10, "65537")),
         "Value year is not correct!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e;
        c.setup(*e.d);
        e.d->Button1->click();
        if (c.refusal) {
            // Comparing the whole list also proves that checking stops at the first refusal, with
            // no second message after it.
            EXPECT_EQ(e.Shown(), QStringList{c.refusal});
            EXPECT_TRUE(e.Sent().empty());
        } else {
            EXPECT_TRUE(e.Shown().isEmpty()) << e.Shown().join(" | ").toStdString();
            // This has to be an ASSERT: the next line indexes the list, which would be out of
            // bounds if nothing had been sent.
            ASSERT_EQ(e.Sent().size(), 1u);
            EXPECT_EQ(e.Sent()[0].size(), c.dataSize);
        }
    }
}

// Types a complete form, sends it and reads the data back field by field. The second case uses the
// limits 90 and 180 with south and west, empty time fields and a year with a leading zero, and
// leaves out the velocity.
TEST(PositionEntry, TheFullRequestCarriesTheTypedValuesAndTheGpsTimeOfTheTypedDate) {
    const struct {
        const char* what;
        const char *latDeg, *latMin, *lonDeg, *lonMin;
        bool south, west;
        const char *hour, *minute, *second, *day, *month, *year;
        // Expected radians, negative for south and west. In the first case 45.5 minutes are
        // 0.758333 degrees, so the latitude is 55.758333 degrees, or about 0.973167 radians.
        double latitude, longitude;
        int calYear;
        bool velocity;
    } cases[] = {
        {"north east", "55", "45.5", "37", "36.25", false, false, "10", "20", "30", "24", "08",
         "2022", Radians(55 + 45.5 / 60), Radians(37 + 36.25 / 60), 2022, true},
        {"south west, year 0205", "90", "0", "180", "0", true, true, "", "", "", "01", "01", "0205",
         -Radians(90), -Radians(180), 205, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e;
        Packet32_89Form& d = *e.d;
        d.MaskEdit1->setText(c.latDeg);
        d.MaskEdit2->setText(c.latMin);
        (c.south ? d.RadioButton2 : d.RadioButton1)->setChecked(true);
        d.MaskEdit3->setText(c.lonDeg);
        d.MaskEdit4->setText(c.lonMin);
        (c.west ? d.RadioButton4 : d.RadioButton3)->setChecked(true);
        d.MaskEdit5->setText("-12.5");
        d.MaskEdit6->setText("3.25");
        // Both boxes are set before the time and date are typed, because ticking the time box
        // replaces those fields with the clock's values.
        d.CheckBox1->setChecked(true);
        d.CheckBox2->setChecked(c.velocity);
        d.MaskEdit7->setText(c.hour);
        d.MaskEdit8->setText(c.minute);
        d.MaskEdit9->setText(c.second);
        d.EditDate1->setText(c.day);
        d.EditDate2->setText(c.month);
        d.MaskEdit10->setText(c.year);
        // The velocity is typed in both cases. In the second its box is off, and the length of 40
        // checked below shows that the typed values stay out of the request.
        d.MaskEdit11->setText("1.5");
        d.MaskEdit12->setText("-2.25e1");
        d.MaskEdit13->setText(".125");
        d.Button1->click();
        ASSERT_TRUE(e.Shown().isEmpty()) << e.Shown().join(" | ").toStdString();
        ASSERT_EQ(e.Sent().size(), 1u);
        const Bytes p = e.Sent()[0];
        // The offsets below follow from the layout: latitude at 0, longitude at 8, height at 16,
        // RMS at 24, time of week at 28, week at 38 and the velocity at 40, 48 and 56. The length
        // is asserted first so that none of these reads can run past the data.
        ASSERT_EQ(p.size(), c.velocity ? 64u : 40u);
        // The minutes are single precision on their way.
        EXPECT_NEAR(wire::ReadF64(&p[0]), c.latitude, 1e-9);
        EXPECT_NEAR(wire::ReadF64(&p[8]), c.longitude, 1e-9);
        // The height, RMS and velocity can be compared exactly, since the typed values (-12.5,
        // 3.25, 1.5, -22.5 and 0.125) have exact binary forms.
        EXPECT_EQ(wire::ReadF64(&p[16]), -12.5);
        EXPECT_EQ(wire::ReadF32(&p[24]), 3.25f);
        // The expected time comes from the program's own conversion, so this shows only that the
        // typed fields reach it unchanged. The check with literal numbers at the end of the test
        // pins the conversion itself. For empty fields atoi gives 0, as the dialog does.
        const auto [tow, week] = GpsTime(c.calYear, atoi(c.month), atoi(c.day), atoi(c.hour),
                                         atoi(c.minute), atoi(c.second));
        EXPECT_EQ(wire::ReadF80(&p[28]).Value(), tow);
        EXPECT_EQ(wire::ReadI16(&p[38]), week);
        if (!c.velocity)
            continue;
        EXPECT_EQ(wire::ReadF64(&p[40]), 1.5);
        EXPECT_EQ(wire::ReadF64(&p[48]), -22.5);
        EXPECT_EQ(wire::ReadF64(&p[56]), 0.125);
    }
    // The typed date of the first case is week 1200, Wednesday 10:20:30 (the receiver's own
    // calendar), so the conversion is the one the decoder reads back.
    EXPECT_EQ(
        GpsTime(2022, 8, 24, 10, 20, 30),
        (std::pair<long double, int16_t>{(3 * 86400 + 10 * 3600 + 20 * 60 + 30) * 1000.0L, 1200}));
}

// Walks one dialog through showing, ticking, unticking and showing again, so each block starts
// from the state the previous one left. It starts in Russian and turns to English while the dialog
// is closed.
TEST(PositionEntry, ShowingAndTheTimeBoxFillTheTimeAndDateFromThePcClock) {
    Entry e(0);
    Packet32_89Form& d = *e.d;
    auto timeAndDate = [&] {
        return QStringList{d.MaskEdit7->text(), d.MaskEdit8->text(), d.MaskEdit9->text(),
                           d.EditDate1->text(), d.EditDate2->text(), d.MaskEdit10->text()};
    };
    const QList<QWidget*> timeControls = {d.MaskEdit7, d.UpDown3,     d.MaskEdit10,    d.EditDate1,
                                          d.EditDate2, d.UpDownDate3, d.StaticTextDate};
    const QList<QWidget*> velocityControls = {d.MaskEdit11, d.MaskEdit13, d.Label3, d.Label5};
    // True only if each widget in the list has the wanted state, so a single control left behind
    // fails the check.
    auto enabled = [](const QList<QWidget*>& l, bool on) {
        for (QWidget* w : l)
            if (w->isEnabled() != on)
                return false;
        return true;
    };
    EXPECT_EQ(timeAndDate(), (QStringList{"07", "08", "09", "05", "03", "2024"}));
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_TRUE(enabled(timeControls, false));
    EXPECT_TRUE(enabled(velocityControls, false));
    EXPECT_FALSE(d.CheckBox2->isEnabled());
    EXPECT_EQ(d.CheckBox1->text(), QString::fromUtf8("Время местное:"));

    // Ticking the box refills what was typed, from the clock as it reads now.
    d.MaskEdit7->setText("23");
    d.EditDate1->setText("31");
    // A three-digit year shows that the year is padded to four digits, as "0987".
    e.now = QDateTime(QDate(987, 12, 25), QTime(23, 59, 58));
    d.CheckBox1->click();
    EXPECT_EQ(timeAndDate(), (QStringList{"23", "59", "58", "25", "12", "0987"}));
    EXPECT_TRUE(enabled(timeControls, true));
    EXPECT_TRUE(d.CheckBox2->isEnabled());
    EXPECT_FALSE(d.CheckBox2->isChecked());
    d.CheckBox2->click();
    EXPECT_TRUE(enabled(velocityControls, true));
    // Unticking it takes the velocity with it.
    d.CheckBox1->click();
    EXPECT_TRUE(enabled(timeControls, false));
    EXPECT_FALSE(d.CheckBox2->isChecked());
    EXPECT_FALSE(d.CheckBox2->isEnabled());
    EXPECT_TRUE(enabled(velocityControls, false));

    // Showing again unticks both boxes and reads the clock; it sends nothing.
    d.CheckBox1->click();
    d.CheckBox2->click();
    d.MaskEdit9->setText("00");
    d.CloseForm();
    e.b.SetEnglish(true);
    e.now = kPcTime;
    d.ShowForm();
    EXPECT_EQ(timeAndDate(), (QStringList{"07", "08", "09", "05", "03", "2024"}));
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.CheckBox2->isChecked());
    EXPECT_TRUE(enabled(velocityControls, false));
    EXPECT_EQ(d.CheckBox1->text(), "Local time:");
    EXPECT_EQ(d.Button1->text(), "Send");
    EXPECT_TRUE(e.Sent().empty());
}

// A step starts from the text in the field, not from a remembered position. Leading blanks and
// trailing letters are skipped, so " 12abc" goes up to 13, and an empty field counts as 0. Results
// outside the range are brought to a limit: 0205 stepped down gives 1999 and 31999 stepped up
// gives 3000. Time, day and month are padded to two digits, latitude and longitude are not.
TEST(PositionEntry, UpDownsStepTheTypedValueWithinTheirFieldsRange) {
    using P = Packet32_89Form;
    const struct {
        zc::UpDown* P::*upDown;
        QLineEdit* P::*field;
        const char* typed;
        bool up;
        const char* after;
    } cases[] = {
        {&P::UpDown1, &P::MaskEdit1, "89", true, "90"},
        {&P::UpDown1, &P::MaskEdit1, "90", true, "90"},
        {&P::UpDown1, &P::MaskEdit1, "0", false, "-1"},
        {&P::UpDown1, &P::MaskEdit1, "-90", false, "0"},
        {&P::UpDown1, &P::MaskEdit1, " 12abc", true, "13"},
        {&P::UpDown1, &P::MaskEdit1, "65626", false, "90"},
        {&P::UpDown2, &P::MaskEdit3, "180", true, "180"},
        {&P::UpDown2, &P::MaskEdit3, "0", false, "0"},
        {&P::UpDown3, &P::MaskEdit7, "5", true, "06"},
        {&P::UpDown3, &P::MaskEdit7, "23", true, "23"},
        {&P::UpDown3, &P::MaskEdit7, "00", false, "00"},
        {&P::UpDown4, &P::MaskEdit8, "59", true, "59"},
        {&P::UpDown5, &P::MaskEdit9, "", true, "01"},
        {&P::UpDownDate1, &P::EditDate1, "08", true, "09"},
        {&P::UpDownDate1, &P::EditDate1, "31", true, "31"},
        {&P::UpDownDate2, &P::EditDate2, "10", false, "09"},
        {&P::UpDownDate2, &P::EditDate2, "09", true, "10"},
        {&P::UpDownDate3, &P::MaskEdit10, "2024", true, "2025"},
        {&P::UpDownDate3, &P::MaskEdit10, "0205", false, "1999"},
        {&P::UpDownDate3, &P::MaskEdit10, "31999", true, "3000"},
    };
    Entry e;
    e.d->CheckBox1->setChecked(true); // the time and date up-downs step only while enabled
    // One dialog serves all the cases, since each sets its own text before stepping.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (*e.d.*c.upDown)->objectName().toStdString() << " "
                                        << c.typed << (c.up ? " up" : " down"));
        (*e.d.*c.field)->setText(c.typed);
        (*e.d.*c.upDown)->Step(c.up);
        EXPECT_EQ((*e.d.*c.field)->text(), c.after);
    }
}

// Sends real key events, because setText bypasses the filters; that is how the Send cases get "1a"
// or "65537" into a field. The number fields drop a second point, a minus that is not first, a
// leading point and the letter e: ".5e3" leaves "53".
TEST(PositionEntry, KeyFiltersOfTheFields) {
    using P = Packet32_89Form;
    const struct {
        QLineEdit* P::*field;
        const char* keys;
        const char* text;
    } cases[] = {
        {&P::MaskEdit1, "-1a2.", "12"},       {&P::MaskEdit7, "2 3", "23"},
        {&P::MaskEdit2, "-1.5.3x-", "-1.53"}, {&P::MaskEdit6, ".5e3", "53"},
        {&P::MaskEdit13, "5-.", "5."},        {&P::MaskEdit10, "20245", "2024"},
        {&P::EditDate1, "1234", "123"},       {&P::EditDate2, "x1", "1"},
    };
    Entry e;
    // A disabled field takes no keys, so both boxes are ticked to open the time, date and velocity
    // fields.
    e.d->CheckBox1->setChecked(true);
    e.d->CheckBox2->setChecked(true);
    for (const auto& c : cases) {
        QLineEdit* f = *e.d.*c.field;
        SCOPED_TRACE(f->objectName().toStdString());
        f->clear();
        QTest::keyClicks(f, c.keys);
        EXPECT_EQ(f->text(), c.text);
        // The filters must let editing keys through: Backspace removes the last character, leaving
        // "1" empty.
        QTest::keyClick(f, Qt::Key_Backspace);
        EXPECT_EQ(f->text(), QString(c.text).chopped(1));
    }
}

// Uses the board's own dialog, since decoded answers are written there and not to a dialog made by
// the test.
TEST(PositionEntry, ShowingRestoresTheGridTitlesThatARectangularAnswerReplaced) {
    Board b(1, 1);
    Packet32_89Form* d = b.forms->Packet32_89;
    d->ShowForm();
    auto titles = [&] {
        return QStringList{d->StringGrid1->Cell(0, 1), d->StringGrid1->Cell(0, 2),
                           d->StringGrid1->Cell(0, 3)};
    };
    // Both answers have the same layout, three doubles and a float, so nothing but the size of the
    // values distinguishes them. In the geodetic one 0.9 radians is 51 degrees and about 33.972
    // minutes.
    Bytes rectangular, geodetic;
    for (double v : {2850000.5, 2200000.25, 5250000.0})
        zc::sim::putF64(rectangular, v);
    for (double v : {0.9, 0.6, 150.0})
        zc::sim::putF64(geodetic, v);
    zc::sim::putF32(rectangular, 1.5f);
    zc::sim::putF32(geodetic, 1.5f);
    b.Decode(0x89, rectangular);
    b.Decode(0x89, geodetic);
    // The geodetic answer came last and its values are in the grid, yet the titles are still X, Y
    // and Z: decoding it does not bring them back, showing does.
    EXPECT_EQ(titles(), (QStringList{"X", "Y", "Z"}));
    EXPECT_EQ(d->StringGrid1->Cell(1, 1), QString::fromUtf8(" 51°33.97210N   "));
    d->CloseForm();
    b.SetEnglish(false);
    d->ShowForm();
    EXPECT_EQ(titles(), (QStringList{QString::fromUtf8("Широта"), QString::fromUtf8("Долгота"),
                                     QString::fromUtf8("Высота")}));
    EXPECT_EQ(d->StringGrid1->Cell(1, 0), QString::fromUtf8("Значение"));
    // Showing rewrites the titles in the current language but keeps the values received earlier.
    EXPECT_EQ(d->StringGrid1->Cell(1, 1), QString::fromUtf8(" 51°33.97210N   "));
    EXPECT_EQ(d->StringGrid1->Cell(1, 3), "150.000");
}
