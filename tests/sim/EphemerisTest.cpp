/*
 * Calls ephemerisRequest directly, with no line or clock, and compares the list of frames it
 * returns. A request is either a stream switch led by 0xFF or an uploaded record, and both work on
 * the same stored satellites.
 */
#include <gtest/gtest.h>

#include "sim/Ephemeris.h"

namespace zc::sim {
namespace {

using Frames = std::vector<std::vector<uint8_t>>;

TEST(SimEphemeris, TheStreamStartSendsEveryStoredSatelliteAndItsEndNothing) {
    Ephemeris e = Ephemeris::Default();
    const Frames stream = ephemerisRequest(e, {0xFF, 0x01});
    ASSERT_EQ(stream.size(), 7u);
    EXPECT_EQ(stream[0], gpsEphemerisRecord(1));
    EXPECT_EQ(stream[2], gpsEphemerisRecord(16));
    EXPECT_EQ(stream[5], glonassEphemerisRecord(7, -7));
    // 0xF9 is -7 as a signed byte.
    EXPECT_EQ(stream[5][2], 0xF9);
    EXPECT_EQ(stream[0].size(), kGpsEphemerisBytes);
    EXPECT_EQ(stream[6].size(), kGlonassEphemerisBytes);
    EXPECT_TRUE(ephemerisRequest(e, {0xFF, 0x00}).empty());
    EXPECT_TRUE(ephemerisRequest(e, {0xFF}).empty());
}

TEST(SimEphemeris, UploadsAreStoredLoggedAndEchoedUnlessIgnored) {
    Ephemeris e;
    const auto gps = gpsEphemerisRecord(9);
    EXPECT_EQ(ephemerisRequest(e, gps), Frames{gps});
    // Slots count from 0 and satellites from 1, so satellite 9 is in slot 8.
    EXPECT_EQ(e.gps[8], gps);
    const auto outside = glonassEphemerisRecord(25, 1);
    EXPECT_EQ(ephemerisRequest(e, outside), Frames{outside}); // echoed, stored nowhere
    // The pair matches the GLONASS record numbered 3, which then leaves no echo, no stored record
    // and no log entry.
    e.ignoredUpload = std::pair<uint8_t, uint8_t>{2, 3};
    EXPECT_TRUE(ephemerisRequest(e, glonassEphemerisRecord(3, 1)).empty());
    EXPECT_FALSE(e.glonass[2]);
    EXPECT_EQ(e.uploads, (Frames{gps, outside}));
    // The upload for number 25 was logged but has no slot, so the stream holds the GPS record
    // alone.
    EXPECT_EQ(ephemerisRequest(e, {0xFF, 0x01}), Frames{gps});
}

} // namespace
} // namespace zc::sim
