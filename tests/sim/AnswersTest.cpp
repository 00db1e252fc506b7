// The layouts of the simulator's answers and its motion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sim/Answers.h"
#include "sim/Wire.h"

using namespace zc::sim;

namespace {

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
    ASSERT_EQ(d.size(), 69u); // L 73 / 77
    EXPECT_EQ(getF64(&d[0]), 0.5);
    EXPECT_EQ(getF64(&d[8]), -1.25);
    EXPECT_EQ(getF64(&d[16]), 512.25);
    EXPECT_EQ(getF32(&d[24]), 1.5f);
    EXPECT_EQ(getFloat80(&d[28]), 123456789.0);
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
        EXPECT_NEAR(std::hypot(s.velocityNorth, s.velocityEast), speed, 1e-9);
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
    still.velocityNorth = still.velocityEast = still.velocityUp = 0;
    const Solution before = still;
    advanceOneSecond(still, kDefaultTurnRate);
    EXPECT_EQ(still.latitude, before.latitude);
    EXPECT_EQ(still.longitude, before.longitude);
}

TEST(SimMotion, TimeOfWeekRollsIntoTheNextWeek) {
    Solution s;
    s.timeOfWeekMs = 604799000.0; // the last second of the week
    s.week = 1200;
    advanceOneSecond(s, 0);
    EXPECT_EQ(s.timeOfWeekMs, 0.0);
    EXPECT_EQ(s.week, 1201);
}
