// The layouts of the simulator's answers and its motion.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "sim/Answers.h"
#include "sim/Wire.h"

using namespace zc::sim;

namespace {

// A text that fills all 21 bytes has no closing zero, so the length has to bound the loop as well.
std::string text21(const std::vector<uint8_t>& d, size_t at) {
    std::string s;
    for (size_t i = at; i < at + 21 && d[i] != 0; ++i)
        s += static_cast<char>(d[i]);
    return s;
}

} // namespace

TEST(SimAnswers, VersionLayout) {
    Identity id;
    id.channels = 24;
    id.receiverId = "ABCDEFGHIJKLMNOPQRSTU-cut"; // 21 characters and more: cut to 21, no zero
    id.code = 0x01020304;
    id.softwareRevision = "rev 7";
    id.reserved1 = 0xA1B2C3D4;
    id.reservedText = "x";
    id.reserved2 = 0x10101010;
    const auto d = versionData(id);
    // One byte of channels, then three texts of 21 bytes, each followed by a 4-byte number: 1 + 3
    // x 25 = 76. Hence the offsets 1, 22, 26, 47, 51 and 72.
    ASSERT_EQ(d.size(), 76u); // L 80 / 84
    EXPECT_EQ(d[0], 24);
    EXPECT_EQ(std::string(d.begin() + 1, d.begin() + 22), "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(getU32(&d[22]), 0x01020304u);
    EXPECT_EQ(text21(d, 26), "rev 7");
    EXPECT_EQ(d[26 + 5], 0); // a short text ends with zeros
    EXPECT_EQ(getU32(&d[47]), 0xA1B2C3D4u);
    EXPECT_EQ(text21(d, 51), "x");
    EXPECT_EQ(getU32(&d[72]), 0x10101010u);

    const auto def = versionData(Identity{});
    EXPECT_EQ(def[0], 32);
    EXPECT_EQ(text21(def, 1), Identity{}.receiverId);
    EXPECT_EQ(text21(def, 26), Identity{}.softwareRevision);
}

TEST(SimAnswers, DopsAndL2ModeLayout) {
    // Two single bytes and two floats, packed without padding, so the first float starts at offset
    // 2.
    const auto d = dopsData({7, 5, 3.0f, 4.0f});
    ASSERT_EQ(d.size(), 10u); // L 14 / 18
    EXPECT_EQ(d[0], 7);
    EXPECT_EQ(d[1], 5);
    EXPECT_EQ(getF32(&d[2]), 3.0f);
    EXPECT_EQ(getF32(&d[6]), 4.0f);
    EXPECT_EQ(l2ModeData(false), std::vector<uint8_t>{0});
    EXPECT_EQ(l2ModeData(true), std::vector<uint8_t>{1});
    EXPECT_TRUE(connectionOkData().empty());
}

TEST(SimAnswers, StateVectorLayout) {
    Solution s;
    s.latitude = 0.5;
    s.longitude = -1.25;
    s.height = 512.25;
    s.rms = 1.5f;
    s.timeOfWeekMs = 123456789.0;
    s.week = -2;
    s.velocityNorth = 1.0;
    s.velocityEast = -2.0;
    s.velocityUp = 0.25;
    s.frequencyDeviation = -3.5e-8f;
    s.status = 0xA5;
    const auto d = stateVectorData(s);
    // Three doubles, a float, a 10-byte extended float, a 16-bit week, three doubles, a float and
    // the status byte: 24 + 4 + 10 + 2 + 24 + 4 + 1 = 69.
    ASSERT_EQ(d.size(), 69u); // L 73 / 77
    EXPECT_EQ(getF64(&d[0]), 0.5);
    EXPECT_EQ(getF64(&d[8]), -1.25);
    EXPECT_EQ(getF64(&d[16]), 512.25);
    EXPECT_EQ(getF32(&d[24]), 1.5f);
    EXPECT_EQ(getFloat80(&d[28]), 123456789.0);
    // The week is signed on the wire; without the cast -2 would read as 65534.
    EXPECT_EQ(static_cast<int16_t>(getU16(&d[38])), -2);
    EXPECT_EQ(getF64(&d[40]), 1.0);
    EXPECT_EQ(getF64(&d[48]), -2.0);
    EXPECT_EQ(getF64(&d[56]), 0.25);
    EXPECT_EQ(getF32(&d[64]), -3.5e-8f);
    EXPECT_EQ(d[68], 0xA5);
}

TEST(SimMotion, DrivesAroundTheCentreAndKeepsTime) {
    Solution s; // defaults: 5 m/s north, one circle in two minutes
    const Solution start = s;
    const double speed = std::hypot(s.velocityNorth, s.velocityEast);
    double farthest = 0;
    for (int i = 0; i < 120; ++i) {
        advanceOneSecond(s, kDefaultTurnRate);
        // Each step may turn the velocity but must not stretch it, or the path would spiral and
        // not close.
        EXPECT_NEAR(std::hypot(s.velocityNorth, s.velocityEast), speed, 1e-9);
        // Angles are in radians, so a difference times the mean Earth radius gives metres; for
        // longitude the cosine of the latitude shortens it.
        const double north = (s.latitude - start.latitude) * 6371000.0;
        const double east = (s.longitude - start.longitude) * 6371000.0 * std::cos(start.latitude);
        farthest = std::max(farthest, std::hypot(north, east));
    }
    // A circle of about 95 m radius: the far side is about 190 m away, and after two minutes the
    // receiver is back where it started.
    EXPECT_NEAR(farthest, 2 * speed / kDefaultTurnRate, 5.0);
    EXPECT_NEAR((s.latitude - start.latitude) * 6371000.0, 0.0, 1.0);
    EXPECT_NEAR((s.longitude - start.longitude) * 6371000.0, 0.0, 1.0);
    EXPECT_EQ(s.timeOfWeekMs, start.timeOfWeekMs + 120000.0);
    EXPECT_EQ(s.week, start.week);
    EXPECT_EQ(s.height, start.height);

    Solution still;
    // With no velocity the position must be equal to the last bit, not just near, even though a
    // turn rate is given.
    still.velocityNorth = still.velocityEast = still.velocityUp = 0;
    const Solution before = still;
    advanceOneSecond(still, kDefaultTurnRate);
    EXPECT_EQ(still.latitude, before.latitude);
    EXPECT_EQ(still.longitude, before.longitude);
}

TEST(SimMotion, TimeOfWeekRollsIntoTheNextWeek) {
    Solution s;
    // One step adds 1000 ms and reaches 604800000, the length of a week, which becomes 0 of the
    // next week and not a value of its own.
    s.timeOfWeekMs = 604799000.0; // the last second of the week
    s.week = 1200;
    advanceOneSecond(s, 0);
    EXPECT_EQ(s.timeOfWeekMs, 0.0);
    EXPECT_EQ(s.week, 1201);
}

TEST(SimAnswers, PositionSolutionAndHeadingSpeedLayouts) {
    Solution s;
    s.latitude = 0.5;
    s.longitude = -1.0;
    s.height = 156.25;
    s.timeOfWeekMs = 345601999.5;
    s.rms = 2.5f;
    const auto d = positionSolutionData(s, false);
    // Three doubles, the 10-byte time and a float: 24 + 10 + 4 = 38.
    ASSERT_EQ(d.size(), 38u); // L 42 / 46
    EXPECT_EQ(getF64(&d[0]), 0.5);
    EXPECT_EQ(getF64(&d[8]), -1.0);
    EXPECT_EQ(getF64(&d[16]), 156.25);
    EXPECT_EQ(getFloat80(&d[24]), 345601999.5);
    EXPECT_EQ(getF32(&d[34]), 2.5f);

    // X, Y, Z on the ellipsoid: the equator at the prime meridian, the pole, and a point between.
    const struct {
        // Latitude and longitude in radians, height in metres. The expected values are those of
        // the WGS 84 ellipsoid: 6378137 m at the equator, 6356752.314 m at the pole, and a height
        // of 100 m simply adds to the radius.
        double lat, lon, height;
        std::array<double, 3> xyz;
    } points[] = {
        {0.0, 0.0, 0.0, {6378137.0, 0.0, 0.0}},
        {0.0, M_PI / 2, 100.0, {0.0, 6378237.0, 0.0}},
        {M_PI / 2, 0.0, 0.0, {0.0, 0.0, 6356752.314}},
        {0.97305, 0.65651, 156.25, {2849931.0, 2195951.2, 5249059.9}},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
        Solution at = s;
        at.latitude = p.lat;
        at.longitude = p.lon;
        at.height = p.height;
        // With true the three leading doubles are X, Y, Z in place of latitude, longitude and
        // height; their offsets stay the same.
        const auto xyz = positionSolutionData(at, true);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(getF64(&xyz[8 * i]), p.xyz[i], 1.0) << i;
        EXPECT_EQ(positionTriple(at, true)[0], getF64(&xyz[0]));
    }

    // Heading is in degrees clockwise from north, within 0 to 360, and speed in km/h: 5 m/s x 3.6
    // = 18. For 3 north and 4 west the angle is 53.13 degrees to the left of north, so 306.87.
    const struct {
        double north, east;
        float heading, speed;
    } motions[] = {
        {5.0, 0.0, 0.0f, 18.0f},
        {0.0, 5.0, 90.0f, 18.0f},
        {-3.0, -3.0, 225.0f, float(std::hypot(3.0, 3.0) * 3.6)},
        {3.0, -4.0, float(360.0 - std::atan2(4.0, 3.0) * 180.0 / M_PI), 18.0f},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(testing::Message() << m.north << " " << m.east);
        Solution v = s;
        v.velocityNorth = m.north;
        v.velocityEast = m.east;
        const auto h = headingSpeedData(v);
        ASSERT_EQ(h.size(), 12u); // L 16 / 20
        EXPECT_NEAR(getF32(&h[0]), m.heading, 1e-4);
        EXPECT_NEAR(getF32(&h[4]), m.speed, 1e-4);
        // The time 345601999.5 ms is cut, not rounded, to 345601 s.
        EXPECT_EQ(getU32(&h[8]), 345601u); // whole seconds of the week
    }
}
