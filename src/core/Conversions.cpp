/*
 * Converts positions, GPS times, checksum digits and typed numbers between the forms in which they
 * are held, shown and entered. Position text, calendar fields, week number and hex digits pass
 * through members of SharedData, so a later call overwrites the earlier result and a caller has to
 * use or copy it first. GpsTimeToCalendar and CalendarToGpsTime use different day counts, which
 * meet at 22 August 1999, week 0. The readers of typed decimals share one syntax test,
 * IsDecimalNumber, which runs before std::from_chars.
 */
#include "core/Conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Messages.h"

namespace zc {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int64_t kDayMs = 86400000;
constexpr int64_t kWeekMs = 7 * kDayMs;
// Times of week are held within this many ms (about 31700 years) before they are taken apart.
constexpr long double kTowLimit = 1e15L;
constexpr char kHexUpper[] = "0123456789ABCDEF";

// Quotient rounded down, where C++ division rounds toward zero. A negative time of week needs
// this: second -1 belongs to day -1, whereas -1 / 86400 alone gives 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Days from 1 January of year 1 to a Gregorian date: whole years with their leap days, the days
// before the month, then day - 1. The month is clamped so that it cannot index outside
// kDaysBefore; the day is not checked and merely shifts the result. 22 August 1999 gives 729754 +
// 212 + 21 = 729987.
constexpr int64_t DayNumber(int64_t year, int month, int64_t day) {
    month = std::clamp(month, 1, 12);
    const int64_t y1 = year - 1;
    int64_t days = y1 * 365 + y1 / 4 - y1 / 100 + y1 / 400;
    days += kDaysBefore[static_cast<size_t>(month - 1)];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (leap && month > 2)
        days += 1;
    return days + day - 1;
}

constexpr int64_t kEpochDay = DayNumber(1999, 8, 22);

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void ShowError(const QString& text, MsgIcon icon = MsgIcon::Warning) {
    TheMessages().show(QStringLiteral("Error"), text, icon);
}

void ShowNotAFloat(const QString& text) {
    ShowError(QStringLiteral("'%1' is not a valid floating point value").arg(text), MsgIcon::Error);
}

// Decimal number syntax: [-]digits[.digits][(e|E)[+|-]digits], with at least one digit before
// the exponent; a point may stand first or last among the mantissa digits.
bool IsDecimalNumber(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// For a text of IsDecimalNumber syntax whose value is out of the range of double: true when it
// is too large, false when it is too small (a nonzero value nearer zero than double can hold).
bool IsOverflow(const std::string& s) {
    size_t i = s[0] == '-' ? 1 : 0;
    int64_t magnitude = 0; // the mantissa lies in [10^(magnitude-1), 10^magnitude)
    bool seenNonzero = false, afterPoint = false;
    // Digits before the point raise the magnitude from the first nonzero one on, and zeros
    // straight after the point lower it: 12.5 gives 2, 0.001 gives -2.
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            afterPoint = true;
        } else if (!seenNonzero && s[i] != '0') {
            seenNonzero = true;
            if (!afterPoint)
                magnitude += 1;
        } else if (!seenNonzero && afterPoint) {
            magnitude -= 1;
        } else if (seenNonzero && !afterPoint) {
            magnitude += 1;
        }
    }
    int64_t exponent = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (s[i] == '+' || s[i] == '-')
            negative = s[i++] == '-';
        // Capped so that a long run of exponent digits cannot overflow the integer.
        for (; i < s.size(); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    // The value is known to be out of range, so the sign of its decimal order is enough: 12.5e400
    // gives 2 + 400, 0.001e-400 gives -2 - 400.
    return magnitude + exponent > 0;
}

} // namespace

// Builds the text in a local buffer and copies it to LatLonText at the end. 12.5 degrees of kind
// 'B' become a blank, 12, the degree sign, 30.00000, N and three blanks.
void FormatLatLon(SharedData& d, char kind, double radians) {
    const double g = radians * 180.0 / kPi;
    const bool positive = g >= 0; // false for NaN
    const char letter = kind == 'B' ? (positive ? 'N' : 'S') : (positive ? 'E' : 'W');
    const double a = std::fabs(g);

    // Built in place: this runs for every position answer, up to hundreds a second.
    char out[kLatLonTextSize];
    size_t n = 0;
    const auto put = [&](const char* text, size_t count) {
        std::memcpy(out + n, text, count);
        n += count;
    };
    bool shown = false;
    // NaN fails this comparison too, so the cast to int below gets no value it cannot hold.
    if (a < 1000.0) {
        int whole = static_cast<int>(a);
        const float m = static_cast<float>((a - whole) * 60.0);
        char minutes[32];
        const auto r = std::to_chars(minutes, minutes + sizeof minutes, m,
                                     std::chars_format::fixed, 5);
        size_t count = static_cast<size_t>(r.ptr - minutes);
        // Minutes that print as 60 (exactly 60 in single precision, or rounded up to it) are
        // one more whole degree.
        if (count >= 2 && minutes[0] == '6' && minutes[1] == '0') {
            whole += 1;
            std::memcpy(minutes, "0.00000", 7);
            count = 7;
        }
        // The carry above can turn 999 into 1000, which does not fit the three columns and falls
        // through to the asterisks.
        if (whole <= 999 && count <= 8) {
            char degrees[8];
            const size_t digits =
                static_cast<size_t>(std::to_chars(degrees, degrees + sizeof degrees, whole).ptr - degrees);
            for (size_t i = digits; i < 3; ++i)
                out[n++] = ' ';
            put(degrees, digits);
            out[n++] = kDegreeSign1251;
            put(minutes, count);
            shown = true;
        }
    }
    if (!shown) {
        put("***", 3);
        out[n++] = kDegreeSign1251;
        put("**.*****", 8);
    }
    out[n++] = letter;
    put("   ", 3); // at most 16 characters

    if (d.LatLonText.size() < static_cast<size_t>(kLatLonTextSize))
        d.LatLonText.resize(kLatLonTextSize);
    std::copy(out, out + n, d.LatLonText.begin());
    d.LatLonText[n] = '\0';
}

QString LatLonDisplayText(const SharedData& d) {
    // The degree sign of code page 1251 (0xB0) is also Latin-1's; the rest is ASCII.
    static_assert(static_cast<unsigned char>(kDegreeSign1251) == 0xB0);
    // If there is no terminator, the whole buffer is taken.
    const auto end = std::find(d.LatLonText.begin(), d.LatLonText.end(), '\0');
    return QString::fromLatin1(d.LatLonText.data(), end - d.LatLonText.begin());
}

// 55, 30 and 'S' give 55.5 degrees, negated and scaled to about -0.9687 radians.
double ParseLatLon(int16_t degrees, float minutes, char hemisphere) {
    double v = (degrees * 60.0 + minutes) / 60.0;
    if (hemisphere == 'S' || hemisphere == 'W')
        v = -v;
    return v * kPi / 180.0;
}

void GpsTimeToCalendar(SharedData& d) {
    long double t = d.GpsTimeOfWeek.Value();
    if (std::isnan(t))
        t = 0;
    // Infinities and huge values would make the cast to int64_t undefined; the limit also keeps
    // the year within uint16_t.
    t = std::clamp(t, -kTowLimit, kTowLimit);

    // Floor rather than truncation, so that -1 ms falls in second -1 and reads as 23:59:59 of the
    // day before.
    const auto seconds = static_cast<int64_t>(std::floor(t / 1000));
    int64_t s = seconds % 86400;
    if (s < 0)
        s += 86400;
    d.CalHour = static_cast<int32_t>(s / 3600);
    d.CalMinute = static_cast<int32_t>(s % 3600 / 60);
    d.CalSecond = static_cast<int32_t>(s % 60);

    const int64_t dw = FloorDiv(seconds, 86400); // day of the week, 0 = Sunday
    // The 1024 weeks lead from 6 January 1980, which is day 68 of the count below, to 22 August
    // 1999.
    const int64_t w = d.GpsWeek >= 0 ? d.GpsWeek + 1024 : 0;
    // Day number counted so that 0 is 30 October 1979; earlier days are held at it.
    const int64_t n = std::max<int64_t>(dw + 7 * w + 68, 0);

    int64_t c, n1;
    // Years are counted from March, which puts the leap day last; day 123 is 1 March 1980, where c
    // is 0. Earlier days are moved up by 366 and belong to the March year of 1979 (c = -1). The
    // Sunday of week 0 has n = 7236, c = 19 and n1 = 297.
    if (n >= 123) {
        c = static_cast<int64_t>((n - 122.1) / 365.25);
        n1 = n - static_cast<int64_t>(365.25 * c);
    } else {
        n1 = n + 366;
        c = -1;
    }
    // Splits n1 into month and day; e runs from 4 for March to 15 for February. For n1 = 297, e is
    // 9, the day is 297 - 275 = 22 and the month 8. January and February come out as 13 and 14, so
    // they are brought back to 1 and 2 of the next calendar year.
    const auto e = static_cast<int64_t>(n1 / 30.6001);
    d.CalDay = static_cast<uint8_t>(n1 - static_cast<int64_t>(30.6001 * e));
    int64_t month = e - 1;
    if (month > 12) {
        month = e - 13;
        if (month == 1 || month == 2)
            c += 1;
    }
    d.CalYear = static_cast<uint16_t>(1980 + c);
    d.CalMonth = static_cast<uint8_t>(month);
}

Float80 CalendarToGpsTime(SharedData& d) {
    const int64_t ms =
        (int64_t{d.CalHour} * 3600 + int64_t{d.CalMinute} * 60 + int64_t{d.CalSecond}) * 1000;
    const int64_t days = DayNumber(d.CalYear, d.CalMonth, d.CalDay) - kEpochDay;
    const int64_t t = days * kDayMs + ms;
    // Whatever truncation or the clamp leaves over goes into the returned time, so both parts
    // still add up to t. Noon on 21 August 1999 gives week 0 and -43200000 ms, which
    // GpsTimeToCalendar turns back into the same noon.
    const int64_t week = std::clamp<int64_t>(t / kWeekMs, std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max());
    d.GpsWeek = static_cast<int16_t>(week);
    return Float80FromLongDouble(static_cast<long double>(t - week * kWeekMs));
}

int32_t HexChecksumDigits(SharedData& d, int32_t v) {
    if (d.HexDigits.size() < static_cast<size_t>(kHexDigitsSize))
        d.HexDigits.resize(kHexDigitsSize);
    // The unsigned pattern keeps u % 16 a valid table index. 74 (0x4A) stores 'A', then '4', and
    // returns 2; 0 stores a single '0'; 32 bits need at most 8 places.
    auto u = std::bit_cast<uint32_t>(v);
    int32_t count = 0;
    while (u >= 16) {
        d.HexDigits[static_cast<size_t>(count++)] = kHexUpper[u % 16];
        u /= 16;
    }
    d.HexDigits[static_cast<size_t>(count++)] = kHexUpper[u];
    return count;
}

int32_t HexTextToInt(const char* text, int32_t n) {
    if (text == nullptr || n <= 0)
        return 0;
    uint32_t v = 0;
    for (int32_t i = 0; i < n; ++i) {
        const char c = text[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        // Unsigned arithmetic lets the high digits of a long text drop off. A character that is no
        // hex digit still takes up a place: "4G" gives 4 * 16 + 0 = 64.
        v = v * 16 + digit;
    }
    return std::bit_cast<int32_t>(v);
}

void FilterKeyPress(int mode, QChar& key, const QString& text) {
    const bool digitOrBackspace = IsAsciiDigit(key) || key == QChar(8);
    if (mode == 1) {
        if (!digitOrBackspace)
            key = QChar(0);
    } else if (mode == 2) {
        if (digitOrBackspace)
            return;
        // The test looks at the field's content before the key, not at the cursor position.
        if (key == QLatin1Char('.') && !text.isEmpty() && !text.contains(QLatin1Char('.')))
            return;
        if (key == QLatin1Char('-') && text.isEmpty())
            return;
        key = QChar(0);
    }
}

std::optional<double> ReadDecimalText(const QString& text) {
    const std::string s = text.toStdString();
    // from_chars alone would read 12 out of "12a" and accept "inf" and "nan"; the syntax test
    // refuses them.
    if (!IsDecimalNumber(s))
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // Beyond double: an infinity when too large; a value too near zero keeps what from_chars
    // gives, which is in every range.
    if (r.ec == std::errc::result_out_of_range && IsOverflow(s))
        return s[0] == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    return value;
}

bool CheckFloatText(QString& text) {
    const QString enterNumber = QStringLiteral("Введите число!");
    if (text.isEmpty()) {
        ShowError(enterNumber);
        return false;
    }
    // After a leading minus the loop checks just the points and leaves the other characters to
    // ReadDecimalText: "-1e5" passes, while "1e5" is refused at its 'e'.
    const bool leadingMinus = text.front() == QLatin1Char('-');
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            if (i == 0 || seenPoint || i == text.size() - 1) {
                ShowError(enterNumber);
                return false;
            }
            seenPoint = true;
        } else if (!IsAsciiDigit(c) && !leadingMinus) {
            ShowError(enterNumber);
            return false;
        }
    }

    const std::optional<double> value = ReadDecimalText(text);
    if (!value) {
        ShowNotAFloat(text);
        return false;
    }
    // A text too large for double arrives here as an infinity, so "-1e400" also gets the range
    // message.
    if (*value < -3.4e38 || *value > 3.4e38) {
        ShowError(QStringLiteral("Введите число от -3.4e+38 до 3.4e+38!"));
        return false;
    }
    return true;
}

// Unlike ReadDecimalText, this ignores blanks around the number and treats a value outside
// double's range, such as 1e400, as no number.
std::optional<double> StrToFloatOrMessage(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    double value = 0;
    if (IsDecimalNumber(s)) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
        if (r.ec == std::errc() && std::isfinite(value))
            return value;
    }
    ShowNotAFloat(text);
    return std::nullopt;
}

} // namespace zc
