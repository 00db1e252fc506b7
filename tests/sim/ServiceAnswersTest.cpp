// The simulated receiver's technological functions: what each service request changes and
// answers, and the calibration that reports its value by itself when it ends.
#include <gtest/gtest.h>

#include "sim/ServiceAnswers.h"

using namespace zc::sim;
using Bytes = std::vector<uint8_t>;

TEST(SimServiceAnswers, RequestsChangeWhatTheyAnswer) {
    // One state serves the whole test, so the order matters: an empty request reads back what the
    // set before it stored.
    ServiceState s;
    EXPECT_EQ(antennaRequest(s, {0x01}), Bytes({0x01}));
    EXPECT_EQ(antennaRequest(s, {}), Bytes({0x01}));
    EXPECT_EQ(antennaRequest(s, {0x02}), std::nullopt);
    EXPECT_EQ(frequencyPlanRequest(s, {0x00}), Bytes({0x00}));
    EXPECT_EQ(vtCodeRequest(s, {0x05, 0x2B, 0x1A, 0, 0}), Bytes({0x05, 0x2B, 0x1A, 0, 0}));
    EXPECT_EQ(vtCodeRequest(s, {}), Bytes({0x05, 0x2B, 0x1A, 0, 0}));
    // Line 5 becomes an output at level 1; line 32 does not exist.
    EXPECT_EQ(gpioRequest(s, {5, 1, 1, 0}),
              Bytes({0x21, 0x00, 0x00, 0x80, 0x21, 0x00, 0x00, 0x00}));
    EXPECT_EQ(gpioRequest(s, {32, 1, 1, 0}), std::nullopt);
    s.adcLongForm = false;
    EXPECT_EQ(adcData(s).size(), 16u);
    s.adcLongForm = true;
    EXPECT_EQ(adcData(s).size(), 22u);
}

TEST(SimServiceAnswers, CalibrationRunsForAWhileThenReportsItsValue) {
    ServiceState s;
    EXPECT_EQ(calibrationRequest(s, {0x00}), Bytes({0x00, 0xE7, 0xFF}));
    EXPECT_EQ(calibrationRequest(s, {0x01}).value().at(0), 1);
    // A query during the run reports it as running, in the first byte, and does not end it.
    EXPECT_EQ(calibrationRequest(s, {0x00}).value().at(0), 1);
    // Starting at 1 leaves one tick fewer than kCalibrationTicks; those are silent, and the next
    // one reports the value once.
    for (int t = 1; t < kCalibrationTicks; ++t)
        EXPECT_EQ(serviceTick(s), std::nullopt);
    EXPECT_EQ(serviceTick(s), Bytes({0x00, 0xE7, 0xFF}));
    EXPECT_EQ(serviceTick(s), std::nullopt);
    // A value can also be set directly: the answer carries it with a first byte of 0, so no run is
    // under way.
    EXPECT_EQ(calibrationRequest(s, {0x02, 0x2C, 0x01}), Bytes({0x00, 0x2C, 0x01}));
}

TEST(SimServiceAnswers, DetectorStatesAndForcedList) {
    ServiceState s;
    Bytes on = {0x01, 0x02, 0x01, 0x80, 0x94, 0x7C, 0x5F, 0xD0, 0x07, 0x01,
                0x02, 0x90, 0x75, 0xE7, 0x5D, 0x28, 0x0A, 0x00};
    EXPECT_EQ(detectorRequest(s, on), Bytes({0x01}));
    EXPECT_TRUE(s.detectorOn);
    // The same data with a first byte of 0xFF is answered with a 42-byte list instead of the
    // one-byte state.
    on[0] = 0xFF;
    const auto list = detectorRequest(s, on);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 42u);
    EXPECT_EQ(detectorRequest(s, {0x00, 0x00}), Bytes({0x00}));
    EXPECT_FALSE(s.detectorOn);
    // The first byte alone is too short to be a request, although the same byte switched the
    // detector on above.
    EXPECT_EQ(detectorRequest(s, {0x01}), std::nullopt);
}
