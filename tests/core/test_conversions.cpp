// The shared conversions: angles, GPS time and calendar, hexadecimal digits, key filter and the
// check of typed numbers.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/Conversions.h"
#include "platform/Messages.h"

namespace zc {
namespace {

// 180 degrees west is expected to parse to exactly minus this value, within the tolerance of the
// comparison.
constexpr double kPi = 3.14159265358979323846;
// Held as long double so that products such as 2.5L * kDayMs stay in the type the time of week is
// compared in.
constexpr long double kDayMs = 86400000.0L;
// An integer, unlike kDayMs, because the round-trip test needs whole division and remainder by the
// 604800000 ms of a week.
constexpr int64_t kWeekMs = 7 * 86400000LL;

double Rad(double degrees) {
    return degrees * kPi / 180.0;
}

// Texts below are code page 1251 bytes; \260 is the degree sign, 0xB0.
std::string LatLonBytes(const SharedData& d) {
    // A failure here does not stop the test, so the search below goes by the real end of the
    // buffer and not by 20.
    EXPECT_EQ(d.LatLonText.size(), 20u);
    // The search is bounded by the buffer, so a missing terminator is reported instead of being
    // read past. In that case the returned string holds the entire buffer.
    const auto end = std::find(d.LatLonText.begin(), d.LatLonText.end(), '\0');
    EXPECT_NE(end, d.LatLonText.end()) << "no terminator within the 20 bytes";
    return std::string(d.LatLonText.begin(), end);
}

// ---- FormatLatLon ----------------------------------------------------------------------------

TEST(FormatLatLon, Table) {
    // An infinite angle has no digits to show, but its sign still picks the hemisphere letter:
    // plus gives N, minus gives W for a longitude.
    const double inf = std::numeric_limits<double>::infinity();
    // NaN is expected on the S or W side, while 0.0 is expected on the N side.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A text is three places of degrees, the degree sign, minutes with five decimals and no
    // leading zero, the letter and three spaces. For 0.972 radians that is 55.691498 degrees, and
    // 0.691498 * 60 gives 41.48986. An octal escape takes at most three digits, so in \26041 the
    // 41 already belongs to the minutes.
    const struct {
        // B yields N or S. L yields E or W, and so does the X row, which stands for a letter that
        // is neither.
        char kind;
        // Rounding comes before the width check: 999 degrees and 59.9999962 minutes would carry to
        // 1000 degrees, which no longer fits three places, so stars are expected just as for 1000
        // itself.
        double radians;
        const char* text;
    } cases[] = {
        {'B', 0.972, " 55\26041.48986N   "},
        {'B', Rad(-0.5), "  0\26030.00000S   "},
        {'L', Rad(37.5), " 37\26030.00000E   "},
        {'L', Rad(-37.5), " 37\26030.00000W   "},
        {'X', Rad(-122.25), "122\26015.00000W   "},
        {'B', 0.0, "  0\2600.00000N   "},
        {'B', Rad(-89.999), " 89\26059.94000S   "},
        // minutes exactly 60.0 in single precision
        {'B', Rad(10 + (60 - 1e-9) / 60), " 11\2600.00000N   "},
        // minutes of 59.9999962 (the float just below 60) print as 60.00000
        {'B', Rad(10 + 59.9999962 / 60), " 11\2600.00000N   "},
        {'L', Rad(-(179 + 59.9999962 / 60)), "180\2600.00000W   "},
        // just below the carry
        {'B', Rad(10 + 59.99999 / 60), " 10\26059.99999N   "},
        // the widest angles that fit, and beyond them
        {'L', Rad(999.5), "999\26030.00000E   "},
        {'L', Rad(999 + 59.9999962 / 60), "***\260**.*****E   "},
        {'L', Rad(1000), "***\260**.*****E   "},
        {'B', Rad(-123456789.0), "***\260**.*****S   "},
        {'B', 1e308, "***\260**.*****N   "},
        {'B', inf, "***\260**.*****N   "},
        {'L', -inf, "***\260**.*****W   "},
        {'B', nan, "***\260**.*****S   "},
        {'L', nan, "***\260**.*****W   "},
    };
    for (const auto& c : cases) {
        // A new object for each row, so text left by an earlier row cannot pass for the result of
        // this one.
        SharedData d;
        FormatLatLon(d, c.kind, c.radians);
        EXPECT_EQ(LatLonBytes(d), c.text) << c.kind << " " << c.radians;
    }
}

TEST(FormatLatLon, WritesIntoTheAllocatedBufferAndTerminates) {
    SharedData d;
    // The fill contains no zero byte, so a terminator found afterwards must have been written by
    // FormatLatLon.
    d.LatLonText.assign(20, 'x');
    FormatLatLon(d, 'B', 0.972);
    EXPECT_EQ(LatLonBytes(d), " 55\26041.48986N   ");
    FormatLatLon(d, 'B', Rad(1.25)); // a shorter text ends at its own terminator
    EXPECT_EQ(LatLonBytes(d), "  1\26015.00000N   ");
    // The display text is Unicode: the single byte 0xB0 has become the degree sign, and the
    // padding spaces are kept.
    EXPECT_EQ(LatLonDisplayText(d), QStringLiteral("  1°15.00000N   "));
}

TEST(FormatLatLon, UsesAPointWhateverTheLocale) {
    // Called with a null pointer, setlocale only reports the current name. The text it points to
    // may be overwritten by the next call, hence the copy.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    bool changed = false;
    // Which locales are installed differs between machines, so the first name accepted is used.
    // Each of them writes the decimal separator as a comma.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU"})
        if (std::setlocale(LC_NUMERIC, name)) {
            changed = true;
            break;
        }
    SharedData d;
    FormatLatLon(d, 'B', 0.972);
    // The locale belongs to the whole process. It is put back before the skip and the check below,
    // since GTEST_SKIP leaves the test at once and later tests would inherit the comma.
    std::setlocale(LC_NUMERIC, old.c_str());
    // Without a comma locale the formatting ran under the old one, and a pass would say nothing
    // about the separator.
    if (!changed)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(LatLonBytes(d), " 55\26041.48986N   ");
}

// ---- ParseLatLon -----------------------------------------------------------------------------

TEST(ParseLatLon, Table) {
    // The result is (degrees + minutes / 60) * pi / 180, negated for S and W. For example 37
    // degrees 15 minutes W is -37.25 degrees before the change to radians.
    const struct {
        int16_t degrees;
        // The minutes in the table are whole numbers, which float holds exactly, so the expected
        // values need no allowance for single precision.
        float minutes;
        char hemisphere;
        double expected;
    } cases[] = {
        {55, 30.0f, 'S', -55.5 * kPi / 180},
        {55, 30.0f, 'N', 55.5 * kPi / 180},
        {37, 15.0f, 'W', -37.25 * kPi / 180},
        {37, 15.0f, 'E', 37.25 * kPi / 180},
        {0, 0.0f, 'S', 0.0},
        {180, 0.0f, 'W', -kPi},
        {10, 6.0f, '?', 10.1 * kPi / 180}, // an unknown letter counts as N or E
    };
    // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, which covers a
    // different order of multiplying and dividing. It also takes -0.0 as equal to 0.0, so the row
    // with 0 degrees S passes with either zero.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseLatLon(c.degrees, c.minutes, c.hemisphere), c.expected)
            << c.degrees << " " << c.minutes << " " << c.hemisphere;
}

TEST(ParseLatLon, FormatReadsBack) {
    SharedData d;
    // Near 41 the floats lie about 0.0000038 apart, so the nearest one to 41.48986 is off by less
    // than half of the fifth decimal and the same digits come back.
    FormatLatLon(d, 'B', ParseLatLon(55, 41.48986f, 'S'));
    EXPECT_EQ(LatLonBytes(d), " 55\26041.48986S   ");
}

// ---- GpsTimeToCalendar and CalendarToGpsTime -------------------------------------------------

struct Calendar {
    int year, month, day, hour, minute, second;
    // Compares all six members, so one EXPECT_EQ covers the whole date and time.
    bool operator==(const Calendar&) const = default;
};

// Lets GoogleTest print a date in readable form when a comparison fails, and serves the messages
// streamed by the tests.
std::ostream& operator<<(std::ostream& os, const Calendar& c) {
    return os << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
              << c.second;
}

// Runs one conversion on a fresh SharedData: week and time of week go in through its members, and
// the calendar comes back through other members of the same object.
Calendar ToCalendar(int16_t week, long double towMs) {
    SharedData d;
    d.GpsWeek = week;
    d.GpsTimeOfWeek = Float80FromLongDouble(towMs);
    GpsTimeToCalendar(d);
    return {d.CalYear, d.CalMonth, d.CalDay, d.CalHour, d.CalMinute, d.CalSecond};
}

TEST(GpsTimeToCalendar, Table) {
    // Week 0 starts on Sunday 22 August 1999. Week 712 starts 712 * 7 = 4984 days later, on 14
    // April 2013, and 2.5 days more give 16 April at noon.
    const struct {
        // Both negative weeks in the table start at 6 January 1980, whatever their number, and the
        // time of week is still added: week -300 with three days gives 9 January. This direction
        // is therefore no inverse of CalendarToGpsTime for negative weeks.
        int16_t week;
        // Milliseconds, taken down to the whole second towards the past: 999.9 is still second 0,
        // and -0.5 already belongs to 23:59:59 of the day before.
        long double tow;
        Calendar expected;
    } cases[] = {
        {712, 2.5L * kDayMs, {2013, 4, 16, 12, 0, 0}},
        {0, 1000, {1999, 8, 22, 0, 0, 1}},
        {0, 0, {1999, 8, 22, 0, 0, 0}},
        {0, 999.9L, {1999, 8, 22, 0, 0, 0}},
        {-1, 0, {1980, 1, 6, 0, 0, 0}},
        {-300, 3 * kDayMs, {1980, 1, 9, 0, 0, 0}},
        {2999, 0, {2057, 2, 11, 0, 0, 0}},
        {2999, 604799999, {2057, 2, 17, 23, 59, 59}},
        {645, 0, {2012, 1, 1, 0, 0, 0}},
        {653, 3 * kDayMs, {2012, 2, 29, 0, 0, 0}},
        {653, 4 * kDayMs, {2012, 3, 1, 0, 0, 0}},
        // beyond the week it runs on into the next days
        {0, 604800000, {1999, 8, 29, 0, 0, 0}},
        {0, 10 * kDayMs + 3600000, {1999, 9, 1, 1, 0, 0}},
        // a negative time counts back from the week's Sunday
        {0, -1000, {1999, 8, 21, 23, 59, 59}},
        {0, -0.5L, {1999, 8, 21, 23, 59, 59}},
        {0, -43200000, {1999, 8, 21, 12, 0, 0}},
        {712, -kDayMs, {2013, 4, 13, 0, 0, 0}},
        // not a number counts as 0
        {712, std::numeric_limits<long double>::quiet_NaN(), {2013, 4, 14, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToCalendar(c.week, c.tow), c.expected)
            << "week " << c.week << " tow " << static_cast<double>(c.tow);
}

TEST(GpsTimeToCalendar, OutlandishTimesGiveAValidDateAndTime) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // Chosen around the limits of number types: 9.3e18 is just above the largest 64-bit integer,
    // 1e15 ms fits one but spans over 31000 years, and the product of three 1e300 lies far beyond
    // double.
    const long double values[] = {inf,      -inf,      1e30L,   -1e30L,   1e300L * 1e300L * 1e300L,
                                  LDBL_MAX, -LDBL_MAX, 9.3e18L, -9.3e18L, 1e15L,
                                  -1e15L};
    // Both ends of the 16-bit range, both sides of the step from negative weeks to week 0, and a
    // large ordinary week.
    for (int16_t week : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{2999}, int16_t{32767}}) {
        for (long double t : values) {
            const Calendar c = ToCalendar(week, t);
            SCOPED_TRACE(::testing::Message() << "week " << week << " tow " << (double)t);
            EXPECT_GE(c.month, 1);
            EXPECT_LE(c.month, 12);
            EXPECT_GE(c.day, 1);
            EXPECT_LE(c.day, 31);
            EXPECT_GE(c.hour, 0);
            EXPECT_LE(c.hour, 23);
            EXPECT_GE(c.minute, 0);
            EXPECT_LE(c.minute, 59);
            EXPECT_GE(c.second, 0);
            EXPECT_LE(c.second, 59);
            // The year has a lower bound only. The exact date at which the past is held is checked
            // after the loops.
            EXPECT_GE(c.year, 1979);
        }
    }
    // Far in the past the date stays at 30 October 1979.
    EXPECT_EQ(ToCalendar(0, -inf).year, 1979);
    EXPECT_EQ(ToCalendar(0, -inf).month, 10);
    EXPECT_EQ(ToCalendar(0, -inf).day, 30);
    // A pseudo-NaN off the wire reads as NaN, and so as 0.
    SharedData d;
    d.GpsWeek = 0;
    // The bytes are set directly because Float80FromLongDouble would write an ordinary NaN. Here
    // the exponent bits are all ones and the significand is zero, without the integer bit of a
    // true infinity.
    d.GpsTimeOfWeek.Bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F};
    GpsTimeToCalendar(d);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((Calendar{d.CalYear, d.CalMonth, d.CalDay, d.CalHour, d.CalMinute, d.CalSecond}),
              (Calendar{1999, 8, 22, 0, 0, 0}));
}

struct GpsTime {
    int16_t week;
    long double tow;
};

// Runs the opposite conversion. The time of week is the return value of CalendarToGpsTime, while
// the week is left in d, so d.GpsWeek may be read only after the call.
GpsTime ToGps(const Calendar& c, SharedData& d) {
    d.CalYear = static_cast<uint16_t>(c.year);
    // The month member has 8 bits, so 255 is the largest month a test can pass through here.
    d.CalMonth = static_cast<uint8_t>(c.month);
    d.CalDay = static_cast<uint8_t>(c.day);
    d.CalHour = c.hour;
    d.CalMinute = c.minute;
    d.CalSecond = c.second;
    // No row expects week -7, so a conversion that failed to set the week would show up.
    d.GpsWeek = -7;
    const Float80 tow = CalendarToGpsTime(d);
    return {d.GpsWeek, tow.Value()};
}

TEST(CalendarToGpsTime, Table) {
    const struct {
        Calendar in;
        // Before the epoch the week is cut towards zero and the time takes the sign. Half a day
        // before 22 August 1999 is -43200000 ms, less than a week, so week 0 and a negative time.
        // Exactly seven days before gives week -1 and time 0.
        int16_t week;
        long double tow;
    } cases[] = {
        {{2013, 4, 16, 12, 0, 0}, 712, 2.5L * kDayMs},
        {{2012, 1, 1, 0, 0, 0}, 645, 0},
        {{2012, 2, 29, 0, 0, 0}, 653, 3 * kDayMs},
        {{2012, 3, 1, 0, 0, 0}, 653, 4 * kDayMs},
        {{1999, 8, 22, 0, 0, 0}, 0, 0},
        {{1999, 8, 28, 23, 59, 59}, 0, 604799000},
        {{2057, 2, 17, 23, 59, 59}, 2999, 604799000},
        {{2100, 3, 1, 0, 0, 0}, 5245, 1 * kDayMs}, // 2100 is no leap year
        // the week before 22 August 1999: week 0 and a negative time
        {{1999, 8, 21, 12, 0, 0}, 0, -43200000},
        {{1999, 8, 15, 0, 0, 0}, -1, 0},
    };
    for (const auto& c : cases) {
        SharedData d;
        const GpsTime g = ToGps(c.in, d);
        EXPECT_EQ(g.week, c.week) << c.in;
        // Whole milliseconds of this size are exact in long double, so no tolerance is needed.
        EXPECT_EQ(g.tow, c.tow) << c.in;
    }
}

TEST(CalendarToGpsTime, OutOfRangeMembersStayDefined) {
    SharedData d;
    // Months outside 1..12 are held at the nearest month.
    EXPECT_EQ(ToGps({2012, 0, 1, 0, 0, 0}, d).week, 645);
    // Comparing with December keeps the expectation free of a fixed week number. The order of the
    // two calls does not matter, since ToGps sets all the inputs again each time.
    EXPECT_EQ(ToGps({2012, 13, 31, 0, 0, 0}, d).week, ToGps({2012, 12, 31, 0, 0, 0}, d).week);
    EXPECT_EQ(ToGps({2012, 255, 31, 0, 0, 0}, d).week, ToGps({2012, 12, 31, 0, 0, 0}, d).week);
    // Hours beyond the 16-bit week: the week is held at its limit and the time of week keeps
    // the sum right.
    const GpsTime g = ToGps({1999, 8, 22, std::numeric_limits<int32_t>::max(), 59, 59}, d);
    // 2147483647 hours are about 12.8 million weeks, far more than the 16-bit member holds.
    EXPECT_EQ(g.week, 32767);
    // Week and time of week are added up again, and the sum must equal the input to the
    // millisecond. It is about 7.7e15, which long double holds exactly here.
    EXPECT_EQ(g.tow + 32767.0L * kWeekMs, (2147483647.0L * 3600 + 59 * 60 + 59) * 1000);
    const GpsTime h = ToGps({1999, 8, 22, std::numeric_limits<int32_t>::min(), 0, 0}, d);
    EXPECT_EQ(h.week, -32768);
    // At the lower limit the weeks are subtracted, and the excess remains as a large negative time
    // of week.
    EXPECT_EQ(h.tow - 32768.0L * kWeekMs, -2147483648.0L * 3600 * 1000);
}

// Every day from 22 August 1999 to the end of 2060, against the C++ calendar and back.
TEST(CalendarToGpsTime, RoundTripsEveryDay) {
    using namespace std::chrono;
    const sys_days epoch = year{1999} / August / 22;
    const sys_days last = year{2060} / December / 31;
    int i = 0;
    // The counter does two jobs: it varies the time of day and it shows afterwards how many days
    // were tested.
    for (sys_days day = epoch; day <= last; day += days{1}, ++i) {
        const year_month_day ymd{day};
        // The time of day changes with the date. As 7 and 13 share no factor with 60, minutes and
        // seconds each run through all 60 values, and the hours through all 24.
        const Calendar c{static_cast<int>(ymd.year()),
                         static_cast<int>(unsigned(ymd.month())),
                         static_cast<int>(unsigned(ymd.day())),
                         i % 24,
                         (i * 7) % 60,
                         (i * 13) % 60};
        SharedData d;
        const GpsTime g = ToGps(c, d);
        // The expected time comes from the day count of std::chrono, so it does not depend on the
        // conversion under test.
        const int64_t t = (day - epoch).count() * 86400000LL +
                          (c.hour * 3600LL + c.minute * 60LL + c.second) * 1000;
        // t is never negative here, so division and remainder give the week and the time within it
        // directly. ASSERT stops at the first bad day instead of reporting thousands.
        ASSERT_EQ(g.week, t / kWeekMs) << c;
        ASSERT_EQ(g.tow, static_cast<long double>(t % kWeekMs)) << c;
        // The way back must restore all six members, seconds included.
        ASSERT_EQ(ToCalendar(g.week, g.tow), c);
    }
    // Guards against a loop that ends early or never runs. The span holds 22413 days.
    EXPECT_GT(i, 22000);
}

// ---- HexChecksumDigits and HexTextToInt ------------------------------------------------------

TEST(HexChecksumDigits, Table) {
    // The value is split as an unsigned 32-bit number, lowest digit first: 47 is 0x2F and gives
    // F2, and -16 is 0xFFFFFFF0 and gives 0FFFFFFF. Leading zeros are dropped, but 0 itself still
    // gives one digit.
    const struct {
        int32_t value;
        const char* digits; // least significant first
    } cases[] = {
        {47, "F2"},       {5, "5"},          {0, "0"},
        {15, "F"},        {16, "01"},        {255, "FF"},
        {0xAB, "BA"},     {0x1000, "0001"},  {0x7FFFFFFF, "FFFFFFF7"},
        {-1, "FFFFFFFF"}, {-16, "0FFFFFFF"},
    };
    for (const auto& c : cases) {
        SharedData d; // not yet allocated: sized on first use
        const int32_t n = HexChecksumDigits(d, c.value);
        // ASSERT, because the next line reads from this buffer.
        ASSERT_EQ(d.HexDigits.size(), 16u);
        // The returned count sets the length of the string, as the digits are not followed by a
        // terminator.
        EXPECT_EQ(std::string(d.HexDigits.data(), static_cast<size_t>(n)), c.digits) << c.value;
    }
}

TEST(HexChecksumDigits, LeavesTheRestOfTheBuffer) {
    SharedData d;
    d.HexDigits.assign(16, '#');
    EXPECT_EQ(HexChecksumDigits(d, 5), 1);
    // The byte after the digit is still the fill character, so callers must go by the count.
    EXPECT_EQ(std::string(d.HexDigits.data(), 3), "5##");
}

TEST(HexTextToInt, Table) {
    const struct {
        // A character that is no hexadecimal digit counts as 0 but still takes up a place: "1 2"
        // reads as 0x102. A minus is such a character too, so "-1" gives 1.
        const char* text;
        // The number of characters to read, which may be less than the text has. Zero or a
        // negative count gives 0.
        int32_t n;
        int32_t value;
    } cases[] = {
        {"1a", 2, 26},
        {"g1", 2, 1},
        {"1A", 2, 26},
        {"1a", 1, 1},
        {"", 0, 0},
        {"ff", -3, 0},
        {"FFFFFFFF", 8, -1},
        {"7fffffff", 8, 0x7FFFFFFF},
        {"80000000", 8, std::numeric_limits<int32_t>::min()},
        {"123456789", 9, 0x23456789}, // the low 32 bits
        {"1 2", 3, 0x102},
        {"-1", 2, 1},
        {"Zz", 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexTextToInt(c.text, c.n), c.value) << c.text << " " << c.n;
    // A null text gives 0 even with a positive count.
    EXPECT_EQ(HexTextToInt(nullptr, 4), 0);
    EXPECT_EQ(static_cast<uint32_t>(HexTextToInt("FFFFFFFF", 8)), 4294967295u);
}

// ---- FilterKeyPress --------------------------------------------------------------------------

TEST(FilterKeyPress, Table) {
    const QChar backspace(8);
    // Mode 1 lets through the digits 0 to 9 and backspace. Mode 2 adds a minus as the first
    // character and a single point, which needs something before it: refused in an empty text,
    // accepted after a lone minus.
    const struct {
        int mode;
        QChar key;
        // The text already in the field before the key arrives.
        const char* text;
        bool passes;
    } cases[] = {
        {1, QChar('0'), "", true},     {1, QChar('9'), "12", true},  {1, backspace, "1", true},
        {1, QChar('.'), "1", false},   {1, QChar('-'), "", false},   {1, QChar('a'), "", false},
        {1, QChar(3), "1", false},     {1, QChar(22), "", false},    {1, QChar(24), "1", false},
        {1, QChar(0x0663), "", false}, // a digit of another script
        {2, QChar('.'), "", false},    {2, QChar('-'), "", true},    {2, QChar('.'), "-", true},
        {2, QChar('.'), "1.5", false}, {2, QChar('5'), "1.5", true}, {2, QChar('-'), "1", false},
        {2, QChar('-'), "-", false},   {2, backspace, "", true},     {2, QChar('e'), "1", false},
        {2, QChar(','), "1", false},   {2, QChar(3), "1", false},    {2, QChar(' '), "", false},
    };
    for (const auto& c : cases) {
        // FilterKeyPress changes the key it is given, setting a refused one to 0, so it works on a
        // copy and the table keeps the original for the comparison.
        QChar key = c.key;
        FilterKeyPress(c.mode, key, QString::fromLatin1(c.text));
        EXPECT_EQ(int{key.unicode()}, c.passes ? int{c.key.unicode()} : 0)
            << "mode " << c.mode << " key " << int{c.key.unicode()} << " text '" << c.text << "'";
    }
}

// ---- CheckFloatText --------------------------------------------------------------------------

class CheckFloatTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<RecordingMessages>();
        // The raw pointer must be taken before the move, which leaves m empty.
        messages = m.get();
        SetMessages(std::move(m));
    }
    // Puts another recorder in place, after which the messages pointer of this fixture must no
    // longer be used.
    void TearDown() override { SetMessages(std::make_unique<RecordingMessages>()); }
    // Does not own the recorder; ownership went to SetMessages.
    RecordingMessages* messages = nullptr;
};

TEST_F(CheckFloatTextTest, Table) {
    const QString enterNumber = QStringLiteral("Введите число!");
    const QString range = QStringLiteral("Введите число от -3.4e+38 до 3.4e+38!");
    // A leading minus changes the rules: 1e5 is refused but -1e5 accepted, and 1,5 draws the plain
    // warning while -1,5 draws an error that quotes the text. A misplaced or second point, as in
    // -5. or -1.2.3, draws the plain warning with either sign.
    const struct {
        // Too small and too large are treated differently: -1e-400 is valid although double cannot
        // tell it from zero, while -1e400 draws the range warning.
        QString text;
        bool valid;
        QString message;
        MsgIcon icon;
    } cases[] = {
        {"", false, enterNumber, MsgIcon::Warning},
        {".5", false, enterNumber, MsgIcon::Warning},
        {"5.", false, enterNumber, MsgIcon::Warning},
        {"1.2.3", false, enterNumber, MsgIcon::Warning},
        {"1,5", false, enterNumber, MsgIcon::Warning},
        {"1e5", false, enterNumber, MsgIcon::Warning},
        {" 1", false, enterNumber, MsgIcon::Warning},
        {"-1.2.3", false, enterNumber, MsgIcon::Warning},
        {"-5.", false, enterNumber, MsgIcon::Warning},
        {"-1.5", true, {}, MsgIcon::None},
        {"-1e5", true, {}, MsgIcon::None},
        {"-1E-5", true, {}, MsgIcon::None},
        {"1.5", true, {}, MsgIcon::None},
        {"0", true, {}, MsgIcon::None},
        {"007.250", true, {}, MsgIcon::None},
        {"340000000000000000000000000000000000000", true, {}, MsgIcon::None},
        {"-3.4e38", true, {}, MsgIcon::None},
        {"-1e-400", true, {}, MsgIcon::None}, // nearer zero than double holds
        {"-12345e-330", true, {}, MsgIcon::None},
        {"-", false, "'-' is not a valid floating point value", MsgIcon::Error},
        {"--1", false, "'--1' is not a valid floating point value", MsgIcon::Error},
        {"-1-", false, "'-1-' is not a valid floating point value", MsgIcon::Error},
        {"-1,5", false, "'-1,5' is not a valid floating point value", MsgIcon::Error},
        {"-e5", false, "'-e5' is not a valid floating point value", MsgIcon::Error},
        {"-1e", false, "'-1e' is not a valid floating point value", MsgIcon::Error},
        {"-inf", false, "'-inf' is not a valid floating point value", MsgIcon::Error},
        {"-nan", false, "'-nan' is not a valid floating point value", MsgIcon::Error},
        {"-0x10", false, "'-0x10' is not a valid floating point value", MsgIcon::Error},
        {"1234567890123456789012345678901234567890", false, range, MsgIcon::Warning},
        {"-1e39", false, range, MsgIcon::Warning},
        {"-3.41e38", false, range, MsgIcon::Warning},
        {"-1e400", false, range, MsgIcon::Warning},
        {"-0.5e309", false, range, MsgIcon::Warning},
        {"-0.00001e99999999999999999999", false, range, MsgIcon::Warning},
    };
    for (const auto& c : cases) {
        // One recorder serves the whole table, so messages of earlier rows have to go before the
        // count is checked.
        messages->shown.clear();
        QString text = c.text;
        EXPECT_EQ(CheckFloatText(text), c.valid) << c.text.toStdString();
        // The text is passed as a variable and must come back unchanged, whether it was valid or
        // not.
        EXPECT_EQ(text, c.text);
        if (c.valid) {
            EXPECT_TRUE(messages->shown.empty()) << c.text.toStdString();
            continue;
        }
        // ASSERT, because the next line takes the first element. Exactly one message may appear
        // for each refused text.
        ASSERT_EQ(messages->shown.size(), 1u) << c.text.toStdString();
        const ShownMessage& m = messages->shown[0];
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.text, c.message) << c.text.toStdString();
        EXPECT_EQ(m.icon, c.icon) << c.text.toStdString();
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
    }
}

} // namespace
} // namespace zc
