// The simulator's time zone answer and request: the local date across midnight and the week, a
// set that the next answer shows, and sets it refuses.
#include <gtest/gtest.h>

#include "sim/Answers.h"

using namespace zc::sim;

namespace {

struct Zone {
    uint32_t seconds;
    unsigned day, month, year;
    int hours, minutes;
};

Zone Read(const std::vector<uint8_t>& d) {
    EXPECT_EQ(d.size(), 10u);
    return {uint32_t(d[0] | d[1] << 8 | d[2] << 16 | uint32_t(d[3]) << 24), d[4], d[5],
            unsigned(d[6] | d[7] << 8), int8_t(d[8]), int8_t(d[9])};
}

} // namespace

TEST(SimTimeZone, LocalTimeAndDateOfTheSolutionsTimeMovedByTheZone) {
    const struct {
        double towMs;
        int8_t hours, minutes;
        uint32_t seconds;
        unsigned day;
    } cases[] = {
        {3 * 86400000.0 + 10 * 3600000.0, 3, 0, 13 * 3600, 24},   // Wednesday 10:00 GPS
        {3 * 86400000.0 + 22 * 3600000.0, 3, 0, 1 * 3600, 25},    // past local midnight
        {3 * 86400000.0 + 2 * 3600000.0, -5, -30, 20 * 3600 + 1800, 23}, // before it
        {0.0, -1, 0, 23 * 3600, 20}, // the week began on Sunday the 21st
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.towMs);
        Receiver r;
        r.solution.timeOfWeekMs = c.towMs;
        r.time.zoneHours = c.hours;
        r.time.zoneMinutes = c.minutes;
        const Zone z = Read(*timeZoneRequest(r, {}));
        EXPECT_EQ(z.seconds, c.seconds);
        EXPECT_EQ(z.day, c.day);
        EXPECT_EQ(z.month, 8u);
        EXPECT_EQ(z.year, 2022u);
        EXPECT_EQ(z.hours, c.hours);
        EXPECT_EQ(z.minutes, c.minutes);
    }
}

TEST(SimTimeZone, ASetIsNotAnsweredAndChangesTheNextAnswer) {
    Receiver r;
    EXPECT_EQ(timeZoneRequest(r, {0xF3, 0xC5}), std::nullopt); // -13 h -59 min
    EXPECT_EQ(Read(*timeZoneRequest(r, {})).hours, -13);
    EXPECT_EQ(Read(*timeZoneRequest(r, {})).minutes, -59);
    // Out of range or of another length: refused, the zone stays.
    for (const std::vector<uint8_t>& bad : std::vector<std::vector<uint8_t>>{
             {14, 0}, {0, 60}, {0xF2, 0}, {1}, {1, 2, 3}}) {
        EXPECT_EQ(timeZoneRequest(r, bad), std::nullopt);
        EXPECT_EQ(r.time.zoneHours, -13);
        EXPECT_EQ(r.time.zoneMinutes, -59);
    }
}
