// The simulated receiver's group-delay calibration: tables asked for and set, and the answers of
// a full and of a background run tick by tick.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/DelayCalibration.h"

namespace {

using zc::sim::DelayCalibration;
using Data = std::vector<uint8_t>;

// The offset need not be aligned for a float, so the bytes are copied out. The caller must leave
// four bytes from the offset on.
float ValueAt(const Data& d, size_t at) {
    float v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}

TEST(SimDelayCalibration, TablesAreAnsweredAndStored) {
    DelayCalibration c;
    auto a = zc::sim::delayCalibrationRequest(c, {0x03, 0x08});
    ASSERT_TRUE(a);
    // Two leading bytes and 22 floats of 4 bytes make 90; a set has the same size.
    EXPECT_EQ(a->size(), 90u);
    EXPECT_EQ((*a)[0], 0x03);
    EXPECT_EQ((*a)[1], 0x08);

    Data set = {0x03, 0x02};
    for (int r = 0; r < 22; ++r) {
        const float v = 1e-6f * float(r);
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        set.insert(set.end(), raw, raw + 4);
    }
    a = zc::sim::delayCalibrationRequest(c, set);
    ASSERT_TRUE(a);
    EXPECT_EQ(Data(a->begin() + 2, a->end()), Data(set.begin() + 2, set.end()));
    // Table numbers start at 1 and the array at 0, so table 2 is tables[1]; its last value, r =
    // 21, is 21e-6.
    EXPECT_EQ(c.tables[1][21], 21e-6f);
    EXPECT_EQ(*zc::sim::delayCalibrationRequest(c, {0x03, 0x02}), *a);

    // Table numbers 0 and 9 lie outside the range, three bytes are neither a query nor a full set,
    // and an unknown or absent first byte asks for nothing.
    for (const Data& refused : {Data{0x03, 0x00}, Data{0x03, 0x09}, Data{0x03, 0x01, 0x00},
                                Data{0x09}, Data{}})
        EXPECT_FALSE(zc::sim::delayCalibrationRequest(c, refused));
    // Neither the table requests nor the refused ones may start a run.
    EXPECT_EQ(c.run, DelayCalibration::Run::None);
}

TEST(SimDelayCalibration, AFullRunReportsEachTableThenFinishes) {
    DelayCalibration c;
    // The start itself is not answered; what the run has to say comes from the ticks.
    EXPECT_FALSE(zc::sim::delayCalibrationRequest(c, {0x01, 0x0A}));
    for (uint8_t n = 1; n <= zc::sim::kCalibratedTables; ++n) {
        SCOPED_TRACE(int(n));
        const auto out = zc::sim::delayCalibrationTick(c);
        // One tick completes one table and gives two messages: a 3-byte notice, then the same
        // table number with 88 bytes of values.
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0], (Data{0x01, 0x00, n}));
        ASSERT_EQ(out[1].size(), 91u);
        EXPECT_EQ(Data(out[1].begin(), out[1].begin() + 3), (Data{0x01, 0x01, n}));
        // The values start after three bytes, so the last of the 22 is at 3 + 4 * 21 = 87, the
        // final four of 91 bytes.
        EXPECT_EQ(ValueAt(out[1], 3 + 4 * 21), zc::sim::calibratedTable(n, 1)[21]);
        EXPECT_EQ(c.tables[n - 1], zc::sim::calibratedTable(n, 1));
    }
    // The tick after the last table gives the single closing byte, and the run is then over.
    EXPECT_EQ(zc::sim::delayCalibrationTick(c), std::vector<Data>{{0x00}});
    EXPECT_TRUE(zc::sim::delayCalibrationTick(c).empty());
}

TEST(SimDelayCalibration, BackgroundRunEndsWithoutFinishingAndCancelStopsARun) {
    DelayCalibration c;
    zc::sim::delayCalibrationRequest(c, {0x02});
    for (int n = 1; n <= zc::sim::kCalibratedTables; ++n)
        EXPECT_EQ(zc::sim::delayCalibrationTick(c).size(), 2u);
    // Unlike the full run, this one has no closing 0x00 after its last table.
    EXPECT_TRUE(zc::sim::delayCalibrationTick(c).empty());

    zc::sim::delayCalibrationRequest(c, {0x01});
    zc::sim::delayCalibrationTick(c);
    zc::sim::delayCalibrationRequest(c, {0x00});
    // Without the cancel this tick would have reported the second table.
    EXPECT_TRUE(zc::sim::delayCalibrationTick(c).empty());
}

} // namespace
