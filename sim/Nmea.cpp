/*
 * Writes the simulated receiver's NMEA sentences and reads those sent to it. The sentence builders
 * turn a solution or identity into a comma-separated body, which nmeaSentence frames with its
 * checksum. In the other direction NmeaLineReader strips the frame and hands on checked bodies,
 * which nmeaFields splits. The reader keeps its partial line between calls, so a sentence may
 * arrive in pieces.
 */
#include "sim/Nmea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zc::sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDayMs = 86400000.0;
constexpr int64_t kGpsEpochDays = 3657; // 6 January 1980, in days since 1 January 1970
constexpr int kRolloverWeeks = 1024;

std::string format(const char* fmt, auto... args) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    // snprintf returns the length the whole text would have had, or a negative value on error, so
    // the result is limited to the 255 characters that fit.
    return std::string(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

// Days since 1 January 1970 to the civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    // Moves day 0 to 1 March of year 0, which puts the leap day at the end of each counted year.
    // Day 3657 comes out as 6 January 1980.
    z += 719468;
    // Integer division rounds toward zero; the offset makes negative days round down to the
    // earlier 400-year era.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Years are counted from March, so January and February belong to the next civil year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// An angle as whole degrees and decimal minutes with five decimals ("5544.99880"), the degrees
// `degreeDigits` wide, and its hemisphere letter.
std::string angle(double radians, int degreeDigits, char positive, char negative,
                  std::string& hemisphere) {
    hemisphere = radians < 0 ? std::string(1, negative) : std::string(1, positive);
    // The angle is rounded once, to units of 1e-5 minutes, before it is split. A carry thus
    // reaches the degrees, and the minutes cannot print as 60.00000. For example, 334499880 units
    // give 55 degrees and 44.99880 minutes.
    const auto total = static_cast<int64_t>(std::llround(std::fabs(radians) * 180.0 / kPi * 60e5));
    const int64_t degrees = total / 6000000;
    const int64_t minutes = total % 6000000; // in 1e-5 minutes
    return format("%0*lld%02lld.%05lld", degreeDigits, static_cast<long long>(degrees),
                  static_cast<long long>(minutes / 100000),
                  static_cast<long long>(minutes % 100000));
}

std::string timeField(const CalendarTime& t) {
    return format("%02d%02d%05.2f", t.hour, t.minute, t.second);
}

// A text the receiver puts in a field: the sentence's own delimiters become blanks.
std::string fieldText(std::string text) {
    for (char& c : text)
        if (c == ',' || c == '*' || c == '$' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

uint8_t nmeaChecksum(std::string_view body) {
    uint8_t x = 0;
    for (const char c : body)
        x ^= static_cast<uint8_t>(c);
    return x;
}

std::string nmeaSentence(std::string_view body) {
    std::string s;
    s.reserve(body.size() + 6);
    s += '$';
    s.append(body);
    s.append(format("*%02X\r\n", nmeaChecksum(body)));
    return s;
}

CalendarTime calendarOf(const Solution& s) {
    CalendarTime t;
    const double tow = s.timeOfWeekMs < 0 ? 0 : s.timeOfWeekMs;
    const auto dayOfWeek = static_cast<int64_t>(std::floor(tow / kDayMs));
    // Week 0 of the solution is day 3657 + 7168 = 10825, which is 22 August 1999.
    const int64_t days =
        kGpsEpochDays + (static_cast<int64_t>(s.week) + kRolloverWeeks) * 7 + dayOfWeek;
    civilFromDays(days, t.year, t.month, t.day);
    // Whole hundredths of a second, as the time field carries them.
    const auto cs = static_cast<int64_t>(std::llround((tow - dayOfWeek * kDayMs) / 10.0));
    t.hour = static_cast<int>(cs / 360000);
    t.minute = static_cast<int>(cs / 6000 % 60);
    t.second = static_cast<double>(cs % 6000) / 100.0;
    return t;
}

std::string ggaSentence(const Solution& s, const Dops& d) {
    std::string ns, ew;
    // angle also fills in the hemisphere letter, so both calls must come before the sentence that
    // uses ns and ew.
    const std::string lat = angle(s.latitude, 2, 'N', 'S', ns);
    const std::string lon = angle(s.longitude, 3, 'E', 'W', ew);
    return nmeaSentence("GPGGA," + timeField(calendarOf(s)) + "," + lat + "," + ns + "," + lon +
                        "," + ew + ",1," + format("%02d", d.gpsUsed + d.glonassUsed) + "," +
                        format("%.1f", static_cast<double>(d.hdop)) + "," +
                        format("%.2f", s.height) + ",M,0.0,M,,");
}

std::string rmcSentence(const Solution& s) {
    std::string ns, ew;
    const std::string lat = angle(s.latitude, 2, 'N', 'S', ns);
    const std::string lon = angle(s.longitude, 3, 'E', 'W', ew);
    const double speed = std::hypot(s.velocityNorth, s.velocityEast);
    // With east as the first argument the angle runs clockwise from north. atan2 gives -90 degrees
    // for due west, which the correction below turns into 270.
    double course = std::atan2(s.velocityEast, s.velocityNorth) * 180.0 / kPi;
    if (course < 0)
        course += 360.0;
    const CalendarTime t = calendarOf(s);
    // The factor turns metres per second into knots by way of km/h: 10 m/s gives 19.438.
    return nmeaSentence("GNRMC," + timeField(t) + ",A," + lat + "," + ns + "," + lon + "," + ew +
                        "," + format("%.3f", speed * 3.6 / 1.852) + "," + format("%.3f", course) +
                        "," + format("%02d%02d%02d", t.day, t.month, t.year % 100) + ",,,A");
}

std::string rzdSentence(const Solution& s) {
    return nmeaSentence("PORZD,A," + format("%06.2f", static_cast<double>(s.rms)));
}

std::string rzeSentence(const Identity& id) {
    // Revision and receiver id are free text; a comma left in either would shift the fields after
    // it.
    return nmeaSentence("PORZE," + format("%u", id.channels) + "," +
                        fieldText(id.softwareRevision) + "," + format("%u", id.code) + ",,,,,,," +
                        fieldText(id.receiverId));
}

std::string rzaSentence(int port, int32_t baud, int protocolCode) {
    return nmeaSentence(format("PORZA,%d,%d,%d", port, baud, protocolCode));
}

void NmeaLineReader::feed(const uint8_t* p, size_t n, std::vector<std::string>& out) {
    for (size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(p[i]);
        if (c == '$') {
            // A new "$" means the line in progress never ended, so that line counts as rejected.
            if (inLine_)
                ++rejected_;
            inLine_ = true;
            line_.clear();
            continue;
        }
        if (!inLine_)
            continue;
        // Only LF straight after CR ends a line; a lone CR or LF is kept as an ordinary character.
        if (c == '\n' && !line_.empty() && line_.back() == '\r') {
            inLine_ = false;
            line_.pop_back();
            // body "*" two digits
            const size_t star = line_.size() >= 3 ? line_.size() - 3 : std::string::npos;
            // A line too short for "*" and two digits is refused here too. The digits are compared
            // as text, so lower-case hex does not match.
            if (star == std::string::npos || line_[star] != '*' ||
                format("%02X", nmeaChecksum(std::string_view(line_).substr(0, star))) !=
                    line_.substr(star + 1)) {
                ++rejected_;
                continue;
            }
            out.push_back(line_.substr(0, star));
            continue;
        }
        // The CR counts toward the limit, but the LF that ends a line does not. After an overrun
        // the bytes are skipped until the next "$".
        if (line_.size() >= maxLine_) {
            inLine_ = false;
            ++rejected_;
            continue;
        }
        line_ += c;
    }
}

// Drops a partial line without counting it, and keeps the rejected total.
void NmeaLineReader::reset() {
    inLine_ = false;
    line_.clear();
}

std::vector<std::string> nmeaFields(std::string_view body) {
    std::vector<std::string> fields;
    size_t at = body.find(',');
    while (at != std::string_view::npos) {
        const size_t next = body.find(',', at + 1);
        // npos as the length takes the rest of the body, so a trailing comma gives an empty last
        // field. A body without a comma gives no fields.
        fields.emplace_back(
            body.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    return fields;
}

} // namespace zc::sim
