// The simulator's forecast, time reference and differential-correction answers: intervals made
// from the request (or none), settings kept and reported, refused settings, and the corrections
// that go out only while their generation is on.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/Answers.h"
#include "sim/Wire.h"

using namespace zc::sim;

namespace {

// The result is 33 bytes: five ending in the hour, a 4-byte float and three 8-byte doubles. The
// optional pair makes it 35, so the 34-byte request refused further down falls between the two
// accepted lengths.
std::vector<uint8_t> ForecastRequest(uint8_t hour, float gdop, bool optional) {
    std::vector<uint8_t> d = {0xE8, 0x07, 3, 5, hour};
    putF32(d, gdop);
    for (int i = 0; i < 3; ++i)
        putF64(d, 0.5);
    if (optional)
        d.insert(d.end(), {1, 10});
    return d;
}

} // namespace

TEST(SimCorrections, ForecastIntervalsFollowTheRequest) {
    Receiver r;
    for (bool optional : {false, true}) {
        const auto a = forecastRequest(r, ForecastRequest(7, 2.5f, optional));
        ASSERT_TRUE(a);
        // One count byte is followed by three 12-byte intervals: a float, then start and end in
        // seconds. Hour 7 gives 25200 and 28800 at offsets 5 and 9.
        ASSERT_EQ(a->size(), 1u + 3 * 12);
        EXPECT_EQ((*a)[0], 3);
        EXPECT_EQ(getF32(&(*a)[1]), 2.5f);
        EXPECT_EQ(getU32(&(*a)[5]), 7u * 3600);
        EXPECT_EQ(getU32(&(*a)[9]), 8u * 3600);
        // Offset 13 is 1 + 12, the start of the second interval, whose float is 0.5 above the 2.5
        // asked for.
        EXPECT_EQ(getF32(&(*a)[13]), 3.0f);
    }
    r.corrections.forecastIntervals = 0;
    // With no intervals there is still an answer, the count byte 0 alone, unlike the refused
    // request below, which gets none.
    EXPECT_EQ(forecastRequest(r, ForecastRequest(0, 1, false)), std::vector<uint8_t>({0}));
    EXPECT_FALSE(forecastRequest(r, std::vector<uint8_t>(34, 0)));
}

TEST(SimCorrections, SettingsAreKeptAndAnswered) {
    Receiver r;
    // This setting has no answer, so the stored field is the proof that it was taken.
    EXPECT_FALSE(timeScaleRequest(r, {3}));
    EXPECT_EQ(r.corrections.timeScale, 3);

    const auto mode = timeReferenceRequest(r, {0x00, 0x01});
    EXPECT_EQ(mode, timeReferenceData(r.corrections));
    EXPECT_EQ(r.corrections.referenceMode, 1);
    std::vector<uint8_t> delay = {0x01};
    putF64(delay, 2.5);
    timeReferenceRequest(r, delay);
    // The value is sent low byte first: 0x74, 0x04 is 0x0474 = 1140, read back at offset 9 below.
    timeReferenceRequest(r, {0x06, 0x74, 0x04});
    EXPECT_FALSE(timeReferenceRequest(r, {0x06, 19, 0})) << "averaging below 20";
    EXPECT_FALSE(timeReferenceRequest(r, {0x05}));
    // The query comes after the refused sets, so finding 1140 here also shows that the refused 19
    // did not replace it.
    const auto reference = timeReferenceRequest(r, {0x00});
    ASSERT_TRUE(reference);
    EXPECT_EQ((*reference)[0], 1);
    EXPECT_EQ(getF64(&(*reference)[1]), 2.5);
    EXPECT_EQ(getU16(&(*reference)[9]), 1140);

    // Port 2 is followed by the rate, low byte first: 0x00, 0xC2, 0x01, 0x00 is 0x0001C200 =
    // 115200.
    correctionRequest(r, {0x01, 0x02, 0x00, 0xC2, 0x01, 0x00});
    std::vector<uint8_t> place = {0x03};
    for (double v : {0.9, 0.6, 150.0})
        putF64(place, v);
    correctionRequest(r, place);
    EXPECT_FALSE(correctionRequest(r, {0x01, 0x03, 0x00, 0xC2, 0x01, 0x00})) << "no port 3";
    EXPECT_FALSE(correctionsOutput(r));
    const auto on = correctionRequest(r, {0x02, 0x01});
    ASSERT_TRUE(on);
    // The 30 bytes are the port, the 4-byte rate, one more byte at offset 5 and three doubles at
    // 6, 14 and 22. Port 2 at offset 0 also shows that the refused port 3 left the setting alone.
    ASSERT_EQ(on->size(), 30u);
    EXPECT_EQ((*on)[0], 2);
    EXPECT_EQ(getU32(&(*on)[1]), 115200u);
    EXPECT_EQ((*on)[5], 2);
    EXPECT_EQ(getF64(&(*on)[6]), 0.9);
    EXPECT_EQ(getF64(&(*on)[22]), 150.0);

    const auto corrections = correctionsOutput(r);
    ASSERT_TRUE(corrections);
    // A 21-byte head is followed by 16-byte records, whose number is left open here.
    EXPECT_EQ((corrections->size() - 21) % 16, 0u);
    EXPECT_EQ(getFloat80(&(*corrections)[10]), r.solution.timeOfWeekMs);
    correctionRequest(r, {0x02, 0x00});
    EXPECT_FALSE(correctionsOutput(r));
}
